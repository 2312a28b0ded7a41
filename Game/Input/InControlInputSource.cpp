/*
 * Translates the active controller's sticks, triggers and buttons into ButtonCode bits.
 * ButtonInput knows the component only between OnEnable and OnDisable. GetButtons refreshes the
 * bits through UpdateButtons and returns the cached result, so repeated calls within a frame
 * agree.
 */
#include "Game/Input/InControlInputSource.h"

#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Input/IInputSource.h"
#include "Platform/InputDeviceKit/InputDeviceKit.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace
{
using InputDeviceKit::InputControlType;

bool Pressed(const InputDeviceKit::InputDevice& device, InputControlType type)
{
    return device.GetControl(type).isPressed;
}

float Value(const InputDeviceKit::InputDevice& device, InputControlType type)
{
    return device.GetControl(type).value;
}
}

void InControlInputSource::OnEnable()
{
    ButtonInput::RegisterInputSource(this);
}

void InControlInputSource::OnDisable()
{
    ButtonInput::UnregisterInputSource(this);
}

ButtonCode InControlInputSource::GetButtons()
{
    UpdateButtons();
    return m_currentButtonCodes;
}

void InControlInputSource::UpdateButtons()
{
    // The first call in a frame reads the device and later ones stop here. The stamp starts at 0,
    // so during frame 0 the source reports None.
    if (m_lastFrameUpdated >= RevazErevav::Time::get_frameCount())
        return;
    const InputDeviceKit::InputDevice& device = InputDeviceKit::ActiveDevice();
    using T = InputControlType;
    // Run is the controller's own (a controller always runs): with no controller in hand the source
    // holds nothing, so a menu that waits for no button at all (the title's idle) still sees none.
    ButtonCode buttons = device.IsNullDevice() ? ButtonCode::None : ButtonCode::Run;
    // Pad and stick are equal partners: a stick at -0.3 gives Left, one at -0.1 gives neither
    // side.
    if (Pressed(device, T::DPadLeft) || Value(device, T::LeftStickX) < -0.2f)
        buttons |= ButtonCode::Left;
    if (Pressed(device, T::DPadRight) || Value(device, T::LeftStickX) > 0.2f)
        buttons |= ButtonCode::Right;
    // Down needs a much firmer push than Up: a stick at -0.5 gives nothing, while 0.5 gives Up.
    if (Pressed(device, T::DPadDown) || Value(device, T::LeftStickY) < -0.75f)
        buttons |= ButtonCode::Down;
    if (Pressed(device, T::DPadUp) || Value(device, T::LeftStickY) > 0.2f)
        buttons |= ButtonCode::Up;
    // Action2 sets Devo here and Cancel below, while the left trigger sets Devo alone.
    if (Value(device, T::LeftTrigger) > 0.5f || Pressed(device, T::Action2))
        buttons |= ButtonCode::Devo;
    // Action4 likewise sets both Evo and Option; the right trigger sets only Evo.
    if (Value(device, T::RightTrigger) > 0.5f || Pressed(device, T::Action4))
        buttons |= ButtonCode::Evo;
    if (Pressed(device, T::Action3))
        buttons |= ButtonCode::Action;
    // One button serves play and menus, so both bits are set and the reader picks the one it
    // needs.
    if (Pressed(device, T::Action1))
        buttons |= ButtonCode::Jump | ButtonCode::Ok;
    if (Pressed(device, T::Start) || Pressed(device, T::Menu) || Pressed(device, T::Pause))
        buttons |= ButtonCode::Start;
    if (Pressed(device, T::Action2) || Pressed(device, T::Back) || Pressed(device, T::Select))
        buttons |= ButtonCode::Cancel;
    if (Pressed(device, T::Action4))
        buttons |= ButtonCode::Option;
    m_currentButtonCodes = buttons;
    m_lastFrameUpdated = RevazErevav::Time::get_frameCount();
}
}

SCRIPT_MEMBERS(Corvane::Speck::InControlInputSource)
{
    // Declares the interface to the script runtime, in addition to the C++ inheritance.
    builder.Interface<Corvane::Speck::IInputSource>();
    SCRIPT_FIELD(m_lastFrameUpdated).Private().NotSerialized();
    SCRIPT_FIELD(m_currentButtonCodes).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(GetButtons);
}
