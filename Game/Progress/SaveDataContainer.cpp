/*
 * Registers the slot document's fields with the script object model, under the names SaveFile uses
 * in JSON.
 */
#include "Game/Progress/SaveDataContainer.h"

#include <charconv>

SCRIPT_MEMBERS(Corvane::Speck::SaveDataContainer)
{
    SCRIPT_FIELD(savedLevelRecords);
    SCRIPT_FIELD(currentLevelId);
    SCRIPT_FIELD(repairedBuildings);
    SCRIPT_FIELD(inventory);
    SCRIPT_FIELD(tobbinData);
    SCRIPT_FIELD(keyActionSavedKeys);
    SCRIPT_FIELD(gameStats);
}
