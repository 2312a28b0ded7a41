// StateKitGlobals: what every machine shares, the global variables and the names of the global
// events. One process-wide instance: a run-time copy of the "StateKitGlobals" resource, or an
// empty one when there is none.
#pragma once

#include "Kits/StateKit/FsmVariables.h"
#include "Kits/StateKit/KitLists.h"

namespace StateWorks::StateKit
{
class FsmEvent;

class StateKitGlobals : public RevazErevav::ScriptableObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(StateKitGlobals, RevazErevav::ScriptableObject, kStateKitAssemblyName,
                                   "StateWorks.StateKit", "StateKitGlobals")
public:
    StateKitGlobals();

    FsmVariables* variables;
    KitList<ScriptString*>* events;

    FsmVariables* get_Variables() const { return variables; }
    void set_Variables(FsmVariables* value) { variables = value; }
    KitList<ScriptString*>* get_Events() const { return events; }
    void set_Events(KitList<ScriptString*>* value) { events = value; }

    // Found or created on first request; never none.
    static StateKitGlobals* Instance();
    static void ResetInstance();
    // Makes the named event global; always appends the name.
    FsmEvent* AddEvent(ScriptString* eventName);
};
}
