/*
 * Times one ease and evaluates its curve on the float components a concrete action supplies. Entry
 * binds the curve and arms the delay; each update first runs the delay down, then advances the
 * percentage and fills resultFloats. The concrete action must call the base's OnEnter and OnUpdate
 * before its own work, because it reads isRunning and finishAction straight afterwards. At the end
 * no curve is evaluated: finishAction is raised and the concrete action writes the exact end value
 * itself.
 */
#include "Kits/StateActions/Easing/EaseFsmAction.h"

#include <cmath>

#include "Kits/StateKit/FsmTime.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Time.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

float Cube(float value)
{
    return value * value * value;
}

float Fourth(float value)
{
    return value * value * value * value;
}

float Fifth(float value)
{
    return value * value * value * value * value;
}

// One clock for entry, delay and ease, so that differences between its readings stay meaningful.
float EaseClock()
{
    return FsmTime::RealtimeSinceStartup();
}
}

// Without this an instance that was never Reset would hold 0, which selects easeInQuad.
EaseFsmAction::EaseFsmAction() : easeType(static_cast<int32_t>(EaseType::linear)) {}

void EaseFsmAction::Reset()
{
    time = FsmFloat::op_Implicit(1.0f);
    // A None speed means the frame time is added unscaled, and a None delay counts as zero.
    speed = NoneParameter<FsmFloat>();
    delay = NoneParameter<FsmFloat>();
    easeType = static_cast<int32_t>(EaseType::linear);
    reverse = FsmBool::op_Implicit(false);
    finishEvent = nullptr;
    realTime = false;
    // Dropping the binding matters for punch: with nothing bound, SetEasingFunction falls back to
    // linear instead of an earlier curve.
    ease = nullptr;
    runningTime = 0.0f;
    lastTime = 0.0f;
    percentage = 0.0f;
    componentCount = 0;
    finishAction = false;
    start = false;
    finished = false;
    isRunning = false;
}

void EaseFsmAction::OnEnter()
{
    finished = false;
    isRunning = false;
    SetEasingFunction();
    runningTime = 0.0f;
    // A reversed ease runs the percentage from 1 down to 0 on the same curve; from and to are not
    // swapped.
    percentage = IsReversed() ? 1.0f : 0.0f;
    finishAction = false;
    startTime = EaseClock();
    lastTime = EaseClock() - startTime;
    // A NaN delay would never run out and hold the state for good: it counts as none.
    delayTime = IsNone(delay) || std::isnan(ReadValue(delay)) ? 0.0f : ReadValue(delay);
    start = true;
}

// Control can pass from the delay into the ease within one call, but a finished ease does nothing
// more until OnEnter clears the flags.
void EaseFsmAction::OnUpdate()
{
    if (start && !isRunning)
    {
        // Strictly below zero, so even a delay of 0 costs one update: with frames of 0.02 the
        // first takes it to -0.02 and the second starts the ease. Time by which the delay was
        // overrun is not credited to the ease.
        if (delayTime < 0.0f)
        {
            isRunning = true;
            start = false;
            // Restarting the clock keeps the delay out of the ease's real time; the first
            // real-time step is therefore close to zero, while a scaled one adds a whole frame.
            startTime = EaseClock();
            lastTime = EaseClock() - startTime;
        }
        else if (realTime)
        {
            deltaTime = (EaseClock() - startTime) - lastTime;
            lastTime = EaseClock() - startTime;
            delayTime -= deltaTime;
        }
        else
        {
            delayTime -= SE::Time::get_deltaTime();
        }
    }
    if (!isRunning || finished)
        return;
    const bool reversed = IsReversed();
    UpdatePercentage();
    if (reversed ? percentage <= 0.0f : percentage >= 1.0f)
    {
        // finishAction stays set for the concrete action to act on, while finished blocks further
        // steps. resultFloats keeps the previous frame's values, and clearing isRunning stops
        // EaseValue from writing them.
        finishAction = true;
        finished = true;
        isRunning = false;
        return;
    }
    for (int i = 0; i < componentCount; ++i)
        resultFloats[i] = ease(fromFloats[i], toFloats[i], percentage);
}

