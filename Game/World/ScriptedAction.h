// ScriptedAction: the base of the level-scripting state-machine actions, with the inventory
// service and the event bus at hand.
#pragma once

#include "Kits/StateKit/FsmStateAction.h"

class EventBus;

namespace StateWorks::StateKit
{
class FsmString;
}

namespace Corvane::Speck
{
class InventoryService;

// A text parameter's value; null when the parameter is left out.
ScriptString* TextOf(StateWorks::StateKit::FsmString* text);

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
