// The script side of the immediate-mode GUI over the running engine: a behaviour's OnGUI run by
// the GUI manager's dispatch for events queued as the host queues them, with the recording
// device under the drawing. Events and their text forms, styles, skins and their lookups, the
// OnGUI frame and its exceptions, buttons, toolbars, sliders and scrollbars on a replaced
// clock, text fields over the host's keyboard and the text editor.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "Platform/Host/HostCallbacks.h"
#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/imgui/InputEvent.h"
#include "Runtime/imgui/InputEventQueue.h"
#include "Runtime/imgui/gui/GUIManager.h"
#include "Runtime/handheld/ScreenManager.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace IMGUITests
{
// What the probe's OnGUI runs; set by each test.
inline std::function<void()> g_OnGUI;

// Carries each test's GUI code into a real OnGUI call and brings the results back through
// variables the code captured. A test stores a body in g_OnGUI, Send dispatches one input event,
// and the probe runs the body, first for a layout pass and then for the event itself. The fixture
// supplies the skin, the clock, the host callbacks and the managers, and puts the shared GUI state
// back afterwards. Tests of events, styles and the text editor call those objects directly and
// need no dispatch.
class GUIProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(GUIProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "IMGUITests", "GUIProbe")
public:
    void OnGUI()
    {
        // Calling an empty std::function throws, and g_OnGUI is empty until a test sets it and
        // again after TearDown.
        if (g_OnGUI)
            g_OnGUI();
    }
};

SCRIPT_MEMBERS(GUIProbe)
{
    SCRIPT_METHOD(OnGUI);
}
}

namespace ScriptEngineTests
{
namespace
{
namespace SE = RevazErevav;
using IMGUITests::GUIProbe;
using SE::EventType;
using SE::GUI;
using SE::GUIUtility;

::GUIStyle& EngineStyle(SE::GUIStyle* style)
{
    // Gives the engine object behind the script style, not a copy, so tests can write fields such
    // as m_FixedWidth past the script's properties and check what a script setter really stored.
    // The style must still have its m_Ptr.
    return *static_cast<::GUIStyle*>(style->m_Ptr);
}

// The replaced GUI clock: milliseconds since a fixed moment.
int64_t gClockMilliseconds = 0;
System::DateTime FakeNow()
{
    // A tick is 100 nanoseconds, so a millisecond is 10000 ticks: setting the clock to 250 moves
    // the time by 2500000 ticks. The time stands still until a test changes gClockMilliseconds.
    return System::DateTime::FromTicks(630000000000000000 + gClockMilliseconds * 10000, System::DateTimeKind::Local);
}

// The host's keyboard, as the tests drive it.
struct HostKeyboard
{
    int shows = 0;
    bool secure = false;
    std::string shownText;
    std::string text;
    bool done = false;
};
// Global because the callbacks installed by UseHostKeyboard capture nothing and need somewhere to
// keep their state.
HostKeyboard gHostKeyboard;

// Builds a probe on a game object, a named skin and a stopped clock for each test. Much of what
// the GUI uses is static and outlives a test, so whatever SetUp or a test changes there must be
// undone in TearDown.
class IMGUIScriptTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Noted before the creating call, since afterwards the pointer no longer tells whether the
        // manager was there already. TearDown destroys only a manager this fixture made.
        m_MadeManager = GetGUIManagerPointer() == nullptr;
        CreateGUIManager();
        // The automatic layout reads the screen's size after every layout pass.
        m_MadeScreenManager = GetScreenManagerPtr() == nullptr;
        if (m_MadeScreenManager)
            CreateScreenManager();
        m_Holder = ScriptNew<SE::GameObject>(Text("GUI holder"));
        m_Probe = static_cast<GUIProbe*>(m_Holder->AddComponent(SystemTypeOfClass(ScriptClassOf<GUIProbe>())));
        m_Skin = SE::ScriptableObject::CreateInstance<SE::GUISkin>();
        // The missing-style warning quotes this name, and the skin lookup test searches for it.
        m_Skin->set_name(Text("GameSkin"));
        m_Skin->Apply();
        GUIClockReplace();
    }

    void TearDown() override
    {
        // Goes first: the body holds references to locals of a test that has already returned, so
        // no later step may run it.
        IMGUITests::g_OnGUI = nullptr;
        // The hot control, keyboard control, text field and scroll control are static. Left as
        // they are, a control in the next test that gets the same id would seem to be held or
        // focused already.
        GUIUtility::set_hotControl(0);
        GUIUtility::set_keyboardControl(0);
        GUI::hotTextField = -1;
        GUI::scrollControlID = 0;
        // Both statics may still point to the skin that is destroyed a few lines below, so they
        // are cleared first.
        GUI::s_Skin = nullptr;
        SE::GUISkin::current = nullptr;
        SE::GUIClock::Replace(nullptr);
        SE::Object::DestroyImmediate(m_Holder);
        SE::Object::DestroyImmediate(m_Skin);
        // The probe's game object is destroyed before this, while the manager still exists.
        if (m_MadeManager)
            DestroyGUIManager();
        if (m_MadeScreenManager)
            ReleaseScreenManager();
        // Done for every test; where no callbacks were replaced it just sets the same ones again.
        SetDarevHostCallbacks(m_SavedHost);
    }

    void GUIClockReplace()
    {
        // Reset before the clock is installed, so that a time left by an earlier test is never
        // read.
        gClockMilliseconds = 0;
        SE::GUIClock::Replace(&FakeNow);
    }

    // The probe runs `body` for every event but the layout pass before it, with the test skin.
    void OnGUI(std::function<void()> body)
    {
        // Copies the body, because the parameter is gone when Send runs it. The skin is set in the
        // layout pass too, but the body is skipped there, so a test that appends to a vector gets
        // one entry for each Send and can compare the whole sequence.
        IMGUITests::g_OnGUI = [this, body] {
            GUI::set_skin(m_Skin);
            if (SE::Event::get_current()->get_rawType() != EventType::Layout)
                body();
        };
    }

    // One event through the GUI manager, as the player loop dispatches it; its type afterwards.
    int32_t Send(InputEvent::Type type, float x, float y, uint16_t keyCode = 0, uint16_t character = 0)
    {
        // The event is a local that the dispatch changes in place. When a control consumes a
        // press, the type returned here is kUsed instead of kMouseDown, which is how tests tell a
        // press that hit from one that missed.
        InputEvent event;
        event.type = type;
        event.mousePosition = Vector2f{x, y};
        event.keyCode = keyCode;
        event.character = character;
        // The second argument is false for a repaint alone and true for every input event.
        GetGUIManager().DispatchEvent(event, type != InputEvent::kRepaint);
        return event.type;
    }

