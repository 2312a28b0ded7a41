// InputManager: the project's input axes (the one serialized part) and the current input
// state: held, pressed and released key codes, mouse position and movement, joystick axes,
// the typed text and the quit request. It reads no device: the host feeds it before each
// frame, the player loop advances its axes and clears the frame state, scripts query it.
// Global manager slot 1. Key codes and names are in KeyNames.h.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/core/objects/GameManager.h"
#include "Runtime/handheld/KeyNames.h"
#include "Runtime/serialize/SerializeMacros.h"
#include "Runtime/serialize/SerializeTraits.h"

class InputManager;

struct InputAxis
{
    enum Type : int32_t
    {
        kKeyOrMouseButton = 0,
        kMouseMovement = 1,
        kJoystickAxis = 2,
    };

    InputAxis() = default;
    explicit InputAxis(const std::string& name) : m_Name(name) {}
    virtual ~InputAxis() = default;
    InputAxis(const InputAxis&) = default;
    InputAxis& operator=(const InputAxis&) = default;

    // Advances the value by one frame of dt seconds from the manager's state.
    virtual void Update(const InputManager& input, float dt);

    void InitKeyAxis(const char* positive, const char* negative, const char* altPositive, const char* altNegative);
    void InitButton(const char* positive, const char* altPositive);
    void InitMouseAxis(int32_t mouseAxis);
    void InitJoystickAxis(int32_t joystickAxis, bool inverted);
    void ApplyGravity(float dt);
    // rawValue for key axes, the processed value for the others.
    float GetValueRaw() const { return type == kKeyOrMouseButton ? rawValue : value; }

    std::string m_Name;
    std::string descriptiveName;
    std::string descriptiveNegativeName;
    int32_t positiveButton = 0;
    int32_t negativeButton = 0;
    int32_t altPositiveButton = 0;
    int32_t altNegativeButton = 0;
    int32_t joyNum = 0;
    int32_t type = kKeyOrMouseButton;
    float value = 0.0f;
    float rawValue = 0.0f;
    int32_t axis = 0;
    float gravity = 0.0f;
    float dead = 0.001f;
    float sensitivity = 0.1f;
    bool snap = false;
    bool invert = false;

    DECLARE_SERIALIZE(InputAxis)
};

class InputManager : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(InputManager, GlobalGameManager, 13, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr int kJoystickRowCount = 12;
    static constexpr int kJoystickAxisCount = 20;
    using KeySet = std::bitset<kKeyCodeCount>;

    InputManager(MemLabel label, ObjectCreationMode mode);
    static void RegisterClassCallbacks();
    static void InitializeClass();
    static void CleanupClass();

    void CheckConsistency() override;
    void Reset() override;

    float GetAxis(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const;
    bool GetButton(const std::string& name) const;
    bool GetButtonDown(const std::string& name) const;
    bool GetButtonUp(const std::string& name) const;

    // Codes outside 0-569 are ignored.
    void SetKeyState(int key, bool down);
    // Held: down now or went down since the last end of frame.
    bool GetKey(int key) const;
    bool GetKeyDown(int key) const;
    bool GetKeyUp(int key) const;
    bool GetAnyKeyDown() const { return m_KeysPressedThisFrame.any(); }

    // 0 outside rows 0-11 and indices 0-19; writes there are ignored.
    float GetJoystickAxis(int row, int index) const;
    void SetJoystickAxis(int row, int index, float value);

    // Once per frame after the time update: the any-joystick row, then every axis.
    void ProcessInput();
    void ClearFrameState();
    // Clears all input state; only the consistency check calls it. The host's hook of the same
    // name, which focus loss, level activation and scripts call, leaves the manager alone.
    void ResetInputAxes();

    // A reset of all input asked for during a frame; the player loop serves it after the frame's
    // present with ResetInputState, which also clears it. The host's ResetInputAxes hook does
    // nothing on this platform, so it never sets the request.
    void RequestInputReset() { m_InputResetRequested = true; }
    bool IsInputResetRequested() const { return m_InputResetRequested; }
    void ResetInputState();

    std::vector<InputAxis>& GetAxes() { return m_Axes; }
    const std::vector<InputAxis>& GetAxes() const { return m_Axes; }

    // Whether touches drive the mouse state and the GUI's mouse events; on from creation.
    bool GetSimulateMouseWithTouches() const { return m_SimulateMouseWithTouches; }
    void SetSimulateMouseWithTouches(bool simulate) { m_SimulateMouseWithTouches = simulate; }

    // Mouse movement x, y and scroll x, y of the frame, and the position (screen pixels, origin
    // bottom-left), written by the host.
    float m_MouseDelta[4] = {};
    float m_MousePosition[2] = {};
    std::string m_InputString;
    std::string m_CompositionString;
    float m_CompositionCursorPos[2] = {};
    int32_t m_IMECompositionMode = 0;
    bool m_QuitRequested = false;

private:
    void MakeDefaultAxes();
    void AddSubmitCancelAxes();
    // The largest magnitude among the axes of that name; the earlier wins a tie.
    template <class ValueOfAxis>
    float LargestAxisValue(const std::string& name, ValueOfAxis valueOf) const;
    bool AnyAxisKeyIn(const std::string& name, const KeySet& keys, bool keyAxesOnly) const;

    std::vector<InputAxis> m_Axes;
    KeySet m_KeysDown;
    KeySet m_KeysPressedThisFrame;
    KeySet m_KeysReleasedThisFrame;
    float m_JoystickAxes[kJoystickRowCount][kJoystickAxisCount] = {};
    bool m_SimulateMouseWithTouches = true;
    bool m_InputResetRequested = false;
};

// Slot 1 of the manager context; null before the global managers are loaded.
InputManager* GetInputManagerPointer();
InputManager& GetInputManager();
