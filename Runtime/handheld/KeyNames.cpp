/*
 * Keeps two maps between key codes and key names and answers lookups in both directions. The
 * code-to-name map is filled first, by the two helpers in the unnamed namespace, and the
 * name-to-code map is then derived from it, so a new key has to be entered in one place only.
 * Lookups do not fill the tables: before InitKeyNameTables, or after the clean-up, they find
 * nothing and return 0 or the empty string.
 */
#include "Runtime/handheld/KeyNames.h"

#include <map>

#include "Runtime/core/logging/FormatString.h"

namespace
{
std::map<int, std::string> gKeyToName;
std::map<std::string, int> gNameToKey;
bool gKeyNameTablesFilled = false;

void EnterNamedKeys()
{
    static const std::pair<int, const char*> kNamedKeys[] = {
        {8, "backspace"}, {9, "tab"}, {12, "clear"}, {13, "return"}, {19, "pause"}, {27, "escape"},
        {32, "space"}, {127, "delete"}, {266, "[.]"}, {267, "[/]"}, {268, "[*]"}, {269, "[-]"}, {270, "[+]"},
        {271, "enter"}, {272, "equals"}, {273, "up"}, {274, "down"}, {275, "right"}, {276, "left"},
        {277, "insert"}, {278, "home"}, {279, "end"}, {280, "page up"}, {281, "page down"}, {300, "numlock"},
        {301, "caps lock"}, {302, "scroll lock"}, {303, "right shift"}, {304, "left shift"}, {305, "right ctrl"},
        {306, "left ctrl"}, {307, "right alt"}, {308, "left alt"}, {309, "right cmd"}, {310, "left cmd"},
        {311, "left super"}, {312, "right super"}, {313, "alt gr"}, {314, "compose"}, {315, "help"},
        {316, "print screen"}, {317, "sys req"}, {318, "break"}, {319, "menu"}, {320, "power"}, {321, "euro"},
        {322, "undo"},
    };
    for (const auto& [key, name] : kNamedKeys)
        gKeyToName[key] = name;
    // One-character names: punctuation and digits (not '%'), the brackets to the grave accent,
    // the lowercase letters.
    for (int key = 33; key <= 122; ++key)
        if (key != 37 && (key <= 64 || key >= 91))
            gKeyToName[key] = std::string(1, static_cast<char>(key));
    // Codes 160 to 255: "world 95" is 160 + 95 = 255, just below "[0]" at 256.
    for (int n = 0; n <= 95; ++n)
        gKeyToName[160 + n] = FormatString("world %d", n);
    for (int n = 0; n <= 9; ++n)
        gKeyToName[256 + n] = FormatString("[%d]", n);
    // Counts from 1, so "f1" is 281 + 1 = 282 and 281 keeps its name "page down"; "f15" ends at
    // 296.
    for (int n = 1; n <= 15; ++n)
        gKeyToName[281 + n] = FormatString("f%d", n);
    for (int n = 0; n <= 6; ++n)
        gKeyToName[kFirstMouseButtonKey + n] = FormatString("mouse %d", n);
}

void EnterJoystickButtons()
{
    // Both bounds stay inside the range JoystickButtonKey accepts, so no name is entered under its
    // out-of-range answer 0. Joystick 3, button 5 gives 330 + 20 * 3 + 5 = 395.
    for (int joystick = 0; joystick <= kLastJoystickWithButtonKeys; ++joystick)
        for (int button = 0; button < kJoystickButtonKeysPerJoystick; ++button)
            gKeyToName[JoystickButtonKey(joystick, button)] =
                joystick == 0 ? FormatString("joystick button %d", button)
                              : FormatString("joystick %d button %d", joystick, button);
}
}

void InitKeyNameTables()
{
    if (gKeyNameTablesFilled)
        return;
    gKeyNameTablesFilled = true;
    EnterNamedKeys();
    EnterJoystickButtons();
    gNameToKey.clear();
    // The map is walked in ascending code order, so if two codes shared a name, the higher code
    // would be the one found by that name.
    for (const auto& [key, name] : gKeyToName)
        gNameToKey[name] = key;
}

// The clean-up frees the entries, so it lowers the flag too: a later class initialisation (the
// engine started again in one process) fills the tables again instead of leaving them empty.
void CleanupKeyNameTables()
{
    gKeyToName.clear();
    gNameToKey.clear();
    gKeyNameTablesFilled = false;
}

int StringToKey(const std::string& name)
{
    // Uses find rather than the index operator, which would insert an entry for each unknown name.
    const auto found = gNameToKey.find(name);
    return found == gNameToKey.end() ? 0 : found->second;
}

std::string KeyToString(int key)
{
    const auto found = gKeyToName.find(key);
    return found == gKeyToName.end() ? std::string() : found->second;
}
