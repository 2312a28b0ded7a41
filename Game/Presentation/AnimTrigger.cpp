/*
 * Registers AnimTrigger's two empty callbacks with the script runtime.
 */
#include "Game/Presentation/AnimTrigger.h"

SCRIPT_MEMBERS(AnimTrigger)
{
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
