// Animation curves: sorted keys joined by cubic Hermite segments, with wrap modes
// outside the key range and two segment caches that make sampling at nearby times
// cheap. Instantiated for float, Vector3f and Quaternionf. Uses the math types and the
// labelled allocator of core/memory.
#pragma once

#include <utility>
#include <vector>

#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/memory/FixedLabelAllocator.h"
#include "Runtime/core/memory/MemLabel.h"

// Per-type component access, so one implementation serves all three value types.
template <class T>
struct CurveValueTraits;

template <>
struct CurveValueTraits<float>
{
    static constexpr int kComponents = 1;
    // Whether one infinite slope component steps the whole value.
    static constexpr bool kStepsWhole = false;
    static float Zero() { return 0.0f; }
    static float& Component(float& v, int) { return v; }
    static float Component(const float& v, int) { return v; }
};

template <>
struct CurveValueTraits<Vector3f>
{
    static constexpr int kComponents = 3;
    static constexpr bool kStepsWhole = false;
    static Vector3f Zero() { return Vector3f(0.0f, 0.0f, 0.0f); }
    static float& Component(Vector3f& v, int i) { return v[i]; }
    static float Component(const Vector3f& v, int i) { return v[i]; }
};

template <>
struct CurveValueTraits<Quaternionf>
{
    static constexpr int kComponents = 4;
    static constexpr bool kStepsWhole = true;
    static Quaternionf Zero() { return Quaternionf(0.0f, 0.0f, 0.0f, 0.0f); }
    static float& Component(Quaternionf& v, int i) { return v[i]; }
    static float Component(const Quaternionf& v, int i) { return v[i]; }
};

// Slopes are value units per second; +infinity marks a stepped segment.
template <class T>
struct Keyframe
{
    float time;
    T value;
    T inSlope;
    T outSlope;

    Keyframe() : time(0.0f), value(), inSlope(), outSlope() {}
    Keyframe(float inTime, const T& inValue)
        : time(inTime), value(inValue), inSlope(CurveValueTraits<T>::Zero()), outSlope(CurveValueTraits<T>::Zero())
    {
    }
};

// A curve's keys: every curve's key array is accounted to the dynamic-array label.
template <class T>
using KeyframeArray = std::vector<Keyframe<T>, FixedLabelAllocator<Keyframe<T>, kMemDynamicArray>>;

// A cached segment as a cubic in (t - time): invalid while time is +infinity.
template <class T>
struct AnimationCurveCache
{
    int index;
    float time;
    float timeEnd;
    T coefficients[4]; // cubic, quadratic, linear, constant
};

// Stored wrap modes (the script side numbers them differently, see SetPreInfinity).
enum CurveWrapMode
{
    kCurveWrapPingPong = 0,
    kCurveWrapRepeat = 1,
    kCurveWrapClamp = 2,
};

template <class T>
class AnimationCurve
{
public:
    using KeyframeType = Keyframe<T>;
    using KeyArray = KeyframeArray<T>;
    using Cache = AnimationCurveCache<T>;

private:
    Cache m_Cache;
    Cache m_ClampCache;

public:
    // Ascending times, no two equal. Code that edits keys here calls InvalidateCache.
    KeyArray m_Curve;
    int m_PreInfinity;
    int m_PostInfinity;

    AnimationCurve();

    // The value with wrap modes, through the evaluation cache.
    T Evaluate(float t);
    // The value held at the first key before the range and at the last key after it,
    // through the clamp cache; wrap modes are ignored. An empty curve gives zero.
    T EvaluateClamp(float t);
    // Wraps, finds the segment and evaluates without writing either cache.
    T EvaluateWithoutCache(float t) const;
    float WrapTime(float t) const;

    void FindIndexForSampling(const Cache& cache, float t, int& left, int& right) const;
    void CalculateCacheData(Cache& cache, int left, int right, float timeOffset) const;

    // The new key's index, or -1 when a key with the same time exists or the time is NaN.
    int AddKey(const KeyframeType& key);
    // (first time, last time); (+infinity, -infinity) without keys.
    std::pair<float, float> GetRange() const;
    // The segment strictly inside the range holding t, or -1.
    int FindIndex(float t) const;
    int FindIndexWithHint(int hint, float t) const;
    void ScaleTime(float factor);

    // Script-side wrap numbers: 2 repeat, 4 ping-pong, anything else clamp.
    void SetPreInfinity(int scriptWrapMode);
    void SetPostInfinity(int scriptWrapMode);
    int GetPreInfinity() const;
    int GetPostInfinity() const;

    void InvalidateCache();
    const Cache& GetEvaluationCache() const { return m_Cache; }
    const Cache& GetClampCache() const { return m_ClampCache; }

    int GetKeyCount() const { return static_cast<int>(m_Curve.size()); }
    const KeyframeType& GetKey(int index) const { return m_Curve[index]; }

private:
    static T EvaluateCache(const Cache& cache, float t);
    static void SetConstantCache(Cache& cache, float start, float end, const T& value);
    int FindIndexByBisection(float t) const;
};

// value becomes the left key's value where the segment is stepped (per component, or
// whole for quaternions).
template <class T>
void HandleSteppedValue(const Keyframe<T>& left, const Keyframe<T>& right, T& value);
// Each slope component becomes +infinity where that component is stepped.
template <class T>
void HandleSteppedSlope(const Keyframe<T>& left, const Keyframe<T>& right, T& slope);

extern template class AnimationCurve<float>;
extern template class AnimationCurve<Vector3f>;
extern template class AnimationCurve<Quaternionf>;
