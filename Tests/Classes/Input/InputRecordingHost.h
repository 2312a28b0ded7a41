// The recording engine side with the input forwarders kept: key states by the engine's own key
// codes (the key-name tables filled for the test and emptied again when they were empty) and
// joystick axes by (joystick, axis); acceleration into the engine's buffer, the frame's sensor
// values kept.
#pragma once

#include <array>
#include <limits>
#include <map>
#include <utility>

#include "Runtime/handheld/KeyNames.h"
#include "Runtime/handheld/MotionInput.h"
#include "Tests/Support/RecordingHostInterface.h"

class InputRecordingHost : public RecordingHostInterface
{
public:
    InputRecordingHost() : m_TablesWereFilled(StringToKey("a") != 0) { InitKeyNameTables(); }
    ~InputRecordingHost() override
    {
        if (!m_TablesWereFilled)
            CleanupKeyNameTables();
    }

    void DarevHostSetJoystickAxis(int joystick, int axis, float value) override { axes[{joystick, axis}] = value; }
    void DarevHostSetKeyState(int key, bool down) override
    {
        keys[key] = down;
        ++keyWrites[key];
    }
    int DarevHostKeyCodeFromName(const char* name) override { return StringToKey(name); }

    // NaN for an axis never written.
    float Axis(int joystick, int axis) const
    {
        const auto found = axes.find({joystick, axis});
        return found != axes.end() ? found->second : std::numeric_limits<float>::quiet_NaN();
    }

    // The sensor queue's samples go into the engine's acceleration buffer.
    void DarevHostAddAcceleration(float x, float y, float z, double timestamp) override
    {
        AddAcceleration(Vector3f(x, y, z), timestamp);
    }
    void DarevHostSetGyroRotationRate(float x, float y, float z) override { rotationRate = {x, y, z, 0}; }
    void DarevHostSetGyroRotationRateUnbiased(float x, float y, float z) override
    {
        rotationRateUnbiased = {x, y, z, 0};
    }
    void DarevHostSetGravity(float x, float y, float z) override { gravity = {x, y, z, 0}; }
    void DarevHostSetUserAcceleration(float x, float y, float z) override { userAcceleration = {x, y, z, 0}; }
    void DarevHostSetAttitude(float x, float y, float z, float w) override { attitude = {x, y, z, w}; }

    bool KeyDown(int key) const
    {
        const auto found = keys.find(key);
        return found != keys.end() && found->second;
    }

    std::map<int, bool> keys;
    std::map<int, int> keyWrites;
    std::map<std::pair<int, int>, float> axes;
    using Values = std::array<float, 4>;
    Values rotationRate{};
    Values rotationRateUnbiased{};
    Values gravity{};
    Values userAcceleration{};
    Values attitude{};

private:
    bool m_TablesWereFilled;
};
