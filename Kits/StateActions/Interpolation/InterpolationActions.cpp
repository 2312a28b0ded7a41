/*
 * Writes blended values into state variables: three blends driven by elapsed time and three
 * samples taken at a given amount or position. A timed blend restarts its clock on entry and
 * stores the starting value, then each update turns the elapsed seconds into a share of the
 * duration, stores the blend and finishes once the duration is passed. The samples work on entry
 * and finish there unless everyFrame is set. Both colour actions share one lookup and one check of
 * the list.
 */
#include "Kits/StateActions/Interpolation/InterpolationActions.h"

#include <cmath>

#include "Kits/StateKit/FsmTime.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Time.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
constexpr int32_t kLinear = static_cast<int32_t>(InterpolationType::Linear);
constexpr int32_t kEaseInOut = static_cast<int32_t>(InterpolationType::EaseInOut);

// A null list counts as too short, and an empty string means no complaint. Running is more
// lenient: both colour actions also cope with a single colour.
ScriptString* GradientCheck(ScriptArrayOf<FsmColor*>* colors)
{
    if (colors == nullptr || colors->GetLength() < 2)
        return KitString("Define at least 2 colors to make a gradient.");
    return KitEmptyString();
}

// The colour at position p of the list (0 the first), blending the two around it. A position that
// is no number (a sample computed as 0/0, or a list timed to a duration that is none) has no
// neighbours to index and takes the first colour.
SE::Color ColorAt(ScriptArrayOf<FsmColor*>* colors, float position)
{
    if (std::isnan(position))
        return ReadValue((*colors)[0]);
    // Position must lie between 0 and the last index, which ColorRamp gets by clamping and
    // ColorInterpolate by leaving once time has run out. At 1.25 the indices are 1 and 2 and the
    // weight 0.25; at a whole 2 both indices are 2 and the weight is 0.
    const int32_t below = SE::Mathf::FloorToInt(position);
    const int32_t above = SE::Mathf::CeilToInt(position);
    return SE::Color::Lerp(ReadValue((*colors)[below]), ReadValue((*colors)[above]),
                           position - std::floor(position));
}
}

void InterpolationClock::Start()
{
    m_StartTime = FsmTime::RealtimeSinceStartup();
    m_CurrentTime = 0.0f;
}

// Call once per update: without real time each call adds a whole frame, so a second call would
// count that frame twice.
float InterpolationClock::Advance(bool realTime)
{
    if (realTime)
        m_CurrentTime = FsmTime::RealtimeSinceStartup() - m_StartTime;
    else
        m_CurrentTime += SE::Time::get_deltaTime();
    return m_CurrentTime;
}

void FloatInterpolate::Reset()
{
    mode = kLinear;
    fromFloat = nullptr;
    toFloat = nullptr;
    time = FsmFloat::op_Implicit(1.0f);
    storeResult = nullptr;
    finishEvent = nullptr;
    realTime = false;
}

void FloatInterpolate::OnEnter()
{
    clock.Start();
    // With nowhere to store a result the action ends at once, without sending finishEvent.
    if (storeResult == nullptr)
    {
        Finish();
        return;
    }
    WriteValue(storeResult, ReadValue(fromFloat));
}

void FloatInterpolate::OnUpdate()
{
    // With time 2 and 0.5 seconds run the fraction is 0.25: from 0 to 10, linear gives 2.5 and
    // smoothed about 1.56.
    const float fraction = clock.Advance(realTime) / ReadValue(time);
    if (mode == kLinear)
        WriteValue(storeResult, SE::Mathf::Lerp(ReadValue(fromFloat), ReadValue(toFloat), fraction));
    else if (mode == kEaseInOut)
        WriteValue(storeResult, SE::Mathf::SmoothStep(ReadValue(fromFloat), ReadValue(toFloat), fraction));
    // Strictly above 1, so an update landing exactly on 1 stores the end value and the finish
    // waits for the next one. The value is stored before finishEvent goes out, so its receivers
    // find it in place.
    if (fraction > 1.0f)
    {
        if (finishEvent != nullptr)
            get_Fsm()->Event(finishEvent);
        Finish();
    }
}

void Vector3Interpolate::Reset()
{
    mode = kLinear;
    fromVector = NoneParameter<FsmVector3>();
    toVector = NoneParameter<FsmVector3>();
    time = FsmFloat::op_Implicit(1.0f);
    storeResult = nullptr;
    finishEvent = nullptr;
    realTime = false;
}

void Vector3Interpolate::OnEnter()
{
    clock.Start();
    if (storeResult == nullptr)
    {
        Finish();
        return;
    }
    WriteValue(storeResult, ReadValue(fromVector));
}

void Vector3Interpolate::OnUpdate()
{
    const float fraction = clock.Advance(realTime) / ReadValue(time);
    // The fraction is eased before the vector blend: 0.25 becomes about 0.156, 0.5 stays 0.5. Any
    // mode but EaseInOut is linear here, whereas FloatInterpolate stores nothing for an unknown
    // mode.
    const float blend = mode == kEaseInOut ? SE::Mathf::SmoothStep(0.0f, 1.0f, fraction) : fraction;
    WriteValue(storeResult, SE::Vector3::Lerp(ReadValue(fromVector), ReadValue(toVector), blend));
    if (fraction > 1.0f)
    {
        if (finishEvent != nullptr)
            get_Fsm()->Event(finishEvent);
        Finish();
    }
}

