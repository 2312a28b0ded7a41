/*
 * Derives an item's texts, sale price and icon from its record, whose id must already be set.
 */
#include "Game/Items/Item.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Items/Ids.h"
#include "Game/Items/ItemSupport.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"

namespace Corvane::Speck
{
ScriptString* Item::get_name()
{
    // An empty result is not kept as an answer: the lookup runs again on the next call. The id
    // "coin" asks for the key "coinName".
    if (Ids::Empty(m_name))
        m_name = Localization::Get(Framework::Text(Framework::Utf8(get_id()) + "Name"));
    return m_name;
}

ScriptString* Item::get_description()
{
    if (Ids::Empty(m_description))
        m_description = Localization::Get(Framework::Text(Framework::Utf8(get_id()) + "Description"));
    return m_description;
}

int32_t Item::get_salePrice() const
{
    const int32_t cost = get_coinCost();
    // A cost of 5 gives 2 + 1 = 3, and 4 gives 2. Adding the remainder after halving cannot
    // overflow, as (cost + 1) / 2 would at the largest int32.
    return cost / 2 + (cost % 2 > 0 ? 1 : 0);
}

PrefabLoader* Item::get_icon() const
{
    return Framework::Required(Records())->GetIcon(get_inventory(), get_id());
}

InventoryService* Item::get_inventory()
{
    return Records() != nullptr ? Records()->get_inventory() : nullptr;
}
}
