// ActionData: a state's actions as stored, parallel lists with one entry per action (class
// name, display name, flags, where its parameters start, its class's structure hash). Loading
// turns them into live actions: the class is found by name among the registered action
// classes; an unknown name gives a MissingAction.
#pragma once

#include "Kits/StateKit/KitAssembly.h"
#include "Kits/StateKit/KitLists.h"
#include "ScriptEngine/EngineAssembly.h"

namespace StateWorks::StateKit
{
class FsmState;
class FsmStateAction;

class ActionData : public ScriptObject
{
    SCRIPT_CLASS(ActionData, ScriptObject, kStateKitAssemblyName, "StateWorks.StateKit", "ActionData")
public:
    // Empty per-action lists.
    ActionData();
    // A copy with its own lists.
    ActionData* Copy();

    KitList<ScriptString*>* actionNames;
    KitList<ScriptString*>* customNames;
    KitList<bool>* actionEnabled;
    KitList<bool>* actionIsOpen;
    KitList<int32_t>* actionStartIndex;
    KitList<int32_t>* actionHashCodes;

    int32_t get_ActionCount() const { return actionNames != nullptr ? actionNames->Count() : 0; }

    // The state's actions in stored order, each initialised with the state.
    ScriptArrayOf<FsmStateAction*>* LoadActions(FsmState* state);
    // One action: its class by name (the library's old names fixed), created, named, flagged
    // and woken; a MissingAction when no registered action class has the name.
    FsmStateAction* CreateAction(FsmState* state, int32_t actionIndex);

    // The current full name of an action class stored under an old name, or the name in the
    // action library's namespace.
    static ScriptString* TryFixActionName(ScriptString* storedName);
    // The class of an action by full name: registered and derived from FsmStateAction; else none.
    static ScriptClass* GetActionType(ScriptString* fullName);
};
}
