// The GUI manager driving script behaviours' OnGUI through the real CallOnGUI and the script
// side's GUI classes: the order of input and repaint by GUI depth with the window layer between
// and the window that takes the focus, a button pressed and released through the input queue,
// windows that are no longer declared, and script exceptions inside OnGUI.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/InternalCalls/GUICalls.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/pools/MemoryPool.h"
#include "Runtime/imgui/InputEventQueue.h"
#include "Runtime/imgui/gui/GUIManager.h"
#include "Runtime/imgui/gui/GUIState.h"
#include "Runtime/imgui/gui/GUIWindow.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/player/InternalCallList.h"
#include "Runtime/scripting/EngineValueWrappers.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "ScriptEngine/IMGUI/Event.h"
#include "ScriptEngine/IMGUI/GUI.h"
#include "ScriptEngine/IMGUI/GUIContent.h"
#include "ScriptEngine/IMGUI/GUISkin.h"
#include "ScriptEngine/IMGUI/GUIStyle.h"
#include "ScriptEngine/IMGUI/GUIUtility.h"
#include "Tests/Runtime/scripting/ScriptBehaviourTestClasses.h"

namespace gui_manager_tests
{
// The probes are created by the script runtime, so they can't be handed a log of their own and
// share this one. SetUp empties it, and tests with several steps clear it in between, since they
// compare the whole list.
std::vector<std::string>& CallLog()
{
    static std::vector<std::string> log;
    return log;
}

// A type without a name here is logged as its number, so an unexpected event still shows in a
// failed comparison.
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

// A reference to the event being dispatched, so a probe can change it, as ThrowingProbe does when
// it marks the event used.
InputEvent& CurrentEvent()
{
    return GetGUIState().GetCurrentEvent();
}

// What a probe left in the shared text content, which every way out of OnGUI drops.
bool SharedContentDropped()
{
    // Dropping clears the text and keeps the shared object. If the object was never made the
    // answer is false, so a test can't pass without a probe having put something there.
    return RevazErevav::GUIContent::s_Text != nullptr && RevazErevav::GUIContent::s_Text->m_Text == nullptr;
}

// Temp is called for its side effect alone: it leaves the text in the shared content that
// SharedContentDropped looks at, and the returned content is ignored.
void LeaveInSharedContent(const char* text)
{
    RevazErevav::GUIContent::Temp(ScriptingStringNewUTF8(text));
}

// Sets its GUI depth, logs every event but Layout and, when asked, declares window 1; notes the
// behaviour the GUI frame was begun for and leaves its name in the shared content.
class DepthProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DepthProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "GUIManagerTests", "DepthProbe")
public:
    void OnGUI();

    // A bare pointer to a script object. The test fixture's GC handle keeps the object alive, so
    // it is valid between SetUp and TearDown only.
    static inline ScriptObject* s_WindowFunction = nullptr;
    int32_t depth = 1;
    bool declaresWindow = false;
    // Points at the caller's text without owning it; the tests pass string literals.
    const char* name = "";
    // The instance ID of the behaviour whose frame was open during the last OnGUI, or 0 if there
    // was none yet.
    int32_t framedFor = 0;
};

void DepthProbe::OnGUI()
{
    // Set in every event, Layout included. The Layout pass thereby tells the manager the depth
    // before the first input or repaint is sorted by it.
    InternalCalls::GUI::set_depth::Call(depth);
    // Declared in every event for as long as the flag is set, because a window that is not
    // declared again in a Layout pass is dropped.
    if (declaresWindow)
        GUIDoWindow(1, Rectf{100, 100, 50, 50}, s_WindowFunction, GUIContent(), nullptr, nullptr, false);
    // A Layout pass goes before each input event and repaint, so logging it would bury the order
    // the tests look at.
    if (CurrentEvent().type != InputEvent::kLayout)
        CallLog().push_back(std::string(name) + " " + TypeName(CurrentEvent().type));
    // Copied while the frame is still open; the test compares it later with the behaviour's own
    // instance ID.
    framedFor = RevazErevav::GUIUtility::s_OriginalID;
    LeaveInSharedContent(name);
}