void EaseFsmAction::SetEasingFunction()
{
    if (EasingFunction chosen = EasingOf(easeType))
        ease = chosen;
    else if (ease == nullptr)
        ease = &EaseFsmAction::linear;
}

void EaseFsmAction::UpdatePercentage()
{
    // Worked example: time 2, speed 2 and a frame of 0.25 add 0.5 to runningTime, giving 0.25
    // forwards or 0.75 reversed.
    float frameTime;
    if (realTime)
    {
        deltaTime = (EaseClock() - startTime) - lastTime;
        lastTime = EaseClock() - startTime;
        frameTime = deltaTime;
    }
    else
    {
        frameTime = SE::Time::get_deltaTime();
    }
    // NaN would run the ease on NaN, writing it into the variable every frame for good: a NaN
    // speed counts as none, a NaN duration as a zero one, so the ease ends at once.
    runningTime += IsNone(speed) || std::isnan(ReadValue(speed)) ? frameTime : frameTime * ReadValue(speed);
    const float duration = std::isnan(ReadValue(time)) ? 0.0f : ReadValue(time);
    // No time over no duration counts as the end, as any time over a zero duration does.
    percentage = duration == 0.0f && runningTime == 0.0f ? 1.0f : runningTime / duration;
    if (IsReversed())
        percentage = 1.0f - percentage;
}

EaseFsmAction::EasingFunction EaseFsmAction::EasingOf(int32_t type)
{
    // Indexed by the EaseType number, so the order must match the enum: linear is entry 21,
    // elastic entry 27. The range check turns punch (28) away.
    static constexpr EasingFunction kOperations[] = {
        &easeInQuad,   &easeOutQuad,   &easeInOutQuad,  &easeInCubic, &easeOutCubic,  &easeInOutCubic,
        &easeInQuart,  &easeOutQuart,  &easeInOutQuart, &easeInQuint, &easeOutQuint,  &easeInOutQuint,
        &easeInSine,   &easeOutSine,   &easeInOutSine,  &easeInExpo,  &easeOutExpo,   &easeInOutExpo,
        &easeInCirc,   &easeOutCirc,   &easeInOutCirc,  &linear,      &spring,        &bounce,
        &easeInBack,   &easeOutBack,   &easeInOutBack,  &elastic};
    constexpr int32_t count = static_cast<int32_t>(sizeof(kOperations) / sizeof(kOperations[0]));
    return type >= 0 && type < count ? kOperations[type] : nullptr;
}

float EaseFsmAction::easeInQuad(float start, float end, float value)
{
    const float c = end - start;
    return c * value * value + start;
}

float EaseFsmAction::easeOutQuad(float start, float end, float value)
{
    const float c = end - start;
    // The product is negative between 0 and 1, hence the subtraction: halfway gives 0.75 of the
    // range.
    return start - c * value * (value - 2.0f);
}

float EaseFsmAction::easeInOutQuad(float start, float end, float value)
{
    const float c = end - start;
    const float u = value * 2.0f;
    if (u < 1.0f)
        return 0.5f * c * u * u + start;
    // Both branches give half the range at u = 1, so the curve has no jump in the middle.
    return start - 0.5f * c * ((u - 1.0f) * (u - 3.0f) - 1.0f);
}

float EaseFsmAction::easeInCubic(float start, float end, float value)
{
    return (end - start) * Cube(value) + start;
}

float EaseFsmAction::easeOutCubic(float start, float end, float value)
{
    // Shifting by -1 mirrors the ease-in: at 0.5 the cube is -0.125, giving 0.875 of the range.
    return (end - start) * (Cube(value - 1.0f) + 1.0f) + start;
}

