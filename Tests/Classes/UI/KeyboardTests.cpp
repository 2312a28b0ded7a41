// The on-screen keyboard: opening it (the strip comes up on the next turn of the main loop),
// typing through SDL's events, Done, Return and Cancel, the hide-input request, the strip's
// placement, the keyboard leaving the screen, rotation, the keys the strip leaves reaching the
// engine, and the engine's keyboard object over the host functions.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>

#include "Classes/UI/Keyboard.h"
#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostEvents.h"
#include "Platform/HostInput/HostInput.h"
#include "Platform/TextInput/TextInput.h"
#include "Runtime/core/device/DeviceInfo.h"
#include "Runtime/handheld/KeyboardOnScreen.h"
#include "Tests/Classes/Input/InputRecordingHost.h"
#include "Tests/Support/HeadlessSDL.h"
#include "Tests/Support/IdleApplicationDelegate.h"

namespace keyboard_tests
{
// The event starts zeroed and at most size - 1 bytes are copied, so the text stays terminated;
// longer text is cut off.
SDL_Event TextEvent(const char* text)
{
    SDL_Event event = {};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    return event;
}

// Sets the type and the key symbol and leaves the rest zero, so the event carries no modifiers and
// no text. Letters reach a field through TextEvent instead.
SDL_Event KeyEvent(SDL_Keycode key, bool down)
{
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    return event;
}

// Through the loop's handlers, the strip's before the host's keys as the program registers them.
void PressKey(SDL_Keycode key)
{
    DispatchHostEvent(KeyEvent(key, true));
    DispatchHostEvent(KeyEvent(key, false));
}

class KeyboardTest : public testing::Test
{
protected:
    // The screen is 320 by 480, the size that the placement numbers in the tests are worked out
    // from. The callbacks and the key handler are in place before Initialize creates the keyboard,
    // so anything it reports to the engine side is recorded by host.
    KeyboardTest() : m_PreviousScreen(GetMainHostScreen()), m_PreviousCallbacks(GetDarevHostCallbacks())
    {
        GetMainHostScreen().bounds = {320, 480};
        DarevHostCallbacks callbacks;
        InstallKeyboardCallbacks(callbacks);
        SetDarevHostCallbacks(callbacks);
        SetKeyStateHandler([this](int keyCode, bool down) { host.DarevHostSetKeyState(keyCode, down); });
        KeyboardDelegate::Initialize();
        keyboard = KeyboardDelegate::InstanceIfExists();
    }

    // Undoes what outlives the fixture object. The keyboard must be released, or the next test's
    // Initialize would hit the single-instance assertion, and the key handler must be cleared
    // because its lambda holds a pointer to this fixture.
    ~KeyboardTest() override
    {
        DarevKeyboardSetInputHidden(false);
        KeyboardDelegate::ReleaseInstance();
        SetKeyStateHandler(nullptr);
        SetDarevHostCallbacks(m_PreviousCallbacks);
        GetMainHostScreen() = m_PreviousScreen;
        iphone::SetDeviceModel("");
    }

    // Shows the keyboard and runs the turn that brings the strip up.
    void Open(int type, bool multiline, const char* text, const char* placeholder = "")
    {
        DarevKeyboardShow(type, true, multiline, false, false, text, placeholder);
        application.RunOneTurn();
    }

