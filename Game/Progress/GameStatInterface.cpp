/*
 * Registers GameStatInterface with the script runtime, with an empty member list.
 */
#include "Game/Progress/GameStatInterface.h"

SCRIPT_MEMBERS(Corvane::Speck::GameStatInterface) {}
