// The host's keys: SDL's key events that reach it go to the key-state handler the program installs,
// by the engine's key code, so a keyboard plays the engine. The loop hands it what the handlers
// registered before it (the text strip) left; it takes nothing itself. Main thread.
#pragma once

#include <functional>

union SDL_Event;

// SDL's key presses and releases: each one with a key code goes to the key-state handler. Always
// false: keys stay visible to later handlers.
bool HandleHostKeyEvent(const SDL_Event& event);
using KeyStateHandler = std::function<void(int keyCode, bool down)>;
void SetKeyStateHandler(KeyStateHandler handler);
// The input manager's key code of an SDL key code (its own character for printable keys, 256-265
// the keypad digits, 273-276 the arrows, 282-296 F1-F15, ...); 0 for a key it has no code for.
int KeyCodeOfSDLKey(int sdlKeyCode);