    void UseHostKeyboard()
    {
        // Starts from a blank record, so that the count of shows and the done flag belong to this
        // test only.
        gHostKeyboard = HostKeyboard();
        // Starts from the saved callbacks, so that everything but the four keyboard functions
        // stays as the host had it.
        DarevHostCallbacks host = m_SavedHost;
        host.DarevKeyboardShow = [](int, bool, bool, bool secure, bool, const char* text, const char*) {
            ++gHostKeyboard.shows;
            gHostKeyboard.secure = secure;
            gHostKeyboard.shownText = text != nullptr ? text : "";
            // The typed text begins as the text shown, so reading the keyboard before the test
            // types anything gives the field its own text back.
            gHostKeyboard.text = gHostKeyboard.shownText;
        };
        host.DarevKeyboardGetText = [](std::string& text) { text = gHostKeyboard.text; };
        // Active and done come from the same flag, so the keyboard is always exactly one of the
        // two.
        host.DarevKeyboardIsActive = [] { return !gHostKeyboard.done; };
        host.DarevKeyboardIsDone = [] { return gHostKeyboard.done; };
        SetDarevHostCallbacks(host);
    }

    // A style of the test skin, as the controls get it.
    SE::GUIStyle* Style(SE::GUIStyle* style, float fixedWidth, int32_t margin)
    {
        // Writes to the style it is given and returns that same object, so a skin's style stays
        // changed for the rest of the test.
        EngineStyle(style).m_FixedWidth = fixedWidth;
        // The offset is a view of the style's own margin: setting its sides reaches the style
        // without a call to set_margin. The toolbar test relies on this for its gaps of 4.
        SE::RectOffset* offset = style->get_margin();
        offset->set_left(margin);
        offset->set_right(margin);
        offset->set_top(margin);
        offset->set_bottom(margin);
        return style;
    }

    // Styles without a font draw without text, which the engine notes; tests read what they log.
    ConsoleCapture m_Console;
    bool m_MadeManager = false;
    bool m_MadeScreenManager = false;
    // Read while the fixture is constructed, before SetUp or a test body can replace anything, so
    // it holds the callbacks to go back to.
    DarevHostCallbacks m_SavedHost = GetDarevHostCallbacks();
    // Lives from before SetUp until after TearDown, so the skin and the managers come and go with
    // the recording device in place.
    ScopedRecordingGfxDevice m_Device;
    SE::GameObject* m_Holder = nullptr;
    GUIProbe* m_Probe = nullptr;
    SE::GUISkin* m_Skin = nullptr;
};

// --- Events ---

TEST_F(IMGUIScriptTest, NewEventReadsIgnoreAndZerosAndHashesOtherTypesTo37)
{
    SE::Event* event = ScriptNew<SE::Event>();
    EXPECT_EQ(event->get_rawType(), EventType::Ignore);
    EXPECT_EQ(event->get_mousePosition().x, 0.0f);
    EXPECT_EQ(event->get_modifiers(), SE::EventModifiers::None);
    EXPECT_EQ(event->get_character(), 0);
    EXPECT_EQ(event->get_keyCode(), SE::KeyCode::None);
    EXPECT_EQ(UTF8(event->get_commandName()), "");
    EXPECT_EQ(UTF8(event->ToString()), "Ignore");
    // An event that is neither key nor mouse hashes to plain 37. A key without modifiers hashes to
    // its key code times 37, so code 97 gives 3589 in the next test.
    EXPECT_EQ(event->GetHashCode(), 37);
    EXPECT_FALSE(event->get_isKey());
    EXPECT_FALSE(event->get_isMouse());
    event->Use();
    EXPECT_EQ(event->get_rawType(), EventType::Used);
    EXPECT_EQ(event->get_type(), EventType::Used);
}

TEST_F(IMGUIScriptTest, PoppedEventsPrintAndCompareByTheirKind)
{
    InputEventQueue& queue = GetInputEventQueue();
    // The queue is shared, and an event left by an earlier test would shift the order of the pops
    // below.
    queue.Clear();
    InputEvent key;
    key.type = InputEvent::kKeyDown;
    key.keyCode = 97;
    key.character = 97;
    queue.QueueEvent(key);
    // The same variable is queued twice. The first event must still print character 97 afterwards,
    // so queueing has to take a copy.
    key.character = 98;
    queue.QueueEvent(key);
    InputEvent press;
    // A drag, which no clip filters outside OnGUI.
    press.type = InputEvent::kMouseDrag;
    press.mousePosition = Vector2f{1.0f, 2.0f};
    press.modifiers = InputEvent::kShift | InputEvent::kControl;
    queue.QueueEvent(press);
    // Floats near 1 lie about 0.00000012 apart, so this is a different number from 1.0 by some
    // eight steps. The two drags are equal only if positions are compared with a tolerance.
    press.mousePosition = Vector2f{1.000001f, 2.0f};
    queue.QueueEvent(press);

    std::vector<SE::Event*> events;
    for (int i = 0; i < 4; ++i)
    {
        events.push_back(ScriptNew<SE::Event>());
        // An ASSERT, because the checks below index four events and mean nothing if a pop failed.
        ASSERT_TRUE(SE::Event::PopEvent(events.back()));
    }
    // Four were queued and four popped, so the fifth pop finds the queue empty and returns false.
    EXPECT_FALSE(SE::Event::PopEvent(ScriptNew<SE::Event>()));
    EXPECT_EQ(UTF8(events[0]->ToString()), "Event:KeyDown   Character:97   Modifiers:None   KeyCode:A");
    EXPECT_EQ(UTF8(events[2]->ToString()), "Event: MouseDrag   Position: (1.0, 2.0) Modifiers: Shift, Control");
    EXPECT_TRUE(events[0]->get_isKey());
    EXPECT_TRUE(events[2]->get_isMouse());
    EXPECT_EQ(events[0]->GetHashCode(), 97 * 37);
    // Keys differing only in their character, and presses a millionth apart, are equal.
    EXPECT_TRUE(events[0]->Equals(events[1]));
    EXPECT_TRUE(events[2]->Equals(events[3]));
    EXPECT_FALSE(events[0]->Equals(events[2]));
    EXPECT_FALSE(events[0]->Equals(nullptr));
    SE::Event* repaint = ScriptNew<SE::Event>();
    // Two new events have the same contents but are neither key nor mouse, so there is nothing to
    // compare them by: such an event equals only itself.
    EXPECT_FALSE(repaint->Equals(ScriptNew<SE::Event>()));
    EXPECT_TRUE(repaint->Equals(repaint));
}

