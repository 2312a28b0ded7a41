/*
 * Keeps the chosen item and passes each choice on to the ItemSelected callbacks. The inventory
 * comes from the service locator, null without one, and the event bus from its singleton.
 */
#include "Game/Interface/ItemListModel.h"

#include "Game/Events/EventBus.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/Model.h"
#include "Game/Interface/ItemListSupport.h"
#include "Game/Items/Item.h"
#include "Game/Progress/InventoryService.h"

namespace Corvane::Speck
{
void ItemListModel::set_selectedItem(Item* value)
{
    // Stored before the callbacks run, so a listener that reads get_selectedItem already gets the
    // new item. Setting the same item again raises again.
    m_selectedItem = value;
    RaiseEvent(ItemSelected, value);
}

InventoryService* ItemListModel::get_inventory()
{
    return LocatedInventory();
}

::EventBus* ItemListModel::get_eventBus()
{
    return EventBus::get_instance();
}
}

SCRIPT_MEMBERS(Corvane::Speck::ItemListModel)
{
    builder.Interface<Model>();
    SCRIPT_FIELD(m_selectedItem).Private().NotSerialized();
    SCRIPT_METHOD(get_startTitle);
    SCRIPT_METHOD(get_startDescription);
    SCRIPT_METHOD(get_selectedItem);
    SCRIPT_METHOD(set_selectedItem);
    SCRIPT_METHOD(UseItem);
    SCRIPT_METHOD(get_descriptionButtonText);
}
