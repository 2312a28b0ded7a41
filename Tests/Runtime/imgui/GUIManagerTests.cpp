// The GUI manager driving script behaviours' OnGUI through the real CallOnGUI and the script
// side's stand-ins: the order of input and repaint by GUI depth with the window layer between,
// a button pressed and released through the input queue, windows that are no longer declared,
// and script exceptions inside OnGUI.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/InternalCalls/GUICalls.h"
#include "Runtime/imgui/InputEventQueue.h"
#include "Runtime/imgui/gui/GUIBindings.h"
#include "Runtime/imgui/gui/GUIManager.h"
#include "Runtime/imgui/gui/GUIState.h"
#include "Runtime/imgui/gui/GUIWindow.h"
#include "Runtime/scripting/EngineValueWrappers.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Tests/Runtime/scripting/ScriptBehaviourTestClasses.h"
#include "Tests/Support/ImmediateGUITestClasses.h"

namespace gui_manager_tests
{
std::vector<std::string>& CallLog()
{
    static std::vector<std::string> log;
    return log;
}

std::string TypeName(int32_t type)
{
    switch (type)
    {
    case InputEvent::kMouseDown:
        return "MouseDown";
    case InputEvent::kMouseUp:
        return "MouseUp";
    case InputEvent::kMouseMove:
        return "MouseMove";
    case InputEvent::kRepaint:
        return "Repaint";
    case InputEvent::kLayout:
        return "Layout";
    case InputEvent::kUsed:
        return "Used";
    default:
        return std::to_string(type);
    }
}

InputEvent& CurrentEvent()
{
    return GetGUIState().GetCurrentEvent();
}

// Sets its GUI depth, logs every event but Layout and, when asked, declares window 1.
class DepthProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DepthProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "GUIManagerTests", "DepthProbe")
public:
    void OnGUI();

    static inline ScriptObject* s_WindowFunction = nullptr;
    int32_t depth = 1;
    bool declaresWindow = false;
    const char* name = "";
};

void DepthProbe::OnGUI()
{
    InternalCalls::GUI::set_depth::Call(depth);
    if (declaresWindow)
        GUIDoWindow(1, Rectf{100, 100, 50, 50}, s_WindowFunction, GUIContent(), nullptr, nullptr, false);
    if (CurrentEvent().type != InputEvent::kLayout)
        CallLog().push_back(std::string(name) + " " + TypeName(CurrentEvent().type));
}

// A button at (10, 10, 100, 30) through the internal call; logs what it returned.
class ButtonProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ButtonProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "GUIManagerTests", "ButtonProbe")
public:
    void OnGUI();

    static inline ScriptObject* s_Content = nullptr;
    static inline ScriptObject* s_Style = nullptr;
};

void ButtonProbe::OnGUI()
{
    const int32_t type = CurrentEvent().type;
    const bool pressed = InternalCalls::GUI::INTERNAL_CALL_DoButton::Call(ScriptRecords::Rect{10, 10, 100, 30},
                                                                         s_Content, s_Style);
    if (type != InputEvent::kLayout && type != InputEvent::kRepaint)
        CallLog().push_back(TypeName(type) + (pressed ? " pressed" : " not pressed"));
}

// Throws from OnGUI with the message it is given, having used the event when it leaves the GUI.
class ThrowingProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ThrowingProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "GUIManagerTests", "ThrowingProbe")
public:
    void OnGUI();

    static inline const char* s_Message = "";
};

void ThrowingProbe::OnGUI()
{
    // Left unbalanced on purpose: the exception's road empties the clip stack.
    GetGUIState().GetClipState().Push(CurrentEvent(), Rectf{0, 0, 10, 10}, Vector2f{0, 0}, false, Vector2f{0, 0});
    if (std::string(s_Message) == ImmediateGUITestSupport::kLeaveGUIMessage)
        CurrentEvent().type = InputEvent::kUsed;
    ScriptRuntime::RaiseNew("System", "InvalidOperationException", s_Message);
}

class GUIManagerTest : public BehaviourTests::ScriptBehaviourTest
{
protected:
    void SetUp() override
    {
        BehaviourTests::ScriptBehaviourTest::SetUp();
        RegisterInternalCallGroups(GetImmediateGUIBindingGroups());
        ASSERT_EQ(GetGUIManagerPointer(), nullptr);
        CreateGUIManager();
        ImmediateGUITestSupport::Reset();
        CallLog().clear();
        for (ScriptObject* object : {static_cast<ScriptObject*>(ImmediateGUITestSupport::MakeContent("OK")),
                                     static_cast<ScriptObject*>(ScriptNew<RevazErevav::GUIStyle>())})
            m_Handles.push_back(ScriptingGCHandleNew(object));
        ButtonProbe::s_Content = ScriptingGCHandleGetTarget(m_Handles[0]);
        ButtonProbe::s_Style = ScriptingGCHandleGetTarget(m_Handles[1]);
        DepthProbe::s_WindowFunction = ButtonProbe::s_Style;
    }
    void TearDown() override
    {
        BehaviourTests::ScriptBehaviourTest::TearDown();
        DestroyGUIManager();
        GetInputEventQueue().Clear();
        for (ScriptingGCHandle handle : m_Handles)
            ScriptingGCHandleFree(handle);
        ButtonProbe::s_Content = ButtonProbe::s_Style = DepthProbe::s_WindowFunction = nullptr;
        ImmediateGUITestSupport::Reset();
    }

    template <class Probe>
    Probe& Add(GameObject& gameObject)
    {
        ::ScriptBehaviour* behaviour = AddScript(gameObject, ScriptClassOf<Probe>());
        EXPECT_NE(behaviour, nullptr);
        return *static_cast<Probe*>(behaviour->GetInstance());
    }

