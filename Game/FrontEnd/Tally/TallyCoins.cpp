/*
 * Runs a number count and a ticking sound side by side, with the end of the count stopping the
 * sound. OnEnable subscribes to the counter, starts it, and starts the tick routine if there is
 * something to count. That routine sleeps through a nested WaitForSecond between sounds and has no
 * end of its own, so it relies on OnCounterFinish.
 */
#include "Game/FrontEnd/Tally/TallyCoins.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/FrontEnd/Tally/TallyWaitState.h"
#include "Game/Interface/HudFades.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/Counter.h"
#include "Game/Progress/LevelStatistics.h"
#include "Game/Time/GameTime.h"

namespace Corvane::Speck
{
namespace
{
void TallyCounterFinished(const CvCallback& callback, int32_t finalValue)
{
    static_cast<TallyCoins*>(callback.target)->OnCounterFinish(finalValue);
}

bool TallyTickStep(FrameworkRoutine& routine)
{
    auto& self = *static_cast<TallyCoins*>(routine.self);
    // The first pass only waits; state 1 marks a return from a wait, so the first tick sounds
    // after 0.05 s.
    if (routine.state == 1)
        Corvane::Audio::AudioManager::PlayOneShot(self.m_counterSfx);
    return routine.Yield(1, self.StartCoroutine(self.WaitForSecond(TallyCoins::kTickSeconds).Get()));
}

bool TallyWaitStep(FrameworkRoutine& routine)
{
    auto& wait = *static_cast<TallyWaitState*>(routine.argument);
    // Time is checked before it is added: with 0.02 s frames, elapsed goes 0.02, 0.04, 0.06, and
    // the fourth call ends the wait.
    if (wait.elapsed >= wait.seconds)
        return false;
    wait.elapsed += GameTime::get_deltaTime();
    return routine.Yield(0, nullptr);
}
}

void TallyCoins::OnEnable()
{
    LevelStatistics* statistics = LevelStatistics::get_instance();
    const int32_t coins = Framework::IsAlive(statistics) ? statistics->get_pixelsCollectedThisLevel() : 0;
    Counter* counter = Framework::Required(m_coinCounter);
    // Subscribing before Count means a finish raised during that call is heard too.
    counter->add_Finished(CvCallback::Make(&TallyCounterFinished, this));
    counter->Count(0, coins);
    if (coins > 0 && m_counterSfx != nullptr)
        StartCoroutine(PlaySfx().Get());
}

void TallyCoins::OnCounterFinish(int32_t /*finalValue*/)
{
    // Stops the tick routine and the wait nested in it, as both run on this object.
    StopAllCoroutines();
}

HudRoutine TallyCoins::PlaySfx()
{
    return {FrameworkRoutine::Make(&TallyTickStep, this)};
}

HudRoutine TallyCoins::WaitForSecond(float seconds)
{
    auto* wait = ScriptNew<TallyWaitState>();
    wait->seconds = seconds;
    return {FrameworkRoutine::Make(&TallyWaitStep, this, wait)};
}
}

SCRIPT_MEMBERS(Corvane::Speck::TallyCoins)
{
    SCRIPT_FIELD(m_coinCounter);
    SCRIPT_FIELD(m_counterSfx);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnCounterFinish);
    SCRIPT_METHOD(PlaySfx);
    SCRIPT_METHOD(WaitForSecond);
}
