/*
 * Registers the level-end record as an implementer of SpeckEvent.
 */
#include "Game/Events/EventRecords.h"

SCRIPT_MEMBERS(LevelEndReachedEvent)
{
    builder.Interface<SpeckEvent>();
}
