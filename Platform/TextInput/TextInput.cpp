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
    if (const char* name = KeyNameOfSDLKey(key))
        text_input::gKeyStateHandler(name, down);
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

const char* KeyNameOfSDLKey(int key)
{
    // Printable keys are their own one-character names, as SDL's key codes are the characters.
    static const char* const kPrintable[] = {
        "!", "\"", "#", "$", nullptr, "&", "'", "(", ")", "*", "+", ",", "-", ".", "/", "0", "1", "2",
        "3", "4", "5", "6", "7", "8", "9", ":", ";", "<", "=", ">", "?", "@",
    };
    static const char* const kLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                           "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
    static const char* const kBrackets[] = {"[", "\\", "]", "^", "_", "`"};
    static const char* const kFunctionKeys[] = {"f1", "f2", "f3",  "f4",  "f5",  "f6",  "f7", "f8",
                                                "f9", "f10", "f11", "f12", "f13", "f14", "f15"};
    static const char* const kKeypadDigits[] = {"[1]", "[2]", "[3]", "[4]", "[5]", "[6]", "[7]", "[8]", "[9]", "[0]"};
    if (key >= 33 && key <= 64)
        return kPrintable[key - 33];
    if (key >= SDLK_a && key <= SDLK_z)
        return kLetters[key - SDLK_a];
    if (key >= SDLK_LEFTBRACKET && key <= SDLK_BACKQUOTE)
        return kBrackets[key - SDLK_LEFTBRACKET];
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return kFunctionKeys[key - SDLK_F1];
    if (key >= SDLK_F13 && key <= SDLK_F15)
        return kFunctionKeys[12 + key - SDLK_F13];
    if (key >= SDLK_KP_1 && key <= SDLK_KP_0)
        return kKeypadDigits[key - SDLK_KP_1];
    switch (key)
    {
    case SDLK_BACKSPACE: return "backspace";
    case SDLK_TAB: return "tab";
    case SDLK_CLEAR: return "clear";
    case SDLK_RETURN: return "return";
    case SDLK_PAUSE: return "pause";
    case SDLK_ESCAPE: return "escape";
    case SDLK_SPACE: return "space";
    case SDLK_DELETE: return "delete";
    case SDLK_KP_PERIOD: return "[.]";
    case SDLK_KP_DIVIDE: return "[/]";
    case SDLK_KP_MULTIPLY: return "[*]";
    case SDLK_KP_MINUS: return "[-]";
    case SDLK_KP_PLUS: return "[+]";
    case SDLK_KP_ENTER: return "enter";
    case SDLK_KP_EQUALS: return "equals";
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    case SDLK_RIGHT: return "right";
    case SDLK_LEFT: return "left";
    case SDLK_INSERT: return "insert";
    case SDLK_HOME: return "home";
    case SDLK_END: return "end";
    case SDLK_PAGEUP: return "page up";
    case SDLK_PAGEDOWN: return "page down";
    case SDLK_NUMLOCKCLEAR: return "numlock";
    case SDLK_CAPSLOCK: return "caps lock";
    case SDLK_SCROLLLOCK: return "scroll lock";
    case SDLK_RSHIFT: return "right shift";
    case SDLK_LSHIFT: return "left shift";
    case SDLK_RCTRL: return "right ctrl";
    case SDLK_LCTRL: return "left ctrl";
    case SDLK_RALT: return "right alt";
    case SDLK_LALT: return "left alt";
    case SDLK_RGUI: return "right cmd";
    case SDLK_LGUI: return "left cmd";
    case SDLK_MODE: return "alt gr";
    case SDLK_HELP: return "help";
    case SDLK_PRINTSCREEN: return "print screen";
    case SDLK_SYSREQ: return "sys req";
    case SDLK_MENU: return "menu";
    case SDLK_POWER: return "power";
    case SDLK_UNDO: return "undo";
    default: return nullptr;
    }
}
