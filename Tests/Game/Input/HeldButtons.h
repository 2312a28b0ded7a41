// A test's button pad: an input source whose buttons the test holds, registered with the game's
// button input for as long as the pad lives, with the loading state idle (the input merges only
// then); the input's merged words, its merge frame and the loading state it had come back when
// the pad goes.
#pragma once

#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Input/IInputSource.h"

namespace input_tests
{
struct HeldButtons : Corvane::Speck::IInputSource
{
    Corvane::Speck::ButtonCode held = Corvane::Speck::ButtonCode::None;
    Corvane::Speck::ButtonCode GetButtons() override { return held; }
};

class ScopedHeldButtons
{
public:
    using ButtonInput = Corvane::Speck::ButtonInput;

    ScopedHeldButtons()
        : m_Current(ButtonInput::m_currentButtonCodes), m_Previous(ButtonInput::m_previousButtonCodes),
          m_Merge(ButtonInput::m_lastFrameUpdated), m_LoadingState(ButtonInput::get_loadingState())
    {
        ButtonInput::RegisterInputSource(&pad);
        ButtonInput::SetLoadingState(ButtonInput::LoadingState::Idle);
    }
    ~ScopedHeldButtons()
    {
        ButtonInput::UnregisterInputSource(&pad);
        ButtonInput::SetLoadingState(m_LoadingState);
        ButtonInput::m_currentButtonCodes = m_Current;
        ButtonInput::m_previousButtonCodes = m_Previous;
        ButtonInput::m_lastFrameUpdated = m_Merge;
    }
    ScopedHeldButtons(const ScopedHeldButtons&) = delete;
    ScopedHeldButtons& operator=(const ScopedHeldButtons&) = delete;

    HeldButtons pad;

private:
    Corvane::Speck::ButtonCode m_Current;
    Corvane::Speck::ButtonCode m_Previous;
    int32_t m_Merge;
    ButtonInput::LoadingState m_LoadingState;
};
}