// Window 1's function: logs every event but Layout.
class WindowProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(WindowProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "GUIManagerTests", "WindowProbe")
public:
    void Contents(int32_t id)
    {
        // Returning here also means that the fault below is not raised during Layout, so with
        // s_Throws set there is one fault for each input event or repaint.
        if (CurrentEvent().type == InputEvent::kLayout)
            return;
        CallLog().push_back("window " + std::to_string(id) + " " + TypeName(CurrentEvent().type));
        // The fault comes after the log entry, so the tests can still see that the window was
        // called.
        if (s_Throws)
        {
            // A group begun and never ended: the fault leaves it on the clip stack.
            GetGUIState().GetClipState().Push(CurrentEvent(), Rectf{0, 0, 10, 10}, Vector2f{0, 0}, false,
                                              Vector2f{0, 0});
            ScriptRuntime::RaiseNew("System", "InvalidOperationException", "window broken");
        }
    }

    // Static because the probe is created inside MakeWindowFunction and the tests get no reference
    // to it. TearDown resets it for the next test.
    static inline bool s_Throws = false;
};

// A button at (10, 10, 100, 30) through the internal call; logs what it returned.
class ButtonProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ButtonProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "GUIManagerTests", "ButtonProbe")
public:
    void OnGUI();

    // Bare pointers, set in SetUp and kept alive by the fixture's handles until TearDown.
    static inline ScriptObject* s_Content = nullptr;
    static inline ScriptObject* s_Style = nullptr;
};

void ButtonProbe::OnGUI()
{
    // Read before the button runs, because a button that takes the event changes its type to used.
    // Read afterwards, a press would be logged as "Used".
    const int32_t type = CurrentEvent().type;
    const bool pressed = InternalCalls::GUI::INTERNAL_CALL_DoButton::Call(ScriptRecords::Rect{10, 10, 100, 30},
                                                                         s_Content, s_Style);
    // Layout and repaint still go through the button but stay out of the log, which then holds one
    // entry for each input event that reached OnGUI.
    if (type != InputEvent::kLayout && type != InputEvent::kRepaint)
        CallLog().push_back(TypeName(type) + (pressed ? " pressed" : " not pressed"));
}

// Leaves the GUI from OnGUI, having used the event, or else throws a fault; either way with
// something left in the shared content.
class ThrowingProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ThrowingProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "GUIManagerTests", "ThrowingProbe")
public:
    void OnGUI();

    // Chooses how OnGUI ends: by ExitGUI with the event used, or by an ordinary script fault. It
    // is static so that a test can switch between the two without reaching the instance.
    static inline bool s_LeavesGUI = false;
};

void ThrowingProbe::OnGUI()
{
    // Left unbalanced on purpose: the exception's road empties the clip stack.
    GetGUIState().GetClipState().Push(CurrentEvent(), Rectf{0, 0, 10, 10}, Vector2f{0, 0}, false, Vector2f{0, 0});
    // Must come before either exception, or the check that the shared content was dropped would
    // have nothing to drop.
    LeaveInSharedContent("thrown");
    if (s_LeavesGUI)
    {
        // The event is marked used first, because ExitGUI leaves by an exception and nothing after
        // it in this function runs.
        CurrentEvent().type = InputEvent::kUsed;
        RevazErevav::GUIUtility::ExitGUI();
    }
    ScriptRuntime::RaiseNew("System", "InvalidOperationException", "broken");
}

// Three keyboard-focusable controls, their ids kept from the last call.
class FocusProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FocusProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "GUIManagerTests", "FocusProbe")
public:
    void OnGUI()
    {
        // Each control has a hint of its own, and kFocusKeyboard is what lets Tab stop at it. The
        // ids are written again on every event, so a test reads those of the latest pass.
        for (int32_t i = 0; i < 3; ++i)
            ids[i] = GetGUIState().GetControlID(100 + i, kFocusKeyboard);
    }

    // All zero until OnGUI has run, and 0 also stands for no focused control, so a test has to
    // dispatch something before it compares with these.
    int32_t ids[3] = {};
};

