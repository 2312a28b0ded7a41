/*
 * Gives the loading screen interface its script member table, which adds nothing.
 */
#include "Game/Framework/LoadingScreenSpi.h"

SCRIPT_MEMBERS(Corvane::LoadingScreenSpi)
{
}
