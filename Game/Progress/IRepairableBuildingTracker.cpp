/*
 * Registers the repairable building interface with an empty member list.
 */
#include "Game/Progress/IRepairableBuildingTracker.h"

SCRIPT_MEMBERS(Corvane::Speck::IRepairableBuildingTracker)
{
}
