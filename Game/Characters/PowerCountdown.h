// The countdown of an item's timed power on the game clock (which stops while the game is paused):
// a routine resumed at the end of every frame that calls `Warn` when `m_gameTimeToDestruct` is
// three seconds away and `End` when it is reached.
#pragma once

#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/YieldInstructions.h"

namespace Corvane::Speck
{
inline constexpr float kPowerWarningSeconds = 3.0f;

template <class Power, void (Power::*Warn)(), void (Power::*End)()>
bool PowerCountdown(FrameworkRoutine& routine)
{
    auto* power = static_cast<Power*>(routine.self);
    const float now = GameTime::get_gameTime();
    if (routine.state == 0)
    {
        if (now < power->m_gameTimeToDestruct - kPowerWarningSeconds)
            return routine.Yield(0, ScriptNew<RevazErevav::WaitForEndOfFrame>());
        (power->*Warn)();
        return routine.Yield(1, ScriptNew<RevazErevav::WaitForEndOfFrame>());
    }
    if (now < power->m_gameTimeToDestruct)
        return routine.Yield(1, ScriptNew<RevazErevav::WaitForEndOfFrame>());
    (power->*End)();
    return false;
}

// Starts the power's countdown of `seconds` from now, replacing the routines it runs.
template <class Power, void (Power::*Warn)(), void (Power::*End)()>
void RestartPowerCountdown(Power* power, float seconds)
{
    power->StopAllCoroutines();
    power->m_gameTimeToDestruct = GameTime::get_gameTime() + seconds;
    power->StartCoroutine(FrameworkRoutine::Make(&PowerCountdown<Power, Warn, End>, power));
}
}