    // Members are built from top to bottom, so this handler is registered before the one for host
    // keys. Swapping the two lines would change which of them sees a key first.
    ScopedHostEventHandler textInputEvents{HandleTextInputEvent};
    ScopedHostEventHandler hostKeyEvents{HandleHostKeyEvent};
    InputRecordingHost host;
    // Declared ahead of application, which is built from it.
    IdleApplicationDelegate applicationDelegate;
    HostApplication application{applicationDelegate, true};
    KeyboardDelegate* keyboard = nullptr;

private:
    HostScreen m_PreviousScreen;
    DarevHostCallbacks m_PreviousCallbacks;
};

TEST_F(KeyboardTest, CancelAfterTypingGivesBackTheOpeningText)
{
    ASSERT_NE(keyboard, nullptr);
    // The call was recorded while the fixture was being set up, as the test has done nothing yet.
    EXPECT_TRUE(host.CallsContain("SetTouchViewMode"));
    KeyboardOnScreen script("abc", kKeyboardTypeDefault, true, false, false, false, "name");
    // The script already counts as active although no field has the focus until the turn below has
    // run.
    EXPECT_TRUE(script.IsActive());
    // The strip comes up after the call, on the next turn.
    EXPECT_EQ(GetFirstResponder(), nullptr);
    application.RunOneTurn();
    ASSERT_EQ(GetFirstResponder(), &keyboard->textFieldForTests());
    EXPECT_EQ(keyboard->textFieldForTests().placeholder, "name");

    HandleTextInputEvent(TextEvent("d"));
    HandleTextInputEvent(TextEvent("e"));
    EXPECT_EQ(script.GetText(), "abcde");
    PressKey(SDLK_ESCAPE);
    // Cancelling also counts as done, so a script that wants to tell the two apart has to ask
    // WasCanceled.
    EXPECT_TRUE(script.WasCanceled());
    EXPECT_TRUE(script.IsDone());
    EXPECT_FALSE(script.IsActive());
    EXPECT_EQ(script.GetText(), "abc");
    // The focus is given up within the key press itself, with no further turn of the loop.
    EXPECT_EQ(GetFirstResponder(), nullptr);
    // Escape and the typed letters went to the strip, not the engine.
    EXPECT_EQ(host.keyWrites.count(27), 0u);
}

// The program's road: SDL's events through the host loop.
TEST_F(KeyboardTest, PushedTypingAndEscapeReachTheStripThroughTheHostLoop)
{
    HeadlessSDL sdl;
    if (!sdl.IsReady())
        GTEST_SKIP() << SDL_GetError();
    Open(kKeyboardTypeDefault, false, "abc");
    // SDL copies each pushed event into its queue, so the loop variable may go out of scope.
    // Nothing is handled until RunOneTurn empties the queue.
    for (SDL_Event event : {TextEvent("d"), TextEvent("e")})
        SDL_PushEvent(&event);
    application.RunOneTurn();
    EXPECT_EQ(keyboard->textFieldForTests().text, "abcde");
    // Pressed and released, as a keyboard does: the strip keeps the release of a key it took, so
    // a press alone would leave it waiting for one.
    for (SDL_Event event : {KeyEvent(SDLK_ESCAPE, true), KeyEvent(SDLK_ESCAPE, false)})
        SDL_PushEvent(&event);
    application.RunOneTurn();
    EXPECT_TRUE(DarevKeyboardWasCanceled());
    EXPECT_TRUE(DarevKeyboardIsDone());
    std::string text;
    DarevKeyboardGetText(text);
    EXPECT_EQ(text, "abc");
}

TEST_F(KeyboardTest, ReturnIsDoneInATextFieldAndANewLineInATextView)
{
    Open(kKeyboardTypeDefault, false, "x");
    HandleTextInputEvent(TextEvent("y"));
    // In a single-line field Return ends the editing and keeps the typed text, without marking it
    // as cancelled.
    PressKey(SDLK_RETURN);
    EXPECT_TRUE(DarevKeyboardIsDone());
    EXPECT_FALSE(DarevKeyboardWasCanceled());
    std::string text;
    DarevKeyboardGetText(text);
    EXPECT_EQ(text, "xy");

    Open(kKeyboardTypeDefault, true, "line");
    PressKey(SDLK_RETURN);
    HandleTextInputEvent(TextEvent("two"));
    PressKey(SDLK_BACKSPACE);
    EXPECT_FALSE(DarevKeyboardIsDone());
    DarevKeyboardGetText(text);
    // The opening "line" gets a line break from Return and then "two", and Backspace removes the
    // final letter, which leaves "tw" on the second line.
    EXPECT_EQ(text, "line\ntw");
    // Return does not finish a text view, so here the Done item of its toolbar does.
    ASSERT_TRUE(keyboard->viewToolbarForTests().press(UIToolbar::kItemDone));
    EXPECT_TRUE(DarevKeyboardIsDone());
}

TEST_F(KeyboardTest, HideInputHidesTheStripExceptOnThePads)
{
    // The request is made before opening, and it stays in force for the keyboards opened after it
    // in this test.
    DarevKeyboardSetInputHidden(true);
    Open(kKeyboardTypeDefault, false, "");
    EXPECT_TRUE(keyboard->fieldToolbarForTests().hidden);
    // The field's return key type is 9 while the strip is hidden and 0 when the strip is shown, as
    // the number pad below confirms.
    EXPECT_EQ(keyboard->textFieldForTests().returnKeyType, 9);

    // The request has not been withdrawn, but a number pad shows its strip anyway.
    Open(kKeyboardTypeNumberPad, false, "");
    EXPECT_FALSE(keyboard->fieldToolbarForTests().hidden);
    EXPECT_EQ(keyboard->textFieldForTests().returnKeyType, 0);

    // Turned off while up: the strip comes back.
    Open(kKeyboardTypeEmailAddress, true, "");
    EXPECT_TRUE(keyboard->textViewForTests().hidden);
    EXPECT_TRUE(keyboard->viewToolbarForTests().hidden);
    // This takes effect at once: no turn is run before the checks.
    DarevKeyboardSetInputHidden(false);
    EXPECT_FALSE(keyboard->textViewForTests().hidden);
    EXPECT_FALSE(keyboard->viewToolbarForTests().hidden);
}

TEST_F(KeyboardTest, StripSitsOnTheKeyboardAndTheTextViewHeightFollowsTheDensity)
{
    Open(kKeyboardTypeDefault, false, "");
    const TextInputRect toolbar = keyboard->fieldToolbarForTests().frame();
    // The strip is 48 high and its lower edge rests on the system keyboard, so its top is the
    // screen height less both heights.
    EXPECT_EQ(toolbar.y, 480 - kSystemKeyboardHeight - 48);
    EXPECT_EQ(toolbar.width, 320);
    // The toolbar keeps 154 of the width for itself, which leaves 166 of 320 for the field.
    EXPECT_EQ(keyboard->textFieldForTests().frame().width, 320 - 154);
    const TextInputRect area = keyboard->queryArea();
    EXPECT_EQ(area.y, toolbar.y);
    // The area covers the strip and the keyboard together, from the strip's top down to the
    // screen's lower edge at 480.
    EXPECT_EQ(area.height, kSystemKeyboardHeight + 48);

    struct Case
    {
        const char* model;
        double height;
    };
    for (const Case& c : {Case{"iPhone7,2", 75}, Case{"iPhone2,1", 100}})
    {
        // The model is set before Open, so the text view is laid out for that device when it is
        // shown.
        iphone::SetDeviceModel(c.model);
        Open(kKeyboardTypeDefault, true, "");
        EXPECT_EQ(keyboard->textViewForTests().frame().height, c.height) << c.model;
        // The top moves with the height, so the lower edge stays on the keyboard in both cases: a
        // view of 100 starts 25 higher than one of 75.
        EXPECT_EQ(keyboard->textViewForTests().frame().y, 480 - kSystemKeyboardHeight - c.height) << c.model;
    }
}

TEST_F(KeyboardTest, KeyboardLeavingTheScreenHidesTheStripWhileTheFieldStillEdits)
{
    Open(kKeyboardTypeDefault, false, "");
    // A top of 480 equals the screen height, which puts the whole keyboard below the visible area.
    KeyboardNotificationInfo below{{0, 480, 320, kSystemKeyboardHeight}};
    GetDefaultNotificationCenter().Post(kKeyboardDidChangeFrameNotification, &below);
    // Being off the screen is not the same as being closed: the keyboard stays active while its
    // strip is hidden and its area has no height.
    EXPECT_TRUE(DarevKeyboardIsActive());
    EXPECT_TRUE(keyboard->fieldToolbarForTests().hidden);
    EXPECT_EQ(keyboard->queryArea().height, 0);

    // The frame runs from 200 to 480, so the keyboard is visible again and the strip moves to 200
    // - 48 = 152.
    KeyboardNotificationInfo back{{0, 200, 320, 280}};
    GetDefaultNotificationCenter().Post(kKeyboardDidChangeFrameNotification, &back);
    EXPECT_FALSE(keyboard->fieldToolbarForTests().hidden);
    EXPECT_EQ(keyboard->fieldToolbarForTests().frame().y, 200 - 48);
}

TEST_F(KeyboardTest, ReactivatingShowsAnEmptyTextWithTheCreationPlaceholder)
{
    KeyboardOnScreen script("typed", kKeyboardTypeURL, false, false, true, true, "hint");
    application.RunOneTurn();
    // Deactivating from the script ends the editing and counts as done.
    script.SetActive(false);
    EXPECT_TRUE(script.IsDone());
    script.SetActive(true);
    application.RunOneTurn();
    // The opening text "typed" is not brought back, while the placeholder and the settings checked
    // below are taken again from the creation of the script.
    EXPECT_EQ(script.GetText(), "");
    EXPECT_FALSE(script.IsDone());
    const UITextField& field = keyboard->textFieldForTests();
    EXPECT_EQ(field.placeholder, "hint");
    EXPECT_EQ(field.keyboardType, kKeyboardTypeURL);
    EXPECT_EQ(field.autocorrectionType, 1);
    EXPECT_EQ(field.keyboardAppearance, 1);
    EXPECT_TRUE(field.secureTextEntry);
    // A level load hides it.
    KeyboardOnScreen::Hide();
    EXPECT_FALSE(script.IsActive());
}

TEST_F(KeyboardTest, RotationTakesTheStripDownAndPutsItBack)
{
    Open(kKeyboardTypeDefault, false, "");
    // The focus is dropped and the toolbar leaves the main view for as long as the rotation lasts.
    KeyboardDelegate::StartReorientation();
    EXPECT_EQ(GetFirstResponder(), nullptr);
    EXPECT_FALSE(keyboard->fieldToolbarForTests().inMainView);
    // The same field gets the focus back directly, without a turn of the loop as a first opening
    // needs.
    KeyboardDelegate::FinishReorientation();
    EXPECT_EQ(GetFirstResponder(), &keyboard->textFieldForTests());
    EXPECT_TRUE(DarevKeyboardIsActive());
}

TEST_F(KeyboardTest, ASecondKeyboardIsAFatalAssertion)
{
    // In this style the child process runs the test again from its start instead of continuing
    // from a bare fork, which suits a process that may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The fixture has already created the keyboard, so Initialize refuses a second one. The
    // constructor makes its own check, which the next line reaches directly.
    EXPECT_DEATH(KeyboardDelegate::Initialize(), "\\[KeyboardDelegate Initialize\\] called after creating keyboard");
    EXPECT_DEATH(KeyboardDelegate second, "You can have only one instance of KeyboardDelegate");
}

TEST_F(KeyboardTest, KeysTheStripLeavesPlayTheEngineAndAnUnknownTypeIsTheDefaultKeyboard)
{
    // No strip: Return and Escape are the engine's.
    PressKey(SDLK_RETURN);
    PressKey(SDLK_ESCAPE);
    // Each press writes twice, once for down and once for up.
    EXPECT_EQ(host.keyWrites[13], 2);
    EXPECT_EQ(host.keyWrites[27], 2);
    // With no strip up the handler returns false for text and for keys, which leaves the event to
    // the next handler.
    EXPECT_FALSE(HandleTextInputEvent(TextEvent("q")));
    EXPECT_FALSE(HandleTextInputEvent(KeyEvent(SDLK_b, true)));

    // The strip up: Return is its own, press and release; Backspace deletes and plays too.
    Open(kKeyboardTypeDefault, true, "ab");
    // Return was counted twice earlier in the test, so the counts start afresh before the check
    // that it no longer gets through.
    host.keyWrites.clear();
    PressKey(SDLK_RETURN);
    PressKey(SDLK_BACKSPACE);
    PressKey(SDLK_a);
    // Return adds a line break and Backspace removes it again. The key event for a adds no letter,
    // because text comes from text events, but the engine still sees that key.
    EXPECT_EQ(keyboard->textViewForTests().text, "ab");
    EXPECT_EQ(host.keyWrites.count(13), 0u);
    EXPECT_EQ(host.keyWrites[8], 2);
    // The release reached the engine too, so Backspace is not left held down there.
    EXPECT_FALSE(host.KeyDown(8));
    EXPECT_EQ(host.keyWrites[97], 2);

    Open(42, false, "");
    EXPECT_EQ(keyboard->textFieldForTests().keyboardType, kKeyboardTypeDefault);
}
} // namespace keyboard_tests
