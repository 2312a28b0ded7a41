/*
 * Registers the level record as serializable, with its four data fields and no methods.
 */
#include "Game/Progress/LevelRecord.h"

#include "Game/Progress/SaveService.h"

SCRIPT_MEMBERS(Corvane::Speck::LevelRecord)
{
    builder.Serializable();
    SCRIPT_FIELD(levelId);
    SCRIPT_FIELD(villagersFound);
    SCRIPT_FIELD(isCompleted);
    SCRIPT_FIELD(isAccessibleByRoad);
}
