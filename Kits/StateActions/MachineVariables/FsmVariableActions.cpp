/*
 * Reads the active state name or variables of another state machine, and writes a variable into
 * one. The variable actions first resolve their target game object to a machine and look the
 * variables up by name, then keep the results until the object changes. Each run after that only
 * moves values, through an FsmVar record that acts as the typed go-between. All copying requires
 * matching types, and a mismatch is skipped without a message.
 */
#include "Kits/StateActions/MachineVariables/FsmVariableActions.h"

namespace StateWorks::StateKit::Actions
{
namespace
{
// Copies only between two present variables of the record's kind.
void CopyThroughRecord(FsmVar* record, NamedVariable* source, NamedVariable* target)
{
    // The null tests come first because the type is read from each variable. A float source with
    // an integer target fails here and leaves the target unchanged.
    if (source == nullptr || target == nullptr || GetVariableType(source) != record->get_Type() ||
        GetVariableType(target) != record->get_Type())
        return;
    // The record has to be filled before it is applied, so it also holds the copied value
    // afterwards.
    record->GetValueFrom(source);
    record->ApplyValueTo(target);
}

void WarnOfMissingVariable(FsmStateAction* action, ScriptString* name, NamedVariable* found)
{
    // An empty name means no variable was chosen and passes silently. Callers reach this only
    // while resolving a target, so the warning is not repeated on each frame.
    if (!KitIsNullOrEmpty(name) && found == nullptr)
        action->LogWarning(KitString("Missing Variable: " + KitText(name)));
}
}

void GetFsmState::Reset()
{
    fsmComponent = nullptr;
    gameObject = nullptr;
    fsmName = FsmString::op_Implicit(KitEmptyString());
    storeResult = nullptr;
    everyFrame = false;
}

void GetFsmState::OnEnter()
{
    DoGetFsmState();
    if (!everyFrame)
        Finish();
}

void GetFsmState::DoGetFsmState()
{
    // The machine is looked up only while none is held, so once found it is kept even if the
    // fields change. A failed lookup is tried again on the next run.
    if (!m_Fsm)
    {
        // A directly assigned component takes precedence; gameObject and fsmName count only
        // without one.
        if (fsmComponent)
            m_Fsm = fsmComponent;
        else if (RevazErevav::GameObject* go = get_Fsm()->GetOwnerDefaultTarget(gameObject);
                 RevazErevav::Object::op_Implicit(go))
            m_Fsm = ActionHelpers::GetGameObjectFsm(go, ReadValue(fsmName));
    }
    // The result is written on each run, so without a machine it becomes the empty string instead
    // of keeping an old state name.
    WriteValue(storeResult, m_Fsm ? m_Fsm->get_ActiveStateName() : KitEmptyString());
}

void GetFsmVariable::Reset()
{
    gameObject = nullptr;
    fsmName = FsmString::op_Implicit(KitEmptyString());
    storeValue = ScriptNew<FsmVar>();
    everyFrame = false;
}

void GetFsmVariable::OnEnter()
{
    DoGetFsmVariable();
    if (!everyFrame)
        Finish();
}

// Finds the variables to copy and returns false only when the target object has no matching
// machine. True can also mean that there is no target object, in which case the variables from an
// earlier lookup, if any, stay in place.
bool GetFsmVariable::InitFsmVar()
{
    RevazErevav::GameObject* go = get_Fsm()->GetOwnerDefaultTarget(gameObject);
    // The cache is keyed by the game object alone, so fsmName and the variable name are read again
    // only when that object changes.
    if (!RevazErevav::Object::op_Implicit(go) ||
        m_CachedGameObject == RevazErevav::ObjectRef<RevazErevav::GameObject>(go))
        return true;
    StateKitFSM* component = ActionHelpers::GetGameObjectFsm(go, ReadValue(fsmName));
    // The object is not cached on this path, so each later run tries again until a machine turns
    // up.
    if (component == nullptr)
        return false;
    // One name serves both sides: the variable is looked up under it in the other machine and in
    // this one.
    ScriptString* name = Required(storeValue)->variableName;
    m_SourceVariable = component->get_FsmVariables()->GetVariable(name);
    m_TargetVariable = get_Fsm()->variables->GetVariable(name);
    // The record takes the type of this machine's variable, so the later type check really decides
    // whether the other machine's variable fits.
    storeValue->set_Type(GetVariableType(m_TargetVariable));
    WarnOfMissingVariable(this, name, m_SourceVariable);
    // Stored last, once both variables have been looked up; the next run with this object skips
    // the lookup.
    m_CachedGameObject = go;
    return true;
}

void GetFsmVariable::DoGetFsmVariable()
{
    if (!InitFsmVar() || Required(storeValue)->get_IsNone())
        return;
    CopyThroughRecord(storeValue, m_SourceVariable, m_TargetVariable);
}

void GetFsmVariables::Reset()
{
    gameObject = nullptr;
    fsmName = FsmString::op_Implicit(KitEmptyString());
    getVariables = nullptr;
    everyFrame = false;
}

void GetFsmVariables::OnEnter()
{
    DoGetFsmVariables();
    if (!everyFrame)
        Finish();
}

// The list form of the same lookup, with the same return values and the same cache rule.
bool GetFsmVariables::InitFsmVars()
{
    RevazErevav::GameObject* go = get_Fsm()->GetOwnerDefaultTarget(gameObject);
    if (!RevazErevav::Object::op_Implicit(go) ||
        m_CachedGameObject == RevazErevav::ObjectRef<RevazErevav::GameObject>(go))
        return true;
    StateKitFSM* component = ActionHelpers::GetGameObjectFsm(go, ReadValue(fsmName));
    if (component == nullptr)
        return false;
    const int32_t count = KitArrayLength(getVariables);
    // Both arrays run parallel to getVariables, so index i stands for the same entry in all three.
    m_SourceVariables = ScriptNewArray<NamedVariable*>(count);
    m_TargetVariables = ScriptNewArray<NamedVariable*>(count);
    for (int32_t i = 0; i < count; ++i)
    {
        FsmVar* entry = Required((*getVariables)[i]);
        (*m_SourceVariables)[i] = component->get_FsmVariables()->GetVariable(entry->variableName);
        (*m_TargetVariables)[i] = get_Fsm()->variables->GetVariable(entry->variableName);
        entry->set_Type(GetVariableType((*m_TargetVariables)[i]));
        WarnOfMissingVariable(this, entry->variableName, (*m_SourceVariables)[i]);
    }
    m_CachedGameObject = go;
    return true;
}

void GetFsmVariables::DoGetFsmVariables()
{
    // The arrays are still null if no target object has been resolved yet, even though the lookup
    // returned true.
    if (!InitFsmVars() || m_SourceVariables == nullptr)
        return;
    // The second bound matters when getVariables has grown since the arrays were built; the added
    // entries are left out until the next lookup.
    for (int32_t i = 0; i < KitArrayLength(getVariables) && i < m_SourceVariables->GetLength(); ++i)
        CopyThroughRecord((*getVariables)[i], (*m_SourceVariables)[i], (*m_TargetVariables)[i]);
}

void SetFsmVariable::Reset()
{
    gameObject = nullptr;
    fsmName = FsmString::op_Implicit(KitEmptyString());
    variableName = nullptr;
    setValue = ScriptNew<FsmVar>();
    everyFrame = false;
}

void SetFsmVariable::OnEnter()
{
    DoSetFsmVariable();
    if (!everyFrame)
        Finish();
}

// Looks up only the variable in the other machine, as the value to write comes from setValue.
bool SetFsmVariable::InitFsmVar()
{
    RevazErevav::GameObject* go = get_Fsm()->GetOwnerDefaultTarget(gameObject);
    if (!RevazErevav::Object::op_Implicit(go) ||
        m_CachedGameObject == RevazErevav::ObjectRef<RevazErevav::GameObject>(go))
        return true;
    StateKitFSM* component = ActionHelpers::GetGameObjectFsm(go, ReadValue(fsmName));
    if (component == nullptr)
        return false;
    m_TargetVariable = component->get_FsmVariables()->GetVariable(ReadValue(variableName));
    WarnOfMissingVariable(this, ReadValue(variableName), m_TargetVariable);
    m_CachedGameObject = go;
    return true;
}

void SetFsmVariable::DoSetFsmVariable()
{
    if (!InitFsmVar() || m_TargetVariable == nullptr)
        return;
    // The record is refreshed on each run, before its type is compared and its value applied, so
    // with everyFrame the target follows the source.
    Required(setValue)->UpdateValue();
    // Differing types write nothing and give no warning; only a missing name is logged, during the
    // lookup.
    if (GetVariableType(m_TargetVariable) == setValue->get_Type())
        setValue->ApplyValueTo(m_TargetVariable);
}

void SetAllFsmGameObject::Reset()
{
    gameObject = nullptr;
    everyFrame = false;
}

void SetAllFsmGameObject::OnEnter()
{
    if (!everyFrame)
        Finish();
}

SCRIPT_MEMBERS(GetFsmState)
{
    SCRIPT_FIELD(fsmComponent);
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(fsmName);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

// The cached object and variables are not declared here, as they are found again by lookup.
SCRIPT_MEMBERS(GetFsmVariable)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(fsmName);
    SCRIPT_FIELD(storeValue);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(GetFsmVariables)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(fsmName);
    SCRIPT_FIELD(getVariables);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(SetFsmVariable)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(fsmName);
    SCRIPT_FIELD(variableName);
    SCRIPT_FIELD(setValue);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(SetAllFsmGameObject)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(everyFrame);
}
}
