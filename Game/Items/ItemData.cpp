/*
 * Registers the item record and its fields as a serializable script type.
 */
#include "Game/Items/ItemData.h"

SCRIPT_MEMBERS(Corvane::Speck::ItemData)
{
    builder.Serializable();
    SCRIPT_FIELD(id);
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(description);
    SCRIPT_FIELD(coinCost);
    SCRIPT_FIELD(type);
}
