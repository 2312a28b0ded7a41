// Actions on integer variables: 32-bit two's-complement arithmetic that wraps (a zero divisor
// gives 0), clamping, a three-way compare and a change watch.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"

namespace StateWorks::StateKit::Actions
{
// Adds in place and wraps on overflow. There is no per-second scaling, so with everyFrame the
// total depends on the number of frames.
class IntAdd : public FsmStateAction
{
    STATE_ACTION_CLASS(IntAdd)
public:
    FsmInt* intVariable;
    FsmInt* add;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;
};

// Reports each change once, in the frame it is seen.
class IntChanged : public FsmStateAction
{
    STATE_ACTION_CLASS(IntChanged)
public:
    FsmInt* intVariable;
    FsmEvent* changedEvent;
    // Written in OnUpdate only: true in an update that saw a change, false in the others.
    FsmBool* storeResult;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    // The last value seen, so going from 1 to 2 and back to 1 gives two reports.
    int32_t m_PreviousValue;
};

// Keeps the variable within two inclusive limits, both read again on each run.
class IntClamp : public FsmStateAction
{
    STATE_ACTION_CLASS(IntClamp)
public:
    FsmInt* intVariable;
    FsmInt* minValue;
    FsmInt* maxValue;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoClamp(); }

private:
    void DoClamp();
};

// Compares exactly, with no tolerance, and with everyFrame sends its event on each update, changed
// or not.
class IntCompare : public FsmStateAction
{
    STATE_ACTION_CLASS(IntCompare)
public:
    FsmInt* integer1;
    FsmInt* integer2;
    FsmEvent* equal;
    FsmEvent* lessThan;
    FsmEvent* greaterThan;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoIntCompare(); }
    ScriptString* ErrorCheck() override;

private:
    void DoIntCompare();
};

// Writes the result to its own variable and leaves the operands as they are, unless one of them is
// also storeResult.
class IntOperator : public FsmStateAction
{
    STATE_ACTION_CLASS(IntOperator)
public:
    // The operation field holds these numbers, so new entries belong at the end.
    enum Operation : int32_t
    {
        Add = 0,
        Subtract = 1,
        Multiply = 2,
        Divide = 3,
        Min = 4,
        Max = 5
    };

    FsmInt* integer1;
    FsmInt* integer2;
    int32_t operation;
    FsmInt* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoIntOperator(); }

private:
    void DoIntOperator();
};
}
