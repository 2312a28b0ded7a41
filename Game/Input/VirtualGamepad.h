// The on-screen gamepad: its buttons' press and release handlers hold ButtonCode bits, and in the
// joystick layout a floating stick on the left half of the screen gives the directions (never two
// at once: only within about 37 degrees of an axis). The layout (joystick, or the phone's or the
// tablet's pad) and the opacity are player preferences. Beside it, in their own headers: the stick
// (VirtualAnalogStick), the detector that presses a pad button a finger slides onto
// (VirtualGamepadTouchDetector) and the options slider of the opacity
// (VirtualControllerOpacityBar).
#pragma once

#include "Game/Input/ButtonCode.h"
#include "Game/Input/IInputSource.h"
#include "Game/Input/VirtualAnalogStick.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"

namespace Corvane::Speck
{
class VirtualGamepad : public RevazErevav::ScriptBehaviour, public virtual IInputSource
{
    SCRIPT_CLASS(VirtualGamepad, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "VirtualGamepad")
public:
    static constexpr const char* kJoystickEnabledKey = "VirtualGamepadControls-JoystickEnabled";
    static constexpr const char* kGamepadOpacityKey = "VirtualGamepadControls-GamepadOpacity";
    static constexpr float kDefaultOpacity = 0.5f;

    void Awake();
    void OnEnable();
    void OnDisable();
    void Update();
    ButtonCode GetButtons() override { return m_currentButtonCodes; }

    void OnDirectionalLeftPressed() { Hold(ButtonCode::Left); }
    void OnDirectionalLeftReleased() { Release(ButtonCode::Left); }
    void OnDirectionalRightPressed() { Hold(ButtonCode::Right); }
    void OnDirectionalRightReleased() { Release(ButtonCode::Right); }
    void OnDirectionalUpPressed() { Hold(ButtonCode::Up); }
    void OnDirectionalUpReleased() { Release(ButtonCode::Up); }
    void OnDirectionalDownPressed() { Hold(ButtonCode::Down); }
    void OnDirectionalDownReleased() { Release(ButtonCode::Down); }
    void OnActionPressed() { Hold(ButtonCode::Action | ButtonCode::Ok); }
    void OnActionReleased() { Release(ButtonCode::Action | ButtonCode::Ok); }
    void OnDevoPressed() { Hold(ButtonCode::Devo); }
    void OnDevoReleased() { Release(ButtonCode::Devo); }
    void OnJumpPressed() { Hold(ButtonCode::Jump); }
    void OnJumpReleased() { Release(ButtonCode::Jump); }

    // The stored opacity (default 0.5); setting stores it as given and gives the panel an alpha of
    // 0.1 plus 0.9 times the clamped value.
    static float get_GamepadOpacityPercent();
    void set_GamepadOpacityPercent(float value);
    static bool get_UsingJoystickControls();
    void set_UsingJoystickControls(bool value);
    // The joystick layout when its preference is 1; else the tablet's pad on a device named
    // "iPad", the phone's pad otherwise.
    void SelectControlLayout();
    void OnCinematicShown(bool shown);
    void HandleLevelEndReached();

    static inline VirtualGamepad* instance = nullptr;

    VirtualAnalogStick* analogStick = nullptr;
    RevazErevav::GameObject* iPhoneControls = nullptr;
    RevazErevav::GameObject* iPadControls = nullptr;
    RevazErevav::GameObject* virtualJoystick = nullptr;
    UIPanel* panel = nullptr;
    ButtonCode m_currentButtonCodes = ButtonCode::Run;

private:
    void Hold(ButtonCode bits) { m_currentButtonCodes |= bits; }
    void Release(ButtonCode bits);
    void ApplyOpacity(float opacity);
};
}
