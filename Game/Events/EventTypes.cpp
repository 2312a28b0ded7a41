/*
 * Registers a list of event record types with the script runtime, giving each the SpeckEvent
 * interface and nothing more.
 */
#include "Game/Events/EventTypes.h"

#include "Game/Events/SpeckEvent.h"

// Writes one SCRIPT_MEMBERS block: for PauseEvent, that block holds a single Interface call. It
// registers no fields, so a record whose fields must be known to the runtime needs a block of its
// own.
#define SPECK_EVENT_MEMBERS(Name)                                                                                \
    SCRIPT_MEMBERS(Name)                                                                                         \
    {                                                                                                            \
        builder.Interface<SpeckEvent>();                                                                         \
    }

SPECK_EVENT_MEMBERS(CheckpointReachedEvent)
SPECK_EVENT_MEMBERS(ChestOpenedEvent)
SPECK_EVENT_MEMBERS(CurrencyEvent)
SPECK_EVENT_MEMBERS(EnemyDiedEvent)
SPECK_EVENT_MEMBERS(EnemyHitEvent)
SPECK_EVENT_MEMBERS(FBLoginStatusEvent)
SPECK_EVENT_MEMBERS(GuiEvent)
SPECK_EVENT_MEMBERS(IdEvent)
SPECK_EVENT_MEMBERS(InventoryEvent)
SPECK_EVENT_MEMBERS(KeyValueEvent)
SPECK_EVENT_MEMBERS(LevelEndReachedEvent)
SPECK_EVENT_MEMBERS(PauseEvent)
SPECK_EVENT_MEMBERS(QuitToMapEvent)
SPECK_EVENT_MEMBERS(RoomChangeEvent)
SPECK_EVENT_MEMBERS(TobbinDeathEvent)
SPECK_EVENT_MEMBERS(TobbinKilledEnemyEvent)
SPECK_EVENT_MEMBERS(TobbinLevelChangeEvent)
SPECK_EVENT_MEMBERS(VillagerFoundEvent)
SPECK_EVENT_MEMBERS(VillagerRescuedEvent)
