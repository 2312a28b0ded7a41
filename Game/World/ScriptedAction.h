// ScriptedAction: the base of the level-scripting state-machine actions, with the inventory
// service and the event bus at hand.
#pragma once

#include "Kits/StateKit/FsmStateAction.h"

class EventBus;

namespace StateWorks::StateKit
{
class FsmInt;
class FsmString;
}

namespace Corvane::Speck
{
class InventoryService;

// A text parameter's value; null when the parameter is left out.
ScriptString* TextOf(StateWorks::StateKit::FsmString* text);
// A whole-number parameter's value; 0 when the parameter is left out.
int32_t IntOf(StateWorks::StateKit::FsmInt* number);
// A check's outcome: sends "yes" or "no" to the action's machine, then finishes the action.
void AnswerYesNo(StateWorks::StateKit::FsmStateAction* action, bool yes);

class ScriptedAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(ScriptedAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "ScriptedAction")
public:
    // The kept service while it lives; otherwise the registry's, kept (none when unregistered).
    InventoryService* get_inventory();
    static EventBus* get_eventBus();

    InventoryService* m_inventory = nullptr;
};
}
