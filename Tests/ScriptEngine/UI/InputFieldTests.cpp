// The input field: its validation rules, content types (a pin shows asterisks on a number pad),
// the on-screen keyboard path (a multi-line submit ends at the return, a multi-line newline
// keeps it), keys edited in place on a desktop platform (a backspace at the start, the limit
// over a selection), the selection's quads and the caret's blink, place and visible range;
// callbacks that end the editing and a press without an event system.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Platform/Host/HostCallbacks.h"
#include "Platform/Host/HostFonts.h"
#include "Platform/ScriptRuntime/InternalCalls/ApplicationCalls.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/imgui/InputEventQueue.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/text/Font.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/EventSystems/EventSystem.h"
#include "ScriptEngine/EventSystems/ExecuteEvents.h"
#include "ScriptEngine/IMGUI/GUIUtility.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/UI/Image.h"
#include "ScriptEngine/UI/InputField.h"
#include "ScriptEngine/UI/Text.h"
#include "ScriptEngine/UI/UIText.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/ScriptEngine/UI/GraphicTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tools/SerializedWriter/SerializedDescription.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"

namespace Tests
{
// Hears an input field's events.
class FieldListener : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FieldListener, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Tests", "FieldListener")
public:
    // Static because AddComponent makes the listener and leaves no way to hand it a log. The
    // fixture points it at m_Log in SetUp and clears it in TearDown. Changed and Ended don't check
    // it, so it must be set whenever an event can fire.
    static inline std::vector<std::string>* s_Log = nullptr;
    void Changed(ScriptString* text) { s_Log->push_back("change " + ScriptRuntime::StringToUTF8(text)); }
    void Ended(ScriptString* text) { s_Log->push_back("end " + ScriptRuntime::StringToUTF8(text)); }
    // Ends the editing of the field beside it from inside its own callbacks.
    void EndEditing(ScriptString*) { get_gameObject()->GetComponent<RevazErevav::UI::InputField>()->DeactivateInputField(); }
    // Returns the character unchanged, so a text that is not taken over can be put down to the
    // disabling and not to a refused character.
    char16_t DisableOnValidate(ScriptString*, int32_t, char16_t c)
    {
        get_gameObject()->GetComponent<RevazErevav::UI::InputField>()->set_enabled(false);
        return c;
    }
};

// All four handlers that the tests look up by name through FindScriptMethod are listed here, so a
// renamed handler has to change in both places.
SCRIPT_MEMBERS(FieldListener)
{
    SCRIPT_METHOD(Changed);
    SCRIPT_METHOD(Ended);
    SCRIPT_METHOD(EndEditing);
    SCRIPT_METHOD(DisableOnValidate);
}
}

