/*
 * Runs vector arithmetic, filtering and conversion as state actions that read state-machine
 * variables and write the result back. Entering a state calls OnEnter, which in most actions does
 * the work once and then calls Finish unless everyFrame is set, while OnUpdate repeats the same
 * work on later frames. The filters and the turning action have no such switch and keep running,
 * and the length action finishes at entry. Where one variable is both input and output, each
 * update builds on the result of the last. Reset restores default settings, and the lists at the
 * end name each action's fields for the script runtime.
 */
#include "Kits/StateActions/Vectors/Vector3Actions.h"

#include "ScriptEngine/Time.h"

namespace StateWorks::StateKit::Actions
{
using RevazErevav::Vector3;

namespace
{
// Read afresh at each call, so an amount scaled by it adds up to the same total per second
// whatever the frame rate.
float FrameTime()
{
    return RevazErevav::Time::get_deltaTime();
}

// Writes the result when the parameter is present; the table stores vector or float results.
template <class Variable, class Value>
void StoreIfPresent(Variable* variable, Value value)
{
    // Reset leaves the store fields null, so a result nobody asked for is an ordinary case and is
    // skipped without an error.
    if (variable != nullptr)
        WriteValue(variable, value);
}
}

void Vector3Add::Reset()
{
    vector3Variable = nullptr;
    addVector = NoneParameter<FsmVector3>();
    everyFrame = false;
    perSecond = false;
}

void Vector3Add::OnEnter()
{
    DoVector3Add();
    // OnUpdate does not test everyFrame itself; calling Finish here is what makes the action a
    // one-shot.
    if (!everyFrame)
        Finish();
}

void Vector3Add::DoVector3Add()
{
    Vector3 amount = ReadValue(addVector);
    // With perSecond, an amount of 2 in a frame of 0.02 s adds 0.04. A one-shot action adds just
    // that single frame's share, so perSecond gives a steady rate only together with everyFrame.
    if (perSecond)
        amount = amount * FrameTime();
    WriteValue(vector3Variable, ReadValue(vector3Variable) + amount);
}

void Vector3AddXYZ::Reset()
{
    vector3Variable = nullptr;
    // Zero is neutral for addition, so a component that is left alone adds nothing and one axis
    // can be moved by setting its field alone.
    addX = FsmFloat::op_Implicit(0.0f);
    addY = FsmFloat::op_Implicit(0.0f);
    addZ = FsmFloat::op_Implicit(0.0f);
    everyFrame = false;
    perSecond = false;
}

void Vector3AddXYZ::OnEnter()
{
    DoVector3AddXYZ();
    if (!everyFrame)
        Finish();
}

void Vector3AddXYZ::DoVector3AddXYZ()
{
    // The three parts are joined first, so the frame-time scaling below covers all axes alike.
    Vector3 amount(ReadValue(addX), ReadValue(addY), ReadValue(addZ));
    if (perSecond)
        amount = amount * FrameTime();
    WriteValue(vector3Variable, ReadValue(vector3Variable) + amount);
}

void Vector3Subtract::Reset()
{
    vector3Variable = nullptr;
    subtractVector = NoneParameter<FsmVector3>();
    everyFrame = false;
}

void Vector3Subtract::OnEnter()
{
    OnUpdate();
    if (!everyFrame)
        Finish();
}

// Each run subtracts from what the last one left: 10 minus 3 gives 7 at entry, then 4, then 1. No
// frame time is applied, so with everyFrame the speed of change follows the frame rate.
void Vector3Subtract::OnUpdate()
{
    WriteValue(vector3Variable, ReadValue(vector3Variable) - ReadValue(subtractVector));
}

void Vector3Multiply::Reset()
{
    vector3Variable = nullptr;
    // One is neutral for multiplication, so a freshly reset action leaves the vector as it was.
    multiplyBy = FsmFloat::op_Implicit(1.0f);
    everyFrame = false;
}

void Vector3Multiply::OnEnter()
{
    OnUpdate();
    if (!everyFrame)
        Finish();
}

// The product goes back into its own input, so with everyFrame the factor compounds: 3 times 2 is
// 6 at entry, then 12, then 24.
void Vector3Multiply::OnUpdate()
{
    WriteValue(vector3Variable, ReadValue(vector3Variable) * ReadValue(multiplyBy));
}

void Vector3ClampMagnitude::Reset()
{
    vector3Variable = nullptr;
    maxLength = nullptr;
    everyFrame = false;
}

void Vector3ClampMagnitude::OnEnter()
{
    DoVector3ClampMagnitude();
    if (!everyFrame)
        Finish();
}

// Limits length while keeping direction: (3, 4, 0) has length 5, so a maxLength of 2 gives (1.2,
// 1.6, 0). Clamping again with the same limit changes nothing further, apart from rounding.
void Vector3ClampMagnitude::DoVector3ClampMagnitude()
{
    WriteValue(vector3Variable, Vector3::ClampMagnitude(ReadValue(vector3Variable), ReadValue(maxLength)));
}

void Vector3Invert::Reset()
{
    vector3Variable = nullptr;
    everyFrame = false;
}

void Vector3Invert::OnEnter()
{
    OnUpdate();
    if (!everyFrame)
        Finish();
}

// Each run flips the sign again, so with everyFrame (1, -2, 0) becomes (-1, 2, 0) and on the next
// run returns to (1, -2, 0), unless something else writes the variable in between.
void Vector3Invert::OnUpdate()
{
    WriteValue(vector3Variable, ReadValue(vector3Variable) * -1.0f);
}

void Vector3Normalize::Reset()
{
    vector3Variable = nullptr;
    everyFrame = false;
}

void Vector3Normalize::OnEnter()
{
    OnUpdate();
    if (!everyFrame)
        Finish();
}

// A vector of length one normalises to itself apart from rounding, so everyFrame matters only when
// something else changes the variable between frames.
void Vector3Normalize::OnUpdate()
{
    WriteValue(vector3Variable, Vector3::Normalize(ReadValue(vector3Variable)));
}

void Vector3PerSecond::Reset()
{
    vector3Variable = nullptr;
    everyFrame = false;
}

void Vector3PerSecond::OnEnter()
{
    OnUpdate();
    if (!everyFrame)
        Finish();
}

// Meant to follow a fresh write of the variable: 10 in a frame of 0.02 s becomes 0.2, but without
// a new value the next such frame makes it 0.004.
void Vector3PerSecond::OnUpdate()
{
    WriteValue(vector3Variable, ReadValue(vector3Variable) * FrameTime());
}

void Vector3HighPassFilter::Reset()
{
    vector3Variable = nullptr;
    filteringFactor = FsmFloat::op_Implicit(0.1f);
}

void Vector3HighPassFilter::OnEnter()
{
    // Seeds the memory with the current value, so that the first update does not blend in what an
    // earlier visit to the state left behind.
    m_FilteredVector = ReadValue(vector3Variable);
}

void Vector3HighPassFilter::OnUpdate()
{
    // The memory term is this formula's own previous output; the factor is read per component.
    const Vector3 input = ReadValue(vector3Variable);
    // Each component works out as (1 - factor) * (input - previous output). With factor 0.1, input
    // 1 and a memory of 1 from entry, the first update gives 1 - (0.1 + 0.9) = 0.
    m_FilteredVector.x = input.x - (input.x * ReadValue(filteringFactor) +
                                    m_FilteredVector.x * (1.0f - ReadValue(filteringFactor)));
    m_FilteredVector.y = input.y - (input.y * ReadValue(filteringFactor) +
                                    m_FilteredVector.y * (1.0f - ReadValue(filteringFactor)));
    m_FilteredVector.z = input.z - (input.z * ReadValue(filteringFactor) +
                                    m_FilteredVector.z * (1.0f - ReadValue(filteringFactor)));
    // The output replaces the input, so a new reading has to be written to the variable between
    // frames for the filter to have a signal to work on.
    WriteValue(vector3Variable, m_FilteredVector);
}

void Vector3LowPassFilter::Reset()
{
    vector3Variable = nullptr;
    filteringFactor = FsmFloat::op_Implicit(0.1f);
}

void Vector3LowPassFilter::OnEnter()
{
    // Starting from the current value keeps the output from climbing up from zero or from an
    // earlier visit's last result.
    m_FilteredVector = ReadValue(vector3Variable);
}

void Vector3LowPassFilter::OnUpdate()
{
    const Vector3 input = ReadValue(vector3Variable);
    // A weighted mean of input and previous output: memory 0, input 10 and factor 0.1 give 1, and
    // the same input next frame gives 1.9. A factor of 1 passes the input straight through, and 0
    // holds the value from entry.
    m_FilteredVector.x = input.x * ReadValue(filteringFactor) + m_FilteredVector.x * (1.0f - ReadValue(filteringFactor));
    m_FilteredVector.y = input.y * ReadValue(filteringFactor) + m_FilteredVector.y * (1.0f - ReadValue(filteringFactor));
    m_FilteredVector.z = input.z * ReadValue(filteringFactor) + m_FilteredVector.z * (1.0f - ReadValue(filteringFactor));
    WriteValue(vector3Variable, m_FilteredVector);
}

void Vector3Operator::Reset()
{
    vector1 = nullptr;
    vector2 = nullptr;
    operation = Add;
    storeVector3Result = nullptr;
    storeFloatResult = nullptr;
    everyFrame = false;
}

void Vector3Operator::OnEnter()
{
    DoVector3Operator();
    if (!everyFrame)
        Finish();
}

void Vector3Operator::DoVector3Operator()
{
    // Both operands are copied before anything is stored, so a result may go into the same
    // variable as vector1 or vector2.
    const Vector3 a = ReadValue(vector1);
    const Vector3 b = ReadValue(vector2);
    // Each operation fills just one of the two stores, by the type of its result; the other keeps
    // its old value. DotProduct, Distance and Angle give a float, the rest a vector.
    switch (operation)
    {
    case DotProduct: StoreIfPresent(storeFloatResult, Vector3::Dot(a, b)); break;
    case CrossProduct: StoreIfPresent(storeVector3Result, Vector3::Cross(a, b)); break;
    case Distance: StoreIfPresent(storeFloatResult, Vector3::Distance(a, b)); break;
    case Angle: StoreIfPresent(storeFloatResult, Vector3::Angle(a, b)); break;
    case Project: StoreIfPresent(storeVector3Result, Vector3::Project(a, b)); break;
    case Reflect: StoreIfPresent(storeVector3Result, Vector3::Reflect(a, b)); break;
    case Add: StoreIfPresent(storeVector3Result, a + b); break;
    case Subtract: StoreIfPresent(storeVector3Result, a - b); break;
    case Multiply: StoreIfPresent(storeVector3Result, Vector3(a.x * b.x, a.y * b.y, a.z * b.z)); break;
    // Divides component by component; a zero component in vector2 gives infinity or NaN on that
    // axis under the usual floating-point rules.
    case Divide: StoreIfPresent(storeVector3Result, Vector3(a.x / b.x, a.y / b.y, a.z / b.z)); break;
    case Min: StoreIfPresent(storeVector3Result, Vector3::Min(a, b)); break;
    case Max: StoreIfPresent(storeVector3Result, Vector3::Max(a, b)); break;
    // The field is a plain integer, so a number outside the enumeration can arrive here; it leaves
    // both stores untouched.
    default: break;
    }
}

void Vector3RotateTowards::Reset()
{
    currentDirection = NoneParameter<FsmVector3>();
    targetDirection = NoneParameter<FsmVector3>();
    rotateSpeed = FsmFloat::op_Implicit(360.0f);
    maxMagnitude = FsmFloat::op_Implicit(1.0f);
}

void Vector3RotateTowards::OnUpdate()
{
    // The speed is turned from degrees to radians and cut to this frame's share: 360 degrees per
    // second over 0.02 s is about 0.126 radians, or 7.2 degrees. maxMagnitude is passed without
    // frame-time scaling. The result becomes the next frame's starting direction.
    WriteValue(currentDirection,
               Vector3::RotateTowards(ReadValue(currentDirection), ReadValue(targetDirection),
                                      ReadValue(rotateSpeed) * 0.017453292f * FrameTime(), ReadValue(maxMagnitude)));
}

void GetVector3XYZ::Reset()
{
    vector3Variable = nullptr;
    storeX = nullptr;
    storeY = nullptr;
    storeZ = nullptr;
    everyFrame = false;
}

void GetVector3XYZ::OnEnter()
{
    DoGetVector3XYZ();
    if (!everyFrame)
        Finish();
}

void GetVector3XYZ::DoGetVector3XYZ()
{
    // With no source the stores keep their old values instead of being set to zero.
    if (vector3Variable == nullptr)
        return;
    const Vector3 value = ReadValue(vector3Variable);
    StoreIfPresent(storeX, value.x);
    StoreIfPresent(storeY, value.y);
    StoreIfPresent(storeZ, value.z);
}

void GetVectorLength::Reset()
{
    vector3 = nullptr;
    storeLength = nullptr;
}

void GetVectorLength::OnEnter()
{
    DoVectorLength();
    // Finish is outside the null checks in DoVectorLength, so a missing input or store cannot keep
    // the action running.
    Finish();
}

void GetVectorLength::DoVectorLength()
{
    if (vector3 == nullptr || storeLength == nullptr)
        return;
    WriteValue(storeLength, ReadValue(vector3).get_magnitude());
}

void SetVector3Value::Reset()
{
    vector3Variable = nullptr;
    vector3Value = nullptr;
    everyFrame = false;
}

void SetVector3Value::OnEnter()
{
    OnUpdate();
    if (!everyFrame)
        Finish();
}

// Overwrites instead of accumulating, so with everyFrame the variable follows vector3Value as it
// changes.
void SetVector3Value::OnUpdate()
{
    WriteValue(vector3Variable, ReadValue(vector3Value));
}

void SetVector3XYZ::Reset()
{
    vector3Variable = nullptr;
    vector3Value = nullptr;
    // The components start as None, not as zero, because zero is a real value that would overwrite
    // the axis.
    x = NoneParameter<FsmFloat>();
    y = NoneParameter<FsmFloat>();
    z = NoneParameter<FsmFloat>();
    everyFrame = false;
}

void SetVector3XYZ::OnEnter()
{
    DoSetVector3XYZ();
    if (!everyFrame)
        Finish();
}

void SetVector3XYZ::DoSetVector3XYZ()
{
    if (vector3Variable == nullptr)
        return;
    // Starting from the current value is what preserves the axes nobody sets: (1, 2, 3) with y
    // given as 5 alone becomes (1, 5, 3).
    Vector3 value = ReadValue(vector3Variable);
    if (vector3Value != nullptr && !vector3Value->get_IsNone())
        value = vector3Value->value;
    // Components are applied after vector3Value so that they win over it: (7, 8, 9) with y given
    // as 5 gives (7, 5, 9).
    if (!IsNone(x))
        value.x = ReadValue(x);
    if (!IsNone(y))
        value.y = ReadValue(y);
    if (!IsNone(z))
        value.z = ReadValue(z);
    WriteValue(vector3Variable, value);
}

SCRIPT_MEMBERS(Vector3Add)
{
    SCRIPT_FIELD(vector3Variable);
    SCRIPT_FIELD(addVector);
    SCRIPT_FIELD(everyFrame);
    SCRIPT_FIELD(perSecond);
}

SCRIPT_MEMBERS(Vector3AddXYZ)
{
    SCRIPT_FIELD(vector3Variable);
    SCRIPT_FIELD(addX);
    SCRIPT_FIELD(addY);
    SCRIPT_FIELD(addZ);
    SCRIPT_FIELD(everyFrame);
    SCRIPT_FIELD(perSecond);
}

SCRIPT_MEMBERS(Vector3Subtract)
{
    SCRIPT_FIELD(vector3Variable);
    SCRIPT_FIELD(subtractVector);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(Vector3Multiply)
{
    SCRIPT_FIELD(vector3Variable);
    SCRIPT_FIELD(multiplyBy);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(Vector3ClampMagnitude)
{
    SCRIPT_FIELD(vector3Variable);
    SCRIPT_FIELD(maxLength);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(Vector3Invert)
{
    SCRIPT_FIELD(vector3Variable);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(Vector3Normalize)
{
    SCRIPT_FIELD(vector3Variable);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(Vector3PerSecond)
{
    SCRIPT_FIELD(vector3Variable);
    SCRIPT_FIELD(everyFrame);
}

// The filter's memory is not listed; it is working state that OnEnter sets anew, not a setting.
SCRIPT_MEMBERS(Vector3HighPassFilter)
{
    SCRIPT_FIELD(vector3Variable);
    SCRIPT_FIELD(filteringFactor);
}

SCRIPT_MEMBERS(Vector3LowPassFilter)
{
    SCRIPT_FIELD(vector3Variable);
    SCRIPT_FIELD(filteringFactor);
}

SCRIPT_MEMBERS(Vector3Operator)
{
    SCRIPT_FIELD(vector1);
    SCRIPT_FIELD(vector2);
    SCRIPT_FIELD(operation);
    SCRIPT_FIELD(storeVector3Result);
    SCRIPT_FIELD(storeFloatResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(Vector3RotateTowards)
{
    SCRIPT_FIELD(currentDirection);
    SCRIPT_FIELD(targetDirection);
    SCRIPT_FIELD(rotateSpeed);
    SCRIPT_FIELD(maxMagnitude);
}

SCRIPT_MEMBERS(GetVector3XYZ)
{
    SCRIPT_FIELD(vector3Variable);
    SCRIPT_FIELD(storeX);
    SCRIPT_FIELD(storeY);
    SCRIPT_FIELD(storeZ);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(GetVectorLength)
{
    SCRIPT_FIELD(vector3);
    SCRIPT_FIELD(storeLength);
}

SCRIPT_MEMBERS(SetVector3Value)
{
    SCRIPT_FIELD(vector3Variable);
    SCRIPT_FIELD(vector3Value);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(SetVector3XYZ)
{
    SCRIPT_FIELD(vector3Variable);
    SCRIPT_FIELD(vector3Value);
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(z);
    SCRIPT_FIELD(everyFrame);
}
}