// Logs every event, Layout too; when given a victim, destroys that behaviour from its OnGUI.
class PlainProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(PlainProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "GUIManagerTests", "PlainProbe")
public:
    void OnGUI()
    {
        // Logged before the destruction, so the killer's own entry stands ahead of what its act
        // changes.
        CallLog().push_back(std::string(name) + " " + TypeName(CurrentEvent().type));
        if (victim != 0)
        {
            // The victim is looked up by instance ID and not held as a pointer, so one that is
            // already gone is simply not found.
            if (::Object* object = FindObjectInMap(victim))
                DestroyObjectImmediate(object, false);
            // Cleared so that later events do not try again. A test that wants a second kill sets
            // it anew.
            victim = 0;
        }
    }

    const char* name = "";
    // The behaviour to destroy on the next OnGUI; 0 means none.
    InstanceID victim = 0;
};

class GUIManagerTest : public BehaviourTests::ScriptBehaviourTest
{
protected:
    void SetUp() override
    {
        BehaviourTests::ScriptBehaviourTest::SetUp();
        // The script GUI reaches the engine's objects too: every internal call, as the player has them.
        RegisterInternalCallList();
        // The manager is global, so one left over from another test would bring its state along.
        // The assertion ends the setup before a second one is made.
        ASSERT_EQ(GetGUIManagerPointer(), nullptr);
        CreateGUIManager();
        // The automatic layout reads the screen's size after every layout pass.
        m_MadeScreenManager = GetScreenManagerPtr() == nullptr;
        // Made only when there is none yet, and the flag remembers it, so that TearDown releases
        // just what this fixture created.
        if (m_MadeScreenManager)
            CreateScreenManager();
        CallLog().clear();
        // The handles keep the script objects from being collected while the probes hold bare
        // pointers to them. Their order matters below: 0 is the content, 1 the style and 2 the
        // window function.
        for (ScriptObject* object : {static_cast<ScriptObject*>(
                                         ScriptNew<RevazErevav::GUIContent>(ScriptingStringNewUTF8("OK"))),
                                     static_cast<ScriptObject*>(ScriptNew<RevazErevav::GUIStyle>())})
            m_Handles.push_back(ScriptingGCHandleNew(object));
        ButtonProbe::s_Content = ScriptingGCHandleGetTarget(m_Handles[0]);
        ButtonProbe::s_Style = ScriptingGCHandleGetTarget(m_Handles[1]);
        m_Handles.push_back(ScriptingGCHandleNew(MakeWindowFunction()));
        DepthProbe::s_WindowFunction = ScriptingGCHandleGetTarget(m_Handles[2]);
    }
    void TearDown() override
    {
        BehaviourTests::ScriptBehaviourTest::TearDown();
        DestroyGUIManager();
        // The queue is global, and several tests end with unused events in it, which would
        // otherwise reach the next test.
        GetInputEventQueue().Clear();
        if (m_MadeScreenManager)
            ReleaseScreenManager();
        // The handles are freed before the statics are cleared, with no script running in between
        // that could use the pointers.
        for (ScriptingGCHandle handle : m_Handles)
            ScriptingGCHandleFree(handle);
        ButtonProbe::s_Content = ButtonProbe::s_Style = DepthProbe::s_WindowFunction = nullptr;
        ThrowingProbe::s_LeavesGUI = false;
        WindowProbe::s_Throws = false;
        // What the script GUI's frames set.
        RevazErevav::GUIUtility::s_SkinMode = m_SkinMode;
        // These statics belong to the script GUI and outlive the test, so the values saved when
        // the fixture was constructed are put back.
        RevazErevav::GUIUtility::s_OriginalID = m_OriginalID;
        RevazErevav::Event::s_Current = m_CurrentEvent;
        RevazErevav::GUI::s_Skin = m_Skin;
        RevazErevav::GUISkin::current = m_CurrentSkin;
    }

