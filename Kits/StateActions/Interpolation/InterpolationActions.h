// Blends and samples without the easing machinery: timed blends of a float or a vector (linear or
// smoothed) and through a list of colours, a colour picked along a list, a vector blend by an
// amount, and a curve read at a time. The timed ones write their end value on the update their
// time fraction passes 1, then finish.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"
#include "Kits/StateKit/ActionHelpers.h"
#include "Kits/StateKit/FsmAnimationCurve.h"

namespace StateWorks::StateKit::Actions
{
// The seconds a timed blend has run: real time since entry, or the sum of the frame times.
class InterpolationClock
{
public:
    void Start();
    float Advance(bool realTime);

private:
    float m_StartTime = 0.0f;
    float m_CurrentTime = 0.0f;
};

class FloatInterpolate : public FsmStateAction
{
    STATE_ACTION_CLASS(FloatInterpolate)
public:
    int32_t mode; // InterpolationType
    FsmFloat* fromFloat;
    FsmFloat* toFloat;
    FsmFloat* time;
    FsmFloat* storeResult;
    FsmEvent* finishEvent;
    bool realTime;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    InterpolationClock clock;
};

class Vector3Interpolate : public FsmStateAction
{
    STATE_ACTION_CLASS(Vector3Interpolate)
public:
    int32_t mode; // InterpolationType
    FsmVector3* fromVector;
    FsmVector3* toVector;
    FsmFloat* time;
    FsmVector3* storeResult;
    FsmEvent* finishEvent;
    bool realTime;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    InterpolationClock clock;
};

class ColorInterpolate : public FsmStateAction
{
    STATE_ACTION_CLASS(ColorInterpolate)
public:
    ScriptArrayOf<FsmColor*>* colors;
    FsmFloat* time;
    FsmColor* storeColor;
    FsmEvent* finishEvent;
    bool realTime;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;
    ScriptString* ErrorCheck() override;

private:
    InterpolationClock clock;
};

class ColorRamp : public FsmStateAction
{
    STATE_ACTION_CLASS(ColorRamp)
public:
    ScriptArrayOf<FsmColor*>* colors;
    FsmFloat* sampleAt;
    FsmColor* storeColor;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoColorRamp(); }
    ScriptString* ErrorCheck() override;

private:
    void DoColorRamp();
};

class Vector3Lerp : public FsmStateAction
{
    STATE_ACTION_CLASS(Vector3Lerp)
public:
    FsmVector3* fromVector;
    FsmVector3* toVector;
    FsmFloat* amount;
    FsmVector3* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoVector3Lerp(); }

private:
    void DoVector3Lerp();
};

class SampleCurve : public FsmStateAction
{
    STATE_ACTION_CLASS(SampleCurve)
public:
    FsmAnimationCurve* curve;
    FsmFloat* sampleAt;
    FsmFloat* storeValue;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoSampleCurve(); }

private:
    void DoSampleCurve();
};
}