float EaseFsmAction::easeInOutCubic(float start, float end, float value)
{
    const float c = end - start;
    const float u = value * 2.0f;
    if (u < 1.0f)
        return 0.5f * c * Cube(u) + start;
    return 0.5f * c * (Cube(u - 2.0f) + 2.0f) + start;
}

float EaseFsmAction::easeInQuart(float start, float end, float value)
{
    return (end - start) * Fourth(value) + start;
}

float EaseFsmAction::easeOutQuart(float start, float end, float value)
{
    // An even power loses the sign of the shifted value, so the term is subtracted here where the
    // cubic and quintic add it.
    return start - (end - start) * (Fourth(value - 1.0f) - 1.0f);
}

float EaseFsmAction::easeInOutQuart(float start, float end, float value)
{
    const float c = end - start;
    const float u = value * 2.0f;
    if (u < 1.0f)
        return 0.5f * c * Fourth(u) + start;
    return start - 0.5f * c * (Fourth(u - 2.0f) - 2.0f);
}

float EaseFsmAction::easeInQuint(float start, float end, float value)
{
    return (end - start) * Fifth(value) + start;
}

float EaseFsmAction::easeOutQuint(float start, float end, float value)
{
    return (end - start) * (Fifth(value - 1.0f) + 1.0f) + start;
}

float EaseFsmAction::easeInOutQuint(float start, float end, float value)
{
    const float c = end - start;
    const float u = value * 2.0f;
    if (u < 1.0f)
        return 0.5f * c * Fifth(u) + start;
    return 0.5f * c * (Fifth(u - 2.0f) + 2.0f) + start;
}

float EaseFsmAction::easeInSine(float start, float end, float value)
{
    const float c = end - start;
    return c - c * cosf(value * kHalfPi) + start;
}

float EaseFsmAction::easeOutSine(float start, float end, float value)
{
    return (end - start) * sinf(value * kHalfPi) + start;
}

float EaseFsmAction::easeInOutSine(float start, float end, float value)
{
    // The bracket goes from 0 to -2, which the factor -0.5 turns into 0 to 1.
    return start - 0.5f * (end - start) * (cosf(kPi * value) - 1.0f);
}

float EaseFsmAction::easeInExpo(float start, float end, float value)
{
    // At 0 this gives 2^-10 of the range, about 0.001, and not exactly start.
    return (end - start) * exp2f(10.0f * (value - 1.0f)) + start;
}

float EaseFsmAction::easeOutExpo(float start, float end, float value)
{
    // Reaches only about 0.999 of the range at 1; EaseValue's closing write supplies the exact
    // end.
    return (end - start) * (1.0f - exp2f(-10.0f * value)) + start;
}

float EaseFsmAction::easeInOutExpo(float start, float end, float value)
{
    const float c = end - start;
    const float u = value * 2.0f;
    if (u < 1.0f)
        return 0.5f * c * exp2f(10.0f * (u - 1.0f)) + start;
    return 0.5f * c * (2.0f - exp2f(-10.0f * (u - 1.0f))) + start;
}

float EaseFsmAction::easeInCirc(float start, float end, float value)
{
    // The value must stay within -1 to 1, or the root is NaN. For example, 0.6 gives a root of 0.8
    // and so 0.2 of the range.
    return start - (end - start) * (sqrtf(1.0f - value * value) - 1.0f);
}

float EaseFsmAction::easeOutCirc(float start, float end, float value)
{
    const float v = value - 1.0f;
    return (end - start) * sqrtf(1.0f - v * v) + start;
}

float EaseFsmAction::easeInOutCirc(float start, float end, float value)
{
    const float c = end - start;
    const float u = value * 2.0f;
    if (u < 1.0f)
        return start - 0.5f * c * (sqrtf(1.0f - u * u) - 1.0f);
    // Maps the second half onto -1 to 0, keeping the root real: value 0.7 gives v = -0.6 and 0.9
    // of the range.
    const float v = u - 2.0f;
    return 0.5f * c * (sqrtf(1.0f - v * v) + 1.0f) + start;
}

