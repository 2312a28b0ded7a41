/*
 * Turns SDL key events into engine key codes and passes them to one installed handler. An event
 * goes through the code table first, and a key the table answers with 0 is dropped before the
 * handler. The handler is a plain global, replaced whole by each installation.
 */
#include "Platform/HostInput/HostInput.h"

#include <SDL.h>

#include <utility>

namespace
{
KeyStateHandler gKeyStateHandler;

void SendKey(SDL_Keycode key, bool down)
{
    // Calling an empty std::function throws, so keys that arrive before a handler is set, or after
    // an empty one is, are ignored.
    if (!gKeyStateHandler)
        return;
    if (const int code = KeyCodeOfSDLKey(key); code != 0)
        gKeyStateHandler(code, down);
}
}

bool HandleHostKeyEvent(const SDL_Event& event)
{
    // SDL's auto-repeat is not filtered: a held key can report down several times before its one
    // release.
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)
        SendKey(event.key.keysym.sym, event.type == SDL_KEYDOWN);
    return false;
}

void SetKeyStateHandler(KeyStateHandler handler)
{
    gKeyStateHandler = std::move(handler);
}

int KeyCodeOfSDLKey(int key)
{
    // SDL's key codes of printable keys are their characters, as are the input manager's; '%'
    // has no key.
    if (key >= 33 && key <= 64)
        return key == '%' ? 0 : key;
    // Uppercase letters (65-90) lie between these ranges and fall through to 0; SDL names letter
    // keys by their lowercase characters.
    if (key >= SDLK_LEFTBRACKET && key <= SDLK_BACKQUOTE)
        return key;
    if (key >= SDLK_a && key <= SDLK_z)
        return key;
    // SDL's codes for F1-F12 and F13-F15 are two separate runs, hence two tests, while the results
    // run on without a gap: F12 gives 282 + 11 = 293 and F13 gives 294.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return 282 + (key - SDLK_F1);
    if (key >= SDLK_F13 && key <= SDLK_F15)
        return 294 + (key - SDLK_F13);
    // Keypad 1-9 are 257-265, keypad 0 is 256.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return 257 + (key - SDLK_KP_1);
    // SDL places keypad 0 after keypad 9, so it cannot share the range above and has its own case
    // here.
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
