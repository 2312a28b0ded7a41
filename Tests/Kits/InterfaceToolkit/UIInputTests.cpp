/*
 * Checks the text field from stored value to screen: filtering, change and submit reports, saving,
 * masking, the default text, the touch keyboard and the caret, and then the key bindings that
 * share an object with a field. The fixture replaces the host's keyboard with a struct that the
 * tests write to, and advances whole frames so that the field reads it in its own update. Change
 * and submit callbacks append to one static log. Focus, field lists and preferences are static or
 * global state, so each fixture clears them when it is destroyed.
 */
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Controls/UIInput.h"
#include "Kits/InterfaceToolkit/Events/UIKeyBinding.h"
#include "Kits/InterfaceToolkit/Events/UIKeyNavigation.h"
#include "Kits/InterfaceToolkit/Internal/RealTime.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/UI/UILocalize.h"
#include "Kits/InterfaceToolkit/UI/UIRoot.h"
#include "Platform/Host/HostCallbacks.h"
#include "Runtime/handheld/InputManager.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "ScriptEngine/PlayerPrefs.h"
#include "Tests/Kits/InterfaceToolkit/EventCameraTestSupport.h"
#include "Tests/Kits/InterfaceToolkit/TextTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

// Hears a field's lists: what the reporting field holds, and optionally writes a field from
// inside its change report.
class ToolkitInputListener : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(ToolkitInputListener, SE::ScriptBehaviour, kGameAssemblyName, "", "ToolkitInputListener")
public:
    // Reads the value through UIInput::current, the field that is reporting. The line is written
    // before the nested write, so a report caused by that write would come after it in the log.
    void Changed()
    {
        s_Log.push_back("change " + (UIInput::current ? UTF8(UIInput::current->get_value()) : std::string("none")));
        if (rewrite != nullptr)
            rewrite->set_value(Text("inner"));
    }
    void Submitted() { s_Log.push_back("submit " + UTF8(UIInput::current->get_value())); }
    // Returning 0 tells the field to drop the character; the other characters pass unchanged.
    char16_t DropX(ScriptString*, int32_t, char16_t c) { return c == u'x' ? 0 : c; }

    UIInput* rewrite = nullptr;
    static inline std::vector<std::string> s_Log;
};

SCRIPT_MEMBERS(ToolkitInputListener)
{
    SCRIPT_METHOD(Changed);
    SCRIPT_METHOD(Submitted);
    SCRIPT_METHOD(DropX);
    SCRIPT_FIELD(rewrite).NotSerialized();
}

namespace
{
// The host's touch-screen keyboard: its text and state set by the test.
struct FakeKeyboard
{
    // Counts openings, so a test can tell "never opened" from "opened and closed again".
    int shows = 0;
    bool secure = false;
    std::string text;
    bool active = false;
    bool done = false;
    bool canceled = false;
};
// Global because the host callbacks below are lambdas without captures and can reach nothing else.
FakeKeyboard g_Keyboard;

// Fields on the event camera's screen with a label on the test font, the preferences in a
// temporary folder and the host's keyboard faked.
class UIInputTest : public EventCameraTest
{
protected:
    UIInputTest()
    {
        // Copied to a static for the folder lambda, which cannot capture the fixture.
        s_Prefs = m_Prefs.Path();
        m_PreviousPrefs = GetPlayerPrefsFolderFunction();
        SetPlayerPrefsFolderFunction([] { return s_Prefs; });
        // Starts from the callbacks already installed, so only the keyboard entries change.
        DarevHostCallbacks host = GetDarevHostCallbacks();
        host.DarevKeyboardShow = [](int, bool, bool, bool secure, bool, const char* text, const char*) {
            ++g_Keyboard.shows;
            g_Keyboard.secure = secure;
            g_Keyboard.text = text;
            // Opening makes the keyboard active and clears done, but leaves canceled as it was; a
            // new FakeKeyboard for each test resets that.
            g_Keyboard.active = true;
            g_Keyboard.done = false;
        };
        host.DarevKeyboardHide = [] { g_Keyboard.active = false; };
        host.DarevKeyboardSetText = [](const char* text) { g_Keyboard.text = text; };
        host.DarevKeyboardGetText = [](std::string& text) { text = g_Keyboard.text; };
        host.DarevKeyboardIsActive = [] { return g_Keyboard.active; };
        host.DarevKeyboardIsDone = [] { return g_Keyboard.done; };
        host.DarevKeyboardWasCanceled = [] { return g_Keyboard.canceled; };
        host.DarevKeyboardSetInputHidden = [](bool) {};
        SetDarevHostCallbacks(host);
        g_Keyboard = FakeKeyboard();
        ToolkitInputListener::s_Log.clear();
        m_FontOwner = NewObject("Font");
        m_Font = MakeTestFont(m_FontOwner);
    }
    ~UIInputTest() override
    {
        // A focused field gives the focus up, closing its keyboard.
        if (UIInput::selection)
            UIInput::selection->OnSelect(false);
        // These statics point at objects of this test. Left set, they would carry into the next
        // one.
        UIInput::current = nullptr;
        UIInput::selection = nullptr;
        UIKeyNavigation::list = nullptr;
        ToolkitInputListener::s_Log.clear();
        ::PlayerPrefs::DeleteAll();
        // Restored only after DeleteAll, which therefore works on the temporary folder and not on
        // the previous one.
        SetPlayerPrefsFolderFunction(m_PreviousPrefs);
        for (int32_t i = 0; UIRoot::list != nullptr && i < UIRoot::list->size; ++i)
            if (SE::Object::op_Implicit((*UIRoot::list->buffer)[i]))
                SE::Object::DestroyImmediate((*UIRoot::list->buffer)[i]->get_gameObject());
        UIRoot::list = nullptr;
        UIPanel::list = nullptr;
        UILabel::mList = nullptr;
        UILabel::mFontUsage = nullptr;
        g_Keyboard = FakeKeyboard();
    }

