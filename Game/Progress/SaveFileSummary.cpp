/*
 * Registers the summary's fields with the script runtime under their C++ names; the struct has no
 * methods to register, being plain data.
 */
#include "Game/Progress/SaveFileSummary.h"

#include <charconv>

SCRIPT_MEMBERS(Corvane::Speck::SaveFileSummary)
{
    SCRIPT_FIELD(empty);
    SCRIPT_FIELD(index);
    SCRIPT_FIELD(currentLevel);
    SCRIPT_FIELD(villagersSaved);
    SCRIPT_FIELD(pixels);
    SCRIPT_FIELD(maxHearts);
    SCRIPT_FIELD(form);
    SCRIPT_FIELD(heartPieces);
    SCRIPT_FIELD(zone);
    SCRIPT_FIELD(level);
    SCRIPT_FIELD(zoneName);
    SCRIPT_FIELD(damaged);
    SCRIPT_FIELD(currentLevelId);
}
