/*
 * Keeps track of the one responder that receives typing, and raises or lowers the system keyboard
 * with it. Becoming or resigning first responder updates the shared pointer and keyboard frame,
 * switches SDL's text input and then posts a notification. HandleTextInputEvent sends SDL events
 * to that responder and returns true for those that should go no further.
 */
#include "Platform/TextInput/TextInput.h"

#include <SDL.h>

#include <set>

namespace text_input
{
// Not owned; the responder's destructor clears it.
TextInputResponder* gFirstResponder = nullptr;
TextInputRect gKeyboardFrame;
// Keys whose press was taken here and whose release is still to come.
std::set<SDL_Keycode> gKeysTakenByResponder;

TextInputRect ShownKeyboardFrame()
{
    const HostSize& screen = GetMainHostScreen().bounds;
    // On a screen 800 points high the keyboard starts at y = 584.
    return {0, screen.height - kSystemKeyboardHeight, screen.width, kSystemKeyboardHeight};
}

void Announce(const char* name, const TextInputRect& frame)
{
    // Lives only until this function returns, so an observer has to copy the frame to keep it.
    KeyboardNotificationInfo info{frame};
    GetDefaultNotificationCenter().Post(name, &info);
}

// SDL sends text events only while text input is on, and only with its video running.
void SetSDLTextInput(bool on)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    on ? SDL_StartTextInput() : SDL_StopTextInput();
}
} // namespace text_input

void TextInputView::setFrame(const TextInputRect& rect)
{
    origin = {rect.x, rect.y};
    bounds = {rect.width, rect.height};
}

TextInputResponder::~TextInputResponder()
{
    if (text_input::gFirstResponder == this)
        text_input::gFirstResponder = nullptr;
}

void TextInputResponder::becomeFirstResponder()
{
    using namespace text_input;
    // Read before the pointer changes. Moving from one field to another swaps only the pointer,
    // with no second notification.
    const bool keyboardWasUp = gFirstResponder != nullptr;
    gFirstResponder = this;
    if (keyboardWasUp)
        return;
    gKeyboardFrame = ShownKeyboardFrame();
    SetSDLTextInput(true);
    // Posted last, so an observer that asks for the first responder or the keyboard frame gets the
    // new values.
    Announce(kKeyboardDidShowNotification, gKeyboardFrame);
}

void TextInputResponder::resignFirstResponder()
{
    using namespace text_input;
    if (gFirstResponder != this)
        return;
    gFirstResponder = nullptr;
    SetSDLTextInput(false);
    // The frame it goes to: below the screen.
    TextInputRect gone = gKeyboardFrame;
    gone.y = GetMainHostScreen().bounds.height;
    // Cleared before the post: observers receive the off-screen frame in the notification, while
    // GetSystemKeyboardFrame already returns zeros.
    gKeyboardFrame = TextInputRect();
    Announce(kKeyboardWillHideNotification, gone);
}

bool TextInputResponder::isFirstResponder() const
{
    return text_input::gFirstResponder == this;
}

void TextInputResponder::deleteBackward()
{
    while (!text.empty())
    {
        // For a two-byte character C3 A9, A9 is a continuation byte and the loop goes on; C3 is
        // not, so it is removed and the loop ends. Empty text stays as it is.
        const unsigned char last = static_cast<unsigned char>(text.back());
        text.pop_back();
        // Continuation bytes (10xxxxxx) belong to the character before them.
        if ((last & 0xC0) != 0x80)
            break;
    }
}

void UITextField::returnPressed()
{
    // The delegate's answer is not used, and the text is left unchanged.
    if (shouldReturn)
        shouldReturn();
}

bool UIToolbar::press(ItemKind kind)
{
    for (const Item& item : items)
        if (item.kind == kind)
        {
            // An item without an action still counts as pressed.
            if (item.action)
                item.action();
            return true;
        }
    return false;
}

TextInputResponder* GetFirstResponder()
{
    return text_input::gFirstResponder;
}

TextInputRect GetSystemKeyboardFrame()
{
    return text_input::gKeyboardFrame;
}

bool HandleTextInputEvent(const SDL_Event& event)
{
    using namespace text_input;
    TextInputResponder* responder = gFirstResponder;
    switch (event.type)
    {
    case SDL_TEXTINPUT:
        if (responder == nullptr)
            return false;
        responder->insertText(event.text.text);
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        const bool down = event.type == SDL_KEYDOWN;
        const SDL_Keycode key = event.key.keysym.sym;
        // A key the strip took keeps its release too, though the strip may be gone by then.
        if (!down && gKeysTakenByResponder.erase(key) != 0)
            return true;
        if (responder != nullptr && down && (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE))
        {
            // Recorded before the action runs, since that may resign the responder. The release is
            // matched by key alone, so it is taken even then.
            gKeysTakenByResponder.insert(key);
            if (key == SDLK_ESCAPE)
            {
                if (responder->escapeAction)
                    responder->escapeAction();
            }
            else
                responder->returnPressed();
            return true;
        }
        // Other keys go on to the host's keys, which play the engine; a deletion as well.
        if (responder != nullptr && down && key == SDLK_BACKSPACE)
            responder->deleteBackward();
        return false;
    }
    default: return false;
    }
}
