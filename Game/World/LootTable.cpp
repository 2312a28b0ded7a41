/*
 * Lists id as the table's one script field.
 */
#include "Game/World/LootTable.h"

SCRIPT_MEMBERS(Corvane::Speck::LootTable)
{
    SCRIPT_FIELD(id);
}