    template <class Probe>
    Probe& Add(GameObject& gameObject)
    {
        ::ScriptBehaviour* behaviour = AddScript(gameObject, ScriptClassOf<Probe>());
        // An expectation and not an assertion, because the assertion macros return without a value
        // and can't be used in a function that returns one.
        EXPECT_NE(behaviour, nullptr);
        return *static_cast<Probe*>(behaviour->GetInstance());
    }

    // The name serves both the game object and the log entries. The optional pointer receives the
    // behaviour's instance ID, which the tests compare with what the manager reports.
    DepthProbe& AddDepthProbe(const char* name, int32_t depth, InstanceID* behaviourID = nullptr)
    {
        ::ScriptBehaviour* behaviour = AddScript(MakeGameObject(name), ScriptClassOf<DepthProbe>());
        EXPECT_NE(behaviour, nullptr);
        if (behaviourID != nullptr)
            *behaviourID = behaviour->GetInstanceID();
        DepthProbe& probe = *static_cast<DepthProbe*>(behaviour->GetInstance());
        // The fields are set after the script is added but before the test dispatches anything, so
        // the first OnGUI already sees them.
        probe.name = name;
        probe.depth = depth;
        return probe;
    }

    PlainProbe& AddPlainProbe(const char* name, bool useGUILayout, InstanceID* behaviourID = nullptr)
    {
        ::ScriptBehaviour* behaviour = AddScript(MakeGameObject(name), ScriptClassOf<PlainProbe>());
        EXPECT_NE(behaviour, nullptr);
        // Without GUI layout the behaviour gets no Layout event and runs ahead of those that have
        // one.
        behaviour->SetUseGUILayout(useGUILayout);
        if (behaviourID != nullptr)
            *behaviourID = behaviour->GetInstanceID();
        PlainProbe& probe = *static_cast<PlainProbe*>(behaviour->GetInstance());
        probe.name = name;
        return probe;
    }

    // Sets the type and position alone; everything else keeps the defaults of InputEvent.
    static InputEvent Mouse(int32_t type, float x, float y)
    {
        InputEvent event;
        event.type = type;
        event.mousePosition = Vector2f{x, y};
        return event;
    }

    // Window 1's function: a script delegate on a probe of its own.
    ScriptObject* MakeWindowFunction()
    {
        ::ScriptBehaviour* behaviour = AddScript(MakeGameObject("window"), ScriptClassOf<WindowProbe>());
        ScriptClass* klass = ScriptClassOf<WindowProbe>();
        // Contents is found by name among the registered methods, so it must stay listed in the
        // probe's SCRIPT_MEMBERS block. If it were missing, the result would be null and there
        // would be no window function.
        for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        {
            const ScriptMethod* method = ScriptRuntime::ClassGetMethod(klass, i);
            if (std::string(ScriptRuntime::MethodGetName(method)) == "Contents")
                return ScriptDelegateCreate<RevazErevav::GUI::WindowFunction>(behaviour->GetInstance(), method);
        }
        return nullptr;
    }

    // Handles freed in TearDown. SetUp reads them by position, so a new one has to go at the end.
    std::vector<ScriptingGCHandle> m_Handles;
    bool m_MadeScreenManager = false;
    // These initialisers run when the fixture is constructed, ahead of SetUp, and so save the
    // script GUI's statics before a test can change them.
    int32_t m_SkinMode = RevazErevav::GUIUtility::s_SkinMode;
    int32_t m_OriginalID = RevazErevav::GUIUtility::s_OriginalID;
    RevazErevav::Event* m_CurrentEvent = RevazErevav::Event::s_Current;
    RevazErevav::GUISkin* m_Skin = RevazErevav::GUI::s_Skin;
    RevazErevav::GUISkin* m_CurrentSkin = RevazErevav::GUISkin::current;
};

