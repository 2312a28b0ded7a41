/*
 * Builds a runnable machine from a template and passes values into its variables. UpdateOverrides
 * keeps the override list in step with the template's variables, UpdateValues refreshes the stored
 * values, and InstantiateFsm copies the machine and writes those values into the copy. Overrides
 * find their variables by name, so renaming a template variable cuts its override off.
 */
#include "Kits/StateKit/FsmTemplateControl.h"

#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmVariables.h"

namespace StateWorks::StateKit
{
FsmVarOverride::FsmVarOverride(NamedVariable* namedVariable)
    : variable(namedVariable), fsmVar(ScriptNew<FsmVar>(namedVariable)), isEdited(false)
{
}

// The new variable carries only the name, which is all Apply needs to find its target; the value
// travels in fsmVar.
FsmVarOverride::FsmVarOverride(FsmVarOverride* source)
    : variable(ScriptNew<NamedVariable>(source->variable != nullptr ? source->variable->name : KitEmptyString())),
      fsmVar(source->fsmVar != nullptr ? ScriptNew<FsmVar>(source->fsmVar) : ScriptNew<FsmVar>()),
      isEdited(source->isEdited)
{
}

void FsmVarOverride::Apply(FsmVariables* variables)
{
    if (variables == nullptr || variable == nullptr)
        return;
    NamedVariable* target = variables->GetVariable(variable->name);
    if (target == nullptr)
        return;
    // Rebinds the override to the variable it found, so from here on it refers to the given set's
    // own object. When the name is not found, the override stays as it was.
    variable = target;
    fsmVar->ApplyValueTo(target);
}

FsmTemplateControl::FsmTemplateControl()
    : fsmTemplate(nullptr), fsmVarOverrides(ScriptNewArray<FsmVarOverride*>(0)), m_RunFsm(nullptr), m_ID(0)
{
}

FsmTemplateControl::FsmTemplateControl(FsmTemplateControl* source) : FsmTemplateControl()
{
    fsmTemplate = source->fsmTemplate;
    fsmVarOverrides = CopyOverrides(source);
}

ScriptArrayOf<FsmVarOverride*>* FsmTemplateControl::CopyOverrides(FsmTemplateControl* source)
{
    int32_t count = KitArrayLength(source->fsmVarOverrides);
    auto* copies = ScriptNewArray<FsmVarOverride*>(count);
    // Null entries are passed over but keep their slot, so indexes match the source.
    for (int32_t i = 0; i < count; ++i)
        if (FsmVarOverride* sourceOverride = (*source->fsmVarOverrides)[i])
            (*copies)[i] = ScriptNew<FsmVarOverride>(sourceOverride);
    return copies;
}

void FsmTemplateControl::SetFsmTemplate(FsmTemplate* newTemplate)
{
    fsmTemplate = newTemplate;
    // Without this, values set for the old template would carry over to variables of the same name
    // in the new one.
    ClearOverrides();
    UpdateOverrides();
}

void FsmTemplateControl::ClearOverrides()
{
    fsmVarOverrides = ScriptNewArray<FsmVarOverride*>(0);
}

// Existing overrides come first in their old order and missing ones are added at the end: with an
// override for speed and template variables speed and health, speed keeps its value and health is
// added. Overrides whose name the template lacks are kept too, and Apply passes over them when the
// machine has no such variable.
void FsmTemplateControl::UpdateOverrides()
{
    if (!fsmTemplate || fsmTemplate->fsm == nullptr)
    {
        ClearOverrides();
        return;
    }
    auto* overrides = ScriptNew<KitList<FsmVarOverride*>>();
    for (int32_t i = 0; i < KitArrayLength(fsmVarOverrides); ++i)
        overrides->Add((*fsmVarOverrides)[i]);
    ScriptArrayOf<NamedVariable*>* templateVariables = fsmTemplate->fsm->variables->GetAllNamedVariables();
    for (int32_t v = 0; v < KitArrayLength(templateVariables); ++v)
    {
        NamedVariable* templateVariable = (*templateVariables)[v];
        bool found = false;
        for (int32_t i = 0; i < overrides->Count() && !found; ++i)
        {
            FsmVarOverride* existing = (*overrides)[i];
            found = existing != nullptr && existing->variable != nullptr &&
                    KitStringEquals(existing->variable->name, templateVariable->name);
        }
        if (!found)
            overrides->Add(ScriptNew<FsmVarOverride>(templateVariable));
    }
    fsmVarOverrides = KitListToArray(overrides);
}

// Raises a null reference error when there is no template or it has no machine. Each call makes a
// new machine, and RunFsm refers to the latest.
Fsm* FsmTemplateControl::InstantiateFsm()
{
    if (!fsmTemplate || fsmTemplate->fsm == nullptr)
        ScriptRuntime::RaiseNullReference();
    Fsm* machine = ScriptNew<Fsm>(fsmTemplate->fsm, nullptr);
    m_RunFsm = machine;
    ApplyOverrides(machine);
    return machine;
}

void FsmTemplateControl::ApplyOverrides(Fsm* machine)
{
    for (int32_t i = 0; i < KitArrayLength(fsmVarOverrides); ++i)
        if (FsmVarOverride* varOverride = (*fsmVarOverrides)[i])
            varOverride->Apply(machine->variables);
}

// Neither InstantiateFsm nor ApplyOverrides calls this, so refreshing the values first is up to
// the caller.
void FsmTemplateControl::UpdateValues()
{
    for (int32_t i = 0; i < KitArrayLength(fsmVarOverrides); ++i)
    {
        FsmVarOverride* varOverride = (*fsmVarOverrides)[i];
        if (varOverride != nullptr && varOverride->fsmVar != nullptr)
            varOverride->fsmVar->UpdateValue();
    }
}

SCRIPT_MEMBERS(FsmVarOverride)
{
    builder.Serializable();
    SCRIPT_FIELD(variable);
    SCRIPT_FIELD(fsmVar);
    SCRIPT_FIELD(isEdited);
    SCRIPT_METHOD(Apply);
}

SCRIPT_MEMBERS(FsmTemplateControl)
{
    builder.Serializable();
    SCRIPT_FIELD(fsmTemplate);
    SCRIPT_FIELD(fsmVarOverrides);
    // The running machine and the ID belong to a run, so they are not stored with the control.
    SCRIPT_FIELD(m_RunFsm).Private().NotSerialized();
    SCRIPT_FIELD(m_ID).Private().NotSerialized();
    SCRIPT_METHOD(get_ID);
    SCRIPT_METHOD(set_ID);
    SCRIPT_METHOD(get_RunFsm);
    SCRIPT_METHOD(set_RunFsm);
    SCRIPT_METHOD(SetFsmTemplate);
    SCRIPT_METHOD(ClearOverrides);
    SCRIPT_METHOD(UpdateOverrides);
    SCRIPT_METHOD(InstantiateFsm);
    SCRIPT_METHOD(ApplyOverrides);
    SCRIPT_METHOD(UpdateValues);
}
}