TEST_F(IMGUIScriptTest, PoppingIntoAnEventWithoutItsRecordRaisesWhetherOrNotEventsWait)
{
    InputEventQueue& queue = GetInputEventQueue();
    queue.Clear();
    SE::Event* hollow = ScriptNew<SE::Event>();
    void* record = hollow->m_Ptr;
    // Takes the record away for the two pops; it is put back below, so the event ends with the
    // record it was made with.
    hollow->m_Ptr = nullptr;
    const std::string onEmpty = RaisedBy([&] { SE::Event::PopEvent(hollow); });
    InputEvent key;
    key.type = InputEvent::kKeyDown;
    queue.QueueEvent(key);
    // The raise has to come before the event is taken from the queue. Otherwise the waiting event
    // would be lost, and the count below would be 0 instead of 1.
    const std::string onWaiting = RaisedBy([&] { SE::Event::PopEvent(hollow); });
    hollow->m_Ptr = record;
    EXPECT_NE(onEmpty.find("NullReferenceException"), std::string::npos) << onEmpty;
    EXPECT_NE(onWaiting.find("NullReferenceException"), std::string::npos) << onWaiting;
    EXPECT_EQ(queue.GetCount(), 1) << "the waiting event stays for the next reader";
    // Removes the event that the failed pop left behind, so later readers of the shared queue do
    // not get it.
    queue.Clear();
}

// --- Styles and skins ---

TEST_F(IMGUIScriptTest, StylesKeepTheirViewsAndCopyAssignedOffsets)
{
    SE::GUIStyle* style = ScriptNew<SE::GUIStyle>();
    EXPECT_EQ(UTF8(style->get_name()), "");
    EXPECT_TRUE(style->get_stretchWidth());
    EXPECT_FALSE(style->get_stretchHeight());
    EXPECT_EQ(style->get_imagePosition(), SE::ImagePosition::ImageLeft);
    // Asking twice must give the same object, not a new wrapper each time; the comparison is of
    // pointers.
    EXPECT_EQ(style->get_normal(), style->get_normal());
    EXPECT_EQ(style->get_normal()->get_background(), nullptr);
    EXPECT_EQ(UTF8(style->ToString()), "GUIStyle ''");

    SE::RectOffset* offset = ScriptNew<SE::RectOffset>(1, 2, 3, 4);
    // Horizontal is left plus right, 1 + 2 = 3, and vertical is top plus bottom, 3 + 4 = 7.
    EXPECT_EQ(offset->get_horizontal(), 3);
    EXPECT_EQ(offset->get_vertical(), 7);
    EXPECT_EQ(UTF8(offset->ToString()), "RectOffset (l:1 r:2 t:3 b:4)");
    const SE::Rect rect(10.0f, 20.0f, 30.0f, 40.0f);
    // Remove must undo Add exactly: the height goes from 40 to 47 and back to 40. Whole numbers
    // this small are exact in floats, so the results are compared without a tolerance.
    const SE::Rect back = offset->Remove(offset->Add(rect));
    EXPECT_EQ(back.m_XMin, 10.0f);
    EXPECT_EQ(back.m_Height, 40.0f);

    style->set_padding(offset);
    // Changes the source after the assignment. The padding still reads 1, both through the script
    // view and in the engine's own field, so the setter copied the values and did not keep the
    // object.
    offset->set_left(9);
    EXPECT_EQ(style->get_padding()->get_left(), 1);
    EXPECT_EQ(EngineStyle(style).m_Padding.m_Left, 1);
    EXPECT_NE(RaisedBy([&] { style->set_margin(nullptr); }).find("NullReferenceException"), std::string::npos);

    style->set_wordWrap(true);
    EXPECT_TRUE(style->get_isHeightDependantOnWidth());
    // Wrapped text makes the height follow the width, but a fixed height overrules it, so the
    // answer turns false although word wrap is still on.
    style->set_fixedHeight(5.0f);
    EXPECT_FALSE(style->get_isHeightDependantOnWidth());
}

TEST_F(IMGUIScriptTest, SkinsFindStylesWithoutRegardToCaseAndWarnOfMissingOnes)
{
    EXPECT_EQ(m_Skin->FindStyle(Text("BUTTON")), m_Skin->get_button());
    EXPECT_EQ(UTF8(m_Skin->get_button()->get_name()), "button");
    EXPECT_NE(m_Skin->get_box(), m_Skin->get_label());

    // A custom style named like a built-in one wins in lookups; the later of two namesakes wins.
    SE::GUIStyle* first = ScriptNew<SE::GUIStyle>();
    first->set_name(Text("Label"));
    SE::GUIStyle* second = ScriptNew<SE::GUIStyle>();
    second->set_name(Text("label"));
    auto* custom = ScriptNewArray<SE::GUIStyle*>(2);
    (*custom)[0] = first;
    (*custom)[1] = second;
    // The lookup below must see the new array although the test does not call Apply after setting
    // it.
    m_Skin->set_customStyles(custom);
    EXPECT_EQ(m_Skin->FindStyle(Text("LABEL")), second);
    // Only lookups by name are overridden; the property still returns the built-in label.
    EXPECT_NE(m_Skin->get_label(), second);

    std::string warning;
    OnGUI([&] {
        if (SE::Event::get_current()->get_type() != EventType::Repaint)
            return;
        // Drops what was logged earlier in the dispatch, so the captured text is that of this
        // lookup alone.
        m_Console.Clear();
        // A missing style yields the shared error style rather than null, so the caller can still
        // draw with it.
        EXPECT_EQ(GUI::get_skin()->GetStyle(Text("Buton")), SE::GUISkin::get_error());
        warning = m_Console.Text();
    });
    Send(InputEvent::kRepaint, 0.0f, 0.0f);
    EXPECT_NE(warning.find("Unable to find style 'Buton' in skin 'GameSkin' Repaint"), std::string::npos) << warning;
    EXPECT_TRUE(SE::GUISkin::get_error()->get_stretchHeight());
}

// A skin without its custom-style array says so on every Apply and still finds its built-in
// styles; a destroyed skin finds nothing and says that instead.
TEST_F(IMGUIScriptTest, ASkinWithoutCustomStylesStillBuildsItsCacheAndADestroyedOneFindsNothing)
{
    SE::GUISkin* skin = SE::ScriptableObject::CreateInstance<SE::GUISkin>();
    m_Console.Clear();
    // Setting the array applies the skin by itself, and the explicit Apply follows. That makes two
    // messages, which is why the search below starts again just past the first one.
    skin->set_customStyles(nullptr);
    skin->Apply();
    const std::string& said = m_Console.Text();
    const size_t first = said.find("custom styles is null");
    ASSERT_NE(first, std::string::npos) << said;
    EXPECT_NE(said.find("custom styles is null", first + 1), std::string::npos) << "once per Apply";
    EXPECT_EQ(skin->FindStyle(Text("Window")), skin->get_window());

    SE::Object::DestroyImmediate(skin);
    m_Console.Clear();
    EXPECT_EQ(skin->FindStyle(Text("window")), nullptr);
    EXPECT_NE(m_Console.Text().find("GUISkin is NULL"), std::string::npos) << m_Console.Text();
}

