/*
 * Registers the invulnerability timer's elapsed time with the script runtime.
 */
#include "Game/Enemies/Bosses/SwampBossSupport.h"

SCRIPT_MEMBERS(Corvane::Speck::SwampBossTimerState)
{
    SCRIPT_FIELD(elapsed);
}
