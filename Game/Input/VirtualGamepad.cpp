/*
 * Keeps a set of held button bits and offers it as an input source while enabled. The bits come by
 * two routes: the press and release handlers, and Update, which rewrites the four directions from
 * the stick while the joystick object is active. Layout and opacity come from the preferences in
 * Awake and are applied again by their setters. A cinematic hides all the layouts, and
 * SelectControlLayout brings back the chosen one.
 */
#include "Game/Input/VirtualGamepad.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Input/VirtualAnalogStick.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Input/IInputSource.h"
#include "Game/Input/VirtualGamepadSupport.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Handheld.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/PlayerPrefs.h"
#include "ScriptEngine/Screen.h"

namespace
{
// Compared with the parts of a unit vector: at 45 degrees both are about 0.71, so a diagonal holds
// no direction.
constexpr float kDirectionThreshold = 0.8f;

// The handler is a plain function, so the gamepad comes in as the target and is cast back; the
// event itself is not used.
void OnLevelEndReached(ScriptObject* target, ScriptObject*)
{
    static_cast<Corvane::Speck::VirtualGamepad*>(target)->HandleLevelEndReached();
}
}

namespace Corvane::Speck
{
float VirtualGamepad::get_GamepadOpacityPercent()
{
    return RevazErevav::PlayerPrefs::GetFloat(Framework::Text(kGamepadOpacityKey), kDefaultOpacity);
}

void VirtualGamepad::set_GamepadOpacityPercent(float value)
{
    RevazErevav::PlayerPrefs::SetFloat(Framework::Text(kGamepadOpacityKey), value);
    ApplyOpacity(value);
}

bool VirtualGamepad::get_UsingJoystickControls()
{
    // Without a stored value the joystick is on; any stored number other than 1 means off.
    return RevazErevav::PlayerPrefs::GetInt(Framework::Text(kJoystickEnabledKey), 1) == 1;
}

void VirtualGamepad::set_UsingJoystickControls(bool value)
{
    RevazErevav::PlayerPrefs::SetInt(Framework::Text(kJoystickEnabledKey), value ? 1 : 0);
    SelectControlLayout();
}

// The floor of 0.1 keeps the pad visible at opacity 0; 0.5 gives an alpha of 0.55 and 1 gives 1.
void VirtualGamepad::ApplyOpacity(float opacity)
{
    // A stored value that is no number (a damaged preferences file, a slider's NaN) shows as the
    // default rather than making the whole gamepad's alpha NaN.
    const float shown = std::isnan(opacity) ? kDefaultOpacity : std::clamp(opacity, 0.0f, 1.0f);
    // The panel and the stick are required: a scene without one gets the null-reference error
    // where they are used, as a script would, rather than a crash.
    Framework::Required(panel)->set_alpha(shown * 0.9f + 0.1f);
}

void VirtualGamepad::SelectControlLayout()
{
    // The device is recognised by the text of its enum value, so the value is boxed to get its
    // name.
    RevazErevav::iPhoneGeneration generation = RevazErevav::iPhone::get_generation();
    const std::string name = ScriptRuntime::ObjectToStringUTF8(
        ScriptRuntime::BoxValue(ScriptClassOf<RevazErevav::iPhoneGeneration>(), &generation), "");
    const bool tablet = name.find("iPad") != std::string::npos;
    const bool joystick = get_UsingJoystickControls();
    // Exactly one of the three conditions holds, and the joystick preference outranks the kind of
    // device.
    SetActive(iPhoneControls, !tablet && !joystick);
    SetActive(iPadControls, tablet && !joystick);
    SetActive(virtualJoystick, joystick);
}

void VirtualGamepad::Awake()
{
    // The opacity slider reaches the gamepad through this pointer; the last one to awake holds it.
    instance = this;
    ApplyOpacity(get_GamepadOpacityPercent());
    SelectControlLayout();
}

void VirtualGamepad::OnEnable()
{
    ButtonInput::RegisterInputSource(this);
    EventBus::get_instance()->AddListener<LevelEndReachedEvent>(EventBusHandler::Make(&OnLevelEndReached, this));
}

void VirtualGamepad::OnDisable()
{
    ButtonInput::UnregisterInputSource(this);
    // This is a newly made handler, so it must name the same function and target as the one added
    // in OnEnable.
    EventBus::get_instance()->RemoveListener<LevelEndReachedEvent>(EventBusHandler::Make(&OnLevelEndReached, this));
}

void VirtualGamepad::Release(ButtonCode bits)
{
    // Clears the given bits and leaves the rest: Run, Left and Jump without Left leaves Run and
    // Jump.
    m_currentButtonCodes = m_currentButtonCodes & static_cast<ButtonCode>(~static_cast<int32_t>(bits));
}

void VirtualGamepad::Update()
{
    // This must return before the release below: in the pad layouts the directions come from the
    // press handlers, and clearing them each frame would drop a held button.
    if (virtualJoystick == nullptr || !virtualJoystick->get_activeSelf())
        return;
    // Cleared first, so a direction the stick has left does not stay held; the other buttons are
    // untouched.
    Release(ButtonCode::Up | ButtonCode::Down | ButtonCode::Left | ButtonCode::Right);
    const float h = Framework::Required(analogStick)->GetHorizontalAxis();
    const float v = analogStick->GetVerticalAxis();
    if (h < -kDirectionThreshold)
        Hold(ButtonCode::Left);
    if (h > kDirectionThreshold)
        Hold(ButtonCode::Right);
    if (v < -kDirectionThreshold)
        Hold(ButtonCode::Down);
    if (v > kDirectionThreshold)
        Hold(ButtonCode::Up);
}

void VirtualGamepad::OnCinematicShown(bool shown)
{
    if (shown)
    {
        // Hides the objects without touching the preference, so the same layout can be chosen
        // again afterwards.
        SetActive(iPhoneControls, false);
        SetActive(iPadControls, false);
        SetActive(virtualJoystick, false);
        return;
    }
    // Drops a drag from before the cinematic, so the stick waits for a new touch.
    Framework::Required(analogStick)->Reset();
    SelectControlLayout();
}

void VirtualGamepad::HandleLevelEndReached()
{
    // Switching the object off also runs OnDisable, which takes away the input source and this
    // listener.
    get_gameObject()->SetActive(false);
}
}

