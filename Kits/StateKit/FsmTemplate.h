// FsmTemplate: a state machine authored once as an asset and run as copies.
#pragma once

#include "Kits/StateKit/KitAssembly.h"
#include "ScriptEngine/EngineAssembly.h"

namespace StateWorks::StateKit
{
class Fsm;

class FsmTemplate : public RevazErevav::ScriptableObject
{
    SCRIPT_CLASS(FsmTemplate, RevazErevav::ScriptableObject, kStateKitAssemblyName, "StateWorks.StateKit",
                 "FsmTemplate")
public:
    ScriptString* category;
    Fsm* fsm;

    // Marks its machine as belonging to this template.
    void OnEnable();
    ScriptString* get_Category() const { return category; }
    void set_Category(ScriptString* value) { category = value; }
};
}
