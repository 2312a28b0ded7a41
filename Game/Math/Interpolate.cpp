/*
 * Computes each curve from the elapsed share of the duration, without state or clamping. The
 * formulas divide by the duration, which must therefore not be 0; the caller keeps the time and
 * decides when to stop.
 */
#include "Game/Math/Interpolate.h"

#include <cmath>

float Interpolate::Linear(float start, float distance, float elapsedTime, float duration)
{
    return distance * elapsedTime / duration + start;
}

float Interpolate::EaseInQuad(float start, float distance, float elapsedTime, float duration)
{
    const float t = elapsedTime / duration;
    return distance * t * t + start;
}

float Interpolate::EaseOutQuad(float start, float distance, float elapsedTime, float duration)
{
    const float t = elapsedTime / duration;
    // Fast at first: halfway, -0.5 * (0.5 - 2) gives 0.75 of the distance.
    return -distance * t * (t - 2.0f) + start;
}

float Interpolate::EaseInOutQuad(float start, float distance, float elapsedTime, float duration)
{
    // Here t runs from 0 to 2, one unit for each half. Both formulas give half the distance at t =
    // 1, so the curve has no jump there.
    float t = elapsedTime / (duration / 2.0f);
    if (t < 1.0f)
        return distance / 2.0f * t * t + start;
    t -= 1.0f;
    return -distance / 2.0f * (t * (t - 2.0f) - 1.0f) + start;
}

float Interpolate::EaseInOutSine(float start, float distance, float elapsedTime, float duration)
{
    return -distance / 2.0f * (std::cos(static_cast<float>(M_PI) * elapsedTime / duration) - 1.0f) + start;
}

float Interpolate::EaseInCirc(float start, float distance, float elapsedTime, float duration)
{
    const float t = elapsedTime / duration;
    // At 0.6 of the duration the root is 0.8, so 0.2 of the distance is covered.
    return -distance * (std::sqrt(1.0f - t * t) - 1.0f) + start;
}

float Interpolate::EaseInExpo(float start, float distance, float elapsedTime, float duration)
{
    // The power does not reach 0: at time 0 it is 2^-10, which would start the curve about a
    // thousandth of the distance too far.
    if (elapsedTime == 0.0f)
        return start;
    if (elapsedTime == duration)
        return start + distance;
    return distance * std::pow(2.0f, 10.0f * (elapsedTime / duration - 1.0f)) + start;
}

float Interpolate::EaseOutExpo(float start, float distance, float elapsedTime, float duration)
{
    // The formula ends at 1 - 2^-10, just short of the target, so the end is a case of its own. At
    // time 0 it gives the start exactly.
    if (elapsedTime == duration)
        return start + distance;
    return distance * (1.0f - std::pow(2.0f, -10.0f * elapsedTime / duration)) + start;
}

float Interpolate::EaseInOutExpo(float start, float distance, float elapsedTime, float duration)
{
    if (elapsedTime == 0.0f)
        return start;
    if (elapsedTime == duration)
        return start + distance;
    // The halves meet at half the distance, but the powers miss both ends slightly, hence the two
    // cases above.
    float t = elapsedTime / (duration / 2.0f);
    if (t < 1.0f)
        return distance / 2.0f * std::pow(2.0f, 10.0f * (t - 1.0f)) + start;
    t -= 1.0f;
    return distance / 2.0f * (2.0f - std::pow(2.0f, -10.0f * t)) + start;
}

SCRIPT_MEMBERS(Interpolate)
{
    SCRIPT_METHOD(Linear);
    SCRIPT_METHOD(EaseInQuad);
    SCRIPT_METHOD(EaseOutQuad);
    SCRIPT_METHOD(EaseInOutQuad);
    SCRIPT_METHOD(EaseInOutSine);
    SCRIPT_METHOD(EaseInExpo);
    SCRIPT_METHOD(EaseOutExpo);
    SCRIPT_METHOD(EaseInOutExpo);
    SCRIPT_METHOD(EaseInCirc);
}
