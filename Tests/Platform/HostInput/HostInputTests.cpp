// The host's keys: SDL's key events reach the key-state handler by the engine's key code, and each
// SDL key the engine names gives that name's code.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Platform/HostInput/HostInput.h"
#include "Runtime/handheld/KeyNames.h"

namespace host_input_tests
{
SDL_Event KeyEvent(SDL_Keycode key, bool down)
{
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    return event;
}

TEST(HostInput, KeysReachTheKeyStateHandlerByCodeAndStayVisibleToLaterHandlers)
{
    std::vector<std::string> keys;
    SetKeyStateHandler([&keys](int code, bool down) { keys.push_back(std::to_string(code) + (down ? " down" : " up")); });
    SDL_Event text = {};
    text.type = SDL_TEXTINPUT;
    std::strncpy(text.text.text, "a", sizeof(text.text.text) - 1);
    const SDL_Event events[] = {KeyEvent(SDLK_SPACE, true), KeyEvent(SDLK_AUDIOPLAY, true), text,
                                KeyEvent(SDLK_KP_7, true), KeyEvent(SDLK_SPACE, false)};
    for (const SDL_Event& event : events)
        EXPECT_FALSE(HandleHostKeyEvent(event));
    // A key without a code and a text event play nothing.
    EXPECT_EQ(keys, (std::vector<std::string>{"32 down", "263 down", "32 up"}));

    // Without a handler keys go nowhere.
    SetKeyStateHandler(nullptr);
    EXPECT_FALSE(HandleHostKeyEvent(KeyEvent(SDLK_a, true)));
    EXPECT_EQ(keys.size(), 3u);
}

TEST(HostInput, EachSDLKeyGivesTheCodeOfItsEngineKeyName)
{
    // The key-name tables for the lookup, emptied again when they were empty.
    const bool tablesWereFilled = StringToKey("a") != 0;
    InitKeyNameTables();
    const std::pair<int, const char*> cases[] = {
        {'!', "!"}, {'@', "@"}, {'0', "0"}, {'[', "["}, {'`', "`"}, {SDLK_a, "a"}, {SDLK_z, "z"},
        {SDLK_F1, "f1"}, {SDLK_F12, "f12"}, {SDLK_F13, "f13"}, {SDLK_F15, "f15"}, {SDLK_KP_1, "[1]"},
        {SDLK_KP_9, "[9]"}, {SDLK_KP_0, "[0]"}, {SDLK_BACKSPACE, "backspace"}, {SDLK_DELETE, "delete"},
        {SDLK_KP_PERIOD, "[.]"}, {SDLK_KP_PLUS, "[+]"}, {SDLK_KP_ENTER, "enter"}, {SDLK_KP_EQUALS, "equals"},
        {SDLK_UP, "up"}, {SDLK_LEFT, "left"}, {SDLK_PAGEDOWN, "page down"}, {SDLK_NUMLOCKCLEAR, "numlock"},
        {SDLK_LSHIFT, "left shift"}, {SDLK_RGUI, "right cmd"}, {SDLK_LGUI, "left cmd"}, {SDLK_MODE, "alt gr"},
        {SDLK_HELP, "help"}, {SDLK_PRINTSCREEN, "print screen"}, {SDLK_SYSREQ, "sys req"}, {SDLK_POWER, "power"},
        {SDLK_UNDO, "undo"},
    };
    for (const auto& [key, name] : cases)
    {
        EXPECT_NE(KeyCodeOfSDLKey(key), 0) << name;
        EXPECT_EQ(KeyCodeOfSDLKey(key), StringToKey(name)) << name;
    }
    // Keys the engine has no name for pass nothing.
    for (int key : {static_cast<int>('%'), static_cast<int>(SDLK_F16), static_cast<int>(SDLK_AUDIOPLAY), 0})
        EXPECT_EQ(KeyCodeOfSDLKey(key), 0) << key;
    if (!tablesWereFilled)
        CleanupKeyNameTables();
}
} // namespace host_input_tests
