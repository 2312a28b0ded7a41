// Members of Mathf, each in the operation order scripts have always seen.
#include "ScriptEngine/Mathf.h"

#include <cmath>
#include <limits>

#include "ScriptEngine/Time.h"
#include "ScriptEngine/Values/Int32Conversion.h"

namespace RevazErevav
{
namespace MathfMembers
{
namespace
{
// Used with kHalfTurn to fold a turn from 0 to 360 into the short way round: anything above 180
// has a full turn taken off.
constexpr float kFullTurn = 360.0f;
constexpr float kHalfTurn = 180.0f;
// Lower bound for SmoothDamp's smoothing time. It keeps omega = 2 / smoothTime finite, at most
// about 20000, when a script passes 0, a negative time or NaN.
constexpr float kSmallestSmoothTime = 0.0001f;

// The running pick over the array: its first element, replaced by each later one for which
// replaces(element, pick) holds; 0 for an empty array.
template <class Replaces>
float PickFromArray(ScriptArrayOf<float>* values, Replaces replaces)
{
    if (values == nullptr)
        ScriptRuntime::RaiseNullReference();
    const int32_t count = values->GetLength();
    if (count == 0)
        return 0.0f;
    // Starting from the first element rather than from an infinity means a one-element array
    // returns that element, even when it is NaN.
    float result = (*values)[0];
    for (int32_t i = 1; i < count; ++i)
    {
        // A strict rule in the callers keeps the earlier of two equal elements.
        if (replaces((*values)[i], result))
            result = (*values)[i];
    }
    return result;
}
}
}

using namespace MathfMembers;

float Mathf::Sin(float f)
{
    return static_cast<float>(std::sin(static_cast<double>(f)));
}

float Mathf::Cos(float f)
{
    return static_cast<float>(std::cos(static_cast<double>(f)));
}

float Mathf::Tan(float f)
{
    return static_cast<float>(std::tan(static_cast<double>(f)));
}

float Mathf::Asin(float f)
{
    return static_cast<float>(std::asin(static_cast<double>(f)));
}

float Mathf::Acos(float f)
{
    return static_cast<float>(std::acos(static_cast<double>(f)));
}

float Mathf::Atan2(float y, float x)
{
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

float Mathf::Pow(float f, float p)
{
    return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
}

float Mathf::Log(float f)
{
    return static_cast<float>(std::log(static_cast<double>(f)));
}

float Mathf::Log(float f, float p)
{
    // The logarithm to base p, as a ratio of natural logarithms. Log(1, 0.5) divides 0 by a
    // negative number and gets -0, the case the next step turns into +0.
    double quotient = std::log(static_cast<double>(f)) / std::log(static_cast<double>(p));
    // A zero quotient comes back as +0 whatever its sign.
    if (quotient == 0.0)
        quotient = 0.0;
    return static_cast<float>(quotient);
}

float Mathf::Sqrt(float f)
{
    return std::sqrt(f);
}

float Mathf::Abs(float f)
{
    return std::fabs(f);
}

int32_t Mathf::Abs(int32_t value)
{
    // The most negative integer has no positive counterpart and stays as it is.
    return value < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(value)) : value;
}

float Mathf::Min(float a, float b)
{
    // Equal arguments give b, which shows only for zeros of opposite sign: Min(-0, 0) is 0 and
    // Min(0, -0) is -0. The NaN rule makes the order matter too: Min(NaN, 1) is NaN, Min(1, NaN)
    // is 1.
    return a < b || std::isnan(a) || std::isnan(b) ? a : b;
}

float Mathf::Max(float a, float b)
{
    return a > b || std::isnan(a) || std::isnan(b) ? a : b;
}

int32_t Mathf::Min(int32_t a, int32_t b)
{
    return a < b ? a : b;
}

int32_t Mathf::Max(int32_t a, int32_t b)
{
    return a > b ? a : b;
}

float Mathf::Min(ScriptArrayOf<float>* values)
{
    // Not >=, so a NaN element replaces the running value.
    return MathfMembers::PickFromArray(values, [](float value, float result) { return !(value >= result); });
}

// The negated comparison lets NaN in and then lets the next element push it out. {3, NaN, 1} goes
// 3, NaN, 1 and returns 1, while {3, 1, NaN} returns NaN.
float Mathf::Max(ScriptArrayOf<float>* values)
{
    return MathfMembers::PickFromArray(values, [](float value, float result) { return !(value <= result); });
}

float Mathf::Ceil(float f)
{
    return std::ceil(f);
}

float Mathf::Floor(float f)
{
    return std::floor(f);
}

float Mathf::Round(float f)
{
    return std::round(f);
}

int32_t Mathf::CeilToInt(float f)
{
    return Int32OrMinimum(std::ceil(f));
}

int32_t Mathf::FloorToInt(float f)
{
    return Int32OrMinimum(std::floor(f));
}

int32_t Mathf::RoundToInt(float f)
{
    // 2.5 gives 3 and -2.5 gives -3, since std::round ignores the current rounding mode.
    return Int32OrMinimum(std::round(f));
}

float Mathf::Sign(float f)
{
    return f < 0.0f ? -1.0f : 1.0f;
}

float Mathf::Clamp(float value, float min, float max)
{
    // The lower bound is tested first, so it wins when the bounds are crossed: Clamp(5, 10, 0) is
    // 10, though Clamp(12, 10, 0) is 0. NaN counts as below the range.
    if (value < min || std::isnan(value))
        return min;
    if (value > max)
        return max;
    return value;
}

int32_t Mathf::Clamp(int32_t value, int32_t min, int32_t max)
{
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

float Mathf::Clamp01(float value)
{
    if (value > 1.0f)
        return 1.0f;
    // NaN becomes 0 here, so Lerp and LerpAngle stay at their start value for a NaN t.
    if (value < 0.0f || std::isnan(value))
        return 0.0f;
    return value;
}

float Mathf::Lerp(float from, float to, float t)
{
    // t is clamped, so there is no extrapolation: Lerp(10, 20, 1.5) is 20.
    return from + (to - from) * Clamp01(t);
}

float Mathf::InverseLerp(float from, float to, float value)
{
    // The inverse of Lerp, limited to 0..1: 15 between 10 and 20 gives 0.5. Equal end points match
    // neither branch and give 0, which also avoids dividing by zero.
    if (from < to)
    {
        if (value < from)
            return 0.0f;
        if (value > to)
            return 1.0f;
        return (value - from) / (to - from);
    }
    if (from > to)
    {
        if (value < to)
            return 1.0f;
        if (value > from)
            return 0.0f;
        // Descending range, measured from the lower end and flipped: from 20, to 10, value 12
        // gives 1 - 2 / 10 = 0.8.
        return 1.0f - (value - to) / (from - to);
    }
    return 0.0f;
}

float Mathf::MoveTowards(float current, float target, float maxDelta)
{
    // Landing exactly on the target prevents overshoot: 9 towards 10 by 3 gives 10, 0 towards 10
    // by 3 gives 3. A negative maxDelta never passes this test, so the value moves away from the
    // target instead.
    if (Abs(target - current) <= maxDelta)
        return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    // The curve 3t² - 2t³, flat at both ends; t = 0.25 gives -0.03125 + 0.1875 = 0.15625.
    // Regrouping the factors can change the last bits of the result.
    float s = t * (t * (t * -2.0f)) + t * (t * 3.0f);
    return to * s + from * (1.0f - s);
}

bool Mathf::Approximately(float a, float b)
{
    // The tolerance grows with the larger magnitude: near 1000000 it is about 1. The fixed lower
    // bound is needed because the comparison is strict; without it 0 and 0 would not match. Two
    // equal infinities do not match, as their difference is NaN.
    return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), 9.403955e-38f);
}

