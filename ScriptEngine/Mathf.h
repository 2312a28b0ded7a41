// Float functions for clamping, interpolation, angles, smoothing and rounding, computed on
// the script side without state. The transcendental functions run in double precision and
// round to float; Sqrt and Abs stay in single precision.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace RevazErevav
{
class Mathf : public ScriptObject
{
    SCRIPT_CLASS(Mathf, ScriptObject, kEngineAssemblyName, "RevazErevav", "Mathf")
public:
    static float Sin(float f);
    static float Cos(float f);
    static float Tan(float f);
    static float Asin(float f);
    static float Acos(float f);
    static float Atan2(float y, float x);
    static float Pow(float f, float p);
    static float Log(float f);
    static float Log(float f, float p);
    static float Sqrt(float f);

    static float Abs(float f);
    static int32_t Abs(int32_t value);
    // With a NaN on either side, a.
    static float Min(float a, float b);
    static float Max(float a, float b);
    static int32_t Min(int32_t a, int32_t b);
    static int32_t Max(int32_t a, int32_t b);
    // 0 for an empty array; a null array raises System.NullReferenceException.
    static float Min(ScriptArrayOf<float>* values);
    static float Max(ScriptArrayOf<float>* values);

    static float Ceil(float f);
    static float Floor(float f);
    // Halfway cases away from zero.
    static float Round(float f);
    // NaN and values outside the 32-bit range give the most negative integer.
    static int32_t CeilToInt(float f);
    static int32_t FloorToInt(float f);
    static int32_t RoundToInt(float f);
    // 1 for 0, -0 and NaN.
    static float Sign(float f);

    static float Clamp(float value, float min, float max);
    static int32_t Clamp(int32_t value, int32_t min, int32_t max);
    static float Clamp01(float value);
    static float Lerp(float from, float to, float t);
    static float InverseLerp(float from, float to, float value);
    static float MoveTowards(float current, float target, float maxDelta);
    static float SmoothStep(float from, float to, float t);
    static bool Approximately(float a, float b);
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    // In (-180, 180].
    static float DeltaAngle(float current, float target);
    static float LerpAngle(float a, float b, float t);

    // A critically damped spring with a speed limit; currentVelocity is read and written.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    // Without a speed limit, over this frame's Time.deltaTime (main thread).
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime);
    // SmoothDamp towards the target angle the short way round; the result is not wrapped.
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime);
};
}