namespace ScriptEngineTests::UIInputField
{
namespace
{
namespace SE = RevazErevav;
using SE::UI::InputField;
using SerializedTools::Json;
using Strings = std::vector<std::string>;

// The platform the script side reports: the engine's own unless a test sets a desktop one.
int32_t g_ReportedPlatform = 8;
// Reads the global on each call, so a test can switch the platform long after the binding was
// registered: UseDesktopPlatform writes 7 and TearDown puts 8 back.
int32_t ReportedPlatform()
{
    return g_ReportedPlatform;
}

// Binds Application.get_platform once the engine has registered its calls, before any script
// code asks for the platform.
class PlatformBinding : public testing::Environment
{
public:
    void SetUp() override
    {
        // The cast drops the function's type, so the compiler no longer checks that
        // ReportedPlatform has the signature the call expects. Keep its int32_t result and empty
        // parameter list in step with it.
        ScriptRuntime::AddInternalCall(InternalCalls::Application::get_platform::kLookupName,
                                       reinterpret_cast<const void*>(&ReportedPlatform),
                                       InternalCalls::Application::get_platform::Identity());
    }
};
// The initializer runs before main, which registers the environment ahead of the first test's
// SetUp. GoogleTest takes ownership of the object, so it must not be deleted here.
testing::Environment* const gPlatformBinding = testing::AddGlobalTestEnvironment(new PlatformBinding);

// The host's keyboard: one on screen at a time, its text set by the test.
struct FakeKeyboard
{
    int shows = 0;
    // Starts at -1, so a test that expects a type also proves that the show callback ran.
    int type = -1;
    bool secure = false;
    std::string text;
    // Set by the show callback and cleared by the hide callback; tests read it to learn whether
    // the field closed its keyboard.
    bool active = false;
    // Raised by a test to play the user finishing the input; showing the keyboard again lowers it.
    bool done = false;
};
// The host callbacks capture nothing and reach the keyboard through this global. SetUp replaces it
// with a fresh one for each test.
FakeKeyboard g_Keyboard;

// The IDs of the two objects in the font file SetUp writes. The font refers to its texture by the
// second, and TearDown finds both loaded objects through them again.
constexpr LocalIdentifierInFile kFontID = 1;
constexpr LocalIdentifierInFile kFontTextureID = 2;

// Returns the bytes of the first DejaVuSans.ttf found in the host's font folders, or an empty
// string when no folder has it, which SetUp turns into a failure.
std::string DejaVuSans()
{
    for (const std::string& folder : GetHostSystemFontFolders())
    {
        // Opened as binary so that no newline translation alters the font's bytes.
        std::ifstream file(std::filesystem::path(folder) / "DejaVuSans.ttf", std::ios::binary);
        if (file)
            return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return std::string();
}

// Gives each test a canvas with one input field, a label in a real dynamic font, a fake on-screen
// keyboard and a log of the field's events. The starting platform takes the keyboard path; a test
// that edits in place calls UseDesktopPlatform before it focuses the field.
class InputFieldTest : public GraphicTest
{
protected:
    void SetUp() override
    {
        // The base comes first: the canvas that the field is placed on below is not made in this
        // class.
        GraphicTest::SetUp();
        // Copied before the next two lines change the shared capabilities, so that TearDown can
        // put the old values back.
        m_SavedCaps = GetDeviceCapabilities();
        GetDeviceCapabilities().maxTextureSize = 4096;
        GetDeviceCapabilities().textureUploadFlag = true;
        const std::string data = DejaVuSans();
        // A fatal failure in SetUp skips the test's body, but TearDown still runs. TearDown must
        // therefore not rely on m_Field or m_Label having been made.
        ASSERT_FALSE(data.empty()) << "DejaVuSans.ttf (fonts-dejavu-core) is not installed";
        // The file holds the font with its data embedded and the texture its glyphs go to. An
        // m_FileID of 0 makes the texture reference point into the same file.
        Json objects = Json::array(
            {Json{{"localID", kFontID},
                  {"class", "Font"},
                  {"fields",
                   {{"m_Name", "DejaVu"},
                    {"m_ConvertCase", ::Font::kDynamicConvertCase},
                    {"m_FontSize", 16},
                    {"m_LineSpacing", 18.625},
                    {"m_Ascent", 15.0},
                    {"m_Texture", {{"m_FileID", 0}, {"m_PathID", kFontTextureID}}},
                    {"m_FontData", data},
                    {"m_FontNames", Json::array({"DejaVu Sans"})}}}},
             Json{{"localID", kFontTextureID}, {"class", "Texture2D"}, {"fields", {{"m_Name", "Glyphs"}}}}});
        Json description = {{"objects", objects}};
        std::string error;
        // The engine objects have to be expanded before the description is written, since the
        // writer below takes the expanded form.
        ASSERT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
        m_Path = m_Folder / "fonts.assets";
        ASSERT_TRUE(SerializedTools::WriteSerializedFile(description, m_Path, error)) << error;

        // Starts from the callbacks already installed, so those not replaced below keep working as
        // before.
        DarevHostCallbacks host = m_SavedHost;
        // Showing the keyboard also clears done, so a field focused again does not take an earlier
        // finish for its own.
        host.DarevKeyboardShow = [](int type, bool, bool, bool secure, bool, const char* text, const char*) {
            ++g_Keyboard.shows;
            g_Keyboard.type = type;
            g_Keyboard.secure = secure;
            g_Keyboard.text = text;
            g_Keyboard.active = true;
            g_Keyboard.done = false;
        };
        // Hiding leaves the text and done as they are, so a test can still look at them
        // afterwards.
        host.DarevKeyboardHide = [] { g_Keyboard.active = false; };
        host.DarevKeyboardSetText = [](const char* text) { g_Keyboard.text = text; };
        host.DarevKeyboardGetText = [](std::string& text) { text = g_Keyboard.text; };
        host.DarevKeyboardIsActive = [] { return g_Keyboard.active; };
        host.DarevKeyboardIsDone = [] { return g_Keyboard.done; };
        // The fake keyboard is never cancelled; the cancelled ending is tested in place, with the
        // escape key.
        host.DarevKeyboardWasCanceled = [] { return false; };
        SetDarevHostCallbacks(host);
        g_Keyboard = FakeKeyboard();
        Tests::FieldListener::s_Log = &m_Log;

        SE::GameObject* systemObject = MakeObject("EventSystem");
        m_EventSystem = systemObject->AddComponent<SE::EventSystems::EventSystem>();
        m_Field = MakeGraphic<SE::UI::Image>("Field", m_CanvasRect, SE::Vector2(300, 60))
                      ->get_gameObject()
                      ->AddComponent<InputField>();
        m_Label = MakeGraphic<SE::UI::Text>("Label", m_Field->get_transform(), SE::Vector2(280, 60));
        // The font is loaded from the written file by path and local ID, then passed on as its
        // script wrapper, which is the type the label takes.
        m_Label->set_font(static_cast<SE::Font*>(GetScriptingWrapper(
            DereferencePPtr<::Font>(GetPersistentManager().InstanceIDForPathAndLocalID(m_Path, kFontID)))));
        m_Field->set_textComponent(m_Label);
        auto* listener = m_Field->get_gameObject()->AddComponent<Tests::FieldListener>();
        // Both events go to the one log, so its order is the order in which the field told them.
        m_Field->get_onValueChange()->AddListener(ScriptDelegateCreate<SE::Events::DarevAction<ScriptString*>>(
            listener, SE::UI::FindScriptMethod<Tests::FieldListener>("Changed")));
        m_Field->get_onEndEdit()->AddListener(ScriptDelegateCreate<SE::Events::DarevAction<ScriptString*>>(
            listener, SE::UI::FindScriptMethod<Tests::FieldListener>("Ended")));
        // Enabled again so it registers on its label.
        m_Field->set_enabled(false);
        m_Field->set_enabled(true);
        // The queue is shared by the whole process; a key left in it would be handled by the first
        // SendQueuedKeys of this test.
        GetInputEventQueue().Clear();
    }

    void TearDown() override
    {
        // The base is torn down while the fake keyboard and the event log are still in place, so
        // whatever events or keyboard calls that sets off still find them.
        GraphicTest::TearDown();
        // The keyboard is a static member shared by all fields. Without this the next test's field
        // would start with the one left by this test.
        SE::UI::InputField::m_Keyboard = nullptr;
        // The objects are looked up by path and local ID, so this comes before the file is
        // forgotten and closed. An object that was never loaded gives null and is passed over.
        for (LocalIdentifierInFile localID : {kFontID, kFontTextureID})
            if (::Object* object = FindObjectInMap(GetPersistentManager().InstanceIDForPathAndLocalID(m_Path, localID)))
                DestroySingleObject(object);
        GetPersistentManager().ForgetFileObjects(m_Path);
        GetPersistentManager().CloseFile(m_Path);
        GetDeviceCapabilities() = m_SavedCaps;
        SetDarevHostCallbacks(m_SavedHost);
        Tests::FieldListener::s_Log = nullptr;
        g_ReportedPlatform = 8;
        GetInputEventQueue().Clear();
    }

    // A desktop platform (7), where fields edit in place.
    static void UseDesktopPlatform()
    {
        // Changes just the reported number. The assertion reads it back through Application to
        // prove that the binding is the one in use; when it fails it leaves this helper, not the
        // calling test.
        g_ReportedPlatform = 7;
        ASSERT_EQ(static_cast<int32_t>(SE::Application::get_platform()), 7)
            << "Application.get_platform must be bound before script code first asks for it";
    }
    // Focused through the activation of the next late update.
    void Focus()
    {
        // Activation alone does not focus the field: LateUpdate carries it out, and on the
        // keyboard path this is where the keyboard is shown. On a desktop platform the whole text
        // ends up selected, so tests that need a plain caret set its position afterwards.
        m_Field->ActivateInputField();
        m_Field->LateUpdate();
        ASSERT_TRUE(m_Field->get_isFocused());
    }
    // Only queues the key; nothing happens until SendQueuedKeys. Typed text is queued as key code
    // 0 with a character, while editing keys mostly have a code and no character.
    static void QueueKey(uint16_t keyCode, uint16_t character = 0, uint32_t modifiers = 0)
    {
        InputEvent event;
        event.type = InputEvent::kKeyDown;
        event.keyCode = keyCode;
        event.character = character;
        event.modifiers = modifiers;
        GetInputEventQueue().QueueEvent(event);
    }
    // Calls the field's handler directly, so the test decides when the queue is read. One call can
    // handle several queued keys.
    void SendQueuedKeys() { m_Field->OnUpdateSelected(m_EventSystem->get_baseEventDataCache()); }
    // Empties the log as it returns it, so each expectation sees just the events since the last
    // call. Tests also call it bare to drop the events of their own preparation.
    Strings TakeLog()
    {
        Strings taken;
        taken.swap(m_Log);
        return taken;
    }

    DeviceCapabilities m_SavedCaps;
    TemporaryFolder m_Folder;
    std::string m_Path;
    // Read when the fixture is constructed, before SetUp installs the fake keyboard, so it holds
    // the callbacks to go back to.
    const DarevHostCallbacks m_SavedHost = GetDarevHostCallbacks();
    SE::EventSystems::EventSystem* m_EventSystem = nullptr;
    InputField* m_Field = nullptr;
    SE::UI::Text* m_Label = nullptr;
    Strings m_Log;
};

TEST_F(InputFieldTest, CharactersPassTheirContentTypesRules)
{
    struct Case
    {
        InputField::ContentType type;
        const char* text;
        // The index in the text at which the character would be inserted.
        int pos;
        char16_t typed;
        // The character that goes in, which may differ from the typed one; 0 means it is refused.
        char16_t expected;
    };
    // The place matters as much as the character. For a name, b at 4 in "ann " starts a word and
    // becomes B, while B at 3 in "Ann" continues one and becomes b. For an integer, a minus passes
    // at 0 but not at 2, and 5 at 0 in "-12" is refused because it would stand before the minus.
    const Case cases[] = {
        {InputField::ContentType::Name, "ann ", 4, u'b', u'B'},
        {InputField::ContentType::Name, "Ann", 3, u'B', u'b'},
        {InputField::ContentType::Name, "Ann ", 4, u' ', 0},
        {InputField::ContentType::Name, "O'Ne", 4, u'\'', 0},
        {InputField::ContentType::IntegerNumber, "", 0, u'-', u'-'},
        {InputField::ContentType::IntegerNumber, "12", 2, u'-', 0},
        {InputField::ContentType::IntegerNumber, "-12", 0, u'5', 0},
        {InputField::ContentType::IntegerNumber, "12", 1, u'.', 0},
        {InputField::ContentType::DecimalNumber, "1.5", 3, u'.', 0},
        {InputField::ContentType::DecimalNumber, "15", 1, u'.', u'.'},
        {InputField::ContentType::EmailAddress, "a", 1, u'@', u'@'},
        {InputField::ContentType::EmailAddress, "a@b", 3, u'@', 0},
        {InputField::ContentType::EmailAddress, "a.", 2, u'.', 0},
        {InputField::ContentType::EmailAddress, "a", 1, u'~', u'~'},
        {InputField::ContentType::Alphanumeric, "a", 1, u'-', 0},
    };
    for (const Case& c : cases)
    {
        m_Field->set_contentType(c.type);
        // The typed character is narrowed so that a failure prints it as a character; all those in
        // the table are ASCII.
        EXPECT_EQ(m_Field->Validate(Text(c.text), c.pos, c.typed), c.expected) << c.text << " + " << char(c.typed);
    }
}

TEST_F(InputFieldTest, APinShowsAsterisksOnANumberPadOnOneLine)
{
    // Set to multi-line first, so that the single line expected below can come only from the Pin
    // content type.
    m_Field->set_lineType(InputField::LineType::MultiLineNewline);
    m_Field->set_contentType(InputField::ContentType::Pin);
    EXPECT_EQ(m_Field->get_inputType(), InputField::InputType::Password);
    EXPECT_EQ(m_Field->get_keyboardType(), SE::TouchScreenKeyboardType::NumberPad);
    EXPECT_EQ(m_Field->get_characterValidation(), InputField::CharacterValidation::Integer);
    EXPECT_EQ(m_Field->get_lineType(), InputField::LineType::SingleLine);
    m_Field->set_text(Text("1234"));
    EXPECT_EQ(UTF8(m_Label->get_text()), "****");
    Focus();
    // Focusing opens the keyboard, so the fake now holds the type and the secure flag that the
    // field passed to the host.
    EXPECT_EQ(g_Keyboard.type, 4);
    EXPECT_TRUE(g_Keyboard.secure);
    // A line type chosen by hand no longer agrees with what Pin sets, so the content type falls
    // back to Custom.
    m_Field->set_lineType(InputField::LineType::MultiLineSubmit);
    EXPECT_EQ(m_Field->get_contentType(), InputField::ContentType::Custom);
}

TEST_F(InputFieldTest, KeyboardTextEndsAMultiLineSubmitFieldAtItsReturn)
{
    m_Field->set_lineType(InputField::LineType::MultiLineSubmit);
    Focus();
    // Stands for the user's typing: the field reads the keyboard's text in its next LateUpdate.
    g_Keyboard.text = "ab\r";
    m_Field->LateUpdate();
    EXPECT_FALSE(m_Field->get_isFocused());
    EXPECT_EQ(UTF8(m_Field->get_text()), "ab");
    // The end is the only event here; the copy that meets the return tells no separate change.
    EXPECT_EQ(TakeLog(), (Strings{"end ab"}));
    EXPECT_FALSE(g_Keyboard.active);
}

TEST_F(InputFieldTest, KeyboardTextKeepsItsReturnAsANewLineInAMultiLineNewlineField)
{
    m_Field->set_lineType(InputField::LineType::MultiLineNewline);
    // Below the five characters set on the keyboard. The return becomes a newline and counts
    // towards the limit: a, newline, b and c make four, and d is dropped.
    m_Field->set_characterLimit(4);
    Focus();
    g_Keyboard.text = "a\rbcd";
    m_Field->LateUpdate();
    EXPECT_EQ(UTF8(m_Field->get_text()), "a\nbc") << "cut to the limit";
    // The corrected text is written back to the keyboard, so both sides agree on the next frame.
    EXPECT_EQ(g_Keyboard.text, "a\nbc");
    // One event for the whole copied text, not one for each character.
    EXPECT_EQ(TakeLog(), (Strings{"change a\nbc"}));
    // A finished keyboard ends the editing in the next LateUpdate. The text is unchanged, so just
    // the end is told.
    g_Keyboard.done = true;
    m_Field->LateUpdate();
    EXPECT_EQ(TakeLog(), (Strings{"end a\nbc"}));
}

TEST_F(InputFieldTest, InPlaceABackspaceAtTheStartSendsNothingAndTheLimitHoldsOverASelection)
{
    UseDesktopPlatform();
    m_Field->set_text(Text("abcde"));
    TakeLog();
    Focus();
    // Drops the selection that focusing made; with the whole text selected, the backspace would
    // have something to delete.
    m_Field->set_caretPosition(0);
    QueueKey(8);
    SendQueuedKeys();
    EXPECT_EQ(TakeLog(), Strings{});
    EXPECT_EQ(UTF8(m_Field->get_text()), "abcde");

    // The text is already at this limit. Typing x over "bc", the selection from 1 to 3, still
    // works because the deletion makes room: "ade" becomes "axde". Then y brings the length to 5
    // and z finds no room.
    m_Field->set_characterLimit(5);
    m_Field->set_selectionAnchorPosition(1);
    m_Field->set_selectionFocusPosition(3);
    QueueKey(0, u'x');
    SendQueuedKeys();
    EXPECT_EQ(UTF8(m_Field->get_text()), "axde") << "the selection replaced by the typed character";
    EXPECT_EQ(m_Field->get_caretPosition(), 2);
    QueueKey(0, u'y');
    QueueKey(0, u'z');
    SendQueuedKeys();
    EXPECT_EQ(UTF8(m_Field->get_text()), "axyde") << "the limit holds the last character out";

    // A limit below the text's length does not cut it; a selection typed over is still deleted.
    m_Field->set_characterLimit(3);
    // The selection from 1 to 2 is the x of "axyde". Deleting it leaves "ayde", whose four
    // characters are still over the limit of 3, so q is not added.
    m_Field->set_selectionAnchorPosition(1);
    m_Field->set_selectionFocusPosition(2);
    TakeLog();
    QueueKey(0, u'q');
    SendQueuedKeys();
    EXPECT_EQ(UTF8(m_Field->get_text()), "ayde");
    EXPECT_EQ(TakeLog(), (Strings{"change ayde"})) << "the deletion is told";
}

// The editing keys in place, one after another on "ab cd.ef" (focused with all of it selected):
// each leaves the selection's anchor and focus and the text as the table says.
TEST_F(InputFieldTest, InPlaceKeysMoveTheCaretAndSelectionAndEscapeRestoresTheText)
{
    UseDesktopPlatform();
    m_Field->set_text(Text("ab cd.ef"));
    Focus();
    TakeLog();
    constexpr uint32_t shift = InputEvent::kShift;
    constexpr uint32_t ctrl = InputEvent::kControl;
    // The rows depend on each other: each starts from the text and selection the row before left,
    // so a row added or moved changes what all later rows must expect.
    const struct
    {
        const char* key;
        uint16_t code;
        uint16_t character;
        uint32_t modifiers;
        // Expected after the key. Equal values are a plain caret; the focus may lie before the
        // anchor, as in 8 and 0 after ctrl+a.
        int32_t anchor, focus;
        const char* text;
    } steps[] = {
        {"left collapses the selection to its start", 276, 0, 0, 0, 0, "ab cd.ef"},
        {"ctrl+right goes past the next separator", 275, 0, ctrl, 3, 3, "ab cd.ef"},
        {"shift+end selects to the end", 279, 0, shift, 3, 8, "ab cd.ef"},
        {"ctrl+left moves the focus back a word", 276, 0, ctrl | shift, 3, 6, "ab cd.ef"},
        {"home alone collapses to the start", 278, 0, 0, 0, 0, "ab cd.ef"},
        {"delete takes the character at the caret", 127, 0, 0, 0, 0, "b cd.ef"},
        {"a tab in a single line is ignored", 9, u'\t', 0, 0, 0, "b cd.ef"},
        {"ctrl+a with shift types the character", 97, u'A', ctrl | shift, 1, 1, "Ab cd.ef"},
        {"ctrl+a selects everything", 97, u'a', ctrl, 8, 0, "Ab cd.ef"},
        {"a character replaces the selection", 0, u'x', 0, 1, 1, "x"},
        {"delete at the end changes nothing", 127, 0, 0, 1, 1, "x"},
    };
    for (const auto& step : steps)
    {
        QueueKey(step.code, step.character, step.modifiers);
        // Sent one key at a time so that the state can be checked after each. From caret 0,
        // ctrl+right passes the space and stops at 3; shift+end keeps the anchor there and takes
        // the focus to 8; ctrl+left with shift then brings the focus back to 6, just after the
        // dot.
        SendQueuedKeys();
        EXPECT_EQ(m_Field->get_selectionAnchorPosition(), step.anchor) << step.key;
        EXPECT_EQ(m_Field->get_selectionFocusPosition(), step.focus) << step.key;
        EXPECT_EQ(UTF8(m_Field->get_text()), step.text) << step.key;
    }
    // Three changes for eleven keys: moving, selecting, the ignored tab and the delete at the end
    // tell nothing.
    EXPECT_EQ(TakeLog(), (Strings{"change b cd.ef", "change Ab cd.ef", "change x"}));
    QueueKey(27);
    SendQueuedKeys();
    EXPECT_FALSE(m_Field->get_isFocused());
    EXPECT_TRUE(m_Field->get_wasCanceled());
    EXPECT_EQ(UTF8(m_Field->get_text()), "ab cd.ef") << "the text of the moment of activation";
    // Putting the old text back counts as a change, told before the end, so listeners last hear
    // the restored text.
    EXPECT_EQ(TakeLog(), (Strings{"change ab cd.ef", "end ab cd.ef"}));
}

TEST_F(InputFieldTest, InPlaceReturnAddsALineOnlyInAMultiLineNewlineField)
{
    UseDesktopPlatform();
    m_Field->set_lineType(InputField::LineType::MultiLineNewline);
    m_Field->set_text(Text("ab"));
    Focus();
    // Focusing selected "ab", and the return would replace it; with the caret at the end the
    // newline is added after it.
    m_Field->set_caretPosition(2);
    QueueKey(13, u'\r');
    SendQueuedKeys();
    EXPECT_EQ(UTF8(m_Field->get_text()), "ab\n");
    EXPECT_TRUE(m_Field->get_isFocused());
    // Changing the line type while editing does not remove the newline already in the text, which
    // is why the end event below still carries it.
    m_Field->set_lineType(InputField::LineType::SingleLine);
    TakeLog();
    QueueKey(13, u'\r');
    SendQueuedKeys();
    EXPECT_FALSE(m_Field->get_isFocused());
    EXPECT_EQ(TakeLog(), (Strings{"end ab\n"}));
}

TEST_F(InputFieldTest, APasswordFieldCopiesNothingAndItsCutOnlyDeletes)
{
    UseDesktopPlatform();
    // A known value in the copy buffer, so that either key writing to it would show.
    SE::GUIUtility::set_systemCopyBuffer(Text("before"));
    m_Field->set_contentType(InputField::ContentType::Password);
    m_Field->set_text(Text("secret"));
    Focus();
    // Focusing selected the whole password, so both keys have something to work on. The copy
    // leaves buffer and text alone; the cut deletes the text without writing to the buffer.
    QueueKey(99, 0, InputEvent::kControl);
    QueueKey(120, 0, InputEvent::kControl);
    SendQueuedKeys();
    EXPECT_EQ(UTF8(SE::GUIUtility::get_systemCopyBuffer()), "before");
    EXPECT_EQ(UTF8(m_Field->get_text()), "");
}

TEST_F(InputFieldTest, ASelectionOverThreeLinesDrawsThreeQuads)
{
    m_Field->set_shouldHideMobileInput(true);
    m_Field->set_lineType(InputField::LineType::MultiLineNewline);
    // Eight characters with the newlines at 2 and 5. The selection from 1 to 7 takes in the b, the
    // whole middle line and the e, so it has a part on each line: three quads of four vertices
    // make the 12 expected below.
    m_Field->set_text(Text("ab\ncd\nef"));
    Focus();
    m_Field->set_selectionAnchorPosition(1);
    m_Field->set_selectionFocusPosition(7);
    m_Field->UpdateLabel();
    RunCanvasUpdate();
    RunCanvasUpdate();
    // Must stop the test here, since the next line dereferences the renderer.
    ASSERT_TRUE(m_Field->m_CachedInputRenderer);
    const ::UI::CanvasRenderer& caret = *ScriptingObjectToObject<::UI::CanvasRenderer>(m_Field->m_CachedInputRenderer.Get());
    EXPECT_EQ(caret.GetVertexCount(), 12);
    EXPECT_EQ(UTF8(m_Field->m_CachedInputRenderer->get_gameObject()->get_name()), "Field Input Caret");
}

TEST_F(InputFieldTest, ACaretBlinkingAtOnePointSevenShowsForTheFirstHalfOfEachPeriod)
{
    m_Field->set_text(Text("ab"));
    Focus();
    // About 0.588 seconds, so the caret shows for the first 0.294 of each period. At 0.1 it is
    // visible and at 0.35 hidden; the last two cases fall 0.1 and 0.4 into the second period and
    // give the same answers.
    const float period = 1.0f / 1.7f;
    struct Case
    {
        float at;
        bool visible;
    };
    for (const Case& c : {Case{0.1f, true}, Case{0.35f, false}, Case{period + 0.1f, true}, Case{period + 0.4f, false}})
    {
        // Moves the start of the blink back instead of waiting, which sets the elapsed time
        // without a sleep.
        m_Field->m_BlinkStartTime = SE::Time::get_unscaledTime() - c.at;
        // True means the blink goes on; a rate of 0 makes the step return false.
        ASSERT_TRUE(m_Field->CaretBlinkStep());
        EXPECT_EQ(m_Field->m_CaretVisible, c.visible) << c.at;
    }
    m_Field->set_caretBlinkRate(0);
    EXPECT_FALSE(m_Field->CaretBlinkStep()) << "a steady caret ends the blink";
}

TEST_F(InputFieldTest, AShorterTextKeepsBothSelectionEndsInsideItAndNoTextIsEmpty)
{
    m_Field->set_text(Text("abcdef"));
    m_Field->set_selectionAnchorPosition(2);
    m_Field->set_selectionFocusPosition(6);
    // Each end is limited on its own: the anchor at 2 still fits in three characters and stays,
    // while the focus at 6 comes back to 3.
    m_Field->set_text(Text("abc"));
    EXPECT_EQ(m_Field->get_selectionAnchorPosition(), 2);
    EXPECT_EQ(m_Field->get_selectionFocusPosition(), 3);
    TakeLog();
    m_Field->set_text(nullptr);
    EXPECT_EQ(UTF8(m_Field->get_text()), "");
    EXPECT_EQ(m_Field->get_selectionFocusPosition(), 0);
    EXPECT_EQ(TakeLog(), (Strings{"change "}));
    m_Field->set_text(Text(""));
    EXPECT_EQ(TakeLog(), Strings{}) << "null and empty are the same text";
}

// The keyboard path's callbacks may end the editing (a listener deselecting the field, a validator
// disabling it): the frame's copy ends there, with the keyboard closed and the text kept.
TEST_F(InputFieldTest, KeyboardCallbacksThatEndTheEditingEndTheFramesCopy)
{
    auto* listener = m_Field->get_gameObject()->GetComponent<Tests::FieldListener>();
    Focus();
    // Added after the logging listener, so "change ab" is in the log before this one ends the
    // editing and brings "end ab".
    m_Field->get_onValueChange()->AddListener(ScriptDelegateCreate<SE::Events::DarevAction<ScriptString*>>(
        listener, SE::UI::FindScriptMethod<Tests::FieldListener>("EndEditing")));
    g_Keyboard.text = "ab";
    m_Field->LateUpdate();
    EXPECT_FALSE(m_Field->get_isFocused());
    EXPECT_FALSE(g_Keyboard.active);
    EXPECT_EQ(TakeLog(), (Strings{"change ab", "end ab"}));

    Focus();
    m_Field->set_onValidateInput(ScriptDelegateCreate<InputField::OnValidateInput>(
        listener, SE::UI::FindScriptMethod<Tests::FieldListener>("DisableOnValidate")));
    // The validator disables the field while this text is being copied. None of "abc" is taken
    // over: the field keeps the "ab" of the first part.
    g_Keyboard.text = "abc";
    m_Field->LateUpdate();
    EXPECT_FALSE(m_Field->get_isFocused());
    EXPECT_FALSE(m_Field->get_enabled());
    EXPECT_EQ(UTF8(m_Field->get_text()), "ab");
}

// In place too, a callback that ends the editing ends the frame's keys: the text told at the end
// is the field's text, and the keys after it stay queued.
TEST_F(InputFieldTest, InPlaceACallbackThatEndsTheEditingLeavesTheFramesLaterKeysQueued)
{
    UseDesktopPlatform();
    auto* listener = m_Field->get_gameObject()->GetComponent<Tests::FieldListener>();
    Focus();
    m_Field->get_onValueChange()->AddListener(ScriptDelegateCreate<SE::Events::DarevAction<ScriptString*>>(
        listener, SE::UI::FindScriptMethod<Tests::FieldListener>("EndEditing")));
    TakeLog();
    QueueKey(0, u'a');
    QueueKey(0, u'b');
    // The a is inserted and told, the listener ends the editing inside that event, and the loop
    // stops before it takes the b from the queue.
    SendQueuedKeys();
    EXPECT_FALSE(m_Field->get_isFocused());
    EXPECT_EQ(UTF8(m_Field->get_text()), "a");
    EXPECT_EQ(TakeLog(), (Strings{"change a", "end a"}));
    // Must stop the test if the queue is empty, because the next line reads its first event.
    // TearDown clears the b that stays behind.
    ASSERT_EQ(GetInputEventQueue().GetCount(), 1u) << "the b is left for whoever reads next";
    EXPECT_EQ(GetInputEventQueue().GetEvent(0).character, u'b');
}

// The caret at the end of the text stands after its last character, not at the label's origin.
TEST_F(InputFieldTest, ACaretAtTheEndOfTheTextStandsAfterItsLastCharacter)
{
    // The caret tells the input system its place on the screen.
    const bool madeScreen = GetScreenManagerPtr() == nullptr;
    // Created only when there is none, and released at the end on the same condition, so a screen
    // manager that belongs to others is left alone.
    if (madeScreen)
        CreateScreenManager();
    m_Field->set_shouldHideMobileInput(true);
    m_Field->set_text(Text("ab"));
    Focus();
    // Indexed by caret position, so the first slot stays unused.
    float caretX[3] = {};
    for (int32_t position : {1, 2})
    {
        m_Field->set_caretPosition(position);
        m_Field->UpdateLabel();
        RunCanvasUpdate();
        RunCanvasUpdate();
        ASSERT_TRUE(m_Field->m_CachedInputRenderer);
        const ::UI::CanvasRenderer& caret =
            *ScriptingObjectToObject<::UI::CanvasRenderer>(m_Field->m_CachedInputRenderer.Get());
        // A caret is a single quad, so four vertices also show that no selection is being drawn.
        ASSERT_EQ(caret.GetVertexCount(), 4);
        caretX[position] = caret.GetVertices()[0].position.x;
        // For position 2 this reads the entry after the b, which the generator keeps for the end
        // of the text. Its positions are in the generator's pixels; dividing by the pixels per
        // unit gives the label's units, in which the vertices are compared.
        const float cursor = (*m_Label->get_cachedTextGenerator()->get_characters())[position].cursorPos.x;
        EXPECT_NEAR(caretX[position], cursor / m_Label->get_pixelsPerUnit(), 1.0f) << position;
    }
    EXPECT_GT(caretX[2], caretX[1]);
    if (madeScreen)
        ReleaseScreenManager();
}

// A press needs the current event system to select the field: without one it is the script
// null-reference error, logged by the dispatch.
TEST_F(InputFieldTest, APressWithoutAnEventSystemIsTheNullReferenceError)
{
    // Only the current system is taken away. The event data below is still made with the fixture's
    // system, so the error can't come from that.
    SE::EventSystems::EventSystem::set_current(nullptr);
    auto* press = ScriptNew<SE::EventSystems::PointerEventData>(m_EventSystem);
    ConsoleCapture console;
    // Goes through the dispatch, since that is what turns the error into a console message; a
    // direct call to the field's handler would bypass it.
    SE::EventSystems::ExecuteEvents::Execute(m_Field->get_gameObject(), press,
                                             SE::EventSystems::ExecuteEvents::pointerDownHandler());
    // Put back before the expectations, so the teardown has its event system whatever they find.
    SE::EventSystems::EventSystem::set_current(m_EventSystem);
    EXPECT_NE(console.Text().find("NullReferenceException"), std::string::npos) << console.Text();
    EXPECT_FALSE(m_Field->get_isFocused());
}

// A single-line text wider than the label shows the part around the caret: the caret's
// character last when it moves past the right edge, first when it moves before the start.
TEST_F(InputFieldTest, ALongSingleLineShowsThePartThatHoldsTheCaret)
{
    // One repeated letter gives every character the same width, so the number that fits is the
    // same wherever the visible part starts. This lets the two counts below be compared.
    const std::string text(60, 'm');
    m_Field->set_text(Text(text.c_str()));
    Focus();
    m_Field->set_caretPosition(60);
    m_Field->UpdateLabel();
    EXPECT_EQ(m_Field->m_DrawEnd, 60);
    EXPECT_GT(m_Field->m_DrawStart, 0);
    EXPECT_EQ(UTF8(m_Label->get_text()), text.substr(static_cast<size_t>(m_Field->m_DrawStart)));
    // The number of letters that fit with the caret at the end, kept to compare with the part
    // shown around caret 5.
    const int32_t shown = 60 - m_Field->m_DrawStart;
    // Lies before the visible part, so that part now starts at the caret itself and fills up to
    // the right.
    m_Field->set_caretPosition(5);
    m_Field->UpdateLabel();
    EXPECT_EQ(m_Field->m_DrawStart, 5);
    EXPECT_EQ(m_Field->m_DrawEnd - m_Field->m_DrawStart, shown) << "as many as fit";
    EXPECT_EQ(UTF8(m_Label->get_text()).size(), static_cast<size_t>(shown));
}

// A multi-line text whose font leaves the label no room for a single line lays out no line:
// nothing of it shows, wherever the caret is, and a font that fits again shows it whole.
TEST_F(InputFieldTest, AMultiLineTextTooLargeForOneLineShowsNothingUntilItFits)
{
    m_Field->set_lineType(InputField::LineType::MultiLineNewline);
    m_Field->set_text(Text("ab\ncd\nef"));
    Focus();
    m_Label->set_fontSize(1000);
    // The end, the start and the middle of the text: the caret's place must not make anything
    // show.
    for (int32_t caret : {8, 0, 4})
    {
        m_Field->set_caretPosition(caret);
        m_Field->UpdateLabel();
        // Confirms the condition under test, that no line was laid out, before the visible range
        // is judged.
        ASSERT_EQ(m_Field->get_cachedInputTextGenerator()->get_lineCount(), 0);
        EXPECT_EQ(m_Field->m_DrawStart, 0) << caret;
        EXPECT_EQ(m_Field->m_DrawEnd, 0) << caret;
        EXPECT_EQ(UTF8(m_Label->get_text()), "") << caret;
    }
    m_Label->set_fontSize(14);
    m_Field->UpdateLabel();
    EXPECT_EQ(UTF8(m_Label->get_text()), "ab\ncd\nef");
}

// A drag whose pointer does not reach the label's plane (a label moved 500 towards the viewer,
// behind where the screen's rays start) converts to no point: the selection stays as it was.
TEST_F(InputFieldTest, ADragThatMissesTheLabelsPlaneLeavesTheSelection)
{
    UseDesktopPlatform();
    m_Field->set_text(Text("abcdef"));
    Focus();
    // Focusing selected the whole text; a plain caret at 6 puts both ends where any move would
    // show.
    m_Field->set_caretPosition(6);
    m_Label->get_transform()->set_localPosition(SE::Vector3(0, 0, -500));
    auto* drag = ScriptNew<SE::EventSystems::PointerEventData>(m_EventSystem);
    drag->position = SE::Vector2(10, 10);
    m_Field->OnDrag(drag);
    EXPECT_EQ(m_Field->get_selectionFocusPosition(), 6);
    EXPECT_EQ(m_Field->get_selectionAnchorPosition(), 6);
}

// The keyboard is the edited field's: another field's text, set or read meanwhile, is its own.
TEST_F(InputFieldTest, AnotherFieldsTextLeavesTheEditedFieldsKeyboardAlone)
{
    InputField* other = MakeGraphic<SE::UI::Image>("Other", m_CanvasRect, SE::Vector2(300, 60))
                            ->get_gameObject()
                            ->AddComponent<InputField>();
    Focus();
    // Text that the edited field has not copied yet, so it exists only on the keyboard while the
    // other field is used.
    g_Keyboard.text = "typing";
    other->set_text(Text("note"));
    EXPECT_EQ(g_Keyboard.text, "typing");
    EXPECT_EQ(UTF8(other->get_text()), "note");
    // The copy that was pending still arrives, so the other field's text has not disturbed the
    // editing either.
    m_Field->LateUpdate();
    EXPECT_EQ(UTF8(m_Field->get_text()), "typing");
}

// A drag held left of the label moves the focus a character at once (its scrolling begins);
// after the field's object was switched off and on mid-drag, a new drag scrolls again.
TEST_F(InputFieldTest, ADragHeldLeftOfTheLabelScrollsAgainAfterTheFieldWasSwitchedOffMidDrag)
{
    UseDesktopPlatform();
    // Wider than the label, so with the caret at the end there are hidden characters on the left
    // to scroll to.
    m_Field->set_text(Text(std::string(60, 'm').c_str()));
    auto* drag = ScriptNew<SE::EventSystems::PointerEventData>(m_EventSystem);
    drag->position = SE::Vector2(-1000, 30);
    // The second round is the real test: it starts with whatever scrolling state the interrupted
    // drag of the first left behind.
    for (int round = 0; round < 2; ++round)
    {
        Focus();
        m_Field->set_caretPosition(60);
        m_Field->UpdateLabel();
        const int32_t drawStart = m_Field->m_DrawStart;
        ASSERT_GT(drawStart, 0);
        m_Field->OnBeginDrag(drag);
        m_Field->OnDrag(drag);
        // The focus goes to the character just before the visible part, at once and without
        // waiting for a frame. If the part starts at 40, the focus is expected at 39.
        EXPECT_EQ(m_Field->get_selectionFocusPosition(), drawStart - 1) << "the first step at once, round " << round;
        // Switched off with no end of the drag sent, so the switching itself has to clear the
        // scrolling state.
        m_Field->get_gameObject()->SetActive(false);
        m_Field->get_gameObject()->SetActive(true);
    }
}
}
}
