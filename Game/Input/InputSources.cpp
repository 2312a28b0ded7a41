#include "Game/Input/InputSources.h"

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

bool AnyHeld(const KeyboardInputSource::KeyList* keys)
{
    if (keys == nullptr)
        return false;
    for (RevazErevav::KeyCode key : *keys)
    {
        if (RevazErevav::Input::GetKey(key))
            return true;
    }
    return false;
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
    if (m_lastFrameUpdated >= RevazErevav::Time::get_frameCount())
        return;
    const InputDeviceKit::InputDevice& device = InputDeviceKit::ActiveDevice();
    using T = InputControlType;
    ButtonCode buttons = ButtonCode::Run;
    if (Pressed(device, T::DPadLeft) || Value(device, T::LeftStickX) < -0.2f)
        buttons |= ButtonCode::Left;
    if (Pressed(device, T::DPadRight) || Value(device, T::LeftStickX) > 0.2f)
        buttons |= ButtonCode::Right;
    if (Pressed(device, T::DPadDown) || Value(device, T::LeftStickY) < -0.75f)
        buttons |= ButtonCode::Down;
    if (Pressed(device, T::DPadUp) || Value(device, T::LeftStickY) > 0.2f)
        buttons |= ButtonCode::Up;
    if (Value(device, T::LeftTrigger) > 0.5f || Pressed(device, T::Action2))
        buttons |= ButtonCode::Devo;
    if (Value(device, T::RightTrigger) > 0.5f || Pressed(device, T::Action4))
        buttons |= ButtonCode::Evo;
    if (Pressed(device, T::Action3))
        buttons |= ButtonCode::Action;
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

void KeyboardInputSource::OnEnable()
{
    ButtonInput::RegisterInputSource(this);
}

void KeyboardInputSource::OnDisable()
{
    ButtonInput::UnregisterInputSource(this);
}

void KeyboardInputSource::Update()
{
    UpdateButtons();
}

ButtonCode KeyboardInputSource::GetButtons()
{
    UpdateButtons();
    return m_currentButtonCodes;
}

void KeyboardInputSource::UpdateButtons()
{
    if (m_lastFrameUpdated >= RevazErevav::Time::get_frameCount())
        return;
    const struct
    {
        const KeyList* keys;
        ButtonCode button;
    } lists[] = {
        {m_leftKey, ButtonCode::Left},     {m_rightKey, ButtonCode::Right},   {m_upKey, ButtonCode::Up},
        {m_downKey, ButtonCode::Down},     {m_devoKey, ButtonCode::Devo},     {m_evoKeys, ButtonCode::Evo},
        {m_actionKey, ButtonCode::Action}, {m_jumpKey, ButtonCode::Jump},     {m_startKey, ButtonCode::Start},
        {m_okKey, ButtonCode::Ok},         {m_cancelKey, ButtonCode::Cancel}, {m_optionKey, ButtonCode::Option},
    };
    ButtonCode buttons = ButtonCode::None;
    for (const auto& list : lists)
    {
        if (AnyHeld(list.keys))
            buttons |= list.button;
    }
    if ((buttons & (ButtonCode::Left | ButtonCode::Right)) != ButtonCode::None && !AnyHeld(m_runKey))
        buttons |= ButtonCode::Run;
    m_currentButtonCodes = buttons;
    m_lastFrameUpdated = RevazErevav::Time::get_frameCount();
}

void WiiInputSource::Awake()
{
    Destroy(get_gameObject());
}
}

SCRIPT_MEMBERS(Corvane::Speck::InControlInputSource)
{
    builder.Interface<Corvane::Speck::IInputSource>();
    SCRIPT_FIELD(m_lastFrameUpdated).Private().NotSerialized();
    SCRIPT_FIELD(m_currentButtonCodes).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(GetButtons);
}

SCRIPT_MEMBERS(Corvane::Speck::KeyboardInputSource)
{
    builder.Interface<Corvane::Speck::IInputSource>();
    SCRIPT_FIELD(m_leftKey);
    SCRIPT_FIELD(m_rightKey);
    SCRIPT_FIELD(m_upKey);
    SCRIPT_FIELD(m_downKey);
    SCRIPT_FIELD(m_devoKey);
    SCRIPT_FIELD(m_evoKeys);
    SCRIPT_FIELD(m_runKey);
    SCRIPT_FIELD(m_actionKey);
    SCRIPT_FIELD(m_jumpKey);
    SCRIPT_FIELD(m_startKey);
    SCRIPT_FIELD(m_okKey);
    SCRIPT_FIELD(m_cancelKey);
    SCRIPT_FIELD(m_optionKey);
    SCRIPT_FIELD(m_currentButtonCodes).Private().NotSerialized();
    SCRIPT_FIELD(m_lastFrameUpdated).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(GetButtons);
}

SCRIPT_MEMBERS(Corvane::Speck::WiiInputSource)
{
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(GetButtons);
}
