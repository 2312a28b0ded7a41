/*
 * Registers the minion type with the scripting layer, without members.
 */
#include "Game/Enemies/Bosses/CaveBossMinionNpc.h"

SCRIPT_MEMBERS(Corvane::Speck::CaveBossMinionNpc) {}
