/*
 * Performs wrapping arithmetic, clamping, comparison and change watching on integer variables. The
 * actions do their work on entry and, if everyFrame is set, again in OnUpdate; otherwise they call
 * Finish. IntChanged instead takes a snapshot on entry and compares in OnUpdate. IntAdd and
 * IntOperator take their sums from the helpers at the top, which give every pair of operands a
 * defined result.
 */
#include "Kits/StateActions/Logic/IntActions.h"

namespace StateWorks::StateKit::Actions
{
namespace
{
// Wrapping 32-bit sum, difference and product; the quotient truncates toward zero, with 0 for a
// zero divisor and the most negative value for that value over -1.
int32_t WrappingAdd(int32_t a, int32_t b)
{
    // Signed overflow is undefined in C++, so the sum is formed in unsigned arithmetic, which
    // wraps: 2147483647 + 1 gives -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t WrappingSubtract(int32_t a, int32_t b)
{
    // 0 minus -2147483648 wraps back to -2147483648, which GuardedDivide relies on.
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t WrappingMultiply(int32_t a, int32_t b)
{
    // Only the low 32 bits are kept, so 65536 times 65536 gives 0.
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

int32_t GuardedDivide(int32_t a, int32_t b)
{
    if (b == 0)
        return 0;
    // The most negative value over -1 has no 32-bit quotient, and a plain division would be
    // undefined. Negating by a wrapping subtraction covers it and gives the usual result
    // elsewhere, such as -7 for 7.
    if (b == -1)
        return WrappingSubtract(0, a);
    // Both special divisors are gone by now; -7 / 2 gives -3, not -4.
    return a / b;
}
}

void IntAdd::Reset()
{
    intVariable = nullptr;
    add = nullptr;
    everyFrame = false;
}

void IntAdd::OnEnter()
{
    OnUpdate();
    if (!everyFrame)
        Finish();
}

void IntAdd::OnUpdate()
{
    // OnEnter calls this for the first run, so with everyFrame a start of 10 and an add of 5 gives
    // 15, then 20.
    WriteValue(intVariable, WrappingAdd(ReadValue(intVariable), ReadValue(add)));
}

void IntChanged::Reset()
{
    intVariable = nullptr;
    changedEvent = nullptr;
    storeResult = nullptr;
}

void IntChanged::OnEnter()
{
    // With no variable to watch the action finishes at once and the snapshot stays unset.
    if (IsNone(intVariable))
    {
        Finish();
        return;
    }
    m_PreviousValue = ReadValue(intVariable);
}

void IntChanged::OnUpdate()
{
    // Resets the flag before the test, so it stays true for one update only.
    WriteValue(storeResult, false);
    const int32_t value = ReadValue(intVariable);
    if (value != m_PreviousValue)
    {
        // Moving the baseline first makes each new value count once, and the next update compares
        // against it.
        m_PreviousValue = value;
        WriteValue(storeResult, true);
        SendToOwnMachine(this, changedEvent);
    }
}

void IntClamp::Reset()
{
    intVariable = nullptr;
    minValue = nullptr;
    maxValue = nullptr;
    everyFrame = false;
}

void IntClamp::OnEnter()
{
    DoClamp();
    if (!everyFrame)
        Finish();
}

void IntClamp::DoClamp()
{
    const int32_t value = ReadValue(intVariable);
    const int32_t low = ReadValue(minValue);
    const int32_t high = ReadValue(maxValue);
    // The lower limit is checked first: with limits 10 and 0, 5 becomes 10 and 12 becomes 0.
    WriteValue(intVariable, value < low ? low : value > high ? high : value);
}

void IntCompare::Reset()
{
    integer1 = FsmInt::op_Implicit(0);
    integer2 = FsmInt::op_Implicit(0);
    equal = nullptr;
    lessThan = nullptr;
    greaterThan = nullptr;
    everyFrame = false;
}

void IntCompare::OnEnter()
{
    DoIntCompare();
    if (!everyFrame)
        Finish();
}

void IntCompare::DoIntCompare()
{
    const int32_t a = ReadValue(integer1);
    const int32_t b = ReadValue(integer2);
    // Exactly one of the three events is chosen on each run, since integers are always equal, less
    // or greater: 2 against 5 picks lessThan.
    SendToOwnMachine(this, a == b ? equal : a < b ? lessThan : greaterThan);
}

ScriptString* IntCompare::ErrorCheck()
{
    return CheckSendsSomeEvent({equal, lessThan, greaterThan});
}

void IntOperator::Reset()
{
    integer1 = nullptr;
    integer2 = nullptr;
    operation = Add;
    storeResult = nullptr;
    everyFrame = false;
}

void IntOperator::OnEnter()
{
    DoIntOperator();
    if (!everyFrame)
        Finish();
}

void IntOperator::DoIntOperator()
{
    const int32_t a = ReadValue(integer1);
    const int32_t b = ReadValue(integer2);
    switch (operation)
    {
    case Add: WriteValue(storeResult, WrappingAdd(a, b)); break;
    case Subtract: WriteValue(storeResult, WrappingSubtract(a, b)); break;
    case Multiply: WriteValue(storeResult, WrappingMultiply(a, b)); break;
    case Divide: WriteValue(storeResult, GuardedDivide(a, b)); break;
    case Min: WriteValue(storeResult, a < b ? a : b); break;
    case Max: WriteValue(storeResult, a > b ? a : b); break;
    // A value outside the enum writes nothing, so storeResult keeps its old content.
    default: break;
    }
}

SCRIPT_MEMBERS(IntAdd)
{
    SCRIPT_FIELD(intVariable);
    SCRIPT_FIELD(add);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(IntChanged)
{
    SCRIPT_FIELD(intVariable);
    SCRIPT_FIELD(changedEvent);
    SCRIPT_FIELD(storeResult);
}

SCRIPT_MEMBERS(IntClamp)
{
    SCRIPT_FIELD(intVariable);
    SCRIPT_FIELD(minValue);
    SCRIPT_FIELD(maxValue);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(IntCompare)
{
    SCRIPT_FIELD(integer1);
    SCRIPT_FIELD(integer2);
    SCRIPT_FIELD(equal);
    SCRIPT_FIELD(lessThan);
    SCRIPT_FIELD(greaterThan);
    SCRIPT_FIELD(everyFrame);
}

// The operation is declared as its integer value, so the enum numbers must stay as they are.
SCRIPT_MEMBERS(IntOperator)
{
    SCRIPT_FIELD(integer1);
    SCRIPT_FIELD(integer2);
    SCRIPT_FIELD(operation);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}
}