TEST_F(IMGUIScriptTest, ASkinEnumeratesItsBuiltInStylesInKeyOrderThenItsCustomOnes)
{
    // Walks to the end and also checks the end itself: a further MoveNext stays false and the
    // current style is null, so no stale last style is left to read.
    auto names = [](SE::GUISkin* skin) {
        std::vector<std::string> seen;
        SE::GUISkin::StyleEnumerator* walk = skin->GetEnumerator();
        while (walk->MoveNext())
            seen.push_back(UTF8(static_cast<SE::GUIStyle*>(walk->get_Current())->get_name()));
        EXPECT_FALSE(walk->MoveNext());
        EXPECT_EQ(walk->get_Current(), nullptr) << "past the end";
        return seen;
    };
    const std::vector<std::string> builtIn = {"box", "button", "toggle", "label", "window", "textfield", "textarea",
                                              "horizontalslider", "horizontalsliderthumb", "verticalslider",
                                              "verticalsliderthumb", "horizontalscrollbar", "horizontalscrollbarthumb",
                                              "horizontalscrollbarleftbutton", "horizontalscrollbarrightbutton",
                                              "verticalscrollbar", "verticalscrollbarthumb", "verticalscrollbarupbutton",
                                              "verticalscrollbardownbutton", "scrollview"};
    // A skin nobody applied builds its cache on the walk.
    SE::GUISkin* fresh = SE::ScriptableObject::CreateInstance<SE::GUISkin>();
    // Throws away any cache made with the skin, so that the enumerator has to build it.
    fresh->styles = nullptr;
    EXPECT_EQ(names(fresh), builtIn);
    SE::Object::DestroyImmediate(fresh);

    // A custom style replaces its built-in namesake where that one stood; the others follow in array order.
    SE::GUIStyle* extra = ScriptNew<SE::GUIStyle>();
    extra->set_name(Text("Extra"));
    SE::GUIStyle* button = ScriptNew<SE::GUIStyle>();
    button->set_name(Text("BUTTON"));
    // Three places with the middle one left null: the walk must pass over the empty entry, and the
    // expected names hold nothing for it.
    auto* custom = ScriptNewArray<SE::GUIStyle*>(3);
    (*custom)[0] = extra;
    (*custom)[2] = button;
    m_Skin->set_customStyles(custom);
    std::vector<std::string> expected = builtIn;
    // Button is at index 1 of the built-in order, so its replacement appears there under its own
    // spelling. Extra comes last, although it is first in the custom array.
    expected[1] = "BUTTON";
    expected.push_back("Extra");
    // Taken before names() walks the same skin with an enumerator of its own. This one must still
    // stand before the first style afterwards, so positions are not shared.
    SE::GUISkin::StyleEnumerator* walk = m_Skin->GetEnumerator();
    EXPECT_EQ(names(m_Skin), expected);
    ASSERT_TRUE(walk->MoveNext());
    // Reset goes back to before the first style, so the next MoveNext gives the box again and not
    // the button.
    walk->Reset();
    ASSERT_TRUE(walk->MoveNext());
    EXPECT_EQ(walk->get_Current(), m_Skin->get_box());
}

// --- The frame ---

TEST_F(IMGUIScriptTest, GUICallsOutsideOnGUIThrowAndInsideTheDefaultSkinIsInstalled)
{
    EXPECT_EQ(RaisedBy([] { GUI::get_skin(); }),
              "System.ArgumentException: You can only call GUI functions from inside OnGUI.");
    EXPECT_EQ(RaisedBy([] { GUI::set_skin(nullptr); }),
              "System.ArgumentException: You can only call GUI functions from inside OnGUI.");
    // Starts as true, so the check for false also proves that the body ran.
    bool changedAtStart = true;
    // Set directly, without the fixture's filter, so the body runs for the layout pass as well as
    // the repaint. The flag that the layout pass sets must not be seen at the start of the
    // repaint, whose value is the one kept.
    IMGUITests::g_OnGUI = [&] {
        changedAtStart = GUI::get_changed();
        GUI::set_changed(true);
    };
    Send(InputEvent::kRepaint, 0.0f, 0.0f);
    EXPECT_FALSE(changedAtStart);
    // Every entered GUI frame must have been left again once the dispatch returns.
    EXPECT_EQ(GUIUtility::Internal_GetGUIDepth(), 0);
}

TEST_F(IMGUIScriptTest, AnExitGUIEndsQuietlyUnlessItIsWrappedTwice)
{
    struct Case
    {
        int depth;
        bool logged;
    };
    // The exit is recognised as the exception itself or as its direct inner exception. With two
    // wrappers, Exception(Exception(ExitGUI)), it lies too deep and is logged like an ordinary
    // error.
    for (const Case& test : {Case{0, false}, Case{1, false}, Case{2, true}})
    {
        SE::GUIContent* temporary = nullptr;
        IMGUITests::g_OnGUI = [&] {
            // Temp hands out a shared content object. Its text must not survive the frame, even
            // when the frame ends by an exception.
            temporary = SE::GUIContent::Temp(Text("secret"));
            System::Exception* thrown = ScriptNew<SE::ExitGUIException>();
            for (int i = 0; i < test.depth; ++i)
            {
                System::Exception* outer = ScriptNew<System::Exception>();
                outer->_innerException = thrown;
                thrown = outer;
            }
            ScriptRuntime::Raise(thrown);
        };
        m_Console.Clear();
        Send(InputEvent::kRepaint, 0.0f, 0.0f);
        EXPECT_EQ(m_Console.Text().find("Exception") != std::string::npos, test.logged) << test.depth << m_Console.Text();
        // The shared contents are dropped on this way out too.
        ASSERT_NE(temporary, nullptr);
        EXPECT_EQ(temporary->m_Text, nullptr);
    }
    EXPECT_FALSE(GUIUtility::EndGUIFromException(nullptr));
}

TEST_F(IMGUIScriptTest, StateObjectsAreOnePerIdAndType)
{
    ScriptObject* slider = GUIUtility::GetStateObject(SystemTypeOfClass(ScriptClassOf<SE::SliderState>()), 99001);
    EXPECT_EQ(GUIUtility::GetStateObject(SystemTypeOfClass(ScriptClassOf<SE::SliderState>()), 99001), slider);
    ScriptObject* editor = GUIUtility::GetStateObject(SystemTypeOfClass(ScriptClassOf<SE::TextEditor>()), 99001);
    EXPECT_NE(editor, slider);
    // An id holds one state object at a time. Asking for the editor type replaced the slider
    // state, so asking for the slider again makes a new one and whatever the old one held is gone.
    EXPECT_NE(GUIUtility::GetStateObject(SystemTypeOfClass(ScriptClassOf<SE::SliderState>()), 99001), slider);
}

