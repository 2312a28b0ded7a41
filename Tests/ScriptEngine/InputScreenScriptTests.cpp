// Input, Screen, Display, TouchScreenKeyboard and Handheld as script code uses them over the
// running engine: touches from a real (headless) SDL press, key and axis queries and their
// errors, the location service's warning, resolution requests against the orientation, the
// display list the host's update rebuilds with its event a frame later, the keyboard's record
// and the vibration sound.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/AudioToolbox/SystemSounds.h"
#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostCallbacks.h"
#include "Platform/Touch/TouchDispatcher.h"
#include "Runtime/handheld/HostInterface.h"
#include "Runtime/handheld/KeyNames.h"
#include "Runtime/handheld/PlatformEvents.h"
#include "Runtime/player/EngineHostInterface.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/Runtime/handheld/TouchInputTestSupport.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/HeadlessSDL.h"
#include "Tests/Support/IdleApplicationDelegate.h"

namespace Tests
{
// Counts the displays events it hears.
class DisplaysListener : public ScriptObject
{
    // SCRIPT_MEMBERS below registers Heard under its name, which is how ListenerDelegate finds it
    // to build a delegate.
    SCRIPT_CLASS(DisplaysListener, ScriptObject, kGameAssemblyName, "Tests", "DisplaysListener")
public:
    // A static, so the count outlives a test; a test that reads it sets it back to 0 first.
    static inline int s_Heard = 0;
    static void Heard() { ++s_Heard; }
};

SCRIPT_MEMBERS(DisplaysListener)
{
    SCRIPT_METHOD(Heard);
}
}

namespace ScriptEngineTests
{
namespace
{
using RevazErevav::Display;
using RevazErevav::Handheld;
using RevazErevav::KeyCode;
using RevazErevav::LocationInfo;
using RevazErevav::LocationServiceStatus;
using RevazErevav::Screen;
using RevazErevav::TouchScreenKeyboard;
using RevazErevav::TouchScreenKeyboardType;
using ScriptInput = RevazErevav::Input;
using ScriptTouch = RevazErevav::Touch;

// The four phases take one route into SendTouches, so a touch's phase has to travel in the touch
// itself and not in the method that delivers it.
class ScriptTouchResponder : public TouchResponder
{
public:
    void TouchesBegan(const PlatformTouchSet& touches, const PlatformTouchSet& all) override { SendTouches(touches, all); }
    void TouchesMoved(const PlatformTouchSet& touches, const PlatformTouchSet& all) override { SendTouches(touches, all); }
    void TouchesEnded(const PlatformTouchSet& touches, const PlatformTouchSet& all) override { SendTouches(touches, all); }
    void TouchesCancelled(const PlatformTouchSet& touches, const PlatformTouchSet& all) override
    {
        SendTouches(touches, all);
    }
};

class InputScriptTest : public TouchInputTest
{
protected:
    InputScriptTest() : application(delegate, true)
    {
        // The view and its responder are in place before Launch, so a press handled in a later
        // turn of the application already has somewhere to go.
        dispatcher.SetMainView(&mainView, &responder);
        application.Launch();
    }
    // Puts the host functions back as the test found them.
    ~InputScriptTest() override { SetDarevHostCallbacks(m_SavedHost); }

