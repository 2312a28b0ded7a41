/*
 * Tests and changes boolean state variables: three checks over a list, a watch for change, a flip,
 * a two-operand operator and a two-way test. Apart from the flip and the watch, each does its work
 * in one worker that OnEnter calls before finishing, unless everyFrame is set. Depending on the
 * action, the outcome leaves as a stored bool, as an event sent to the action's own machine, or as
 * both.
 */
#include "Kits/StateActions/Logic/BoolActions.h"

namespace StateWorks::StateKit::Actions
{
namespace
{
// Fits the three list actions because they name these four members alike; renaming one in a single
// class breaks the build.
template <class Action>
void ResetBoolList(Action* action)
{
    action->boolVariables = nullptr;
    action->sendEvent = nullptr;
    action->storeResult = nullptr;
    action->everyFrame = false;
}
}

void BoolAllTrue::Reset()
{
    ResetBoolList(this);
}

void BoolAllTrue::OnEnter()
{
    DoAllTrue();
    if (!everyFrame)
        Finish();
}

void BoolAllTrue::DoAllTrue()
{
    // An empty list is neither all true nor anything else: nothing is stored or sent.
    if (KitArrayLength(boolVariables) == 0)
        return;
    bool allTrue = true;
    for (FsmBool* entry : *boolVariables)
        if (!ReadValue(entry))
        {
            allTrue = false;
            break;
        }
    // The event goes out before the result is stored, so anything that runs during the send still
    // sees the previous result.
    if (allTrue)
        SendToOwnMachine(this, sendEvent);
    WriteValue(storeResult, allTrue);
}

void BoolAnyTrue::Reset()
{
    ResetBoolList(this);
}

void BoolAnyTrue::OnEnter()
{
    DoAnyTrue();
    if (!everyFrame)
        Finish();
}

void BoolAnyTrue::DoAnyTrue()
{
    if (KitArrayLength(boolVariables) == 0)
        return;
    // Stored false first, so a loop that finds nothing needs no further step. For false, true,
    // true the event goes out once, at the second entry.
    WriteValue(storeResult, false);
    for (FsmBool* entry : *boolVariables)
        if (ReadValue(entry))
        {
            SendToOwnMachine(this, sendEvent);
            WriteValue(storeResult, true);
            return;
        }
}

void BoolNoneTrue::Reset()
{
    ResetBoolList(this);
}

void BoolNoneTrue::OnEnter()
{
    DoNoneTrue();
    if (!everyFrame)
        Finish();
}

void BoolNoneTrue::DoNoneTrue()
{
    if (KitArrayLength(boolVariables) == 0)
        return;
    // The opposite of BoolAnyTrue for a list with entries: false, false stores true and sends;
    // false, true stops at the second and stores false without sending.
    bool noneTrue = true;
    for (FsmBool* entry : *boolVariables)
        if (ReadValue(entry))
        {
            noneTrue = false;
            break;
        }
    if (noneTrue)
        SendToOwnMachine(this, sendEvent);
    WriteValue(storeResult, noneTrue);
}

void BoolChanged::Reset()
{
    boolVariable = nullptr;
    changedEvent = nullptr;
    storeResult = nullptr;
}

void BoolChanged::OnEnter()
{
    // Without a variable there is nothing to watch. With one, the action does not finish itself.
    if (IsNone(boolVariable))
    {
        Finish();
        return;
    }
    m_PreviousValue = ReadValue(boolVariable);
}

void BoolChanged::OnUpdate()
{
    // The value at entry stays the reference: a change is reported for as long as it lasts.
    WriteValue(storeResult, false);
    // Entered at false, updates that read true, true, false store true, true, false and send
    // twice.
    if (ReadValue(boolVariable) != m_PreviousValue)
    {
        WriteValue(storeResult, true);
        SendToOwnMachine(this, changedEvent);
    }
}

void BoolFlip::OnEnter()
{
    WriteValue(boolVariable, !ReadValue(boolVariable));
    Finish();
}

void BoolOperator::Reset()
{
    bool1 = FsmBool::op_Implicit(false);
    bool2 = FsmBool::op_Implicit(false);
    operation = AND;
    storeResult = nullptr;
    everyFrame = false;
}

void BoolOperator::OnEnter()
{
    DoBoolOperator();
    if (!everyFrame)
        Finish();
}

void BoolOperator::DoBoolOperator()
{
    const bool a = ReadValue(bool1);
    const bool b = ReadValue(bool2);
    // An operation outside the four leaves storeResult as it was. For true and false: AND gives
    // false, NAND true, OR true, XOR true.
    switch (operation)
    {
    case AND: WriteValue(storeResult, a && b); break;
    case NAND: WriteValue(storeResult, !(a && b)); break;
    case OR: WriteValue(storeResult, a || b); break;
    case XOR: WriteValue(storeResult, a != b); break;
    default: break;
    }
}

void BoolTest::Reset()
{
    boolVariable = nullptr;
    isTrue = nullptr;
    isFalse = nullptr;
    everyFrame = false;
}

void BoolTest::OnEnter()
{
    DoBoolTest();
    if (!everyFrame)
        Finish();
}

void BoolTest::DoBoolTest()
{
    // One of the two events is picked on every run, whether or not the value has changed since the
    // last.
    SendToOwnMachine(this, ReadValue(boolVariable) ? isTrue : isFalse);
}

SCRIPT_MEMBERS(BoolAllTrue)
{
    SCRIPT_FIELD(boolVariables);
    SCRIPT_FIELD(sendEvent);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(BoolAnyTrue)
{
    SCRIPT_FIELD(boolVariables);
    SCRIPT_FIELD(sendEvent);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(BoolNoneTrue)
{
    SCRIPT_FIELD(boolVariables);
    SCRIPT_FIELD(sendEvent);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

// m_PreviousValue is not declared here; OnEnter takes it anew.
SCRIPT_MEMBERS(BoolChanged)
{
    SCRIPT_FIELD(boolVariable);
    SCRIPT_FIELD(changedEvent);
    SCRIPT_FIELD(storeResult);
}

SCRIPT_MEMBERS(BoolFlip)
{
    SCRIPT_FIELD(boolVariable);
}

SCRIPT_MEMBERS(BoolOperator)
{
    SCRIPT_FIELD(bool1);
    SCRIPT_FIELD(bool2);
    SCRIPT_FIELD(operation);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(BoolTest)
{
    SCRIPT_FIELD(boolVariable);
    SCRIPT_FIELD(isTrue);
    SCRIPT_FIELD(isFalse);
    SCRIPT_FIELD(everyFrame);
}
}