SCRIPT_MEMBERS(Corvane::Speck::VirtualGamepad)
{
    builder.Interface<Corvane::Speck::IInputSource>();
    SCRIPT_STATIC_FIELD(instance);
    SCRIPT_FIELD(analogStick);
    SCRIPT_FIELD(iPhoneControls);
    SCRIPT_FIELD(iPadControls);
    SCRIPT_FIELD(virtualJoystick);
    SCRIPT_FIELD(panel);
    // Not kept in scene data, so a gamepad starts with the field's initial Run bit.
    SCRIPT_FIELD(m_currentButtonCodes).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(GetButtons);
    SCRIPT_METHOD(OnDirectionalLeftPressed);
    SCRIPT_METHOD(OnDirectionalLeftReleased);
    SCRIPT_METHOD(OnDirectionalRightPressed);
    SCRIPT_METHOD(OnDirectionalRightReleased);
    SCRIPT_METHOD(OnDirectionalUpPressed);
    SCRIPT_METHOD(OnDirectionalUpReleased);
    SCRIPT_METHOD(OnDirectionalDownPressed);
    SCRIPT_METHOD(OnDirectionalDownReleased);
    SCRIPT_METHOD(OnActionPressed);
    SCRIPT_METHOD(OnActionReleased);
    SCRIPT_METHOD(OnDevoPressed);
    SCRIPT_METHOD(OnDevoReleased);
    SCRIPT_METHOD(OnJumpPressed);
    SCRIPT_METHOD(OnJumpReleased);
    SCRIPT_METHOD(get_GamepadOpacityPercent);
    SCRIPT_METHOD(set_GamepadOpacityPercent);
    SCRIPT_METHOD(get_UsingJoystickControls);
    SCRIPT_METHOD(set_UsingJoystickControls);
    SCRIPT_METHOD(SelectControlLayout);
    SCRIPT_METHOD(OnCinematicShown);
    SCRIPT_METHOD(HandleLevelEndReached);
}