TEST_F(GUIManagerTest, InputGoesFrontToBackAndPaintBackToFrontAndAClickedWindowTakesTheFocus)
{
    InstanceID zeroID = 0;
    // Depth 0 is in front of depth 5, and the window layer lies between the two. The window can
    // therefore come before the behaviour that declares it when input is handed out.
    DepthProbe& zero = AddDepthProbe("zero", 0, &zeroID);
    AddDepthProbe("five", 5).declaresWindow = true;

    // A click on the window that no control takes: everyone sees it, the window after zero.
    GetInputEventQueue().QueueEvent(Mouse(InputEvent::kMouseDown, 120, 120));
    // The window gets the press before "five" does, although "five" declares it. That works
    // because the Layout pass ahead of the input has already declared it.
    GetGUIManager().ProcessInputEvents();
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"zero MouseDown", "window 1 MouseDown", "five MouseDown"}));
    EXPECT_EQ(GetInputEventQueue().GetCount(), 1u) << "nobody used it";
    // The window covers 100 to 150 both ways, so the click at 120, 120 lies inside it and gives it
    // the focus even though nothing used the event.
    EXPECT_EQ(GetGUIManager().GetKeyboardState().windowList->GetFocusedId(), 1);

    CallLog().clear();
    GetGUIManager().Repaint();
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"five Repaint", "window 1 Repaint", "zero Repaint"}));
    EXPECT_TRUE(GetGUIManager().GetMouseUsed()) << "the mouse of the last input lies on the window";
    // Every event went through the script event the engine made current, and every OnGUI ran in
    // a frame begun for its own behaviour and ended (which drops the shared content).
    ASSERT_NE(RevazErevav::Event::get_current(), nullptr);
    // The script's current event must wrap the engine's own record, not a copy, or a script's Use
    // would be lost on the engine.
    EXPECT_EQ(RevazErevav::Event::get_current()->m_Ptr, &CurrentEvent());
    EXPECT_EQ(zero.framedFor, zeroID);
    EXPECT_TRUE(SharedContentDropped());
}

TEST_F(GUIManagerTest, TheDispatchListIsSortedStablyByDepthFromPooledNodesThatEveryEventRecycles)
{
    InstanceID ids[4] = {};
    // "a" and "c" share depth 3 to test the stability: the list has to keep "a" ahead of "c", as
    // they were added.
    AddDepthProbe("a", 3, &ids[0]);
    AddDepthProbe("b", -1, &ids[1]);
    AddDepthProbe("c", 3, &ids[2]);
    AddDepthProbe("d", 0, &ids[3]);
    GetGUIManager().Repaint();
    // Painting walks the list from the back, so it is the exact reverse of b, d, a, c, and equal
    // depths come out reversed too.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"c Repaint", "a Repaint", "d Repaint", "b Repaint"}));
    std::vector<InstanceID> front;
    for (const GUIDispatchEntry* entry = GetGUIManager().GetDispatchList(); entry != nullptr; entry = entry->next)
    {
        front.push_back(entry->behaviour);
        if (entry->next != nullptr)
        {
            // The backward links matter as much as the forward ones, since a walk from back to
            // front depends on them.
            EXPECT_EQ(entry->next->previous, entry);
        }
    }
    EXPECT_EQ(front, (std::vector<InstanceID>{ids[1], ids[3], ids[0], ids[2]}));

    MemoryPool& pool = GetGUIDispatchEntryPool();
    EXPECT_EQ(pool.GetBlockSize(), sizeof(GUIDispatchEntry));
    EXPECT_EQ(pool.GetBubbleSize(), 32768u);
    const size_t bubbles = pool.GetBubbleCount();
    // At least one bubble must exist, or the comparison after the loop would hold without proving
    // that nodes are reused.
    ASSERT_GE(bubbles, 1u);
    for (int i = 0; i < 200; ++i)
        GetGUIManager().Repaint();
    EXPECT_EQ(pool.GetBubbleCount(), bubbles) << "each event's nodes went back to the pool for the next";

    // The pool is one of those released at shutdown.
    LabelledArray<MemoryPool*> registered(kMemPoolAlloc);
    // The only way used here to see the registered pools is to swap the list out. It is swapped
    // back before the final check, because otherwise the real pools would stay unregistered.
    SwapRegisteredMemoryPools(registered);
    bool found = false;
    for (size_t i = 0; i < registered.Size(); ++i)
        found = found || registered[i] == &pool;
    SwapRegisteredMemoryPools(registered);
    EXPECT_TRUE(found);
}

