/*
 * Gives level-scripting actions their common ground: parameter readers that put a plain default in
 * place of an unset variable, a yes/no answer to the state machine, and access to the inventory
 * service and event bus. An action reads its parameters, does its check and ends through
 * AnswerYesNo.
 */
#include "Game/Characters/ScriptedAction.h"

#include "Game/Characters/NpcAction.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Progress/InventoryService.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmVariables.h"

namespace Corvane::Speck
{
ScriptString* TextParameter(StateWorks::StateKit::FsmString* text)
{
    return IsUnset(text) ? nullptr : text->get_Value();
}

int32_t IntParameter(StateWorks::StateKit::FsmInt* number)
{
    return IsUnset(number) ? 0 : number->get_Value();
}

bool FlagParameter(StateWorks::StateKit::FsmBool* flag)
{
    return !IsUnset(flag) && flag->get_Value();
}

float FloatParameter(StateWorks::StateKit::FsmFloat* number)
{
    return IsUnset(number) ? 0.0f : number->get_Value();
}

RevazErevav::Vector2 VectorParameter(StateWorks::StateKit::FsmVector2* vector)
{
    return IsUnset(vector) ? RevazErevav::Vector2(0.0f, 0.0f) : vector->get_Value();
}

void AnswerYesNo(StateWorks::StateKit::FsmStateAction* action, bool yes)
{
    // The event goes out while the action is still running; Finish comes after it, so the machine
    // has its answer first.
    action->get_Fsm()->Event(Framework::Text(yes ? "yes" : "no"));
    action->Finish();
}

InventoryService* ScriptedAction::get_inventory()
{
    // The life test also catches a service destroyed since the last call, which a plain null test
    // would miss.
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
