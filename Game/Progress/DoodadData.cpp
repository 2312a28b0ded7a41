/*
 * Registers the two fields of a doodad's use record with the script runtime.
 */
#include "Game/Progress/DoodadData.h"

#include <ctime>

SCRIPT_MEMBERS(Corvane::Speck::DoodadData)
{
    SCRIPT_FIELD(hasBeenUsedAtLeastOnce);
    SCRIPT_FIELD(timeLastUsed);
}