    // A field at (0, 0) with a 100x20 single-line label showing "Type here" in grey.
    UIInput* NewField(const char* name = "Field")
    {
        SE::GameObject* go = NewTarget(name, 0.0f, 0.0f, 100.0f, 20.0f);
        SE::GameObject* labelObject = NewObject("Label", go);
        UILabel* label = labelObject->AddComponent<UILabel>();
        label->set_bitmapFont(m_Font);
        label->set_fontSize(20);
        label->SetDimensions(100, 20);
        label->set_maxLineCount(1);
        label->set_overflowMethod(UILabel::Overflow::ClampContent);
        label->set_color(SE::Color(0.5f, 0.5f, 0.5f, 1.0f));
        label->set_text(Text("Type here"));
        UIInput* field = go->AddComponent<UIInput>();
        field->label = label;
        // Each call replaces m_Listener, so it belongs to the field made last. A test with two
        // fields has to make the one it wants to steer second.
        m_Listener = go->AddComponent<ToolkitInputListener>();
        EventDelegate::Add(field->onChange, ScriptNew<EventDelegate>(m_Listener, Text("Changed")));
        EventDelegate::Add(field->onSubmit, ScriptNew<EventDelegate>(m_Listener, Text("Submitted")));
        return field;
    }
    // Finds the listener's method by name and binds it; nullptr if there is no such name.
    template <class D>
    static D* MethodDelegate(ToolkitInputListener* target, const char* name)
    {
        ScriptClass* klass = ScriptClassOf<ToolkitInputListener>();
        for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        {
            const ScriptMethod* method = ScriptRuntime::ClassGetMethod(klass, i);
            if (std::string(ScriptRuntime::MethodGetName(method)) == name)
                return ScriptDelegateCreate<D>(target, method);
        }
        return nullptr;
    }
    // What the field stores. It can differ from what its label shows, as with a password, the
    // default text or a scrolled line.
    static std::string ValueOf(UIInput* field) { return UTF8(field->get_value()); }
    static std::string Shown(UIInput* field) { return UTF8(field->label->get_text()); }
    std::vector<std::string> Log() const { return ToolkitInputListener::s_Log; }

    // Selected through the event camera; editing starts in the frame after the focus, and the
    // keyboard opened then is seen active in the next.
    void Focus(UIInput* field)
    {
        field->set_isSelected(true);
        Frames(3);
    }

