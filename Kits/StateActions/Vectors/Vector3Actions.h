// Actions on three-component vector variables: arithmetic, clamping and normalising in place,
// low- and high-pass filtering of a noisy signal, turning a direction toward another, and taking
// vectors apart or putting them together.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"

namespace StateWorks::StateKit::Actions
{
// Adds a vector to a variable in place, once or every frame. The same private method serves entry
// and update, so both apply the amount in the same way.
class Vector3Add : public FsmStateAction
{
    STATE_ACTION_CLASS(Vector3Add)
public:
    FsmVector3* vector3Variable;
    FsmVector3* addVector;
    bool everyFrame;
    // Treats the amount as a rate and scales it by the frame's duration; when false the whole
    // amount is added on each run.
    bool perSecond;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoVector3Add(); }

private:
    void DoVector3Add();
};

// Does the work of Vector3Add with the amount split into three float parameters, so each axis can
// be driven by its own variable.
class Vector3AddXYZ : public FsmStateAction
{
    STATE_ACTION_CLASS(Vector3AddXYZ)
public:
    FsmVector3* vector3Variable;
    FsmFloat* addX;
    FsmFloat* addY;
    FsmFloat* addZ;
    bool everyFrame;
    bool perSecond;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoVector3AddXYZ(); }

private:
    void DoVector3AddXYZ();
};

// Unlike Vector3Add it has no perSecond option, so the full amount is taken off at each run.
class Vector3Subtract : public FsmStateAction
{
    STATE_ACTION_CLASS(Vector3Subtract)
public:
    FsmVector3* vector3Variable;
    FsmVector3* subtractVector;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;
};

// Scales all three axes by one number; Vector3Operator's Multiply is the one that works axis by
// axis.
class Vector3Multiply : public FsmStateAction
{
    STATE_ACTION_CLASS(Vector3Multiply)
public:
    FsmVector3* vector3Variable;
    FsmFloat* multiplyBy;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;
};

// Shortens the variable in place when it is longer than maxLength.
class Vector3ClampMagnitude : public FsmStateAction
{
    STATE_ACTION_CLASS(Vector3ClampMagnitude)
public:
    FsmVector3* vector3Variable;
    FsmFloat* maxLength;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoVector3ClampMagnitude(); }

private:
    void DoVector3ClampMagnitude();
};

// Reverses the direction in place and keeps the length.
class Vector3Invert : public FsmStateAction
{
    STATE_ACTION_CLASS(Vector3Invert)
public:
    FsmVector3* vector3Variable;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;
};

// Replaces the variable with its direction at unit length, so the original length is lost unless
// it was stored beforehand, for example with GetVectorLength.
class Vector3Normalize : public FsmStateAction
{
    STATE_ACTION_CLASS(Vector3Normalize)
public:
    FsmVector3* vector3Variable;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;
};

// Scales the variable itself, so every frame multiplies it by that frame's time again.
class Vector3PerSecond : public FsmStateAction
{
    STATE_ACTION_CLASS(Vector3PerSecond)
public:
    FsmVector3* vector3Variable;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;
};

// Primed on entry, filtered every frame while the state is active; never finishes.
class Vector3HighPassFilter : public FsmStateAction
{
    STATE_ACTION_CLASS(Vector3HighPassFilter)
public:
    FsmVector3* vector3Variable;
    FsmFloat* filteringFactor;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    // Previous output, carried from one update to the next; OnEnter must set it before the first
    // OnUpdate reads it.
    RevazErevav::Vector3 m_FilteredVector;
};

// Smooths the variable by moving a remembered value part of the way toward each new input. Like
// the high-pass filter it is primed on entry and does not finish by itself.
class Vector3LowPassFilter : public FsmStateAction
{
    STATE_ACTION_CLASS(Vector3LowPassFilter)
public:
    FsmVector3* vector3Variable;
    FsmFloat* filteringFactor;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    // The smoothed value so far. It is kept apart from the variable because other code may
    // overwrite the variable with a new reading between frames.
    RevazErevav::Vector3 m_FilteredVector;
};

// Applies one chosen operation to two vectors and writes to a separate store, so unlike the
// in-place actions it does not build on its own result unless a store is also an operand.
class Vector3Operator : public FsmStateAction
{
    STATE_ACTION_CLASS_WITH_CONSTRUCTORS(Vector3Operator)
public:
    // The numbers are written out because operation holds them as a plain integer; renumbering
    // would change what an already stored number selects.
    enum Vector3Operation : int32_t
    {
        DotProduct = 0,
        CrossProduct = 1,
        Distance = 2,
        Angle = 3,
        Project = 4,
        Reflect = 5,
        Add = 6,
        Subtract = 7,
        Multiply = 8,
        Divide = 9,
        Min = 10,
        Max = 11
    };

    // Add is 6, so a field left at zero would mean DotProduct; setting it here gives a new object
    // the same default as Reset.
    Vector3Operator() : operation(Add) {}

    FsmVector3* vector1;
    FsmVector3* vector2;
    int32_t operation;
    FsmVector3* storeVector3Result;
    // Receives DotProduct, Distance and Angle; may be null when the result is not wanted.
    FsmFloat* storeFloatResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoVector3Operator(); }

private:
    void DoVector3Operator();
};

// Turns every frame (degrees per second) and never finishes.
class Vector3RotateTowards : public FsmStateAction
{
    STATE_ACTION_CLASS(Vector3RotateTowards)
public:
    // Both the starting direction and the place the turned direction is written to.
    FsmVector3* currentDirection;
    FsmVector3* targetDirection;
    FsmFloat* rotateSpeed;
    FsmFloat* maxMagnitude;

    void Reset() override;
    void OnUpdate() override;
};

// Splits a vector into up to three float variables; a store left null is skipped, so a single axis
// can be read alone.
class GetVector3XYZ : public FsmStateAction
{
    STATE_ACTION_CLASS(GetVector3XYZ)
public:
    FsmVector3* vector3Variable;
    FsmFloat* storeX;
    FsmFloat* storeY;
    FsmFloat* storeZ;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetVector3XYZ(); }

private:
    void DoGetVector3XYZ();
};

// Measures once at entry. It has no everyFrame field and no OnUpdate, so a later change of the
// vector is not picked up until the state is entered again.
class GetVectorLength : public FsmStateAction
{
    STATE_ACTION_CLASS(GetVectorLength)
public:
    FsmVector3* vector3;
    FsmFloat* storeLength;

    void Reset() override;
    void OnEnter() override;

private:
    void DoVectorLength();
};

// Copies a whole vector; SetVector3XYZ is the choice when some axes must keep their value.
class SetVector3Value : public FsmStateAction
{
    STATE_ACTION_CLASS(SetVector3Value)
public:
    FsmVector3* vector3Variable;
    FsmVector3* vector3Value;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;
};

// From the variable, or vector3Value when given, with x, y and z replaced where given.
class SetVector3XYZ : public FsmStateAction
{
    STATE_ACTION_CLASS(SetVector3XYZ)
public:
    FsmVector3* vector3Variable;
    // Optional: null or None means the variable's own current value serves as the base.
    FsmVector3* vector3Value;
    FsmFloat* x;
    FsmFloat* y;
    FsmFloat* z;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoSetVector3XYZ(); }

private:
    void DoSetVector3XYZ();
};
}
