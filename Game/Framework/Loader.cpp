/*
 * Registers the Loader interface with the script runtime, listing no members.
 */
#include "Game/Framework/Loader.h"

SCRIPT_MEMBERS(Corvane::Loader)
{
}
