#include "Kits/StateKit/FsmTime.h"

#include <cmath>
#include <cstdio>

#include "Kits/StateKit/EngineAccess.h"
#include "Kits/StateKit/StateKitProcessState.h"

namespace StateWorks::StateKit
{
float FsmTime::RealtimeSinceStartup()
{
    StateKitProcessState& state = KitState();
    const float now = RevazErevav::Time::get_realtimeSinceStartup();
    // Until the first machine update the clock reads 0 and every reading counts as paused time.
    if (!state.firstUpdateHasHappened)
    {
        state.totalEditorPlayerPausedTime = now;
        return 0.0f;
    }
    // A clock that went back (an engine started again) would read negative: nothing is paused.
    if (now < state.totalEditorPlayerPausedTime)
        state.totalEditorPlayerPausedTime = 0.0f;
    return RevazErevav::Time::get_realtimeSinceStartup() - state.totalEditorPlayerPausedTime;
}

void FsmTime::Update()
{
    StateKitProcessState& state = KitState();
    const float now = RevazErevav::Time::get_realtimeSinceStartup();
    const int32_t frame = RevazErevav::Time::get_frameCount();
    if (frame == state.frameCountLastUpdate)
        state.totalEditorPlayerPausedTime += now - state.realtimeLastUpdate;
    state.realtimeLastUpdate = now;
    state.frameCountLastUpdate = frame;
}

std::string FsmTime::FormatTime(float seconds)
{
    // Hours are dropped, so only the time within the hour counts; a negative, infinite or NaN
    // time (never a time of the clock) reads 00:00:00 instead of signed or garbled fields.
    const double withinHour = std::isfinite(seconds) && seconds > 0.0f ? std::fmod(static_cast<double>(seconds), 3600.0)
                                                                         : 0.0;
    const auto hundredths = static_cast<int32_t>(withinHour * 100.0);
    char text[16];
    std::snprintf(text, sizeof(text), "%02d:%02d:%02d", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
    return text;
}

void FsmTime::DebugLog()
{
    StateKitProcessState& state = KitState();
    Engine::LogInfo("LastFrameCount: " + std::to_string(state.frameCountLastUpdate));
    char paused[32];
    std::snprintf(paused, sizeof(paused), "%g", static_cast<double>(state.totalEditorPlayerPausedTime));
    Engine::LogInfo(std::string("PausedTime: ") + paused);
    char realtime[32];
    std::snprintf(realtime, sizeof(realtime), "%g", static_cast<double>(RealtimeSinceStartup()));
    Engine::LogInfo(std::string("Realtime: ") + realtime);
}
}
