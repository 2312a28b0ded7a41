// FsmTemplateControl: an action parameter naming a template to run as a sub machine, with one
// FsmVarOverride per template variable passing a value in (a constant, or the hosting machine's
// variable of the override's name).
#pragma once

#include "Kits/StateKit/FsmTemplate.h"
#include "Kits/StateKit/FsmVar.h"

namespace StateWorks::StateKit
{
class Fsm;
class FsmVariables;

class FsmVarOverride : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(FsmVarOverride, ScriptObject, kStateKitAssemblyName, "StateWorks.StateKit",
                                   "FsmVarOverride")
public:
    FsmVarOverride() = default;
    // Targets the variable; its kind, name and current value as the stored value.
    explicit FsmVarOverride(NamedVariable* namedVariable);
    // A new variable of the source's name, a copy of its value record, the edited flag.
    explicit FsmVarOverride(FsmVarOverride* source);

    NamedVariable* variable;
    FsmVar* fsmVar;
    bool isEdited;

    // Writes the stored value into the set's variable of the override's name, when it has one.
    void Apply(FsmVariables* variables);
};

class FsmTemplateControl : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(FsmTemplateControl, ScriptObject, kStateKitAssemblyName, "StateWorks.StateKit",
                                   "FsmTemplateControl")
public:
    FsmTemplateControl();
    // The same template; copies of the overrides.
    explicit FsmTemplateControl(FsmTemplateControl* source);

    RevazErevav::ObjectRef<FsmTemplate> fsmTemplate;
    ScriptArrayOf<FsmVarOverride*>* fsmVarOverrides;

    int32_t get_ID() const { return m_ID; }
    void set_ID(int32_t value) { m_ID = value; }
    Fsm* get_RunFsm() const { return m_RunFsm; }
    void set_RunFsm(Fsm* value) { m_RunFsm = value; }

    ScriptArrayOf<FsmVarOverride*>* CopyOverrides(FsmTemplateControl* source);
    void SetFsmTemplate(FsmTemplate* newTemplate);
    void ClearOverrides();
    // One override per template variable, existing ones kept (matched by exact name).
    void UpdateOverrides();
    // A copy of the template's machine with the overrides applied; kept as RunFsm.
    Fsm* InstantiateFsm();
    void ApplyOverrides(Fsm* machine);
    // Refreshes each stored value from the variable its record is bound to.
    void UpdateValues();

private:
    Fsm* m_RunFsm;
    int32_t m_ID;
};
}
