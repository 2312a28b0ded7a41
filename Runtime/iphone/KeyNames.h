// Key codes (0-569: keys, mouse buttons 323-329, joystick buttons 330-569) and their names,
// the vocabulary of the input manager's axes, the settings data and the host's controller
// buttons. The tables are filled once by the input manager's class initialisation.
#pragma once

#include <string>

constexpr int kKeyCodeCount = 570;
constexpr int kFirstMouseButtonKey = 323;
constexpr int kFirstJoystickButtonKey = 330;

// Exact, case-sensitive; 0 for an unknown or empty name.
int StringToKey(const std::string& name);
// The empty string for a code without a name.
std::string KeyToString(int key);

// Fills both tables; later calls do nothing until CleanupKeyNameTables.
void InitKeyNameTables();
void CleanupKeyNameTables();
