/*
 * Declares the three item kinds to the script runtime under their enumerator names.
 */
#include "Game/Items/ItemType.h"

#include "Game/Items/Consumable.h"
#include "Game/Items/Currency.h"
#include "Game/Items/PermaUpgrade.h"

SCRIPT_ENUM_MEMBERS(Corvane::Speck::ItemType)
{
    SCRIPT_ENUM_MEMBER(Consumable);
    SCRIPT_ENUM_MEMBER(Currency);
    SCRIPT_ENUM_MEMBER(PermaUpgrade);
}