TEST_F(GUIManagerTest, AWindowNoLongerDeclaredGoesAtTheNextLayout)
{
    DepthProbe& probe = AddDepthProbe("declares", 1);
    probe.declaresWindow = true;
    GetGUIManager().Repaint();
    // An assertion, because the list is dereferenced on the next line.
    ASSERT_NE(GetGUIManager().GetKeyboardState().windowList, nullptr);
    EXPECT_EQ(GetGUIManager().GetKeyboardState().windowList->GetWindows().size(), 1u);

    probe.declaresWindow = false;
    // One Repaint is enough, since it runs a Layout pass first and the window is not declared in
    // it. The list itself stays and is merely empty.
    GetGUIManager().Repaint();
    EXPECT_TRUE(GetGUIManager().GetKeyboardState().windowList->GetWindows().empty());
}

TEST_F(GUIManagerTest, AButtonPressedAndReleasedInsideIsTrueAndItsEventsLeaveTheQueue)
{
    Add<ButtonProbe>(MakeGameObject("button"));
    InputEventQueue& queue = GetInputEventQueue();
    // The button covers x 10 to 110 and y 10 to 40, so 50, 25 is inside it and 300, 300 is not.
    queue.QueueEvent(Mouse(InputEvent::kMouseMove, 50, 25));
    queue.QueueEvent(Mouse(InputEvent::kMouseDown, 50, 25));
    queue.QueueEvent(Mouse(InputEvent::kMouseUp, 50, 25));
    queue.QueueEvent(Mouse(InputEvent::kMouseDown, 300, 300));

    GetGUIManager().ProcessInputEvents();
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"MouseDown not pressed", "MouseUp pressed", "MouseDown not pressed"}))
        << "the mouse move never reaches OnGUI";
    // An assertion, as the two events are read by index right after it. What stays is the unused
    // move and the unused click, in the order they were queued.
    ASSERT_EQ(queue.GetCount(), 2u) << "the used press and release leave the queue";
    EXPECT_EQ(queue.GetEvent(0).type, InputEvent::kMouseMove);
    EXPECT_EQ(queue.GetEvent(1).mousePosition.x, 300.0f) << "the click beside the button stays for the scripts";
    // The press made the button hot; the release has to give that up, or the button would go on
    // holding the mouse.
    EXPECT_EQ(GetGUIState().GetPersistentState().hotControl, 0);
}

TEST_F(GUIManagerTest, AnExceptionInOnGUIEmptiesTheClipStackAndCountsAsUsedOnlyWhenHandled)
{
    Add<ThrowingProbe>(MakeGameObject("throws"));
    ThrowingProbe::s_LeavesGUI = true;
    InputEvent click = Mouse(InputEvent::kMouseDown, 5, 5);
    // Dispatch works on the caller's event, so whether it was used can be read from its type
    // afterwards.
    GetGUIManager().DispatchEvent(click, true);
    EXPECT_EQ(click.type, InputEvent::kUsed) << "leaving the GUI is no fault";
    EXPECT_EQ(CountInConsole("ExitGUIException"), 0);
    EXPECT_TRUE(SharedContentDropped());
    // The probe pushes a group on each call without popping it, so an empty stack shows that the
    // exception's path cleaned up.
    EXPECT_EQ(GetGUIState().GetClipState().GetDepth(), 0u);
    EXPECT_EQ(GetGUIState().onGUIDepth, 0);

    ThrowingProbe::s_LeavesGUI = false;
    // Built anew, because the first dispatch left the event marked as used.
    click = Mouse(InputEvent::kMouseDown, 5, 5);
    GetGUIManager().DispatchEvent(click, true);
    EXPECT_EQ(click.type, InputEvent::kMouseDown) << "a fault does not use the event";
    EXPECT_EQ(CountInConsole("broken"), 2) << "logged once in the layout pass and once in the input pass";
    EXPECT_EQ(GetGUIState().GetClipState().GetDepth(), 0u);
    EXPECT_TRUE(SharedContentDropped()) << "the fault's road drops the shared content too";
}