    // Members are built in this order and destroyed in reverse. The application takes the delegate
    // in its constructor, so the delegate must stand above it, and the dispatcher is given the
    // responder's address, so the responder must outlive it.
    HeadlessSDL sdl;
    IdleApplicationDelegate delegate;
    HostApplication application;
    ScriptTouchResponder responder;
    TouchDispatcher dispatcher;
    // Taken while the members are built, before the constructor's body calls Launch, so it holds
    // the callbacks as they were before the application launched.
    const DarevHostCallbacks m_SavedHost = GetDarevHostCallbacks();
};

TEST_F(InputScriptTest, ALeftPressIsOneBeganTouchAndOtherIndicesRaise)
{
    ASSERT_TRUE(sdl.IsReady());
    // With no finger down scripts get an array of length 0, not null, so they can loop over it
    // unchecked.
    EXPECT_EQ(ScriptInput::get_touches()->GetLength(), 0);
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 10;
    event.button.y = 20;
    // SDL copies the event into its queue. RunOneTurn then takes it from there to the dispatcher,
    // and UpdateInputFrame makes it part of the frame that scripts read, so the three calls have
    // to come in this order.
    SDL_PushEvent(&event);
    application.RunOneTurn();
    UpdateInputFrame();

    EXPECT_EQ(ScriptInput::get_touchCount(), 1);
    EXPECT_EQ(ScriptInput::GetTouch(0).get_phase(), RevazErevav::TouchPhase::Began);
    ScriptArrayOf<ScriptTouch>* touches = ScriptInput::get_touches();
    ASSERT_EQ(touches->GetLength(), 1);
    // The array and the indexed read must describe the same finger.
    EXPECT_EQ((*touches)[0].get_fingerId(), ScriptInput::GetTouch(0).get_fingerId());
    // One touch makes 0 the sole valid index: 1 is the first past the end and -1 lies before the
    // start. Both raise the same script exception instead of returning an empty touch.
    EXPECT_EQ(RaisedBy([] { ScriptInput::GetTouch(1); }), "RevazErevav.DarevException: Index out of bounds.");
    EXPECT_EQ(RaisedBy([] { ScriptInput::GetTouch(-1); }), "RevazErevav.DarevException: Index out of bounds.");
}

TEST_F(InputScriptTest, KeysByCodeAndNameRaiseOnlyForWhatIsNoKey)
{
    // The state is set by number and read back as KeyCode::Space and as "space", so all three must
    // mean the same key. GetKeyDown holds too, as no input frame has passed since the press.
    input->SetKeyState(32, true);
    EXPECT_TRUE(ScriptInput::GetKey(KeyCode::Space));
    EXPECT_TRUE(ScriptInput::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(ScriptInput::GetKey(Text("space")));
    // None and 569 are inside the accepted range and just read as not held. 570 is the first code
    // past the range and -1 the first below it, and those raise.
    EXPECT_FALSE(ScriptInput::GetKey(KeyCode::None));
    EXPECT_FALSE(ScriptInput::GetKey(static_cast<KeyCode>(569)));
    EXPECT_EQ(RaisedBy([] { ScriptInput::GetKey(static_cast<KeyCode>(570)); }),
              "RevazErevav.DarevException: Invalid KeyCode enum.");
    EXPECT_EQ(RaisedBy([] { ScriptInput::GetKeyUp(static_cast<KeyCode>(-1)); }),
              "RevazErevav.DarevException: Invalid KeyCode enum.");
    // An unknown name raises as well, and the message repeats the name as the script gave it.
    EXPECT_EQ(RaisedBy([] { ScriptInput::GetKey(Text("nokey")); }),
              "RevazErevav.DarevException: Input Key named: nokey is unknown");
    EXPECT_FALSE(ScriptInput::get_mousePresent());
    EXPECT_TRUE(ScriptInput::get_touchSupported());
}

TEST_F(InputScriptTest, EveryNamedKeyIsHeldByItsNameAndByItsScriptMemberUpToJoystickFour)
{
    // Two maps, one per direction, so that a name used twice and a code used twice both show up:
    // emplace reports false when its key is already there.
    std::map<std::string, int64_t> codeOfMember;
    std::map<int64_t, std::string> memberOfCode;
    for (const ScriptRuntime::ScriptEnumMember& member : ScriptRuntime::ClassGetEnumMembers(ScriptClassOf<KeyCode>()))
    {
        EXPECT_TRUE(codeOfMember.emplace(member.name, member.value).second) << member.name;
        EXPECT_TRUE(memberOfCode.emplace(member.value, member.name).second) << member.name << " shares its code";
    }
    int named = 0;
    // Starts at 1 because 0 is KeyCode::None, which is no key to press.
    for (int code = 1; code < kKeyCodeCount; ++code)
    {
        const std::string name = KeyToString(code);
        if (name.empty())
        {
            // A gap in the engine's names must be a gap in the script enum too, or scripts could
            // ask for a key that has no name.
            EXPECT_EQ(memberOfCode.count(code), 0u) << code << " has no engine name, so no member";
            continue;
        }
        ++named;
        input->SetKeyState(code, true);
        EXPECT_TRUE(ScriptInput::GetKey(Text(name.c_str()))) << name;
        EXPECT_TRUE(ScriptInput::GetKey(static_cast<KeyCode>(code))) << name;
        // Released before the next code, so a later key cannot pass because an earlier one is
        // still down.
        input->SetKeyState(code, false);
        // The script enum stops at the fourth joystick. Keys past it can still be read by name or
        // by a cast number, but they must have no member.
        if (code <= static_cast<int>(KeyCode::Joystick4Button19))
        {
            // An ASSERT, since the lookup with at() on the next line would throw if the code were
            // missing.
            ASSERT_EQ(memberOfCode.count(code), 1u) << "no member for \"" << name << "\"";
            EXPECT_EQ(codeOfMember.at(memberOfCode.at(code)), code);
        }
        else
            EXPECT_EQ(memberOfCode.count(code), 0u) << name;
    }
    // Codes without a name are skipped above, so a name that went missing would go unnoticed there
    // if its member went too; the total catches that.
    EXPECT_EQ(named, 478);
    EXPECT_EQ(memberOfCode.at(282), "F1");
    EXPECT_EQ(memberOfCode.at(296), "F15");
    EXPECT_EQ(memberOfCode.at(270), "KeypadPlus");
    EXPECT_EQ(memberOfCode.at(349), "JoystickButton19");
    // Joystick buttons run in blocks of twenty: the first stick starts at 350, so button 19 of the
    // fourth is 350 + 3 * 20 + 19 = 429, the code expected below.
    EXPECT_EQ(memberOfCode.at(350), "Joystick1Button0");
    EXPECT_EQ(codeOfMember.at("Keypad0"), 256);
    EXPECT_EQ(codeOfMember.at("Joystick4Button19"), 429);
    // Names are matched with their case: "space" is a key, "Space" is not.
    EXPECT_EQ(RaisedBy([] { ScriptInput::GetKey(Text("Space")); }),
              "RevazErevav.DarevException: Input Key named: Space is unknown");
    EXPECT_EQ(RaisedBy([] { ScriptInput::GetKey(Text("joystick 12 button 0")); }),
              "RevazErevav.DarevException: Input Key named: joystick 12 button 0 is unknown");
}

TEST_F(InputScriptTest, AxesOfOneNameGiveTheLargestMagnitudeTheFirstOnATie)
{
    struct Case
    {
        float first, second, expected;
    };
    // With 0.5 and -0.8 the second wins on magnitude and keeps its sign, giving -0.8. With 0.5 and
    // -0.5 the magnitudes tie and the first stays. Two zeros give 0.
    for (const Case& c : {Case{0.5f, -0.8f, -0.8f}, Case{0.5f, -0.5f, 0.5f}, Case{0.0f, 0.0f, 0.0f}})
    {
        // A copy of the whole list, put back after each case. Without that the -0.8 of the first
        // case would still be there in the second and beat its expected 0.5.
        std::vector<InputAxis> saved = input->GetAxes();
        InputAxis first("Tilt");
        first.value = c.first;
        InputAxis second("Tilt");
        second.value = c.second;
        input->GetAxes().push_back(first);
        input->GetAxes().push_back(second);
        EXPECT_EQ(ScriptInput::GetAxis(Text("Tilt")), c.expected) << c.first << " " << c.second;
        input->GetAxes() = saved;
    }
    // Unlike an unknown key name, an unknown axis name does not raise; it reads as 0.
    EXPECT_EQ(ScriptInput::GetAxis(Text("no such axis")), 0.0f);
}

// Scripts calling the members by name get the records their declarations give: the mouse
// position and the wheel's scroll both as a Vector3 whose z is 0.
TEST_F(InputScriptTest, MousePositionAndScrollReachScriptsAsVector3WithZeroZ)
{
    input->m_MousePosition[0] = 3.0f;
    input->m_MousePosition[1] = 5.0f;
    // The scroll is read from elements 2 and 3 of the delta, not from the first two.
    input->m_MouseDelta[2] = 1.5f;
    input->m_MouseDelta[3] = -2.0f;
    const struct
    {
        const char* member;
        float x, y;
    } cases[] = {{"get_mousePosition", 3.0f, 5.0f}, {"get_mouseScrollDelta", 1.5f, -2.0f}};
    ScriptClass* inputClass = ScriptClassOf<ScriptInput>();
    for (const auto& test : cases)
    {
        const ScriptMethod* member = nullptr;
        // ClassGetMethod returns null past the last method, which ends the loop.
        for (int i = 0; ScriptMethod* method = ScriptRuntime::ClassGetMethod(inputClass, i); ++i)
        {
            if (std::strcmp(ScriptRuntime::MethodGetName(method), test.member) == 0)
                member = method;
        }
        ASSERT_NE(member, nullptr) << test.member;
        ScriptObject* exception = nullptr;
        // The members are static, so there is no instance to pass, and they take no arguments. The
        // Vector3 comes back boxed.
        ScriptObject* boxed = ScriptRuntime::Invoke(member, nullptr, nullptr, &exception);
        ASSERT_EQ(exception, nullptr) << test.member;
        ASSERT_NE(boxed, nullptr) << test.member;
        // The class is checked before unboxing, because the cast below would read any other
        // record's bytes as a Vector3 without complaint.
        ASSERT_EQ(ScriptRuntime::ObjectGetClass(boxed), ScriptClassOf<RevazErevav::Vector3>()) << test.member;
        const auto& value = *static_cast<const RevazErevav::Vector3*>(ScriptRuntime::ObjectUnbox(boxed));
        EXPECT_EQ(value.x, test.x) << test.member;
        EXPECT_EQ(value.y, test.y) << test.member;
        EXPECT_EQ(value.z, 0.0f) << test.member;
    }
}

TEST_F(InputScriptTest, SensorsAreOneObjectEachAndAStoppedLocationServiceSaysSo)
{
    // Compares pointers: a script may keep the gyro or the location service, since asking again
    // gives the same object.
    EXPECT_EQ(ScriptInput::get_gyro(), ScriptInput::get_gyro());
    EXPECT_EQ(ScriptInput::get_location(), ScriptInput::get_location());
    EXPECT_EQ(ScriptInput::get_gyro()->get_attitude().w, 1.0f);

    DarevHostCallbacks host = m_SavedHost;
    // Status 0 brings the warning, yet the host's last location is still handed over, as the
    // latitude and accuracy below show. The warning does not replace the data.
    host.GetLocationServiceStatus = [] { return 0; };
    host.GetLastLocation = [] { return DarevLocationInfo{5.0, 1.5f, 2.5f, 3.0f, 4.0f, 6.0f}; };
    SetDarevHostCallbacks(host);
    ConsoleCapture console;
    const LocationInfo last = ScriptInput::get_location()->get_lastData();
    EXPECT_EQ(console.Text(), "Location service updates are not enabled. Check Handheld.locationServiceStatus before "
                              "querying last location.\n");
    EXPECT_EQ(last.get_latitude(), 1.5f);
    EXPECT_EQ(last.get_verticalAccuracy(), 6.0f);

    host.GetLocationServiceStatus = [] { return 2; };
    SetDarevHostCallbacks(host);
    // A fresh capture, so the warning from the first read cannot count against the read made while
    // the service runs.
    ConsoleCapture running;
    EXPECT_EQ(ScriptInput::get_location()->get_status(), LocationServiceStatus::Running);
    ScriptInput::get_location()->get_lastData();
    EXPECT_EQ(running.Text(), "");
}

TEST_F(InputScriptTest, AResolutionRequestTakesTheShapeOfTheOrientation)
{
    GetScreenState().requestedOrientation = kLandscapeLeft;
    // The size is asked for in portrait, 768 by 1024, while the orientation is landscape, so the
    // two sides are swapped and 1024 by 768 is recorded.
    Screen::SetResolution(768, 1024, true);
    EXPECT_EQ(GetScreenState().requestedWidth, 1024);
    EXPECT_EQ(GetScreenState().requestedHeight, 768);
    EXPECT_EQ(GetScreenManager().GetRequestedFullScreen(), 1);
    // The request is just noted: the width scripts read is still that of the current screen.
    EXPECT_EQ(Screen::get_width(), kScreenWidth);
    EXPECT_TRUE(Screen::get_showCursor());
    EXPECT_FALSE(Screen::get_lockCursor());

    // Only a change of the full-screen state is a request.
    const bool current = Screen::get_fullScreen();
    // The value -1 is neither of the two a request can store, so it shows whether the setter wrote
    // anything. Setting the current state leaves it alone; setting the opposite one stores 0 or 1.
    GetScreenManager().SetRequestedFullScreen(-1);
    Screen::set_fullScreen(current);
    EXPECT_EQ(GetScreenManager().GetRequestedFullScreen(), -1);
    Screen::set_fullScreen(!current);
    EXPECT_EQ(GetScreenManager().GetRequestedFullScreen(), current ? 0 : 1);
}

// The display list is a script static: each test puts it back.
class DisplayScriptTest : public testing::Test
{
protected:
    ~DisplayScriptTest() override
    {
        Display::displays = m_SavedDisplays;
        Display::_mainDisplay = m_SavedMain;
        Display::onDisplaysUpdated = m_SavedHandlers;
        SetDarevHostCallbacks(m_SavedHost);
        // Comes last, so that a displays event still waiting is delivered to the restored handlers
        // now and does not reach a later test.
        DispatchPlatformEvents();
    }

    // Two addresses that serve as screen handles; the values in them are not read. They are static
    // so that the host functions below can name them without capturing the fixture.
    static inline int s_Screens[2];
    ScriptArrayOf<Display*>* m_SavedDisplays = Display::displays;
    Display* m_SavedMain = Display::_mainDisplay;
    Display::DisplaysUpdatedDelegate* m_SavedHandlers = Display::onDisplaysUpdated;
    const DarevHostCallbacks m_SavedHost = GetDarevHostCallbacks();
};

// Looks the method up by name and binds it with a null target, as Heard is static. Returns null if
// the class has no such method.
Display::DisplaysUpdatedDelegate* ListenerDelegate()
{
    ScriptClass* klass = ScriptClassOf<Tests::DisplaysListener>();
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
    {
        ScriptMethod* candidate = ScriptRuntime::ClassGetMethod(klass, i);
        if (std::strcmp(ScriptRuntime::MethodGetName(candidate), "Heard") == 0)
            return ScriptDelegateCreate<Display::DisplaysUpdatedDelegate>(nullptr, candidate);
    }
    return nullptr;
}

TEST_F(DisplayScriptTest, BeforeAnyUpdateTheOneDisplayHasAZeroHandle)
{
    // With the list cleared, the getter has to produce a list of one display by itself, and the
    // main display must be that same object.
    Display::displays = nullptr;
    EXPECT_EQ(Display::get_displays()->GetLength(), 1);
    EXPECT_EQ(Display::get_main()->nativeDisplay.value, 0);
    EXPECT_EQ(Display::get_main(), (*Display::get_displays())[0]);
    // Without the host's surface functions the display has no surface.
    SetDarevHostCallbacks(DarevHostCallbacks());
    EXPECT_EQ(Display::get_main()->get_renderingWidth(), 0);
    EXPECT_EQ(Display::get_main()->get_colorBuffer().m_BufferPtr.value, 0);
}

TEST_F(DisplayScriptTest, TheHostsUpdateRebuildsTheListAndTheEventFiresAtTheNextDispatch)
{
    DarevHostCallbacks host = m_SavedHost;
    // The host reports two screens that can be told apart: 64 and 32 wide, both 48 high. The
    // colour buffer is the screen's own address, so a buffer taken from the wrong screen would
    // show.
    host.DarevGetDisplayHandles = [](std::vector<void*>& screens) { screens = {&s_Screens[0], &s_Screens[1]}; };
    host.DarevGetDisplayExtent = [](void* screen, int* width, int* height)
    {
        *width = screen == &s_Screens[0] ? 64 : 32;
        *height = 48;
    };
    host.DarevGetDisplayRenderBuffers = [](void* screen, void** color, void** depth)
    {
        *color = screen;
        *depth = nullptr;
    };
    SetDarevHostCallbacks(host);
    // Drops the existing handlers, so that the count comes from this listener alone.
    Display::onDisplaysUpdated = nullptr;
    Display::add_onDisplaysUpdated(ListenerDelegate());
    Tests::DisplaysListener::s_Heard = 0;

    std::unique_ptr<DarevHostInterface> engine = CreateEngineHostInterface();
    // The list is rebuilt within this call, with the first handle as the main display. The event
    // is merely queued, so the count is still 0 until DispatchPlatformEvents runs.
    engine->DarevHostUpdateDisplays();
    ASSERT_EQ(Display::get_displays()->GetLength(), 2);
    Display* main = Display::get_main();
    EXPECT_EQ(reinterpret_cast<void*>(main->nativeDisplay.value), &s_Screens[0]);
    EXPECT_EQ(main->get_renderingWidth(), 64);
    EXPECT_EQ(main->get_systemHeight(), 48);
    EXPECT_EQ((*Display::get_displays())[1]->get_renderingWidth(), 32);
    EXPECT_EQ(reinterpret_cast<void*>(main->get_colorBuffer().m_BufferPtr.value), &s_Screens[0]);
    EXPECT_EQ(Tests::DisplaysListener::s_Heard, 0);

    DispatchPlatformEvents();
    EXPECT_EQ(Tests::DisplaysListener::s_Heard, 1);
}

TEST_F(DisplayScriptTest, ANullOrEmptyListRaisesAfterReplacingTheList)
{
    // rfind with position 0 can match at the start alone, so this compares the exception's type
    // and leaves its message open.
    EXPECT_EQ(RaisedBy([] { Display::RecreateDisplayList(nullptr); }).rfind("System.NullReferenceException", 0), 0u);
    EXPECT_EQ(RaisedBy([] { Display::RecreateDisplayList(ScriptNewArray<ScriptIntPtr>(0)); })
                  .rfind("System.IndexOutOfRangeException", 0),
              0u);
    // The empty list is in place although the call raised, so the replacement happens before the
    // failure.
    EXPECT_EQ(Display::displays->GetLength(), 0);
}

// The host's keyboard, recorded.
struct KeyboardRecord
{
    // The starting values differ from what the test expects, so a field that the callback failed
    // to fill cannot pass by chance.
    int shows = 0;
    int type = -1;
    bool secure = true;
    bool alert = true;
    std::string placeholder = "unset";
};
// Global, because the host's callback has no other place to write to; the test resets it before
// opening the keyboard.
KeyboardRecord gKeyboard;

TEST(KeyboardScriptTest, OpenFillsTheDefaultsAndADestroyedKeyboardReadsEmpty)
{
    const DarevHostCallbacks saved = GetDarevHostCallbacks();
    DarevHostCallbacks host = saved;
    host.DarevKeyboardShow = [](int type, bool, bool, bool secure, bool alert, const char*, const char* placeholder)
    {
        ++gKeyboard.shows;
        gKeyboard.type = type;
        gKeyboard.secure = secure;
        gKeyboard.alert = alert;
        // A std::string cannot be assigned from a null pointer, so a placeholder left out by the
        // script has to arrive as an empty string.
        gKeyboard.placeholder = placeholder;
    };
    host.DarevKeyboardGetText = [](std::string& text) { text = "typed"; };
    host.DarevKeyboardIsActive = [] { return true; };
    SetDarevHostCallbacks(host);
    gKeyboard = KeyboardRecord();

    // Four arguments are given; secure, alert and placeholder fall back to false, false and "".
    // The URL type reaches the host as 3.
    TouchScreenKeyboard* keyboard = TouchScreenKeyboard::Open(Text("hi"), TouchScreenKeyboardType::URL, true, false);
    EXPECT_EQ(gKeyboard.shows, 1);
    EXPECT_EQ(gKeyboard.type, 3);
    EXPECT_FALSE(gKeyboard.secure);
    EXPECT_FALSE(gKeyboard.alert);
    EXPECT_EQ(gKeyboard.placeholder, "");
    EXPECT_EQ(UTF8(keyboard->get_text()), "typed");
    EXPECT_TRUE(keyboard->get_active());

    keyboard->Destroy();
    EXPECT_EQ(keyboard->m_Ptr, nullptr);
    // The host would still answer "typed" and active, so the empty text and false come from the
    // keyboard object itself once its pointer is null.
    EXPECT_EQ(UTF8(keyboard->get_text()), "");
    EXPECT_FALSE(keyboard->get_active());
    // Activating a destroyed keyboard must not reach the host, so the number of shows stays at 1.
    // The second Destroy checks that a null pointer is accepted.
    keyboard->set_active(true);
    EXPECT_EQ(gKeyboard.shows, 1);
    keyboard->Destroy();
    // There is no fixture here to restore the callbacks. The checks above are all EXPECTs, so a
    // failed one does not return before this line.
    SetDarevHostCallbacks(saved);
}

TEST(HandheldSoundTest, VibratePlaysTheVibrationSystemSound)
{
    // The count belongs to the whole process and may not start at 0, so the test looks at the
    // difference.
    const int before = GetSystemSoundPlayCount(kSystemSoundID_Vibrate);
    ConsoleCapture quiet;
    Handheld::Vibrate();
    EXPECT_EQ(GetSystemSoundPlayCount(kSystemSoundID_Vibrate), before + 1);
    // Asks for the same sound by its number, which pins the constant to 4095.
    EXPECT_EQ(before + 1, GetSystemSoundPlayCount(4095));
}

TEST(WebCamDeviceScriptTest, OnlyBitZeroOfTheFlagsMeansFrontFacing)
{
    // 3 is binary 11 and 1 is 01, so bit zero is set and the camera faces front. 2 is binary 10: a
    // flag is set, but not that one, so a plain test for non-zero would fail here.
    for (const auto& [flags, frontFacing] :
         {std::pair{3, true}, std::pair{2, false}, std::pair{1, true}, std::pair{0, false}})
    {
        const RevazErevav::WebCamDevice device{Text("Camera"), flags};
        EXPECT_EQ(device.get_isFrontFacing(), frontFacing) << flags;
    }
}

// Across to the engine the name is a UTF-8 copy of its own, back it is a new script string;
// the clean-up frees the copy once.
TEST(WebCamDeviceScriptTest, TheNativeFormCarriesItsOwnCopyOfTheName)
{
    // The last character takes two bytes in UTF-8, so a conversion that went byte by byte or cut
    // the name short would show.
    const RevazErevav::WebCamDevice device{Text("Front \xC3\xA9"), 3};
    RevazErevav::WebCamDevice::Native native = RevazErevav::WebCamDevice::ToNative(device);
    ASSERT_NE(native.m_Name, nullptr);
    EXPECT_STREQ(native.m_Name, "Front \xC3\xA9");
    EXPECT_EQ(native.m_Flags, 3);
    const RevazErevav::WebCamDevice back = RevazErevav::WebCamDevice::FromNative(native);
    EXPECT_NE(back.m_Name, device.m_Name);
    EXPECT_EQ(UTF8(back.get_name()), "Front \xC3\xA9");
    EXPECT_TRUE(back.get_isFrontFacing());
    // Clearing the pointer after the free is what makes the second call below harmless.
    RevazErevav::WebCamDevice::CleanUpNative(native);
    EXPECT_EQ(native.m_Name, nullptr);
    RevazErevav::WebCamDevice::CleanUpNative(native);

    // A missing name stays null in both directions and does not turn into an empty string, while
    // the flags still come across.
    RevazErevav::WebCamDevice::Native unnamed = RevazErevav::WebCamDevice::ToNative({nullptr, 2});
    EXPECT_EQ(unnamed.m_Name, nullptr);
    EXPECT_EQ(RevazErevav::WebCamDevice::FromNative(unnamed).get_name(), nullptr);
    EXPECT_EQ(unnamed.m_Flags, 2);
}
}
}