TEST_F(IMGUIScriptTest, DrawTextureRectanglesFollowTheScaleMode)
{
    struct Case
    {
        SE::ScaleMode mode;
        SE::Rect screen;
        SE::Rect source;
    };
    // The area is square and the image twice as wide as high. To fit, the height becomes 100 / 2 =
    // 50, starting at (100 - 50) / 2 = 25. To crop, half the image's width is shown, starting at a
    // quarter. Stretching uses all of both rectangles.
    const SE::Rect position(0.0f, 0.0f, 100.0f, 100.0f);
    for (const Case& test : {Case{SE::ScaleMode::ScaleToFit, {0, 25, 100, 50}, {0, 0, 1, 1}},
                             Case{SE::ScaleMode::ScaleAndCrop, {0, 0, 100, 100}, {0.25f, 0, 0.5f, 1}},
                             Case{SE::ScaleMode::StretchToFill, {0, 0, 100, 100}, {0, 0, 1, 1}}})
    {
        SE::Rect screen;
        SE::Rect source;
        ASSERT_TRUE(GUI::CalculateScaledTextureRects(position, test.mode, 2.0f, screen, source));
        // Only the vertical part of the screen and the horizontal part of the source differ
        // between these cases, so only those are compared.
        EXPECT_EQ(screen.m_YMin, test.screen.m_YMin);
        EXPECT_EQ(screen.m_Height, test.screen.m_Height);
        EXPECT_EQ(source.m_XMin, test.source.m_XMin);
        EXPECT_EQ(source.m_Width, test.source.m_Width);
    }
    SE::Rect screen;
    SE::Rect source;
    // A mode outside the enumeration is refused with false instead of being treated as one of the
    // three.
    EXPECT_FALSE(GUI::CalculateScaledTextureRects(position, static_cast<SE::ScaleMode>(7), 2.0f, screen, source));
}

TEST_F(IMGUIScriptTest, AMissingTextureIsNoticedOnlyInTheRepaint)
{
    std::vector<std::string> logged;
    IMGUITests::g_OnGUI = [&] {
        // Cleared in each pass, so each entry holds only what its own DrawTexture call logged.
        m_Console.Clear();
        GUI::DrawTexture(SE::Rect(0.0f, 0.0f, 10.0f, 10.0f), nullptr);
        logged.push_back(m_Console.Text());
    };
    Send(InputEvent::kRepaint, 0.0f, 0.0f);
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0], "") << "the layout pass";
    EXPECT_NE(logged[1].find("null texture passed to GUI.DrawTexture"), std::string::npos) << logged[1];
}

// Without a current event nothing repaints: no draw, no warning, no crash.
TEST_F(IMGUIScriptTest, DrawTextureBeforeTheFirstGUIEventDoesNothing)
{
    SE::Event* saved = SE::Event::s_Current;
    SE::Event::s_Current = nullptr;
    m_Console.Clear();
    const std::string raised = RaisedBy([] { GUI::DrawTexture(SE::Rect(0.0f, 0.0f, 10.0f, 10.0f), nullptr); });
    SE::Event::s_Current = saved;
    EXPECT_EQ(raised, "");
    EXPECT_EQ(m_Console.Text(), "");
}

// A box without a skin raises the script error, as a label does, instead of reading through null.
TEST_F(IMGUIScriptTest, ABoxWithoutASkinRaisesAsALabelDoes)
{
    std::string box;
    std::string label;
    IMGUITests::g_OnGUI = [&] {
        // Cleared inside the body, because the frame installs a skin when it starts and would undo
        // an earlier change.
        GUI::s_Skin = nullptr;
        box = RaisedBy([] { GUI::Box(SE::Rect(0.0f, 0.0f, 10.0f, 10.0f), SE::GUIContent::Temp(Text("box"))); });
        label = RaisedBy([] { GUI::Label(SE::Rect(0.0f, 0.0f, 10.0f, 10.0f), SE::GUIContent::Temp(Text("label"))); });
    };
    Send(InputEvent::kRepaint, 0.0f, 0.0f);
    EXPECT_NE(box.find("NullReferenceException"), std::string::npos) << box;
    // Compares the whole error text, so the box must fail in the same way as the label and not
    // just with the same kind of exception.
    EXPECT_EQ(box, label);
}

// Every control that takes its style from the skin raises the label's error without one.
TEST_F(IMGUIScriptTest, ControlsWithTheSkinsStylesRaiseAsALabelDoesWithoutASkin)
{
    const SE::Rect r(0.0f, 0.0f, 10.0f, 10.0f);
    // The scrollbar gets a real style, so that its error can only come from the missing skin; a
    // null style raises for a reason of its own, which the next test covers.
    const std::pair<const char*, std::function<void()>> controls[] = {
        {"TextField", [r] { GUI::TextField(r, Text("text")); }},
        {"Window", [r] { GUI::Window(1, r, nullptr, Text("title")); }},
        {"Toolbar", [r] { GUI::Toolbar(r, 0, ScriptNewArray<SE::GUIContent*>(1), nullptr); }},
        {"HorizontalScrollbar", [r] { GUI::HorizontalScrollbar(r, 0.0f, 1.0f, 0.0f, 10.0f, ScriptNew<SE::GUIStyle>()); }},
    };
    for (const auto& [name, control] : controls)
    {
        // Named again: the instrumented build's compiler cannot capture a structured binding.
        const std::function<void()>& call = control;
        std::string raised;
        std::string label;
        IMGUITests::g_OnGUI = [&] {
            GUI::s_Skin = nullptr;
            // RaisedBy catches the error within the body, so the frame carries on and the label
            // can be tried in the same pass.
            raised = RaisedBy(call);
            label = RaisedBy([r] { GUI::Label(r, SE::GUIContent::Temp(Text("label"))); });
        };
        Send(InputEvent::kRepaint, 0.0f, 0.0f);
        EXPECT_NE(raised.find("NullReferenceException"), std::string::npos) << name << ": " << raised;
        EXPECT_EQ(raised, label) << name;
    }
}

// A scrollbar without a style raises the script's null-reference error, as reading the style's
// name would; a slider without one is inert.
TEST_F(IMGUIScriptTest, AScrollbarWithoutAStyleRaisesAndASliderWithoutOneIsInert)
{
    const SE::Rect r(0.0f, 0.0f, 100.0f, 20.0f);
    std::string horizontal;
    std::string vertical;
    // A value outside the slider's range, so that reading 4 afterwards shows the slider ran and
    // returned what it was given.
    float slid = -1.0f;
    IMGUITests::g_OnGUI = [&] {
        horizontal = RaisedBy([r] { GUI::HorizontalScrollbar(r, 0.0f, 1.0f, 0.0f, 10.0f, nullptr); });
        vertical = RaisedBy([r] { GUI::VerticalScrollbar(r, 0.0f, 1.0f, 0.0f, 10.0f, nullptr); });
        slid = GUI::HorizontalSlider(r, 4.0f, 0.0f, 10.0f, nullptr, nullptr);
    };
    Send(InputEvent::kRepaint, 0.0f, 0.0f);
    EXPECT_NE(horizontal.find("NullReferenceException"), std::string::npos) << horizontal;
    EXPECT_NE(vertical.find("NullReferenceException"), std::string::npos) << vertical;
    EXPECT_EQ(slid, 4.0f);
}