// A fault ends the window's function only: the groups it began go with it, so the clip stack
// is as the window found it for what is drawn after it.
TEST_F(GUIManagerTest, AnExceptionInAWindowFunctionTakesItsGroupsOffTheClipStack)
{
    AddDepthProbe("declares", 1).declaresWindow = true;
    WindowProbe::s_Throws = true;
    // One repaint and one click give one fault each, as the window function does not raise during
    // Layout. That makes the two in the console.
    GetGUIManager().Repaint();
    InputEvent click = Mouse(InputEvent::kMouseDown, 120, 120);
    GetGUIManager().DispatchEvent(click, true);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"declares Repaint", "window 1 Repaint", "window 1 MouseDown",
                                                   "declares MouseDown"}));
    EXPECT_EQ(CountInConsole("window broken"), 2);
    // The missing message shows that the window's group was taken off before the frame's End, and
    // not found there by End as a surplus.
    EXPECT_EQ(CountInConsole("You are pushing more GUIClips than you are popping"), 0);
    EXPECT_EQ(GetGUIState().GetClipState().GetDepth(), 0u);
}

TEST_F(GUIManagerTest, AClickNoControlTakesClearsTheKeyboardControlAndAUsedOneKeepsIt)
{
    Add<ButtonProbe>(MakeGameObject("button"));
    GUIKeyboardState& keyboard = GetGUIManager().GetKeyboardState();
    // The value belongs to no control; it just has to be something other than 0 that can be seen
    // to stay or go.
    keyboard.keyboardControl = 42;
    InputEvent press = Mouse(InputEvent::kMouseDown, 50, 25);
    GetGUIManager().DispatchEvent(press, true);
    EXPECT_EQ(keyboard.keyboardControl, 42) << "the button took the press";
    // Releasing finishes the press, so the click beside the button starts with no control holding
    // the mouse.
    InputEvent release = Mouse(InputEvent::kMouseUp, 50, 25);
    GetGUIManager().DispatchEvent(release, true);
    ASSERT_EQ(keyboard.keyboardControl, 42);

    InputEvent beside = Mouse(InputEvent::kMouseDown, 300, 300);
    GetGUIManager().DispatchEvent(beside, true);
    EXPECT_EQ(keyboard.keyboardControl, 0) << "a click on empty space";
}

TEST_F(GUIManagerTest, TabMovesTheFocusForwardAndShiftTabBackThroughTheFocusableControls)
{
    ::ScriptBehaviour* behaviour = AddScript(MakeGameObject("fields"), ScriptClassOf<FocusProbe>());
    ASSERT_NE(behaviour, nullptr);
    FocusProbe& probe = *static_cast<FocusProbe*>(behaviour->GetInstance());
    // A pass has to run first, because the ids do not exist before OnGUI has asked for them.
    GetGUIManager().Repaint();
    // An id of 0 would equal "nothing focused", and the comparisons below could then pass without
    // any focus having moved.
    ASSERT_NE(probe.ids[0], 0);
    GUIKeyboardState& keyboard = GetGUIManager().GetKeyboardState();
    // Sends one key press through the manager and returns the control that has the keyboard
    // afterwards. The calls below build on each other: the focus goes from none to the first,
    // second and third control, then back to the second and the first.
    auto key = [&](uint16_t character, uint32_t modifiers) {
        InputEvent event;
        event.type = InputEvent::kKeyDown;
        event.character = character;
        event.modifiers = modifiers;
        GetGUIManager().DispatchEvent(event, true);
        EXPECT_EQ(event.type, InputEvent::kKeyDown) << "Tab itself is not used";
        return keyboard.keyboardControl;
    };
    EXPECT_EQ(key(9, 0), probe.ids[0]) << "nothing focused: the first";
    EXPECT_EQ(key(9, 0), probe.ids[1]);
    EXPECT_EQ(key(9, 0), probe.ids[2]);
    EXPECT_EQ(key(9, InputEvent::kShift), probe.ids[1]) << "Shift goes back";
    EXPECT_EQ(key(25, InputEvent::kShift), probe.ids[0]) << "so does a back-tab with Shift";
    // The focus was on the first control before this key, so an unchanged id shows that an
    // ordinary character does not move it.
    EXPECT_EQ(key('a', 0), probe.ids[0]) << "another key leaves the focus";
}

