/*
 * Registers the IRoomTransitionGui interface with the script runtime, without members.
 */
#include "Game/World/IRoomTransitionGui.h"

#include <cctype>

SCRIPT_MEMBERS(Corvane::Speck::IRoomTransitionGui)
{
}