float EaseFsmAction::linear(float start, float end, float value)
{
    return SE::Mathf::Lerp(start, end, value);
}

float EaseFsmAction::spring(float start, float end, float value)
{
    // The clamp keeps 1 - t from going negative, for which powf with exponent 2.2 would return
    // NaN.
    const float t = SE::Mathf::Clamp01(value);
    // k is 0 at t = 0 and 1 at t = 1 but overshoots between: t = 0.5 gives about 1.05.
    const float k = (sinf(t * kPi * (0.2f + 2.5f * Cube(t))) * powf(1.0f - t, 2.2f) + t) * (1.0f + 1.2f * (1.0f - t));
    return (end - start) * k + start;
}

// Four parabolas that meet at k = 1, where the curve touches the end value; the later three dip to
// 0.75, 0.9375 and 0.984375. Limits, centres and offsets belong together, so changing one alone
// makes the curve jump.
float EaseFsmAction::bounce(float start, float end, float value)
{
    float k;
    if (value < 0.36363637f)
    {
        k = 7.5625f * value * value;
    }
    else if (value < 0.72727275f)
    {
        // Centred on the dip: value 0.5 gives v of about -0.045 and k of about 0.766.
        const float v = value - 0.54545456f;
        k = 7.5625f * v * v + 0.75f;
    }
    else if (static_cast<double>(value) < 2.5 / 2.75)
    {
        const float v = value - 0.8181818f;
        k = 7.5625f * v * v + 0.9375f;
    }
    else
    {
        const float v = value - 0.95454544f;
        k = 7.5625f * v * v + 0.984375f;
    }
    return (end - start) * k + start;
}

float EaseFsmAction::easeInBack(float start, float end, float value)
{
    // Negative until value passes about 0.63, so the result first backs away from start: at 0.5 it
    // is about -0.088 of the range.
    return (end - start) * value * value * (2.70158f * value - 1.70158f) + start;
}

float EaseFsmAction::easeOutBack(float start, float end, float value)
{
    const float v = value - 1.0f;
    // Mirror of easeInBack, overshooting the end: 0.5 gives about 1.088 of the range.
    return (end - start) * (v * v * (2.70158f * v + 1.70158f) + 1.0f) + start;
}

float EaseFsmAction::easeInOutBack(float start, float end, float value)
{
    const float c = end - start;
    const float u = value * 2.0f;
    if (u < 1.0f)
        return 0.5f * c * (u * u) * (3.5949094f * u - 2.5949094f) + start;
    // Both halves meet at half the range; each uses a larger overshoot constant than the one-sided
    // curves.
    const float v = u - 2.0f;
    return 0.5f * c * (v * v * (3.5949094f * v + 2.5949094f) + 2.0f) + start;
}

float EaseFsmAction::elastic(float start, float end, float value)
{
    const float c = end - start;
    // Both ends are returned directly because the formula only comes near them: at 1 it would give
    // about 1.0005 of the range.
    if (value == 0.0f)
        return start;
    if (value == 1.0f)
        return c + start;
    // A decaying sine of period 0.3, shifted by a quarter period; value 0.15 meets a crest at
    // about 1.35 of the range.
    return (c + c * exp2f(-10.0f * value) * sinf((value - 0.075f) * kTwoPi / 0.3f)) + start;
}

SCRIPT_MEMBERS(EaseFsmAction)
{
    // Only the settings are registered; timing state and components are rebuilt on entry.
    builder.Abstract();
    SCRIPT_FIELD(time);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(delay);
    SCRIPT_FIELD(easeType);
    SCRIPT_FIELD(reverse);
    SCRIPT_FIELD(finishEvent);
    SCRIPT_FIELD(realTime);
}
}
