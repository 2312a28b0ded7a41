/*
 * Turns the keys held on the keyboard into one set of ButtonCode bits. Update and GetButtons both
 * go through UpdateButtons, so whichever runs first in a frame reads the keys and the other gets
 * the cached result. OnEnable and OnDisable pair the registration with ButtonInput, and the member
 * block at the end declares the key lists as fields for the scene to fill.
 */
#include "Game/Input/KeyboardInputSource.h"

#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Input/IInputSource.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace
{
bool AnyHeld(const KeyboardInputSource::KeyList* keys)
{
    // A missing list counts as not held, as an empty one does, so a button without keys stays off.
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
    // The stored frame number lets later calls in the same frame keep the bits already worked out.
    // While the frame count is still 0, the initial 0 returns here too.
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
    // The run keys are not in the table because they take Run away. This needs the finished Left
    // and Right bits, so it follows the loop: Left alone gives Left and Run, Left with a run key
    // gives Left only.
    if ((buttons & (ButtonCode::Left | ButtonCode::Right)) != ButtonCode::None && !AnyHeld(m_runKey))
        buttons |= ButtonCode::Run;
    m_currentButtonCodes = buttons;
    m_lastFrameUpdated = RevazErevav::Time::get_frameCount();
}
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