// A copy of no content raises the script's null-reference error, as reading its text would.
TEST_F(IMGUIScriptTest, ACopyOfNoContentRaises)
{
    SE::GUIContent* source = ScriptNew<SE::GUIContent>(Text("shown"));
    SE::GUIContent* copy = ScriptNew<SE::GUIContent>(source);
    EXPECT_EQ(ScriptRuntime::StringToUTF8(copy->get_text()), "shown");
    const std::string raised = RaisedBy([] { ScriptNew<SE::GUIContent>(static_cast<SE::GUIContent*>(nullptr)); });
    EXPECT_NE(raised.find("NullReferenceException"), std::string::npos) << raised;
}

// --- Buttons and toolbars ---

TEST_F(IMGUIScriptTest, AButtonClicksOnceOnTheReleaseInsideAfterAPressInside)
{
    const SE::Rect rect(10.0f, 10.0f, 100.0f, 30.0f);
    std::vector<bool> results;
    OnGUI([&] { results.push_back(GUI::Button(rect, Text("Press"))); });
    // The rectangle spans 10 to 110 across and 10 to 40 down, so the point (20, 20) is inside. The
    // press is consumed and makes the button the hot control, but it is not yet a click.
    EXPECT_EQ(Send(InputEvent::kMouseDown, 20.0f, 20.0f), InputEvent::kUsed);
    EXPECT_NE(GUIUtility::get_hotControl(), 0);
    Send(InputEvent::kMouseUp, 30.0f, 20.0f);
    Send(InputEvent::kRepaint, 30.0f, 20.0f);
    // One entry for each event: the press gives false, the release true, and the repaint false
    // again, so a click is reported exactly once.
    EXPECT_EQ(results, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(GUIUtility::get_hotControl(), 0);

    results.clear();
    Send(InputEvent::kMouseDown, 20.0f, 20.0f);
    Send(InputEvent::kMouseDrag, 300.0f, 20.0f);
    // Released at 300, well past the right edge at 110. There is no click, but the hot control
    // must still be given up or the button would go on holding the mouse.
    Send(InputEvent::kMouseUp, 300.0f, 20.0f);
    EXPECT_EQ(results, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(GUIUtility::get_hotControl(), 0);
}

TEST_F(IMGUIScriptTest, SpaceClicksTheButtonWithKeyboardControl)
{
    const SE::Rect rect(10.0f, 10.0f, 100.0f, 30.0f);
    std::vector<std::pair<bool, bool>> results;
    OnGUI([&] {
        const bool clicked = GUI::Button(rect, Text("Press"));
        results.push_back({clicked, GUI::get_changed()});
    });
    Send(InputEvent::kRepaint, 0.0f, 0.0f);
    // The button's id: the one its press takes as the hot control.
    Send(InputEvent::kMouseDown, 20.0f, 20.0f);
    const int32_t id = GUIUtility::get_hotControl();
    // Released far outside the button, which frees the hot control without clicking; the results
    // so far are then dropped.
    Send(InputEvent::kMouseUp, 500.0f, 500.0f);
    results.clear();
    // Gives the button keyboard focus directly, since the press was used only to learn its id.
    GetGUIManager().GetKeyboardState().keyboardControl = id;
    // Space is 32 both as key code and as character.
    Send(InputEvent::kKeyDown, 0.0f, 0.0f, 32, 32);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].first);
    EXPECT_TRUE(results[0].second);
}

TEST_F(IMGUIScriptTest, ToolbarElementsShareTheWidthAndTheReleasePicksTheNearest)
{
    SE::GUIStyle* style = Style(m_Skin->get_button(), 0.0f, 4);
    ScriptArrayOf<SE::Rect>* rects =
        GUI::CalcMouseRects(SE::Rect(0.0f, 0.0f, 300.0f, 20.0f), 3, 3, (300.0f - 8.0f) / 3.0f, 20.0f, style, style,
                            style, style);
    // Two gaps of 4 leave 292, or 97.33 for each element. The left edges 0, 101.33 and 202.67
    // round to 0, 101 and 203; the right edges 97.33, 198.67 and 300 round to 97, 199 and 300.
    // Rounding edges rather than widths makes the middle element 98 wide and keeps the gaps at 4.
    const float xs[] = {0.0f, 101.0f, 203.0f};
    const float widths[] = {97.0f, 98.0f, 97.0f};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ((*rects)[i].m_XMin, xs[i]) << i;
        EXPECT_EQ((*rects)[i].m_Width, widths[i]) << i;
    }
    // The first rectangle covers 0 up to but not including 97, so this point falls in the gap. An
    // exact search finds nothing; the nearest search picks element 0, whose edge it touches, over
    // element 1, which is 4 away.
    EXPECT_EQ(GUI::GetButtonGridMouseSelection(rects, SE::Vector2(97.0f, 5.0f), false), -1);
    EXPECT_EQ(GUI::GetButtonGridMouseSelection(rects, SE::Vector2(97.0f, 5.0f), true), 0);

    auto* contents = ScriptNewArray<SE::GUIContent*>(3);
    for (int i = 0; i < 3; ++i)
        (*contents)[i] = ScriptNew<SE::GUIContent>(Text(i == 0 ? "A" : i == 1 ? "B" : "C"));
    std::vector<std::pair<int32_t, bool>> results;
    OnGUI([&] {
        const int32_t selected = GUI::Toolbar(SE::Rect(0.0f, 0.0f, 300.0f, 20.0f), 0, contents, style);
        results.push_back({selected, GUI::get_changed()});
    });
    Send(InputEvent::kMouseDown, 10.0f, 10.0f);
    // At 350 the pointer is beyond the toolbar's right end, so the nearest element is the last
    // one. The selection goes from 0 to 2 on the release, and only then is the change reported.
    Send(InputEvent::kMouseUp, 350.0f, 10.0f);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0], (std::pair<int32_t, bool>{0, false}));
    EXPECT_EQ(results[1], (std::pair<int32_t, bool>{2, true}));
}

// --- Sliders and scrollbars ---

TEST_F(IMGUIScriptTest, ASliderPressOffTheThumbCentresItAndTheDragFollows)
{
    SE::GUIStyle* trough = m_Skin->get_horizontalSlider();
    SE::GUIStyle* thumb = Style(m_Skin->get_horizontalSliderThumb(), 10.0f, 0);
    float value = 5.0f;
    std::vector<float> results;
    OnGUI([&] {
        // The returned value goes back in on the next event, as a script would do it; the drag
        // depends on that.
        value = GUI::HorizontalSlider(SE::Rect(0.0f, 0.0f, 110.0f, 20.0f), value, 0.0f, 10.0f, trough, thumb);
        results.push_back(value);
    });
    Send(InputEvent::kMouseDown, 80.0f, 10.0f);
    Send(InputEvent::kMouseDrag, 90.0f, 10.0f);
    Send(InputEvent::kMouseUp, 90.0f, 10.0f);
    // The thumb is 10 wide in a trough of 110, which leaves 100 points for 10 units. At value 5 it
    // covers 50 to 60, so a press at 80 misses it and centres it there: (80 - 5) / 10 = 7.5. Ten
    // points of drag add 1, and the release changes nothing.
    EXPECT_EQ(results, (std::vector<float>{7.5f, 8.5f, 8.5f}));
    EXPECT_EQ(GUIUtility::get_hotControl(), 0);
}

