// The input-device kit the game's controller source reads: SDL's game controllers as devices of
// named controls (sticks -1..1 with y up, triggers 0..1, buttons pressed or not). The active
// device is the last one that had input (a pressed button, or a stick or trigger past 0.1);
// before any has, or once it is gone, the first attached one; with none attached, a null device
// whose controls all rest. Main thread only.
#pragma once

#include <array>
#include <string>

namespace InputDeviceKit
{
enum class InputControlType
{
    LeftStickX,
    LeftStickY,
    RightStickX,
    RightStickY,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Action1, // A
    Action2, // B
    Action3, // X
    Action4, // Y
    LeftTrigger,
    RightTrigger,
    LeftBumper,
    RightBumper,
    LeftStickButton,
    RightStickButton,
    Start, // START
    Back,  // BACK
    Select,
    Pause,
    Menu, // GUIDE
    Count,
};

struct InputControl
{
    float value = 0.0f;
    bool isPressed = false;
};

class InputDevice
{
public:
    const std::string& GetName() const { return m_Name; }
    bool IsNullDevice() const { return m_Null; }
    const InputControl& GetControl(InputControlType type) const { return m_Controls[static_cast<size_t>(type)]; }

private:
    friend class DeviceReader;
    std::string m_Name;
    bool m_Null = true;
    std::array<InputControl, static_cast<size_t>(InputControlType::Count)> m_Controls{};
};

// Reads the attached controllers afresh (opening new ones, dropping detached ones) and answers the
// active device; the reference holds until the next call.
const InputDevice& ActiveDevice();
}
