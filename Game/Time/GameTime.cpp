/*
 * Keeps game time as engine time plus an offset, and lets the offset absorb the time spent paused.
 * The time and delta queries and the waiting coroutine call UpdateTimes first, so whichever comes
 * first in a frame advances the clock and the rest read the same values. UpdateTimes in turn calls
 * CheckInstance, because the pause rule is read from the clock component. The fixed-step queries
 * bypass this clock.
 */
#include "Game/Time/GameTime.h"

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/RoutineState.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Time/FixedUpdateService.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace
{
using RevazErevav::Time;

// Asked by every query: the reference's own liveness test answers a bound clock without the
// engine's lookup.
bool IsRegistered()
{
    return RevazErevav::ObjectRef<GameTime>(GameTime::m_instance).IsAlive();
}

// Fixes the end on the first step, then waits a frame at a time until game time reaches it.
bool WaitForGameSecondsStep(FrameworkRoutine& routine)
{
    RoutineState* state = Framework::StateOf(routine);
    if (routine.state == 0)
    {
        GameTime::UpdateTimes();
        // The state arrives holding a duration and from here on holds an end time: 2 seconds asked
        // at game time 10 become 12.
        state->time += GameTime::m_gameTime;
        routine.state = 1;
    }
    GameTime::UpdateTimes();
    // Game time stands still during a pause, so the wait grows by the length of the pause.
    if (GameTime::m_gameTime < state->time)
        return routine.Yield(1, nullptr);
    return false;
}
}

void GameTime::Awake()
{
    // A second clock removes its whole object and leaves the shared times untouched.
    if (IsRegistered())
    {
        Destroy(get_gameObject());
        return;
    }
    m_instance = this;
    m_gameTime = Time::get_time();
    m_timeLastFrame = m_gameTime;
    // Marks this frame as done, so an update later in the same frame changes nothing.
    lastFrameUpdated = Time::get_frameCount();
    m_deltaFromTime = 0.0f;
}

void GameTime::CheckInstance()
{
    if (IsRegistered())
        return;
    // A debug build gathers all the clocks, keeps the first and destroys the objects of the
    // others; other builds take the one the lookup returns.
    if (RevazErevav::Debug::get_isDebugBuild())
    {
        ScriptArrayOf<GameTime*>* clocks = FindObjectsOfType<GameTime>();
        if (clocks != nullptr && clocks->GetLength() > 0)
        {
            m_instance = (*clocks)[0];
            for (int32_t i = 1; i < clocks->GetLength(); ++i)
                Destroy((*clocks)[i]->get_gameObject());
        }
    }
    else if (GameTime* found = FindObjectOfType<GameTime>())
    {
        m_instance = found;
    }
    if (IsRegistered())
        return;
    auto* object = ScriptNew<RevazErevav::GameObject>(Framework::Text("GameTime"));
    m_instance = object->AddComponent<GameTime>();
}

void GameTime::UpdateTimes()
{
    CheckInstance();
    const int32_t frame = Time::get_frameCount();
    // A second call in one frame must stop here, or the delta would be computed again from the
    // time just stored and come out as 0.
    if (lastFrameUpdated >= frame)
        return;
    const float now = Time::get_time();
    // `m_ignorePause` outweighs both reasons to freeze, a missing level manager and a pause.
    const bool frozen =
        !m_instance->m_ignorePause && (GameplayManager::get_instance() == nullptr || GameplayManager::IsGameplayPaused());
    if (frozen)
    {
        m_gameDeltaTime = 0.0f;
        // Renewed in each frozen frame so that time resumes without a jump: stopped at 90 with the
        // engine at 105, the offset is -15, and at engine time 105.5 game time is 90.5 with a
        // delta of 0.5.
        m_deltaFromTime = m_gameTime - now;
    }
    else
    {
        m_gameTime = now + m_deltaFromTime;
        m_gameDeltaTime = m_gameTime - m_timeLastFrame;
    }
    m_timeLastFrame = m_gameTime;
    lastFrameUpdated = frame;
    if (m_gameDeltaTime < 0.0f)
        Framework::LogError(Framework::RealTimeStamp() +
                            " How did we get a negative delta time of " +
                            ScriptRuntime::FormatFloat(m_gameDeltaTime, "") +
                            "? Time.time: " + ScriptRuntime::FormatFloat(now, "") +
                            ", time last frame: " + ScriptRuntime::FormatFloat(m_timeLastFrame, ""));
}

float GameTime::get_gameTime()
{
    UpdateTimes();
    return m_gameTime;
}

float GameTime::get_deltaTime()
{
    UpdateTimes();
    return m_gameDeltaTime;
}

float GameTime::get_fixedDeltaTime()
{
    // Reads the pause directly, so `m_ignorePause` has no effect on the fixed step.
    return GameplayManager::IsGameplayPaused() ? 0.0f : Time::get_fixedDeltaTime();
}

float GameTime::get_tobbinFixedDeltaTime()
{
    return GameplayManager::IsTobbinPaused() ? 0.0f : Time::get_fixedDeltaTime();
}

int32_t GameTime::get_fixedFrameCount()
{
    // The locator is asked for the service only while enabled; -1 tells "no service" apart from a
    // count of 0.
    if (!ServiceLocator::get_isEnabled())
        return -1;
    FixedUpdateService* service = ServiceLocator::get_Get()->GetService<FixedUpdateService>();
    return service != nullptr && Framework::IsAlive(service) ? service->get_fixedFrameCount() : -1;
}

ScriptObject* GameTime::WaitForGameSeconds(float time)
{
    RoutineState* state = ScriptNew<RoutineState>();
    // The time counts from the coroutine's first step, not from this call.
    state->time = time;
    return FrameworkRoutine::Make(&WaitForGameSecondsStep, nullptr, state);
}
}

SCRIPT_MEMBERS(Corvane::Speck::GameTime)
{
    SCRIPT_STATIC_FIELD(m_gameTime).Private();
    SCRIPT_STATIC_FIELD(m_gameDeltaTime).Private();
    SCRIPT_STATIC_FIELD(m_deltaFromTime).Private();
    SCRIPT_STATIC_FIELD(m_timeLastFrame).Private();
    SCRIPT_STATIC_FIELD(m_instance).Private();
    SCRIPT_STATIC_FIELD(lastFrameUpdated).Private();
    SCRIPT_FIELD(m_ignorePause).Private();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(get_gameTime);
    SCRIPT_METHOD(get_deltaTime);
    SCRIPT_METHOD(get_fixedDeltaTime);
    SCRIPT_METHOD(get_tobbinFixedDeltaTime);
    SCRIPT_METHOD(get_fixedFrameCount);
    SCRIPT_METHOD(WaitForGameSeconds);
    SCRIPT_METHOD(UpdateTimes);
    SCRIPT_METHOD(CheckInstance);
    SCRIPT_METHOD(get_lastFrameUpdated);
    SCRIPT_METHOD(set_lastFrameUpdated);
}
