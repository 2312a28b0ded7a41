// The item's script members: its inventory getter names the inventory, a class of the progress,
// which stands above the items, so the list is compiled here, where the inventory is declared.
#include "Game/Items/Item.h"
#include "Game/Items/PrefabLoader.h"
#include "Game/Progress/InventoryService.h"

SCRIPT_MEMBERS(Corvane::Speck::Item)
{
    SCRIPT_FIELD(m_data).Protected();
    SCRIPT_FIELD(m_name).Private();
    SCRIPT_FIELD(m_description).Private();
    SCRIPT_METHOD(get_data);
    SCRIPT_METHOD(get_id);
    SCRIPT_METHOD(get_coinCost);
    SCRIPT_METHOD(get_name);
    SCRIPT_METHOD(get_description);
    SCRIPT_METHOD(get_salePrice);
    SCRIPT_METHOD(get_icon);
    SCRIPT_METHOD(get_inventory);
}
