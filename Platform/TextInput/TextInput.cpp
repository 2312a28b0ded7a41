#include "Platform/TextInput/TextInput.h"

#include <SDL.h>

#include <set>

namespace text_input
{
TextInputResponder* gFirstResponder = nullptr;
TextInputRect gKeyboardFrame;
KeyStateHandler gKeyStateHandler;
std::set<SDL_Keycode> gKeysTakenByResponder;

TextInputRect ShownKeyboardFrame()
{
    const HostSize& screen = GetMainHostScreen().bounds;
    return {0, screen.height - kSystemKeyboardHeight, screen.width, kSystemKeyboardHeight};
}

void Announce(const char* name, const TextInputRect& frame)
{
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

void SendKey(SDL_Keycode key, bool down)
{
    if (!text_input::gKeyStateHandler)
        return;
    if (const int code = KeyCodeOfSDLKey(key); code != 0)
        text_input::gKeyStateHandler(code, down);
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
    const bool keyboardWasUp = gFirstResponder != nullptr;
    gFirstResponder = this;
    if (keyboardWasUp)
        return;
    gKeyboardFrame = ShownKeyboardFrame();
    SetSDLTextInput(true);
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
        const unsigned char last = static_cast<unsigned char>(text.back());
        text.pop_back();
        // Continuation bytes (10xxxxxx) belong to the character before them.
        if ((last & 0xC0) != 0x80)
            break;
    }
}

void UITextField::returnPressed()
{
    if (shouldReturn)
        shouldReturn();
}

bool UIToolbar::press(ItemKind kind)
{
    for (const Item& item : items)
        if (item.kind == kind)
        {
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
        // Other keys play the engine and stay visible to later handlers; a deletion is the strip's.
        const bool deleted = responder != nullptr && down && key == SDLK_BACKSPACE;
        if (deleted)
            responder->deleteBackward();
        SendKey(key, down);
        return deleted;
    }
    default: return false;
    }
}

void SetKeyStateHandler(KeyStateHandler handler)
{
    text_input::gKeyStateHandler = std::move(handler);
}

int KeyCodeOfSDLKey(int key)
{
    // SDL's key codes of printable keys are their characters, as are the input manager's; '%'
    // has no key.
    if (key >= 33 && key <= 64)
        return key == '%' ? 0 : key;
    if (key >= SDLK_LEFTBRACKET && key <= SDLK_BACKQUOTE)
        return key;
    if (key >= SDLK_a && key <= SDLK_z)
        return key;
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return 282 + (key - SDLK_F1);
    if (key >= SDLK_F13 && key <= SDLK_F15)
        return 294 + (key - SDLK_F13);
    // Keypad 1-9 are 257-265, keypad 0 is 256.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return 257 + (key - SDLK_KP_1);
    switch (key)
    {
    case SDLK_KP_0: return 256;
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_CLEAR: return 12;
    case SDLK_RETURN: return 13;
    case SDLK_PAUSE: return 19;
    case SDLK_ESCAPE: return 27;
    case SDLK_SPACE: return 32;
    case SDLK_DELETE: return 127;
    case SDLK_KP_PERIOD: return 266;
    case SDLK_KP_DIVIDE: return 267;
    case SDLK_KP_MULTIPLY: return 268;
    case SDLK_KP_MINUS: return 269;
    case SDLK_KP_PLUS: return 270;
    case SDLK_KP_ENTER: return 271;
    case SDLK_KP_EQUALS: return 272;
    case SDLK_UP: return 273;
    case SDLK_DOWN: return 274;
    case SDLK_RIGHT: return 275;
    case SDLK_LEFT: return 276;
    case SDLK_INSERT: return 277;
    case SDLK_HOME: return 278;
    case SDLK_END: return 279;
    case SDLK_PAGEUP: return 280;
    case SDLK_PAGEDOWN: return 281;
    case SDLK_NUMLOCKCLEAR: return 300;
    case SDLK_CAPSLOCK: return 301;
    case SDLK_SCROLLLOCK: return 302;
    case SDLK_RSHIFT: return 303;
    case SDLK_LSHIFT: return 304;
    case SDLK_RCTRL: return 305;
    case SDLK_LCTRL: return 306;
    case SDLK_RALT: return 307;
    case SDLK_LALT: return 308;
    case SDLK_RGUI: return 309;
    case SDLK_LGUI: return 310;
    case SDLK_MODE: return 313;
    case SDLK_HELP: return 315;
    case SDLK_PRINTSCREEN: return 316;
    case SDLK_SYSREQ: return 317;
    case SDLK_MENU: return 319;
    case SDLK_POWER: return 320;
    case SDLK_UNDO: return 322;
    default: return 0;
    }
}