    DepthProbe& AddDepthProbe(const char* name, int32_t depth)
    {
        DepthProbe& probe = Add<DepthProbe>(MakeGameObject(name));
        probe.name = name;
        probe.depth = depth;
        return probe;
    }

    static InputEvent Mouse(int32_t type, float x, float y)
    {
        InputEvent event;
        event.type = type;
        event.mousePosition = Vector2f{x, y};
        return event;
    }

    std::vector<ScriptingGCHandle> m_Handles;
};

TEST_F(GUIManagerTest, InputGoesFrontToBackAndPaintBackToFrontWithTheWindowsBetween)
{
    AddDepthProbe("zero", 0);
    AddDepthProbe("five", 5).declaresWindow = true;
    ImmediateGUITestSupport::Record().windowFunctions[1] = [] {
        if (CurrentEvent().type != InputEvent::kLayout)
            CallLog().push_back("window " + TypeName(CurrentEvent().type));
    };

    // A click on the window that no control takes: everyone sees it, the window after zero.
    GetInputEventQueue().QueueEvent(Mouse(InputEvent::kMouseDown, 120, 120));
    GetGUIManager().ProcessInputEvents();
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"zero MouseDown", "window MouseDown", "five MouseDown"}));
    EXPECT_EQ(GetInputEventQueue().GetCount(), 1u) << "nobody used it";
    EXPECT_EQ(GetGUIManager().GetKeyboardState().windowList->GetFocusedId(), 1);

    CallLog().clear();
    GetGUIManager().Repaint();
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"five Repaint", "window Repaint", "zero Repaint"}));
    EXPECT_TRUE(GetGUIManager().GetMouseUsed()) << "the mouse of the last input lies on the window";
    EXPECT_GT(ImmediateGUITestSupport::Record().masterEventCalls, 0);
    EXPECT_EQ(ImmediateGUITestSupport::Record().beginGUICalls, ImmediateGUITestSupport::Record().endGUICalls);
}

TEST_F(GUIManagerTest, AWindowNoLongerDeclaredGoesAtTheNextLayout)
{
    DepthProbe& probe = AddDepthProbe("declares", 1);
    probe.declaresWindow = true;
    GetGUIManager().Repaint();
    ASSERT_NE(GetGUIManager().GetKeyboardState().windowList, nullptr);
    EXPECT_EQ(GetGUIManager().GetKeyboardState().windowList->GetWindows().size(), 1u);

    probe.declaresWindow = false;
    GetGUIManager().Repaint();
    EXPECT_TRUE(GetGUIManager().GetKeyboardState().windowList->GetWindows().empty());
}

TEST_F(GUIManagerTest, AButtonPressedAndReleasedInsideIsTrueAndItsEventsLeaveTheQueue)
{
    Add<ButtonProbe>(MakeGameObject("button"));
    InputEventQueue& queue = GetInputEventQueue();
    queue.QueueEvent(Mouse(InputEvent::kMouseMove, 50, 25));
    queue.QueueEvent(Mouse(InputEvent::kMouseDown, 50, 25));
    queue.QueueEvent(Mouse(InputEvent::kMouseUp, 50, 25));
    queue.QueueEvent(Mouse(InputEvent::kMouseDown, 300, 300));

    GetGUIManager().ProcessInputEvents();
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"MouseDown not pressed", "MouseUp pressed", "MouseDown not pressed"}))
        << "the mouse move never reaches OnGUI";
    ASSERT_EQ(queue.GetCount(), 2u) << "the used press and release leave the queue";
    EXPECT_EQ(queue.GetEvent(0).type, InputEvent::kMouseMove);
    EXPECT_EQ(queue.GetEvent(1).mousePosition.x, 300.0f) << "the click beside the button stays for the scripts";
    EXPECT_EQ(GetGUIState().GetPersistentState().hotControl, 0);
}

TEST_F(GUIManagerTest, AnExceptionInOnGUIEmptiesTheClipStackAndCountsAsUsedOnlyWhenHandled)
{
    Add<ThrowingProbe>(MakeGameObject("throws"));
    ThrowingProbe::s_Message = ImmediateGUITestSupport::kLeaveGUIMessage;
    InputEvent click = Mouse(InputEvent::kMouseDown, 5, 5);
    GetGUIManager().DispatchEvent(click, true);
    EXPECT_EQ(click.type, InputEvent::kUsed) << "leaving the GUI is no fault";
    EXPECT_EQ(CountInConsole("leave the GUI"), 0);
    EXPECT_EQ(GetGUIState().GetClipState().GetDepth(), 0u);
    EXPECT_EQ(GetGUIState().onGUIDepth, 0);

    ThrowingProbe::s_Message = "broken";
    click = Mouse(InputEvent::kMouseDown, 5, 5);
    GetGUIManager().DispatchEvent(click, true);
    EXPECT_EQ(click.type, InputEvent::kMouseDown) << "a fault does not use the event";
    EXPECT_EQ(CountInConsole("broken"), 2) << "logged once in the layout pass and once in the input pass";
    EXPECT_EQ(GetGUIState().GetClipState().GetDepth(), 0u);
    EXPECT_EQ(ImmediateGUITestSupport::Record().exceptionCalls, 4);
}
}

SCRIPT_MEMBERS(gui_manager_tests::DepthProbe)
{
    SCRIPT_METHOD(OnGUI);
}

SCRIPT_MEMBERS(gui_manager_tests::ButtonProbe)
{
    SCRIPT_METHOD(OnGUI);
}

SCRIPT_MEMBERS(gui_manager_tests::ThrowingProbe)
{
    SCRIPT_METHOD(OnGUI);
}
