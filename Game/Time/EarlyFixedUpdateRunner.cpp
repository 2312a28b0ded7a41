/*
 * Counts the fixed step before any handler runs, so handlers of the first step already read 1.
 */
#include "Game/Time/EarlyFixedUpdateRunner.h"

#include "Game/Framework/CvCallback.h"

namespace Corvane::Speck
{
void EarlyFixedUpdateRunner::FixedUpdate()
{
    ++frameCount;
    isRunning = true;
    // Comes first so that FixedUpdateService has set `inFixedUpdate` before the early handlers
    // run.
    RaiseEvent(StartingFixedUpdate);
    RaiseEvent(EarlyFixedUpdate);
    isRunning = false;
}
}

SCRIPT_MEMBERS(Corvane::Speck::EarlyFixedUpdateRunner)
{
    SCRIPT_FIELD(isRunning).Private().NotSerialized();
    SCRIPT_FIELD(frameCount).Private().NotSerialized();
    SCRIPT_METHOD(get_isRunning);
    SCRIPT_METHOD(get_frameCount);
    SCRIPT_METHOD(FixedUpdate);
}
