// ScriptedAction: the base of the level-scripting state-machine actions, with the inventory
// service and the event bus at hand.
#pragma once

#include "Kits/StateKit/FsmStateAction.h"
#include "ScriptEngine/Values/Vectors.h"

class EventBus;

namespace StateWorks::StateKit
{
class FsmBool;
class FsmFloat;
class FsmInt;
class FsmString;
class FsmVector2;
}

namespace Corvane::Speck
{
class InventoryService;

// A text parameter's value; null when the parameter is left out.
ScriptString* TextParameter(StateWorks::StateKit::FsmString* text);
// The other kinds' values; false, 0 or the zero vector when the parameter is left out.
int32_t IntParameter(StateWorks::StateKit::FsmInt* number);
bool FlagParameter(StateWorks::StateKit::FsmBool* flag);
float FloatParameter(StateWorks::StateKit::FsmFloat* number);
RevazErevav::Vector2 VectorParameter(StateWorks::StateKit::FsmVector2* vector);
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