    ToolkitInputListener* m_Listener = nullptr;
    UIFont* m_Font = nullptr;

private:
    static inline std::string s_Prefs;
    ScopedTemporaryFolder m_Prefs;
    PlayerPrefsFolderFunction m_PreviousPrefs = nullptr;
    SE::GameObject* m_FontOwner = nullptr;
};

TEST_F(UIInputTest, ValidationFiltersEachCharacterAsItWouldBeTypedAtTheEnd)
{
    struct Case
    {
        UIInput::Validation validation;
        const char* typed;
        const char* stored;
    };
    // Each character is judged against what has been accepted so far. In "-1-2" the first minus
    // opens the number and stays, the second comes after "-1" and goes, leaving "-12". In "1.2.3"
    // the second point goes. Username lowers letters and drops the underscore. Name capitalises
    // the start of each word and keeps one space and one apostrophe, so "ann  o''b'c" becomes "Ann
    // O'bc".
    const Case cases[] = {
        {UIInput::Validation::Integer, "-1-2", "-12"},
        {UIInput::Validation::Integer, "1-2", "12"},
        {UIInput::Validation::Float, "1.2.3", "1.23"},
        {UIInput::Validation::Float, "-.5", "-.5"},
        {UIInput::Validation::Alphanumeric, "a-B 9!", "aB9"},
        {UIInput::Validation::Username, "Bob_99", "bob99"},
        {UIInput::Validation::Name, "mary o'neil", "Mary O'neil"},
        {UIInput::Validation::Name, "ann  o''b'c", "Ann O'bc"},
        {UIInput::Validation::None, "any 'thing'", "any 'thing'"},
    };
    UIInput* field = NewField();
    for (const Case& c : cases)
    {
        field->validation = c.validation;
        // Emptied first, so a case cannot pass on text left by the one before.
        field->set_value(Text(""));
        field->set_value(Text(c.typed));
        EXPECT_EQ(ValueOf(field), c.stored) << c.typed;
    }
    // A disabled field lets everything through.
    field->validation = UIInput::Validation::Integer;
    field->set_enabled(false);
    field->set_value(Text("a1"));
    EXPECT_EQ(ValueOf(field), "a1");
}

TEST_F(UIInputTest, ACallbackReplacesTheBuiltInRuleAndTheLimitCutsAWrittenValue)
{
    UIInput* field = NewField();
    field->characterLimit = 5;
    field->set_value(Text("abcdefg"));
    EXPECT_EQ(ValueOf(field), "abcde");
    field->validation = UIInput::Validation::Integer;
    field->onValidate = MethodDelegate<UIInput::OnValidate>(m_Listener, "DropX");
    // Integer alone would drop each of these letters. That "abc" remains shows the callback took
    // the place of the rule and was not run in addition to it.
    field->set_value(Text("axbxc"));
    EXPECT_EQ(ValueOf(field), "abc");
}

TEST_F(UIInputTest, ChangesAreReportedOnceAndNotFromInsideAReport)
{
    // Made first, so that m_Listener ends up as the listener of "field".
    UIInput* other = NewField("Other");
    UIInput* field = NewField();
    field->set_value(Text("one"));
    // The same value again is no change and adds no report.
    field->set_value(Text("one"));
    EXPECT_EQ(Log(), (std::vector<std::string>{"change one"}));

    ToolkitInputListener::s_Log.clear();
    m_Listener->rewrite = other;
    // The report for "two" writes "inner" into the other field. That field has a listener of its
    // own, yet no "change inner" appears, because a report is already running.
    field->set_value(Text("two"));
    EXPECT_EQ(Log(), (std::vector<std::string>{"change two"}));
    EXPECT_EQ(ValueOf(other), "inner") << "stored, unreported";
    EXPECT_FALSE(UIInput::current);
}

TEST_F(UIInputTest, AValueIsSavedUnderItsKeyAndAnEmptyOneDeletesIt)
{
    SE::PlayerPrefs::SetString(Text("PlayerName"), Text("stored"));
    UIInput* field = NewField();
    field->savedAs = Text("PlayerName");
    // Start does the loading, so savedAs has to be set before it.
    field->Start();
    EXPECT_EQ(ValueOf(field), "stored");
    EXPECT_EQ(Log(), (std::vector<std::string>{"change stored"})) << "loading always reports";
    field->set_value(Text("bob"));
    EXPECT_EQ(UTF8(SE::PlayerPrefs::GetString(Text("PlayerName"))), "bob");
    // The empty value removes the key instead of storing an empty string under it.
    field->set_value(Text(""));
    EXPECT_FALSE(SE::PlayerPrefs::HasKey(Text("PlayerName")));
}

TEST_F(UIInputTest, APasswordIsShownMaskedAndNeverSavedOrLoaded)
{
    SE::PlayerPrefs::SetString(Text("Secret"), Text("old"));
    UIInput* field = NewField();
    field->inputType = UIInput::InputType::Password;
    field->savedAs = Text("Secret");
    field->Start();
    EXPECT_EQ(ValueOf(field), "");
    field->set_value(Text("abc"));
    EXPECT_EQ(Shown(field), "***");
    // Submit and SaveValue are both tried, since either could write the value. The stored "old"
    // has to survive them.
    field->Submit();
    field->SaveValue();
    EXPECT_EQ(UTF8(SE::PlayerPrefs::GetString(Text("Secret"))), "old") << "the preferences stay untouched";
    // For a plain field this would delete the key; for a password the key stays.
    field->set_value(Text(""));
    EXPECT_TRUE(SE::PlayerPrefs::HasKey(Text("Secret")));

    // A glyph table without "*" masks with "x".
    SE::GameObject* owner = NewObject("Letters");
    UIFont* letters = owner->AddComponent<UIFont>();
    // Gives this font a glyph for "x" only, so "*" cannot be drawn with it.
    letters->get_bmFont()->GetGlyph('x', true)->advance = 10;
    field->label->set_bitmapFont(letters);
    field->set_value(Text("xyz"));
    EXPECT_EQ(Shown(field), "xxx");
}

TEST_F(UIInputTest, TheDefaultTextShowsInItsColourUntilTheFieldHasTextOrTheFocus)
{
    UIInput* field = NewField();
    field->activeTextColor = SE::Color(0.0f, 1.0f, 0.0f, 1.0f);
    field->Start();
    EXPECT_EQ(Shown(field), "Type here");
    EXPECT_EQ(UTF8(field->get_defaultText()), "Type here");
    // The default text keeps the label's own grey, green 0.5. Once the field has text,
    // activeTextColor with green 1 takes over.
    EXPECT_FLOAT_EQ(field->label->get_color().g, 0.5f);
    field->set_value(Text("hi"));
    EXPECT_EQ(Shown(field), "hi");
    EXPECT_FLOAT_EQ(field->label->get_color().g, 1.0f);
    // Showing the default text in Start was no change of value, so only "hi" was reported.
    EXPECT_TRUE(Log() == (std::vector<std::string>{"change hi"}));

    // A translation of the field's label becomes its default text.
    field->label->get_gameObject()->AddComponent<UILocalize>()->set_value(Text("Your name"));
    EXPECT_EQ(UTF8(field->get_defaultText()), "Your name");
    EXPECT_EQ(Shown(field), "hi");
    field->set_value(Text(""));
    EXPECT_EQ(Shown(field), "Your name");
}

TEST_F(UIInputTest, StartTurnsTheOlderDownLinkIntoKeyNavigationAndLineFeedEscapes)
{
    UIInput* field = NewField();
    SE::GameObject* next = NewObject("Next");
    field->selectOnTab = next;
    // In the source "\\n" is a backslash and the letter n, four characters in all. Start turns the
    // pair into one line feed.
    field->set_value(Text("a\\nb"));
    field->Start();
    UIKeyNavigation* nav = field->GetComponent<UIKeyNavigation>();
    ASSERT_TRUE(SE::Object::op_Implicit(nav));
    EXPECT_EQ(nav->onDown.Get(), next);
    // The old link is cleared once it has been moved to onDown.
    EXPECT_FALSE(field->selectOnTab);
    EXPECT_EQ(ValueOf(field), "a\nb");
}

TEST_F(UIInputTest, TheKeyboardOpensTheFrameAfterTheFocusAndItsTextIsValidated)
{
    UIInput* field = NewField();
    field->validation = UIInput::Validation::Username;
    field->Start();
    field->set_isSelected(true);
    Frame();
    EXPECT_TRUE(field->get_isSelected());
    EXPECT_EQ(g_Keyboard.shows, 0) << "the focus message's frame only records it";
    Frame();
    EXPECT_EQ(g_Keyboard.shows, 1);
    EXPECT_EQ(UICamera::inputHasFocus, true);

    // Typing on the screen keyboard is played by replacing its whole text; the field picks it up
    // in its next frame.
    g_Keyboard.text = "Bob_99";
    Frame();
    EXPECT_EQ(ValueOf(field), "bob99");
    EXPECT_EQ(g_Keyboard.text, "bob99") << "the validated text goes back to the keyboard";

    // Done submits the field and gives up the focus. The value was already reported when it was
    // typed, so only one change is logged.
    g_Keyboard.done = true;
    Frames(2);
    EXPECT_EQ(Log(), (std::vector<std::string>{"change bob99", "submit bob99"}));
    EXPECT_FALSE(field->get_isSelected());
    EXPECT_EQ(Shown(field), "bob99");
}

TEST_F(UIInputTest, ACancelledKeyboardLeavesTheFieldWithoutSubmitting)
{
    UIInput* field = NewField();
    field->Start();
    Focus(field);
    g_Keyboard.text = "abc";
    // Cancelling still keeps what was typed, hence the change to "abc", but there is no submit
    // line.
    g_Keyboard.canceled = true;
    g_Keyboard.active = false;
    Frames(2);
    EXPECT_EQ(Log(), (std::vector<std::string>{"change abc"}));
    EXPECT_FALSE(field->get_isSelected());
}

TEST_F(UIInputTest, AHiddenKeyboardLineFeedsTheNewestInputAndTheCaretBlinksEveryHalfSecond)
{
    UIInput* field = NewField();
    field->hideInput = true;
    field->characterLimit = 5;
    field->set_value(Text("abcd"));
    field->Start();
    Focus(field);
    // With hidden input the keyboard does not hold the value, only a sentinel. Text after it is
    // new input and a missing sentinel means erasing, so the field puts it back after each read.
    EXPECT_EQ(g_Keyboard.text, "|");
    EXPECT_EQ(field->get_selectionStart(), 0) << "all of the text selected on focus";
    EXPECT_EQ(field->get_selectionEnd(), 4);

    // With the caret in the middle only one more character fits.
    field->set_selectionStart(2);
    field->set_selectionEnd(2);
    // Four of five characters are used, so of "xyz" only "x" fits. It goes in at position 2,
    // giving "abxcd" with the caret at 3.
    g_Keyboard.text = "|xyz";
    Frame();
    EXPECT_EQ(ValueOf(field), "abxcd");
    EXPECT_EQ(g_Keyboard.text, "|");
    EXPECT_EQ(field->get_cursorPosition(), 3);

    // Erasing the sentinel deletes the character before the caret.
    g_Keyboard.text = "";
    Frame();
    EXPECT_EQ(ValueOf(field), "abcd");

    // A backspace delivered inside the text takes back the character before the caret and is not kept.
    g_Keyboard.text = "|\bz";
    Frame();
    EXPECT_EQ(ValueOf(field), "azcd");

    UITexture* caret = field->get_caret();
    ASSERT_TRUE(SE::Object::op_Implicit(caret));
    EXPECT_EQ(UTF8(caret->get_name()), "Input Caret");
    EXPECT_EQ(caret->get_transform()->get_parent(), field->label->get_transform());
    // At 0.05 a frame the 40 frames last 2 seconds, enough for three flips half a second apart.
    frameTime = 0.05;
    std::vector<float> flips;
    bool shown = caret->get_enabled();
    for (int i = 0; i < 40; ++i)
    {
        Frame();
        if (caret->get_enabled() != shown)
        {
            shown = !shown;
            flips.push_back(RealTime::get_time());
        }
    }
    // Three flips give at least two intervals. The tolerance is just over one frame, because a
    // flip can only be seen on a frame's edge.
    ASSERT_GE(flips.size(), 3u);
    for (std::size_t i = 1; i < flips.size(); ++i)
        EXPECT_NEAR(flips[i] - flips[i - 1], 0.5f, 0.051f) << "blink " << i;

    field->OnSelect(false);
    EXPECT_FALSE(caret->get_enabled()) << "losing the focus hides the overlays";
}
}

