#include "Game/Loot/VaderLootValues.h"

SCRIPT_MEMBERS(Corvane::Speck::VaderLootValues)
{
    // Kept in the coin factory's prefab.
    builder.Serializable();
    SCRIPT_FIELD(coinValue);
    SCRIPT_FIELD(vaderLootPrefabs);
}