TEST_F(GUIManagerTest, BehavioursWithoutLayoutGoFirstAndSeeNoLayoutEvent)
{
    // Added first on purpose: "plain" still runs ahead of it, so the order comes from the layout
    // setting and not from the order of creation.
    AddPlainProbe("laid", true);
    AddPlainProbe("plain", false);
    InputEvent press = Mouse(InputEvent::kMouseDown, 300, 300);
    GetGUIManager().DispatchEvent(press, true);
    // The behaviour without layout gets the press while the others are still being collected,
    // which is why its entry stands even before the Layout.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"plain MouseDown", "laid Layout", "laid MouseDown"}));
    CallLog().clear();
    GetGUIManager().Repaint();
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"plain Repaint", "laid Layout", "laid Repaint"}));
}

TEST_F(GUIManagerTest, ABehaviourDestroyedFromAnotherOnGUIDoesNotBreakTheWalk)
{
    InstanceID victimID = 0;
    // The killer runs in the collecting walk (no layout); its victims come after it in the list.
    PlainProbe& killer = AddPlainProbe("killer", false);
    AddPlainProbe("plainVictim", false, &victimID);
    InstanceID laidVictimID = 0;
    AddPlainProbe("laidVictim", true, &laidVictimID);
    AddPlainProbe("survivor", true);
    killer.victim = victimID;
    // "plainVictim" is destroyed before its turn and leaves no entry. The two laid out behaviours
    // have the same depth, so they are laid out in the order they were added and painted in
    // reverse.
    GetGUIManager().Repaint();
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"killer Repaint", "laidVictim Layout", "survivor Layout",
                                                   "survivor Repaint", "laidVictim Repaint"}));

    // A layout behaviour destroyed before the walk reaches it takes no part in the layout.
    CallLog().clear();
    // The killer cleared its victim after the first kill, so it is given a new one. This time the
    // victim is one that would have taken part in the Layout pass.
    killer.victim = laidVictimID;
    GetGUIManager().Repaint();
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"killer Repaint", "survivor Layout", "survivor Repaint"}));
}
}

SCRIPT_MEMBERS(gui_manager_tests::DepthProbe)
{
    // The test code does not call OnGUI itself; the engine reaches it through this registration,
    // and without it the probe would log nothing.
    SCRIPT_METHOD(OnGUI);
}

SCRIPT_MEMBERS(gui_manager_tests::WindowProbe)
{
    // MakeWindowFunction searches the class for this name. The probe registers no OnGUI, so its
    // log entries come from the window alone.
    SCRIPT_METHOD(Contents);
}

SCRIPT_MEMBERS(gui_manager_tests::ButtonProbe)
{
    SCRIPT_METHOD(OnGUI);
}

SCRIPT_MEMBERS(gui_manager_tests::ThrowingProbe)
{
    SCRIPT_METHOD(OnGUI);
}

SCRIPT_MEMBERS(gui_manager_tests::FocusProbe)
{
    SCRIPT_METHOD(OnGUI);
}

SCRIPT_MEMBERS(gui_manager_tests::PlainProbe)
{
    SCRIPT_METHOD(OnGUI);
}
