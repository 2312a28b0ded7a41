/*
 * Makes the timer state's elapsed seconds known to the script runtime.
 */
#include "Game/Enemies/Bosses/SwampBossTimerState.h"

SCRIPT_MEMBERS(Corvane::Speck::SwampBossTimerState)
{
    SCRIPT_FIELD(elapsed);
}