TEST_F(IMGUIScriptTest, AnEmptySliderKeepsItsThumbAtTheStartAndIgnoresPresses)
{
    SE::GUIStyle* trough = m_Skin->get_horizontalSlider();
    SE::GUIStyle* thumb = Style(m_Skin->get_horizontalSliderThumb(), 10.0f, 0);
    // Start and end are both 3, so there is no range to spread the trough over. The scale must
    // come out as 0 rather than a division by zero, which keeps the thumb at the trough's left
    // edge, 20.
    SE::SliderHandler handler(SE::Rect(20.0f, 0.0f, 110.0f, 20.0f), 3.0f, 0.0f, 3.0f, 3.0f, trough, thumb, true, 1);
    EXPECT_EQ(handler.ValuesPerVader(), 0.0f);
    EXPECT_EQ(handler.ThumbRect().m_XMin, 20.0f);
    float value = 3.0f;
    OnGUI([&] { value = GUI::HorizontalSlider(SE::Rect(20.0f, 0.0f, 110.0f, 20.0f), value, 3.0f, 3.0f, trough, thumb); });
    EXPECT_NE(Send(InputEvent::kMouseDown, 80.0f, 10.0f), InputEvent::kUsed);
    Send(InputEvent::kRepaint, 80.0f, 10.0f);
    EXPECT_EQ(value, 3.0f);
}

TEST_F(IMGUIScriptTest, AHeldTroughPagesAtOnceAfter250MsThenEvery30Ms)
{
    SE::GUIStyle* bar = m_Skin->get_verticalScrollbar();
    // With no fixed height, the thumb's length follows from the visible size, 10 out of 100.
    EngineStyle(m_Skin->get_verticalScrollbarThumb()).m_FixedHeight = 0.0f;
    float value = 0.0f;
    OnGUI([&] {
        value = GUI::VerticalScrollbar(SE::Rect(0.0f, 0.0f, 20.0f, 100.0f), value, 10.0f, 0.0f, 100.0f, bar);
    });
    // The press is far below the thumb, so it pages at once. A page here is 9 for a visible size
    // of 10, and the pointer stays at 95 for the rest of the test.
    Send(InputEvent::kMouseDown, 10.0f, 95.0f);
    EXPECT_FLOAT_EQ(value, 9.0f);
    Send(InputEvent::kRepaint, 10.0f, 95.0f);
    EXPECT_FLOAT_EQ(value, 9.0f);
    gClockMilliseconds = 250;
    Send(InputEvent::kRepaint, 10.0f, 95.0f);
    EXPECT_FLOAT_EQ(value, 18.0f);
    gClockMilliseconds = 270;
    // Only 20 ms have passed since the page at 250, so nothing moves; at 280 the 30 ms are
    // complete and the next page follows.
    Send(InputEvent::kRepaint, 10.0f, 95.0f);
    EXPECT_FLOAT_EQ(value, 18.0f);
    gClockMilliseconds = 280;
    Send(InputEvent::kRepaint, 10.0f, 95.0f);
    EXPECT_FLOAT_EQ(value, 27.0f);
    // Twenty steps are more than the seven pages from 27 to 90, so the loop also shows that paging
    // stops. 90 is the furthest value, 100 less the visible 10, and there the thumb reaches the
    // pointer.
    for (int step = 0; step < 20; ++step)
    {
        gClockMilliseconds += 30;
        Send(InputEvent::kRepaint, 10.0f, 95.0f);
    }
    EXPECT_FLOAT_EQ(value, 90.0f);
    // No release was sent: the paging itself gave up the hot control when it ended.
    EXPECT_EQ(GUIUtility::get_hotControl(), 0);
}

// --- Text fields and the editor ---

TEST_F(IMGUIScriptTest, APressOpensTheKeyboardAndItsDoneRepaintReportsTheChange)
{
    UseHostKeyboard();
    ScriptString* text = Text("abc");
    std::vector<bool> changed;
    OnGUI([&] {
        text = GUI::TextField(SE::Rect(0.0f, 0.0f, 100.0f, 20.0f), text);
        changed.push_back(GUI::get_changed());
    });
    // The field ends at 100, so a press at 200 misses it. The event keeps its type and the
    // keyboard stays closed.
    EXPECT_EQ(Send(InputEvent::kMouseDown, 200.0f, 5.0f), InputEvent::kMouseDown);
    EXPECT_EQ(gHostKeyboard.shows, 0);
    EXPECT_EQ(Send(InputEvent::kMouseDown, 10.0f, 5.0f), InputEvent::kUsed);
    EXPECT_EQ(gHostKeyboard.shows, 1);
    EXPECT_EQ(gHostKeyboard.shownText, "abc");
    EXPECT_FALSE(gHostKeyboard.secure);
    gHostKeyboard.text = "abcd";
    Send(InputEvent::kRepaint, 10.0f, 5.0f);
    // The typed text reaches the script while the keyboard is still open, but the change flag
    // stays false until the repaint that finds the keyboard done, the last of the four entries.
    EXPECT_EQ(UTF8(text), "abcd");
    gHostKeyboard.text = "abcde";
    gHostKeyboard.done = true;
    Send(InputEvent::kRepaint, 10.0f, 5.0f);
    EXPECT_EQ(UTF8(text), "abcde");
    EXPECT_EQ(changed, (std::vector<bool>{false, false, false, true}));
}

TEST_F(IMGUIScriptTest, PressingASecondFieldDropsTheFirstFieldsKeyboard)
{
    UseHostKeyboard();
    ScriptString* first = Text("one");
    ScriptString* second = Text("two");
    OnGUI([&] {
        first = GUI::TextField(SE::Rect(0.0f, 0.0f, 100.0f, 20.0f), first);
        second = GUI::TextField(SE::Rect(0.0f, 30.0f, 100.0f, 20.0f), second);
    });
    Send(InputEvent::kMouseDown, 10.0f, 5.0f);
    // Kept before the second press overwrites it, so the first field's editor can be checked
    // afterwards.
    const int32_t firstID = GUI::hotTextField;
    auto* firstEditor = SE::GUIStateObjects::Get<SE::TextEditor>(firstID);
    EXPECT_NE(firstEditor->keyboardOnScreen, nullptr);
    Send(InputEvent::kMouseDown, 10.0f, 35.0f);
    EXPECT_EQ(gHostKeyboard.shows, 2);
    EXPECT_EQ(gHostKeyboard.shownText, "two");
    EXPECT_NE(GUI::hotTextField, firstID);
    // Only one field may own the keyboard. If the first kept its reference, it would go on reading
    // text typed for the second.
    EXPECT_EQ(firstEditor->keyboardOnScreen, nullptr);
    EXPECT_EQ(GUIUtility::get_keyboardControl(), GUI::hotTextField);
}

