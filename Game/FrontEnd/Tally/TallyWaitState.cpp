/*
 * Registers TallyWaitState with the script runtime, listing no members for it.
 */
#include "Game/FrontEnd/Tally/TallyWaitState.h"

SCRIPT_MEMBERS(Corvane::Speck::TallyWaitState)
{
}