void ColorInterpolate::Reset()
{
    colors = ScriptNewArray<FsmColor*>(3);
    time = FsmFloat::op_Implicit(1.0f);
    storeColor = nullptr;
    finishEvent = nullptr;
    realTime = false;
}

void ColorInterpolate::OnEnter()
{
    clock.Start();
    const int32_t count = Required(colors)->GetLength();
    if (count == 0)
    {
        Finish();
        return;
    }
    WriteValue(storeColor, ReadValue((*colors)[0]));
    // A single colour has no neighbour to blend towards, so entry already gives the final result;
    // finishEvent is not sent on this path.
    if (count == 1)
        Finish();
}

void ColorInterpolate::OnUpdate()
{
    const float now = clock.Advance(realTime);
    const int32_t count = Required(colors)->GetLength();
    if (now > ReadValue(time))
    {
        Finish();
        WriteValue(storeColor, ReadValue((*colors)[count - 1]));
        if (finishEvent != nullptr)
            get_Fsm()->Event(finishEvent);
        return;
    }
    // Spreads the list evenly over the duration. Three colours over 2 seconds: at 0.5 the position
    // is 0.5, halfway from the first to the second; at 1.5 it is 1.5, halfway from the second to
    // the third.
    const float position = now * static_cast<float>(count - 1) / ReadValue(time);
    if (position == 0.0f)
        WriteValue(storeColor, ReadValue((*colors)[0]));
    else if (position == static_cast<float>(count - 1))
        WriteValue(storeColor, ReadValue((*colors)[count - 1]));
    else
        WriteValue(storeColor, ColorAt(colors, position));
}

ScriptString* ColorInterpolate::ErrorCheck()
{
    return GradientCheck(colors);
}

void ColorRamp::Reset()
{
    colors = ScriptNewArray<FsmColor*>(3);
    sampleAt = FsmFloat::op_Implicit(0.0f);
    storeColor = nullptr;
    everyFrame = false;
}

void ColorRamp::OnEnter()
{
    DoColorRamp();
    if (!everyFrame)
        Finish();
}

void ColorRamp::DoColorRamp()
{
    if (colors == nullptr || colors->GetLength() == 0 || sampleAt == nullptr || storeColor == nullptr)
        return;
    // Samples outside the list stick to its ends: with three colours, -1 gives 0 and 5 gives 2.
    const float position = SE::Mathf::Clamp(ReadValue(sampleAt), 0.0f, static_cast<float>(colors->GetLength() - 1));
    if (position == 0.0f)
        WriteValue(storeColor, ReadValue((*colors)[0]));
    else
        WriteValue(storeColor, ColorAt(colors, position));
}

ScriptString* ColorRamp::ErrorCheck()
{
    return GradientCheck(colors);
}

void Vector3Lerp::Reset()
{
    fromVector = NoneParameter<FsmVector3>();
    toVector = NoneParameter<FsmVector3>();
    amount = nullptr;
    storeResult = nullptr;
    // Repeats by default, unlike the other two samples, so a changing amount is followed.
    everyFrame = true;
}

void Vector3Lerp::OnEnter()
{
    DoVector3Lerp();
    if (!everyFrame)
        Finish();
}

void Vector3Lerp::DoVector3Lerp()
{
    WriteValue(storeResult, SE::Vector3::Lerp(ReadValue(fromVector), ReadValue(toVector), ReadValue(amount)));
}

void SampleCurve::Reset()
{
    curve = nullptr;
    sampleAt = nullptr;
    storeValue = nullptr;
    everyFrame = false;
}

void SampleCurve::OnEnter()
{
    DoSampleCurve();
    if (!everyFrame)
        Finish();
}

void SampleCurve::DoSampleCurve()
{
    // The parameter wraps the curve, so both the wrapper and the curve inside it must exist before
    // sampling.
    if (curve == nullptr || curve->curve == nullptr || storeValue == nullptr)
        return;
    WriteValue(storeValue, curve->curve->Evaluate(ReadValue(sampleAt)));
}

// The clock is left out of the script members: it is running state that OnEnter restarts.
SCRIPT_MEMBERS(FloatInterpolate)
{
    SCRIPT_FIELD(mode);
    SCRIPT_FIELD(fromFloat);
    SCRIPT_FIELD(toFloat);
    SCRIPT_FIELD(time);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(finishEvent);
    SCRIPT_FIELD(realTime);
}

SCRIPT_MEMBERS(Vector3Interpolate)
{
    SCRIPT_FIELD(mode);
    SCRIPT_FIELD(fromVector);
    SCRIPT_FIELD(toVector);
    SCRIPT_FIELD(time);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(finishEvent);
    SCRIPT_FIELD(realTime);
}

SCRIPT_MEMBERS(ColorInterpolate)
{
    SCRIPT_FIELD(colors);
    SCRIPT_FIELD(time);
    SCRIPT_FIELD(storeColor);
    SCRIPT_FIELD(finishEvent);
    SCRIPT_FIELD(realTime);
}

SCRIPT_MEMBERS(ColorRamp)
{
    SCRIPT_FIELD(colors);
    SCRIPT_FIELD(sampleAt);
    SCRIPT_FIELD(storeColor);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(Vector3Lerp)
{
    SCRIPT_FIELD(fromVector);
    SCRIPT_FIELD(toVector);
    SCRIPT_FIELD(amount);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(SampleCurve)
{
    SCRIPT_FIELD(curve);
    SCRIPT_FIELD(sampleAt);
    SCRIPT_FIELD(storeValue);
    SCRIPT_FIELD(everyFrame);
}
}
