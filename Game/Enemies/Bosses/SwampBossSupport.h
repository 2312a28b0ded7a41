// The rule every phase of the swamp boss keeps: hits are ignored for `invulnerableTime` seconds of
// game time after each hit it accepts (the routine "InvulnerableTimer", restarted by name).
#pragma once

#include "Game/Enemies/Bosses/SwampBossRoutine.h"
#include "Game/Enemies/Bosses/SwampBossTimerState.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Time/GameTime.h"

namespace Corvane::Speck
{
inline constexpr const char* kInvulnerableTimer = "InvulnerableTimer";

// The window counts the game clock's frame time, the first frame's at the start.
template <class Boss>
bool InvulnerableTimerStep(FrameworkRoutine& routine)
{
    auto* boss = static_cast<Boss*>(routine.self);
    auto* timer = static_cast<SwampBossTimerState*>(routine.argument);
    if (timer->elapsed < boss->invulnerableTime)
    {
        timer->elapsed += GameTime::get_deltaTime();
        return routine.Yield(1, nullptr);
    }
    boss->m_isInvulnerable = false;
    return false;
}

template <class Boss>
SwampBossRoutine InvulnerableTimerOf(Boss* boss)
{
    return {FrameworkRoutine::Make(&InvulnerableTimerStep<Boss>, boss, ScriptNew<SwampBossTimerState>())};
}

// Setting the flag restarts the window; clearing it leaves a running window to clear it again.
template <class Boss>
void SetInvulnerable(Boss* boss, bool value)
{
    boss->m_isInvulnerable = value;
    if (!value)
        return;
    boss->StopCoroutine(Framework::Text(kInvulnerableTimer));
    boss->StartCoroutine(Framework::Text(kInvulnerableTimer));
}

// A hit counts only outside a window, and opens the next one.
template <class Boss>
bool AcceptHit(Boss* boss)
{
    if (boss->m_isInvulnerable)
        return false;
    SetInvulnerable(boss, true);
    return true;
}
}
