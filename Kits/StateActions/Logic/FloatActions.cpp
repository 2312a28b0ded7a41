/*
 * Performs arithmetic, clamping, comparison and change watching on float variables, one state
 * action per class. On entry most of them do their work once and then call Finish unless
 * everyFrame is set, in which case OnUpdate repeats the same work. FloatChanged differs: entry
 * only takes a snapshot, and the comparing happens in OnUpdate until the state is left. Results
 * are written back through WriteValue, while the tests send events to the own machine. The member
 * blocks at the end declare the public fields by name, so those names and the class fields must
 * change together.
 */
#include "Kits/StateActions/Logic/FloatActions.h"

#include <cmath>

#include "ScriptEngine/Time.h"

namespace StateWorks::StateKit::Actions
{
void FloatAbs::Reset()
{
    floatVariable = nullptr;
    everyFrame = false;
}

void FloatAbs::OnEnter()
{
    DoFloatAbs();
    if (!everyFrame)
        Finish();
}

void FloatAbs::DoFloatAbs()
{
    // The result replaces the input, so -2.5 becomes 2.5 and further runs change nothing.
    WriteValue(floatVariable, std::fabs(ReadValue(floatVariable)));
}

void FloatAdd::Reset()
{
    floatVariable = nullptr;
    add = nullptr;
    everyFrame = false;
    perSecond = false;
}

void FloatAdd::OnEnter()
{
    DoFloatAdd();
    if (!everyFrame)
        Finish();
}

void FloatAdd::DoFloatAdd()
{
    // With perSecond the amount is scaled by the frame time: an add of 3 in a 0.02 s frame gives
    // 0.06, which builds up to about 3 over a second of everyFrame runs. In a single run only that
    // one frame's share is added.
    const float amount = perSecond ? ReadValue(add) * RevazErevav::Time::get_deltaTime() : ReadValue(add);
    WriteValue(floatVariable, ReadValue(floatVariable) + amount);
}

void FloatSubtract::Reset()
{
    floatVariable = nullptr;
    subtract = nullptr;
    everyFrame = false;
    perSecond = false;
}

void FloatSubtract::OnEnter()
{
    DoFloatSubtract();
    if (!everyFrame)
        Finish();
}

void FloatSubtract::DoFloatSubtract()
{
    // Same scaling as in FloatAdd: from 10, a subtract of 5 per second in a 0.1 s frame leaves
    // 9.5.
    const float amount = perSecond ? ReadValue(subtract) * RevazErevav::Time::get_deltaTime() : ReadValue(subtract);
    WriteValue(floatVariable, ReadValue(floatVariable) - amount);
}

void FloatAddMutiple::Reset()
{
    floatVariables = nullptr;
    addTo = nullptr;
    everyFrame = false;
}

void FloatAddMutiple::OnEnter()
{
    DoFloatAdd();
    if (!everyFrame)
        Finish();
}

void FloatAddMutiple::DoFloatAdd()
{
    // The sum builds up in addTo itself and its starting value counts: 1 with the list 2, 3 goes
    // to 3 and then 6. With everyFrame the whole list is added again on each run.
    for (int32_t i = 0; i < KitArrayLength(floatVariables); ++i)
        WriteValue(addTo, ReadValue(addTo) + ReadValue((*floatVariables)[i]));
}

void FloatChanged::Reset()
{
    floatVariable = nullptr;
    changedEvent = nullptr;
    storeResult = nullptr;
}

void FloatChanged::OnEnter()
{
    // Without a variable there is nothing to watch, so the action ends here and takes no snapshot.
    if (IsNone(floatVariable))
    {
        Finish();
        return;
    }
    // Changes made before entry go unreported, because the comparison starts from this value.
    // Finish is not called on this path, so the action stays active for OnUpdate.
    m_PreviousValue = ReadValue(floatVariable);
}

void FloatChanged::OnUpdate()
{
    // Cleared first on each update, so a true result lasts only until the next one.
    WriteValue(storeResult, false);
    const float value = ReadValue(floatVariable);
    // The comparison is exact, so even the smallest difference counts as a change.
    if (value != m_PreviousValue)
    {
        // The baseline moves along with the value: a snapshot of 1 followed by 1, 2, 2 reports
        // once, at the first 2. Both this and the stored result are set before the event goes out,
        // so whatever reacts to the event finds them up to date.
        m_PreviousValue = value;
        WriteValue(storeResult, true);
        SendToOwnMachine(this, changedEvent);
    }
}

void FloatClamp::Reset()
{
    floatVariable = nullptr;
    minValue = nullptr;
    maxValue = nullptr;
    everyFrame = false;
}

void FloatClamp::OnEnter()
{
    DoClamp();
    if (!everyFrame)
        Finish();
}

void FloatClamp::DoClamp()
{
    // The minimum is tested first, so a minimum above the maximum wins below it.
    const float value = ReadValue(floatVariable);
    const float low = ReadValue(minValue);
    const float high = ReadValue(maxValue);
    // With limits 0 and 10, -3 becomes 0 and 12 becomes 10. With the limits swapped to 10 and 0, 5
    // becomes 10 but 12 becomes 0.
    WriteValue(floatVariable, value < low ? low : value > high ? high : value);
}

void FloatCompare::Reset()
{
    // The operands start as zero values rather than null, so an action left at its defaults
    // compares 0 with 0 and takes the equal branch.
    float1 = FsmFloat::op_Implicit(0.0f);
    float2 = FsmFloat::op_Implicit(0.0f);
    tolerance = FsmFloat::op_Implicit(0.0f);
    equal = nullptr;
    lessThan = nullptr;
    greaterThan = nullptr;
    everyFrame = false;
}

void FloatCompare::OnEnter()
{
    DoCompare();
    if (!everyFrame)
        Finish();
}

void FloatCompare::DoCompare()
{
    const float a = ReadValue(float1);
    const float b = ReadValue(float2);
    // Closeness is tested before order, so values within the tolerance never count as less or
    // greater. With a tolerance of 0.5, 1.0 and 1.5 are equal, while 1.0 and 1.75 send lessThan. A
    // NaN operand fails all three tests and sends nothing.
    if (std::fabs(a - b) <= ReadValue(tolerance))
        SendToOwnMachine(this, equal);
    else if (a < b)
        SendToOwnMachine(this, lessThan);
    else if (a > b)
        SendToOwnMachine(this, greaterThan);
}

ScriptString* FloatCompare::ErrorCheck()
{
    return CheckSendsSomeEvent({equal, lessThan, greaterThan});
}

void FloatDivide::Reset()
{
    floatVariable = nullptr;
    divideBy = nullptr;
    everyFrame = false;
}

void FloatDivide::OnEnter()
{
    OnUpdate();
    if (!everyFrame)
        Finish();
}

void FloatDivide::OnUpdate()
{
    // OnEnter calls this directly, so entry counts as the first division. The quotient feeds the
    // next run: 8 divided by 2 with everyFrame goes 4, 2, 1.
    WriteValue(floatVariable, ReadValue(floatVariable) / ReadValue(divideBy));
}

void FloatMultiply::Reset()
{
    floatVariable = nullptr;
    multiplyBy = nullptr;
    everyFrame = false;
}

void FloatMultiply::OnEnter()
{
    OnUpdate();
    if (!everyFrame)
        Finish();
}

void FloatMultiply::OnUpdate()
{
    // Compounds in the same way as the division: 3 times 2 gives 6, then 12, then 24.
    WriteValue(floatVariable, ReadValue(floatVariable) * ReadValue(multiplyBy));
}

void FloatOperator::Reset()
{
    float1 = nullptr;
    float2 = nullptr;
    operation = Add;
    storeResult = nullptr;
    everyFrame = false;
}

void FloatOperator::OnEnter()
{
    DoFloatOperator();
    if (!everyFrame)
        Finish();
}

void FloatOperator::DoFloatOperator()
{
    const float x = ReadValue(float1);
    const float y = ReadValue(float2);
    switch (operation)
    {
    case Add: WriteValue(storeResult, x + y); break;
    case Subtract: WriteValue(storeResult, x - y); break;
    case Multiply: WriteValue(storeResult, x * y); break;
    case Divide: WriteValue(storeResult, x / y); break;
    // Min and Max both fall back to x when the comparison is false, so a NaN in either operand
    // yields float1's value.
    case Min: WriteValue(storeResult, x >= y ? y : x); break;
    case Max: WriteValue(storeResult, x <= y ? y : x); break;
    // An unknown operation leaves storeResult as it was.
    default: break;
    }
}

void FloatSignTest::Reset()
{
    floatValue = FsmFloat::op_Implicit(0.0f);
    isPositive = nullptr;
    isNegative = nullptr;
    everyFrame = false;
}

void FloatSignTest::OnEnter()
{
    DoSignTest();
    if (!everyFrame)
        Finish();
}

void FloatSignTest::DoSignTest()
{
    // A missing value sends neither event, unlike the default value of 0, which sends isPositive.
    if (floatValue == nullptr)
        return;
    // Only values strictly below zero are negative; NaN fails the test too and takes the positive
    // event.
    SendToOwnMachine(this, ReadValue(floatValue) < 0.0f ? isNegative : isPositive);
}

ScriptString* FloatSignTest::ErrorCheck()
{
    return CheckSendsSomeEvent({isPositive, isNegative});
}

SCRIPT_MEMBERS(FloatAbs)
{
    SCRIPT_FIELD(floatVariable);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(FloatAdd)
{
    SCRIPT_FIELD(floatVariable);
    SCRIPT_FIELD(add);
    SCRIPT_FIELD(everyFrame);
    SCRIPT_FIELD(perSecond);
}

SCRIPT_MEMBERS(FloatSubtract)
{
    SCRIPT_FIELD(floatVariable);
    SCRIPT_FIELD(subtract);
    SCRIPT_FIELD(everyFrame);
    SCRIPT_FIELD(perSecond);
}

SCRIPT_MEMBERS(FloatAddMutiple)
{
    SCRIPT_FIELD(floatVariables);
    SCRIPT_FIELD(addTo);
    SCRIPT_FIELD(everyFrame);
}

// m_PreviousValue is not declared here; OnEnter sets it again each time there is a variable to
// watch.
SCRIPT_MEMBERS(FloatChanged)
{
    SCRIPT_FIELD(floatVariable);
    SCRIPT_FIELD(changedEvent);
    SCRIPT_FIELD(storeResult);
}

SCRIPT_MEMBERS(FloatClamp)
{
    SCRIPT_FIELD(floatVariable);
    SCRIPT_FIELD(minValue);
    SCRIPT_FIELD(maxValue);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(FloatCompare)
{
    SCRIPT_FIELD(float1);
    SCRIPT_FIELD(float2);
    SCRIPT_FIELD(tolerance);
    SCRIPT_FIELD(equal);
    SCRIPT_FIELD(lessThan);
    SCRIPT_FIELD(greaterThan);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(FloatDivide)
{
    SCRIPT_FIELD(floatVariable);
    SCRIPT_FIELD(divideBy);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(FloatMultiply)
{
    SCRIPT_FIELD(floatVariable);
    SCRIPT_FIELD(multiplyBy);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(FloatOperator)
{
    SCRIPT_FIELD(float1);
    SCRIPT_FIELD(float2);
    SCRIPT_FIELD(operation);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(FloatSignTest)
{
    SCRIPT_FIELD(floatValue);
    SCRIPT_FIELD(isPositive);
    SCRIPT_FIELD(isNegative);
    SCRIPT_FIELD(everyFrame);
}
}
