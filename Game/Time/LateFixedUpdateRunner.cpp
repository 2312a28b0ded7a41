/*
 * Runs the late handlers before the ending event, whose subscriber FixedUpdateService clears
 * `inFixedUpdate`; the reverse order would clear it too early.
 */
#include "Game/Time/LateFixedUpdateRunner.h"

#include "Game/Framework/CvCallback.h"

namespace Corvane::Speck
{
void LateFixedUpdateRunner::FixedUpdate()
{
    isRunning = true;
    RaiseEvent(LateFixedUpdate);
    RaiseEvent(EndingFixedUpdate);
    isRunning = false;
}
}

SCRIPT_MEMBERS(Corvane::Speck::LateFixedUpdateRunner)
{
    SCRIPT_FIELD(isRunning).Private().NotSerialized();
    SCRIPT_METHOD(get_isRunning);
    SCRIPT_METHOD(FixedUpdate);
}