namespace
{
TEST_F(UIInputTest, ASingleLineClampedLabelScrollsToKeepTheCaretInView)
{
    UIInput* field = NewField();
    field->hideInput = true;
    // Fifteen characters, five more than fit, so the first five are scrolled out when the caret is
    // at the end.
    field->set_value(Text("abcdefghijklmno"));
    field->Start();
    Focus(field);
    // Ten of the 10-unit glyphs fit the 100-wide label: the caret at the end shows the last ten,
    // held at the right edge.
    EXPECT_EQ(Shown(field), "fghijklmno");
    EXPECT_EQ(field->label->get_pivot(), UIWidgetPivot::Right);

    // Moving the caret before the first shown character makes its character the first shown.
    field->set_selectionStart(2);
    field->set_selectionEnd(2);
    EXPECT_EQ(Shown(field).substr(0, 3), "cde");
    EXPECT_EQ(field->label->get_pivot(), UIWidgetPivot::Left);

    // Without the focus the whole text shows from its start, the label's own pivot back.
    field->OnSelect(false);
    EXPECT_EQ(Shown(field), "abcdefghijklmno");
    EXPECT_EQ(field->label->get_pivot(), UIWidgetPivot::Center);
}
}

namespace
{
using SE::KeyCode;

// Key bindings drive the engine's own key state, one frame per change.
class UIKeyBindingTest : public UIInputTest
{
protected:
    // Runs a frame after each change, so the press and the release are seen in separate frames.
    // Setting both within one frame would leave no frame in which the key is down.
    void Key(KeyCode key, bool down)
    {
        GetInputManager().SetKeyState(static_cast<int>(key), down);
        Frame();
    }
    void Tap(KeyCode key)
    {
        Key(key, true);
        Key(key, false);
    }
    // Binds Z in each case, so the tests differ only in action and modifier.
    static UIKeyBinding* Bind(SE::GameObject* go, UIKeyBinding::Action action)
    {
        UIKeyBinding* binding = go->AddComponent<UIKeyBinding>();
        binding->keyCode = KeyCode::Z;
        binding->action = action;
        return binding;
    }
};

TEST_F(UIKeyBindingTest, TheKeyPressesAndClicksItsObjectOnlyWithItsModifier)
{
    SE::GameObject* go = NewTarget("Bound", 0.0f, 0.0f, 10.0f, 10.0f);
    UIKeyBinding* binding = Bind(go, UIKeyBinding::Action::PressAndClick);
    Frame();
    Tap(KeyCode::Z);
    // One tap gives all three messages, in this order.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Bound OnPress True", "Bound OnPress False", "Bound OnClick"}));

    ClearHeard();
    binding->modifier = UIKeyBinding::Modifier::Shift;
    Tap(KeyCode::Z);
    EXPECT_TRUE(Heard().empty());
    // Set directly, without a frame of its own; the frames inside Tap run with it held. The right
    // Shift key satisfies the Shift modifier.
    GetInputManager().SetKeyState(static_cast<int>(KeyCode::RightShift), true);
    Tap(KeyCode::Z);
    GetInputManager().SetKeyState(static_cast<int>(KeyCode::RightShift), false);
    // The same three messages as without a modifier.
    EXPECT_EQ(Heard().size(), 3u);
}

TEST_F(UIKeyBindingTest, OnAFocusedTextFieldTheKeyDoesNothing)
{
    UIInput* field = NewField();
    // Action::All would both press and select, so an empty log covers either effect.
    Bind(field->get_gameObject(), UIKeyBinding::Action::All);
    field->Start();
    Focus(field);
    // Starts the log afresh after focusing, so that only messages from the tap can appear in it.
    ClearHeard();
    Tap(KeyCode::Z);
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(UICamera::get_selectedObject(), field->get_gameObject());
}

TEST_F(UIKeyBindingTest, TheKeyThatSubmittedAFieldDoesNotSelectItOnItsRelease)
{
    UIInput* field = NewField();
    Bind(field->get_gameObject(), UIKeyBinding::Action::Select);
    field->Start();
    Frame();
    // Set by hand around Submit, as if Z had caused it, so the field can remember which key
    // submitted it.
    UICamera::currentKey = KeyCode::Z;
    field->Submit();
    UICamera::currentKey = KeyCode::None;
    // The field is empty, so nothing follows the word and its space.
    EXPECT_EQ(Log(), (std::vector<std::string>{"submit "}));
    // This tap ends with the release of the submitting key, and the binding passes it over once.
    // The next tap selects the field as usual.
    Tap(KeyCode::Z);
    Frame();
    EXPECT_NE(UICamera::get_selectedObject(), field->get_gameObject());
    Tap(KeyCode::Z);
    // One more frame, because the selection is not yet in place when the key comes up.
    Frame();
    EXPECT_EQ(UICamera::get_selectedObject(), field->get_gameObject());
}
}
