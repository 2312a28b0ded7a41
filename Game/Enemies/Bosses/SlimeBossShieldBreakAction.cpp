/*
 * Registers the component's two empty methods with the script runtime.
 */
#include "Game/Enemies/Bosses/SlimeBossShieldBreakAction.h"

SCRIPT_MEMBERS(Corvane::Speck::SlimeBossShieldBreakAction)
{
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