TEST_F(IMGUIScriptTest, APasswordReachesOnlyTheSecureKeyboardAndTheCaller)
{
    UseHostKeyboard();
    ScriptString* password = Text("hunter2");
    int32_t fieldID = 0;
    OnGUI([&] {
        password = GUI::PasswordField(SE::Rect(0.0f, 0.0f, 100.0f, 20.0f), password, u'*', -1, m_Skin->get_textField());
        // Read inside the body right after the control ran, as the id is known only once the press
        // has made this the active field.
        fieldID = GUI::hotTextField;
    });
    Send(InputEvent::kMouseDown, 10.0f, 5.0f);
    EXPECT_TRUE(gHostKeyboard.secure);
    EXPECT_EQ(gHostKeyboard.shownText, "hunter2");
    auto* editor = SE::GUIStateObjects::Get<SE::TextEditor>(fieldID);
    EXPECT_TRUE(editor->isPasswordField);
    // The editor holds only the mask, one star for each of the seven characters, while the
    // keyboard was given the real text.
    EXPECT_EQ(UTF8(editor->content->get_text()), "*******");
    editor->SelectAll();
    // A known text on the clipboard: it must still be there after Copy, although everything in the
    // field is selected.
    GUIUtility::set_systemCopyBuffer(Text("kept"));
    editor->Copy();
    EXPECT_EQ(UTF8(GUIUtility::get_systemCopyBuffer()), "kept");

    gHostKeyboard.text = "swordfish";
    gHostKeyboard.done = true;
    Send(InputEvent::kRepaint, 10.0f, 5.0f);
    EXPECT_EQ(UTF8(password), "swordfish");
    // Once the keyboard is done the caller has the new password, and the editor must drop the
    // keyboard, its content and its old text, since the state object lives on after the field is
    // finished.
    EXPECT_EQ(editor->keyboardOnScreen, nullptr);
    EXPECT_EQ(UTF8(editor->content->get_text()), "");
    EXPECT_EQ(editor->oldText, nullptr);
    // The copy buffer outlives the test, so it is emptied here.
    GUIUtility::set_systemCopyBuffer(nullptr);
}

TEST_F(IMGUIScriptTest, TheEditorReplacesDeletesClampsCopiesAndPastes)
{
    // Makes an editor outside any GUI frame and sets both ends of the selection directly, so they
    // may be reversed or out of range.
    auto editorWith = [](const char* text, int32_t pos, int32_t selectPos) {
        auto* editor = ScriptNew<SE::TextEditor>();
        editor->content->set_text(Text(text));
        editor->pos = pos;
        editor->selectPos = selectPos;
        return editor;
    };
    SE::TextEditor* editor = editorWith("abcdefg", 2, 4);
    editor->ReplaceSelection(Text("Z"));
    // The selection from 2 to 4 is "cd". Replacing it gives "ab" + "Z" + "efg", and both ends move
    // behind the inserted letter, 2 + 1 = 3, leaving nothing selected.
    EXPECT_EQ(UTF8(editor->content->get_text()), "abZefg");
    EXPECT_EQ(editor->pos, 3);
    EXPECT_EQ(editor->selectPos, 3);

    // A null text changes nothing: the selection is still there.
    editor = editorWith("abcdefg", 2, 4);
    EXPECT_NE(RaisedBy([&] { editor->ReplaceSelection(nullptr); }).find("ArgumentNullException"), std::string::npos);
    EXPECT_EQ(UTF8(editor->content->get_text()), "abcdefg");
    EXPECT_EQ(editor->selectPos, 4);

    // The cursor lies after the other end, as when selecting backwards. Characters 2 to 4, "cde",
    // are removed and the cursor lands on the lower end, so a second delete has nothing to remove
    // and returns false.
    editor = editorWith("abcdefg", 5, 2);
    EXPECT_TRUE(editor->DeleteSelection());
    EXPECT_EQ(UTF8(editor->content->get_text()), "abfg");
    EXPECT_EQ(editor->pos, 2);
    EXPECT_FALSE(editor->DeleteSelection());

    editor = editorWith("abcd", -3, 99);
    editor->ClampPos();
    EXPECT_EQ(editor->pos, 0);
    EXPECT_EQ(editor->selectPos, 4);

    editor = editorWith("abc", 0, 0);
    // Taking focus selects the whole text, which is why the Copy below gets all three letters.
    editor->OnFocus();
    EXPECT_EQ(editor->selectPos, 3);
    editor->Copy();
    EXPECT_EQ(UTF8(GUIUtility::get_systemCopyBuffer()), "abc");

    // Indices that a script set outside the text, below it or (for a copy) past it, raise the
    // runtime's range error and change nothing.
    editor = editorWith("abc", -1, 2);
    EXPECT_NE(RaisedBy([&] { editor->DeleteSelection(); }).find("ArgumentOutOfRangeException"), std::string::npos);
    EXPECT_EQ(UTF8(editor->content->get_text()), "abc");
    // Nothing is selected here, so it is the insertion point itself that lies below the text.
    editor = editorWith("abc", -2, -2);
    EXPECT_NE(RaisedBy([&] { editor->ReplaceSelection(Text("Z")); }).find("ArgumentOutOfRangeException"),
              std::string::npos);
    EXPECT_EQ(UTF8(editor->content->get_text()), "abc");
    editor = editorWith("abc", 1, 9);
    EXPECT_NE(RaisedBy([&] { editor->Copy(); }).find("ArgumentOutOfRangeException"), std::string::npos);
    // Still the text copied earlier in this test: the failed copy must not have touched the
    // clipboard.
    EXPECT_EQ(UTF8(GUIUtility::get_systemCopyBuffer()), "abc");

    GUIUtility::set_systemCopyBuffer(Text("xy"));
    editor = editorWith("", 0, 0);
    EXPECT_TRUE(editor->Paste());
    EXPECT_EQ(UTF8(editor->content->get_text()), "xy");
    EXPECT_EQ(editor->pos, 2);
    GUIUtility::set_systemCopyBuffer(nullptr);
    EXPECT_EQ(UTF8(GUIUtility::get_systemCopyBuffer()), "");
    // A null buffer reads back as an empty string, and pasting that does nothing and returns
    // false.
    EXPECT_FALSE(editorWith("", 0, 0)->Paste());
}
}
}