float Mathf::Repeat(float t, float length)
{
    // Floor rounds downwards, so negative input wraps up into the range: Repeat(-30, 360) is -30 +
    // 360 = 330. A length of 0 gives NaN.
    return t - Floor(t / length) * length;
}

float Mathf::PingPong(float t, float length)
{
    // Wraps into a period of twice the length, then folds the second half back. PingPong(5, 3) has
    // r = 5 and returns 3 - |5 - 3| = 1.
    float r = t - Floor(t / (length * 2.0f)) * (length * 2.0f);
    return length - Abs(r - length);
}

float Mathf::DeltaAngle(float current, float target)
{
    // From 10 to 350 the raw 340 exceeds a half turn and becomes -20; from 350 to 10 the raw -340
    // wraps to 20.
    float d = Repeat(target - current, kFullTurn);
    if (d > kHalfTurn)
        d -= kFullTurn;
    return d;
}

float Mathf::LerpAngle(float a, float b, float t)
{
    float d = Repeat(b - a, kFullTurn);
    if (d > kHalfTurn)
        d -= kFullTurn;
    // The result is not wrapped back: halfway from 350 to 10 is 360, not 0.
    return a + d * Clamp01(t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime)
{
    smoothTime = smoothTime < kSmallestSmoothTime || std::isnan(smoothTime) ? kSmallestSmoothTime : smoothTime;
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A rational approximation of exp(-x), the decay over this step. With deltaTime 0 it is
    // exactly 1, so output comes back to current.
    float e = 1.0f / ((x + 1.0f) + x * (x * 0.48f) + x * (x * (x * 0.235f)));
    float change = current - target;
    // The speed limit works by shortening the distance the spring sees. With maxSpeed 10 and
    // smoothTime 0.5 a change of 100 becomes 5, and adjustedTarget then sits 5 from current.
    float limit = maxSpeed * smoothTime;
    if (change > limit)
        change = limit;
    if (change < -limit)
        change = -limit;
    float adjustedTarget = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    float output = adjustedTarget + (change + temp) * e;
    // True when the step went past the target on the side it was approaching, and also when
    // current, target and output all coincide. The result is then pinned to the target.
    if ((target - current > 0.0f) == (output > target))
    {
        output = target;
        // At rest on the target during a pause (deltaTime 0) the velocity is 0, not 0/0:
        // a NaN here would poison the follower once time resumes.
        currentVelocity = deltaTime != 0.0f ? (output - target) / deltaTime : 0.0f;
    }
    else
        currentVelocity = (currentVelocity - omega * temp) * e;
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                             float deltaTime)
{
    // The same short-way wrap as DeltaAngle. From 350 to 10, d is 20 and SmoothDamp chases 370, a
    // number next to current, instead of swinging back through 340 degrees.
    float d = target - current;
    d = d - Floor(d / kFullTurn) * kFullTurn;
    if (d > kHalfTurn)
        d -= kFullTurn;
    return SmoothDamp(current, current + d, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime)
{
    // An infinite maxSpeed makes the limit infinite, since smoothTime is raised above 0 before
    // they are multiplied, so neither clamp on the change takes effect.
    return SmoothDamp(current, target, currentVelocity, smoothTime, std::numeric_limits<float>::infinity(),
                      Time::get_deltaTime());
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime)
{
    return SmoothDampAngle(current, target, currentVelocity, smoothTime, std::numeric_limits<float>::infinity(),
                           Time::get_deltaTime());
}

SCRIPT_MEMBERS(Mathf)
{
    // Abstract and sealed together are how .NET metadata marks a static class, one that can be
    // neither created nor derived from.
    builder.Abstract().Sealed();
}
}
