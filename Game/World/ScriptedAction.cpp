/*
 * Reads optional action parameters with a default and gives level-scripting actions their yes/no
 * answer, the inventory service and the event bus.
 */
#include "Game/World/ScriptedAction.h"

#include "Game/Events/EventBus.h"
#include "Game/Enemies/NpcAction.h"
#include "Game/Items/InventoryService.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmVariables.h"

namespace Corvane::Speck
{
ScriptString* TextOf(StateWorks::StateKit::FsmString* text)
{
    return IsUnset(text) ? nullptr : text->get_Value();
}

int32_t IntOf(StateWorks::StateKit::FsmInt* number)
{
    return IsUnset(number) ? 0 : number->get_Value();
}

void AnswerYesNo(StateWorks::StateKit::FsmStateAction* action, bool yes)
{
    // The event goes out before Finish, while the action is still running in its state.
    action->get_Fsm()->Event(Framework::Text(yes ? "yes" : "no"));
    action->Finish();
}

InventoryService* ScriptedAction::get_inventory()
{
    // A service destroyed since the last call is looked up again instead of being returned.
    if (!Framework::IsAlive(m_inventory))
        m_inventory = InventoryService::Find();
    return m_inventory;
}

EventBus* ScriptedAction::get_eventBus()
{
    return EventBus::get_instance();
}
}

SCRIPT_MEMBERS(Corvane::Speck::ScriptedAction)
{
    SCRIPT_FIELD(m_inventory).Private().NotSerialized();
    SCRIPT_METHOD(get_inventory);
}
