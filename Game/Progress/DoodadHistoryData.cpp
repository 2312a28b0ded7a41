/*
 * Registers the doodad history interface, which has no fields of its own.
 */
#include "Game/Progress/DoodadHistoryData.h"

#include <ctime>

SCRIPT_MEMBERS(Corvane::Speck::DoodadHistoryData)
{
}
