// The pointer buttons hit-tested through an orthographic camera, the pointer placed by the
// engine's mouse state and each update run by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Input/CvWiiRectBtn.h"
#include "Game/Input/WiiBtn.h"
#include "Game/Input/WiiRectBtn.h"
#include "Runtime/handheld/InputManager.h"
#include "Runtime/handheld/KeyNames.h"
#include "ScriptEngine/ObjectModel.h"
#include "Tests/Game/GameTestEngine.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"

namespace pointer_button_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

std::vector<std::string> gSeen;

// Records what reaches its game object.
class HoverRecorder : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(HoverRecorder, RevazErevav::ScriptBehaviour, kGameAssemblyName, "PointerButtonTests", "HoverRecorder")
public:
    void OnHover(bool hover) { gSeen.push_back(hover ? "hover" : "leave"); }
};

class PointerButtonTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameTestEngine(); }

    void SetUp() override
    {
        gSeen.clear();
        m_Rig = ScriptNew<GameObject>(Framework::Text("Rig"));
        m_Camera = m_Rig->AddComponent<RevazErevav::Camera>();
        m_Camera->set_orthographic(true);
        m_Camera->set_orthographicSize(5.0f);
        m_Rig->get_transform()->set_position(Vector3(0.0f, 0.0f, -10.0f));
        m_Button = ScriptNew<GameObject>(Framework::Text("Button"));
        m_Button->AddComponent<HoverRecorder>();
    }

    void TearDown() override
    {
        m_Camera->set_enabled(false);
        RevazErevav::Object::DestroyImmediate(m_Button);
        RevazErevav::Object::DestroyImmediate(m_Rig);
    }

    // A frame of the pointer at a world point: held, and pressed this frame when `press`.
    void Pointer(Vector2 world, bool held, bool press)
    {
        m_Input->ClearFrameState();
        if (press)
            m_Input->SetKeyState(kFirstMouseButtonKey, false);
        m_Input->ClearFrameState();
        m_Input->SetKeyState(kFirstMouseButtonKey, held);
        const Vector3 screen = m_Camera->WorldToScreenPoint(Vector3(world.x, world.y, 0.0f));
        m_Input->m_MousePosition[0] = screen.x;
        m_Input->m_MousePosition[1] = screen.y;
    }

    ScopedManager<InputManager> m_Input{kInputManagerSlot};
    GameObject* m_Rig = nullptr;
    RevazErevav::Camera* m_Camera = nullptr;
    GameObject* m_Button = nullptr;
};

TEST_F(PointerButtonTest, ARoundButtonClicksStrictlyInsideItsCircle)
{
    // Centred at (-1, 0), so the edge point is the screen's centre, which the camera maps exactly.
    m_Button->get_transform()->set_position(Vector3(-1.0f, 0.0f, 0.0f));
    auto* button = ScriptNew<WiiBtn>(m_Button->get_transform(), m_Camera, 1.0f, Vector2(0.0f, 0.0f));
    button->add_Clicked(CvCallback::Make(+[](const CvCallback&) { gSeen.push_back("Clicked"); }));
    button->add_GotClicked(
        CvCallback::Make(+[](const CvCallback&, ScriptObject*, ScriptObject*) { gSeen.push_back("GotClicked"); }));
    for (float x : {-0.001f, 0.0f})
    {
        Pointer(Vector2(x, 0.0f), true, true);
        button->UpdateButton();
    }
    EXPECT_EQ(gSeen, (std::vector<std::string>{"Clicked", "GotClicked"}));

    // Held without a new press, or through a disabled camera: nothing.
    gSeen.clear();
    Pointer(Vector2(0.0f, 0.0f), true, false);
    button->UpdateButton();
    Pointer(Vector2(0.0f, 0.0f), true, true);
    m_Camera->set_enabled(false);
    button->UpdateButton();
    EXPECT_TRUE(gSeen.empty());
}

TEST_F(PointerButtonTest, ARectangularButtonHoversWhileHeldAndClicksOnlyOnAPressInside)
{
    // 2 x 1 at (-1, -0.5): its upper right corner is the screen's centre.
    m_Button->get_transform()->set_position(Vector3(-1.0f, -0.5f, 0.0f));
    auto* button = ScriptNew<WiiRectBtn>(m_Button->get_transform(), m_Camera, Vector2(2.0f, 1.0f), Vector2(0.0f, 0.0f));
    button->add_Clicked(CvCallback::Make(+[](const CvCallback&) { gSeen.push_back("Clicked"); }));
    const struct
    {
        Vector2 at;
        bool held;
        bool press;
    } frames[] = {
        {{0.001f, -0.5f}, true, true},  // pressed just outside
        {{0.0f, 0.0f}, true, false},    // dragged onto the corner: hovers, no click
        {{-1.0f, -0.5f}, true, false},  // still hovering: no message
        {{-1.0f, -0.5f}, false, false}, // let go
        {{0.0f, 0.0f}, true, true},     // pressed on the corner
    };
    for (const auto& frame : frames)
    {
        Pointer(frame.at, frame.held, frame.press);
        button->UpdateButton();
    }
    EXPECT_EQ(gSeen, (std::vector<std::string>{"hover", "leave", "Clicked", "hover"}));
}

TEST_F(PointerButtonTest, TheSceneComponentMakesItsButtonWithTheCameraAboveIt)
{
    m_Button->get_transform()->set_parent(m_Rig->get_transform());
    auto* component = m_Button->AddComponent<CvWiiRectBtn>();
    ASSERT_NE(component->get_baseWiiBtn(), nullptr) << "made in Awake";
    EXPECT_EQ(component->get_baseWiiBtn()->get_camera(), m_Camera);
    EXPECT_EQ(component->m_camera, m_Camera);
}
}

SCRIPT_MEMBERS(pointer_button_tests::HoverRecorder)
{
    SCRIPT_METHOD(OnHover);
}
