// The player's frame and the immediate-mode GUI: the queued input reaches OnGUI after the fixed
// steps and before Update, the repaint comes after the frame's updates, and the used input
// leaves the queue while the rest stays until the frame ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/imgui/InputEventQueue.h"
#include "Runtime/imgui/gui/GUIManager.h"
#include "Runtime/imgui/gui/GUIState.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/player/InternalCallList.h"
#include "Runtime/player/PlayerLoop.h"
#include "ScriptEngine/IMGUI/Event.h"
#include "ScriptEngine/IMGUI/GUI.h"
#include "ScriptEngine/IMGUI/GUISkin.h"
#include "ScriptEngine/IMGUI/GUIUtility.h"
#include "Tests/Runtime/scripting/ScriptBehaviourTestClasses.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace player_gui_tests
{
std::vector<std::string>& FrameLog()
{
    static std::vector<std::string> log;
    return log;
}

// Logs its steps (Update with the events still queued); its OnGUI uses a press of button 1.
class FrameProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FrameProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "PlayerGUITests", "FrameProbe")
public:
    void FixedUpdate() { FrameLog().push_back("FixedUpdate"); }
    void Update() { FrameLog().push_back("Update queue " + std::to_string(GetInputEventQueue().GetCount())); }
    void OnGUI()
    {
        InputEvent& event = GetGUIState().GetCurrentEvent();
        if (event.type == InputEvent::kLayout)
            return;
        FrameLog().push_back("OnGUI " + std::to_string(event.type) + " button " + std::to_string(event.button));
        if (event.type == InputEvent::kMouseDown && event.button == 1)
            event.type = InputEvent::kUsed;
    }
};

class PlayerGUITest : public BehaviourTests::ScriptBehaviourTest
{
protected:
    void SetUp() override
    {
        BehaviourTests::ScriptBehaviourTest::SetUp();
        m_PreviousDevice = GetGfxDevicePointer();
        SetGfxDevice(&m_Device);
        ASSERT_EQ(GetGUIManagerPointer(), nullptr);
        CreateGUIManager();
        // The automatic layout reads the screen's size after every layout pass.
        m_MadeScreenManager = GetScreenManagerPtr() == nullptr;
        if (m_MadeScreenManager)
            CreateScreenManager();
        // The script GUI's frame reaches the engine's objects: every internal call, as the player has them.
        RegisterInternalCallList();
        FrameLog().clear();
        m_Time->SetFixedTimestep(0.02f);
        m_Time->ResetTime();
    }
    void TearDown() override
    {
        BehaviourTests::ScriptBehaviourTest::TearDown();
        DestroyGUIManager();
        GetInputEventQueue().Clear();
        if (m_MadeScreenManager)
            ReleaseScreenManager();
        SetGfxDevice(m_PreviousDevice);
        // What the script GUI's frames set.
        RevazErevav::GUIUtility::s_SkinMode = m_SkinMode;
        RevazErevav::GUIUtility::s_OriginalID = m_OriginalID;
        RevazErevav::Event::s_Current = m_CurrentEvent;
        RevazErevav::GUI::s_Skin = m_Skin;
        RevazErevav::GUISkin::current = m_CurrentSkin;
    }

    RecordingGfxDevice m_Device;
    bool m_MadeScreenManager = false;
    GfxDevice* m_PreviousDevice = nullptr;
    int32_t m_SkinMode = RevazErevav::GUIUtility::s_SkinMode;
    int32_t m_OriginalID = RevazErevav::GUIUtility::s_OriginalID;
    RevazErevav::Event* m_CurrentEvent = RevazErevav::Event::s_Current;
    RevazErevav::GUISkin* m_Skin = RevazErevav::GUI::s_Skin;
    RevazErevav::GUISkin* m_CurrentSkin = RevazErevav::GUISkin::current;
};

TEST_F(PlayerGUITest, QueuedInputReachesOnGUIBetweenTheFixedStepsAndUpdateAndTheRepaintComesLast)
{
    ASSERT_NE(AddScript(MakeGameObject("probe"), ScriptClassOf<FrameProbe>()), nullptr);
    ASSERT_TRUE(PlayerLoop());
    ASSERT_TRUE(PlayerLoop());
    FrameLog().clear();

    InputEvent press;
    press.type = InputEvent::kMouseDown;
    press.button = 1;
    GetInputEventQueue().QueueEvent(press);
    press.button = 0;
    GetInputEventQueue().QueueEvent(press);
    m_Clock.Advance(0.025);
    ASSERT_TRUE(PlayerLoop());
    const std::string down = "OnGUI " + std::to_string(InputEvent::kMouseDown);
    const std::string repaint = "OnGUI " + std::to_string(InputEvent::kRepaint) + " button 0";
    // The used press left the queue before Update, the other stayed for the scripts; the repaint
    // carries the newest event's mouse.
    EXPECT_EQ(FrameLog(), (std::vector<std::string>{"FixedUpdate", down + " button 1", down + " button 0",
                                                    "Update queue 1", repaint}));
    EXPECT_EQ(GetInputEventQueue().GetCount(), 0u) << "the frame's end empties the queue";
}
}

SCRIPT_MEMBERS(player_gui_tests::FrameProbe)
{
    SCRIPT_METHOD(FixedUpdate);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnGUI);
}
