// Key codes (0-569: keys, mouse buttons 323-329, joystick buttons 330-569) and their names,
// the vocabulary of the input manager's axes, the settings data and the host's controller
// buttons. The tables are filled once by the input manager's class initialisation.
#pragma once

#include <string>

constexpr int kKeyCodeCount = 570;
constexpr int kFirstMouseButtonKey = 323;
constexpr int kFirstJoystickButtonKey = 330;
constexpr int kJoystickButtonKeysPerJoystick = 20;
constexpr int kLastJoystickWithButtonKeys = 11;

// The key of a joystick's button: joystick 0 is the button of any joystick ("joystick button
// %d"), 1-11 one joystick's ("joystick %d button %d"); 0 outside joysticks 0-11 and buttons 0-19.
constexpr int JoystickButtonKey(int joystick, int button)
{
    if (joystick < 0 || joystick > kLastJoystickWithButtonKeys || button < 0 ||
        button >= kJoystickButtonKeysPerJoystick)
        return 0;
    return kFirstJoystickButtonKey + kJoystickButtonKeysPerJoystick * joystick + button;
}

// Exact, case-sensitive; 0 for an unknown or empty name.
int StringToKey(const std::string& name);
// The empty string for a code without a name.
std::string KeyToString(int key);

// Fills both tables; later calls do nothing until CleanupKeyNameTables.
void InitKeyNameTables();
void CleanupKeyNameTables();
