// Actions on bool variables: all, any or none of a list true, a change since entry, a flip, the
// four operators and a test that branches; each sends events to its own machine.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"

namespace StateWorks::StateKit::Actions
{
class BoolAllTrue : public FsmStateAction
{
    STATE_ACTION_CLASS(BoolAllTrue)
public:
    ScriptArrayOf<FsmBool*>* boolVariables;
    FsmEvent* sendEvent;
    FsmBool* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoAllTrue(); }

private:
    void DoAllTrue();
};

class BoolAnyTrue : public FsmStateAction
{
    STATE_ACTION_CLASS(BoolAnyTrue)
public:
    ScriptArrayOf<FsmBool*>* boolVariables;
    FsmEvent* sendEvent;
    FsmBool* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoAnyTrue(); }

private:
    void DoAnyTrue();
};

class BoolNoneTrue : public FsmStateAction
{
    STATE_ACTION_CLASS(BoolNoneTrue)
public:
    ScriptArrayOf<FsmBool*>* boolVariables;
    FsmEvent* sendEvent;
    FsmBool* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoNoneTrue(); }

private:
    void DoNoneTrue();
};

// While the variable differs from its value at entry: true and the event, every frame.
class BoolChanged : public FsmStateAction
{
    STATE_ACTION_CLASS(BoolChanged)
public:
    FsmBool* boolVariable;
    FsmEvent* changedEvent;
    FsmBool* storeResult;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    bool m_PreviousValue;
};

class BoolFlip : public FsmStateAction
{
    STATE_ACTION_CLASS(BoolFlip)
public:
    FsmBool* boolVariable;

    void Reset() override { boolVariable = nullptr; }
    void OnEnter() override;
};

class BoolOperator : public FsmStateAction
{
    STATE_ACTION_CLASS(BoolOperator)
public:
    // `operation`, stored as its value.
    enum Operation : int32_t
    {
        AND = 0,
        NAND = 1,
        OR = 2,
        XOR = 3
    };

    FsmBool* bool1;
    FsmBool* bool2;
    int32_t operation;
    FsmBool* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoBoolOperator(); }

private:
    void DoBoolOperator();
};

// Sends on every run, not only on a change.
class BoolTest : public FsmStateAction
{
    STATE_ACTION_CLASS(BoolTest)
public:
    FsmBool* boolVariable;
    FsmEvent* isTrue;
    FsmEvent* isFalse;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoBoolTest(); }

private:
    void DoBoolTest();
};
}
