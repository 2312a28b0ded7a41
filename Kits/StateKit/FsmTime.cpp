#include "Kits/StateKit/FsmTime.h"

#include <cstdio>

#include "Kits/StateKit/EngineAccess.h"
#include "Kits/StateKit/StateKitProcessState.h"

namespace StateWorks::StateKit
{
float FsmTime::RealtimeSinceStartup()
{
    StateKitProcessState& state = KitState();
    // Until the first machine update the clock reads 0 and counts the time as paused.
    if (!state.firstUpdateHasHappened)
        Update();
    return RevazErevav::Time::get_realtimeSinceStartup() - state.totalEditorPlayerPausedTime;
}

void FsmTime::Update()
{
    StateKitProcessState& state = KitState();
    float now = RevazErevav::Time::get_realtimeSinceStartup();
    int32_t frame = RevazErevav::Time::get_frameCount();
    if (!state.firstUpdateHasHappened || frame == state.frameCountLastUpdate)
        state.totalEditorPlayerPausedTime += now - state.realtimeLastUpdate;
    state.realtimeLastUpdate = now;
    state.frameCountLastUpdate = frame;
}

std::string FsmTime::FormatTime(float seconds)
{
    int64_t hundredths = static_cast<int64_t>(static_cast<double>(seconds) * 100.0);
    char text[16];
    std::snprintf(text, sizeof(text), "%02d:%02d:%02d", static_cast<int>((hundredths / 6000) % 60),
                  static_cast<int>((hundredths / 100) % 60), static_cast<int>(hundredths % 100));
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
