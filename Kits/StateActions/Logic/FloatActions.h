// Actions on float variables: plain single-precision arithmetic in place (no guard against a zero
// divisor, an infinity or NaN), clamping, a three-way compare with an inclusive tolerance, a sign
// test and a change watch; comparisons send events to the own machine.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"

namespace StateWorks::StateKit::Actions
{
// Overwrites the variable with its absolute value.
class FloatAbs : public FsmStateAction
{
    STATE_ACTION_CLASS(FloatAbs)
public:
    FsmFloat* floatVariable;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoFloatAbs(); }

private:
    void DoFloatAbs();
};

// Adds in place, so each run starts from the result of the one before.
class FloatAdd : public FsmStateAction
{
    STATE_ACTION_CLASS(FloatAdd)
public:
    FsmFloat* floatVariable;
    FsmFloat* add;
    bool everyFrame;
    // Turns add from an amount per run into a rate per second. It is meaningful together with
    // everyFrame, as a single run applies just one frame's part.
    bool perSecond;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoFloatAdd(); }

private:
    void DoFloatAdd();
};

// The mirror of FloatAdd, with the same meaning of everyFrame and perSecond.
class FloatSubtract : public FsmStateAction
{
    STATE_ACTION_CLASS(FloatSubtract)
public:
    FsmFloat* floatVariable;
    FsmFloat* subtract;
    bool everyFrame;
    bool perSecond;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoFloatSubtract(); }

private:
    void DoFloatSubtract();
};

// The class name is stored with this spelling.
class FloatAddMutiple : public FsmStateAction
{
    STATE_ACTION_CLASS(FloatAddMutiple)
public:
    // Only read, unless addTo is itself in the list; the total goes to addTo.
    ScriptArrayOf<FsmFloat*>* floatVariables;
    FsmFloat* addTo;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoFloatAdd(); }

private:
    void DoFloatAdd();
};

// Reports each change once, in the frame it is seen.
class FloatChanged : public FsmStateAction
{
    STATE_ACTION_CLASS(FloatChanged)
public:
    FsmFloat* floatVariable;
    FsmEvent* changedEvent;
    // True only in an update that saw a change. It is first written in OnUpdate, so on entry it
    // still holds its earlier value.
    FsmBool* storeResult;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    // The value last seen, not the value at entry: a change back to the entry value is reported as
    // well. It is valid only after OnEnter has found a variable.
    float m_PreviousValue;
};

// Limits the variable in place, with both bounds inclusive. The bounds are read on each run, so
// they may be variables that move.
class FloatClamp : public FsmStateAction
{
    STATE_ACTION_CLASS(FloatClamp)
public:
    FsmFloat* floatVariable;
    FsmFloat* minValue;
    FsmFloat* maxValue;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoClamp(); }

private:
    void DoClamp();
};

// Sends at most one of its three events per run. With everyFrame it sends again on each update
// while the relation holds, not just when it changes.
class FloatCompare : public FsmStateAction
{
    STATE_ACTION_CLASS(FloatCompare)
public:
    FsmFloat* float1;
    FsmFloat* float2;
    // The largest difference that still counts as equal. Zero asks for equal values; a negative
    // one rules out the equal event.
    FsmFloat* tolerance;
    FsmEvent* equal;
    FsmEvent* lessThan;
    FsmEvent* greaterThan;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoCompare(); }
    ScriptString* ErrorCheck() override;

private:
    void DoCompare();
};

// Divides in place; OnUpdate holds the work, and OnEnter calls it for the first run.
class FloatDivide : public FsmStateAction
{
    STATE_ACTION_CLASS(FloatDivide)
public:
    FsmFloat* floatVariable;
    FsmFloat* divideBy;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;
};

// Multiplies in place, built like FloatDivide.
class FloatMultiply : public FsmStateAction
{
    STATE_ACTION_CLASS(FloatMultiply)
public:
    FsmFloat* floatVariable;
    FsmFloat* multiplyBy;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;
};

// Unlike the in-place actions, this leaves both operands alone and writes to a separate variable,
// so repeated runs do not compound unless storeResult is also an operand.
class FloatOperator : public FsmStateAction
{
    STATE_ACTION_CLASS(FloatOperator)
public:
    // The numbers are what the operation field holds, so reordering or renumbering them changes
    // the meaning of stored values.
    enum Operation : int32_t
    {
        Add = 0,
        Subtract = 1,
        Multiply = 2,
        Divide = 3,
        Min = 4,
        Max = 5
    };

    FsmFloat* float1;
    FsmFloat* float2;
    // Held as a plain integer, so it can carry a value outside the enum; the switch then writes
    // nothing.
    int32_t operation;
    FsmFloat* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoFloatOperator(); }

private:
    void DoFloatOperator();
};

// Zero, of either sign, counts as positive.
class FloatSignTest : public FsmStateAction
{
    STATE_ACTION_CLASS(FloatSignTest)
public:
    FsmFloat* floatValue;
    FsmEvent* isPositive;
    FsmEvent* isNegative;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoSignTest(); }
    ScriptString* ErrorCheck() override;

private:
    void DoSignTest();
};
}
