// Actions on another machine as a whole: its active state's name, its variables of any kind
// through FsmVar records (copied into the own machine's variables of the same names, or written
// into the other machine's), and SetAllFsmGameObject, which has no effect.
#pragma once

#include "Kits/StateActions/MachineVariables/TypedFsmVariableActions.h"
#include "Kits/StateKit/FsmVar.h"

namespace StateWorks::StateKit::Actions
{
// The first machine found stays in use for the rest of the action's life.
class GetFsmState : public FsmStateAction
{
    STATE_ACTION_CLASS(GetFsmState)
public:
    RevazErevav::ObjectRef<StateKitFSM> fsmComponent;
    FsmOwnerDefault* gameObject;
    FsmString* fsmName;
    FsmString* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetFsmState(); }

private:
    void DoGetFsmState();

    RevazErevav::ObjectRef<StateKitFSM> m_Fsm;
};

// Copies the other machine's variable named by storeValue into the own machine's of that name.
class GetFsmVariable : public FsmStateAction
{
    STATE_ACTION_CLASS(GetFsmVariable)
public:
    FsmOwnerDefault* gameObject;
    FsmString* fsmName;
    FsmVar* storeValue;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetFsmVariable(); }

private:
    // False while the resolved object holds no machine; a missing object keeps the earlier set-up.
    bool InitFsmVar();
    void DoGetFsmVariable();

    RevazErevav::ObjectRef<RevazErevav::GameObject> m_CachedGameObject;
    NamedVariable* m_SourceVariable;
    NamedVariable* m_TargetVariable;
};

class GetFsmVariables : public FsmStateAction
{
    STATE_ACTION_CLASS(GetFsmVariables)
public:
    FsmOwnerDefault* gameObject;
    FsmString* fsmName;
    ScriptArrayOf<FsmVar*>* getVariables;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetFsmVariables(); }

private:
    bool InitFsmVars();
    void DoGetFsmVariables();

    RevazErevav::ObjectRef<RevazErevav::GameObject> m_CachedGameObject;
    ScriptArrayOf<NamedVariable*>* m_SourceVariables;
    ScriptArrayOf<NamedVariable*>* m_TargetVariables;
};

// Writes setValue (refreshed from the variable it is bound to) into the other machine's variable
// named variableName; a variable of another kind is left as it is.
class SetFsmVariable : public FsmStateAction
{
    STATE_ACTION_CLASS(SetFsmVariable)
public:
    FsmOwnerDefault* gameObject;
    FsmString* fsmName;
    FsmString* variableName;
    FsmVar* setValue;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoSetFsmVariable(); }

private:
    bool InitFsmVar();
    void DoSetFsmVariable();

    RevazErevav::ObjectRef<RevazErevav::GameObject> m_CachedGameObject;
    NamedVariable* m_TargetVariable;
};

// Has no effect: with everyFrame it stays active, else it finishes.
class SetAllFsmGameObject : public FsmStateAction
{
    STATE_ACTION_CLASS(SetAllFsmGameObject)
public:
    FsmOwnerDefault* gameObject;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
};
}
