/*
 * Listens on the event bus for inventory changes and writes the id of an item that was gained into
 * the label on its own object. Start subscribes and OnDestroy unsubscribes, with m_subscribed
 * tying the two together.
 */
#include "Game/Loot/LootNotification.h"

#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/UI/CvUITxt.h"

namespace Corvane::Speck
{
namespace
{
void HandleNotifiedInventory(ScriptObject* target, ScriptObject* record)
{
    static_cast<LootNotification*>(target)->OnInventoryEvent(static_cast<InventoryEvent*>(record));
}
}

void LootNotification::Start()
{
    m_lootText = GetComponent<CvUITxt>();
    EventBus::get_instance()->AddListener<InventoryEvent>(EventBusHandler::Make(&HandleNotifiedInventory, this));
    m_subscribed = true;
}

void LootNotification::OnDestroy()
{
    // An object destroyed before its Start ran has no listener to remove. One that did subscribe
    // must leave the bus, which would otherwise keep calling a destroyed target.
    if (m_subscribed)
        EventBus::get_instance()->RemoveListener<InventoryEvent>(
            EventBusHandler::Make(&HandleNotifiedInventory, this));
    m_subscribed = false;
}

void LootNotification::OnInventoryEvent(InventoryEvent* e)
{
    // A count going from 2 to 3 shows the id; one going from 3 to 2, or staying the same, leaves
    // the previous text.
    if (e->get_newQuantity() > e->get_oldQuantity() && Framework::IsAlive(m_lootText))
        static_cast<Corvane::UI::UIText*>(m_lootText)->set_text(e->get_itemId());
}
}

SCRIPT_MEMBERS(Corvane::Speck::LootNotification)
{
    SCRIPT_FIELD(m_lootText).Private().NotSerialized();
    SCRIPT_FIELD(m_subscribed).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnDestroy);
}
