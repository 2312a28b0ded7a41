// The kit's easing curves over a pass's fraction t in [0, 1]. Every curve starts at 0 and ends at
// exactly 1 (the tween then sits exactly on its end value); punch, a decaying sine, ends at 0.
#include <cmath>

#include "Kits/Tween/iTween.h"

namespace
{
constexpr float kPi = 3.14159265358979f;
// Overshoot of the back curves, and of their in-out form.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

float Power(float t, int exponent)
{
    float result = 1.0f;
    for (int i = 0; i < exponent; ++i)
        result *= t;
    return result;
}

// Power turned about the middle, so it starts fast and ends slowly: for t = 0.25 and exponent 2 it
// gives 1 - 0.75 * 0.75 = 0.4375, where Power gives 0.0625.
float PowerOut(float t, int exponent)
{
    return 1.0f - Power(1.0f - t, exponent);
}

// The factor 2^(exponent - 1) brings the first half to exactly 0.5 at the middle, where the second
// takes over. With exponent 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and t = 0.75 gives 1 - 0.125 /
// 2 = 0.9375.
float PowerInOut(float t, int exponent)
{
    return t < 0.5f ? Power(2.0f, exponent - 1) * Power(t, exponent) : 1.0f - Power(2.0f - 2.0f * t, exponent) / 2.0f;
}

// Four parabolas of equal steepness. kScale is kSpan squared, so the first one reaches 1 at t = 1
// / 2.75; changing one constant without the other breaks the joins.
float BounceOut(float t)
{
    constexpr float kScale = 7.5625f;
    constexpr float kSpan = 2.75f;
    if (t < 1.0f / kSpan)
        return kScale * t * t;
    if (t < 2.0f / kSpan)
    {
        // Moves t to the centre of this arc, its lowest point at 0.75. The arc is 0.5 / 2.75 wide
        // on either side, which adds 0.25, so it meets its neighbours at 1. For t = 0.5 the result
        // is 0.015625 + 0.75 = 0.765625.
        t -= 1.5f / kSpan;
        return kScale * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan)
    {
        t -= 2.25f / kSpan;
        return kScale * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kScale * t * t + 0.984375f;
}

// Swings around 0 with growing size, so values below 0 occur. The formula gives about -0.0005 at t
// = 0, which is why Ease answers the ends itself.
float ElasticIn(float t)
{
    return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
}

float ElasticOut(float t)
{
    return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
}

// Both halves share one wave, which is -1 at t = 0.5, so each gives 0.5 there and the curve has no
// jump.
float ElasticInOut(float t)
{
    const float wave = std::sin((20.0f * t - 11.125f) * (2.0f * kPi / 4.5f));
    return t < 0.5f ? -std::exp2(20.0f * t - 10.0f) * wave / 2.0f : std::exp2(-20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
}

float ExpoInOut(float t)
{
    return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
}

// Each half keeps its square root's argument from 0 to 1; using a half outside its own range of t
// could make the argument negative.
float CircInOut(float t)
{
    return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                    : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) / 2.0f;
}

// Leaves the range 0 to 1 on both sides: t = 0.25 gives about -0.1, so a value first backs away
// from its target, and t = 0.75 gives about 1.1.
float BackInOut(float t)
{
    constexpr float c = kBackInOutOvershoot;
    return t < 0.5f ? (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                    : ((2.0f * t - 2.0f) * (2.0f * t - 2.0f) * ((c + 1.0f) * (2.0f * t - 2.0f) + c) + 2.0f) / 2.0f;
}
}

float iTween::Ease(EaseType easeType, float t)
{
    // Answering the ends here makes them exact and leaves the formulas below only fractions
    // strictly between 0 and 1.
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return easeType == EaseType::punch ? 0.0f : 1.0f;
    switch (easeType)
    {
    case EaseType::easeInQuad: return Power(t, 2);
    case EaseType::easeOutQuad: return PowerOut(t, 2);
    case EaseType::easeInOutQuad: return PowerInOut(t, 2);
    case EaseType::easeInCubic: return Power(t, 3);
    case EaseType::easeOutCubic: return PowerOut(t, 3);
    case EaseType::easeInOutCubic: return PowerInOut(t, 3);
    case EaseType::easeInQuart: return Power(t, 4);
    case EaseType::easeOutQuart: return PowerOut(t, 4);
    case EaseType::easeInOutQuart: return PowerInOut(t, 4);
    case EaseType::easeInQuint: return Power(t, 5);
    case EaseType::easeOutQuint: return PowerOut(t, 5);
    case EaseType::easeInOutQuint: return PowerInOut(t, 5);
    case EaseType::easeInSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case EaseType::easeOutSine: return std::sin(t * kPi / 2.0f);
    case EaseType::easeInOutSine: return (1.0f - std::cos(t * kPi)) / 2.0f;
    case EaseType::easeInExpo: return std::exp2(10.0f * t - 10.0f);
    case EaseType::easeOutExpo: return 1.0f - std::exp2(-10.0f * t);
    case EaseType::easeInOutExpo: return ExpoInOut(t);
    case EaseType::easeInCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case EaseType::easeOutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case EaseType::easeInOutCirc: return CircInOut(t);
    // Overshoots and settles: a cosine dying away.
    case EaseType::spring: return 1.0f - std::cos(4.5f * kPi * t) * std::exp(-6.0f * t);
    case EaseType::easeInBounce: return 1.0f - BounceOut(1.0f - t);
    case EaseType::easeOutBounce: return BounceOut(t);
    case EaseType::easeInOutBounce:
        // Each half runs a full bounce at half height: t = 0.25 gives (1 - 0.765625) / 2 =
        // 0.1171875, and t = 0.75 gives 0.8828125.
        return t < 0.5f ? (1.0f - BounceOut(1.0f - 2.0f * t)) / 2.0f : (1.0f + BounceOut(2.0f * t - 1.0f)) / 2.0f;
    // The subtracted square outweighs the cube early on, so the curve dips first: t = 0.5 gives
    // about -0.088.
    case EaseType::easeInBack: return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t;
    case EaseType::easeOutBack:
        return 1.0f + (kBackOvershoot + 1.0f) * Power(t - 1.0f, 3) + kBackOvershoot * Power(t - 1.0f, 2);
    case EaseType::easeInOutBack: return BackInOut(t);
    case EaseType::easeInElastic: return ElasticIn(t);
    case EaseType::easeOutElastic: return ElasticOut(t);
    case EaseType::easeInOutElastic: return ElasticInOut(t);
    // Three swings out and back, shrinking to nothing.
    case EaseType::punch: return std::sin(6.0f * kPi * t) * (1.0f - t) * (1.0f - t);
    case EaseType::linear: break;
    }
    // Reached by linear and by a value that is no member of the enum, which therefore runs as
    // linear.
    return t;
}
