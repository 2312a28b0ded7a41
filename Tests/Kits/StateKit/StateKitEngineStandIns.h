// Engine sides of the script members the kit calls that the engine does not register yet
// (a behaviour's enabled flag, a transform's children, resources, scriptable objects), each
// registered only while nobody else has, and a frame clock the caller drives behind Time's calls.
#pragma once

#include <cstdint>

namespace StateKitTests
{
void RegisterStateKitEngineStandIns();

// The clock Time's calls read once the stand-ins are registered.
struct StateKitTestClock
{
    float frameTime = 0.02f;
    float realtime = 0.0f;
    int32_t frame = 0;
};
StateKitTestClock& TestClock();
}
