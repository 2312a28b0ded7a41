/*
 * Samples keyframe curves of floats, vectors and quaternions and edits their keys. Evaluate and
 * EvaluateClamp each try their own cached segment first; on a miss they find the keys around the
 * time, store the segment as a cubic and read the value from it, so nearby samples skip the
 * search. EvaluateWithoutCache computes the Hermite segment straight from the keys and takes no
 * more than a search hint from the cache. A cache reflects the keys and wrap modes it was filled
 * from, so code that changes either must call InvalidateCache before the next sample.
 */
#include "Runtime/core/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// One infinite slope facing the segment is enough. The left key's inSlope and the right key's
// outSlope belong to the neighbouring segments and are not looked at.
template <class T>
bool IsStepped(const Keyframe<T>& left, const Keyframe<T>& right, int component)
{
    using Traits = CurveValueTraits<T>;
    return Traits::Component(left.outSlope, component) == kInfinity ||
           Traits::Component(right.inSlope, component) == kInfinity;
}

template <class T>
bool IsAnyComponentStepped(const Keyframe<T>& left, const Keyframe<T>& right)
{
    for (int c = 0; c < CurveValueTraits<T>::kComponents; ++c)
        if (IsStepped(left, right, c))
            return true;
    return false;
}

// Stored keys may share one time or come out of order; with no positive length to wrap in,
// the division would make the time NaN (and the value with it), so the time goes to the first key.
float RepeatTime(float t, float first, float length)
{
    if (!(length > 0.0f))
        return first;
    // With the first key at 1 and a length of 2, time 6 drops two whole repetitions and becomes 2.
    // Because floor rounds down, times before the first key move forward: 0 also becomes 2.
    return first + (t - first) - length * std::floor((t - first) / length);
}

float PingPongTime(float t, float first, float length)
{
    if (!(length > 0.0f))
        return first;
    float doubled = 2.0f * length;
    // The offset is reduced to one trip there and back, then folded at its middle. With the first
    // key at 1 and a length of 2, time 4 has offset 3, one past the turn, and becomes 2.
    return first + (length - std::fabs((t - first) - doubled * std::floor((t - first) / doubled) - length));
}

int WrapModeFromScript(int scriptWrapMode)
{
    switch (scriptWrapMode)
    {
    case 2: return kCurveWrapRepeat;
    case 4: return kCurveWrapPingPong;
    default: return kCurveWrapClamp;
    }
}

int WrapModeToScript(int wrapMode)
{
    switch (wrapMode)
    {
    case kCurveWrapRepeat: return 2;
    case kCurveWrapPingPong: return 4;
    // WrapModeFromScript maps 8 back to clamp, so the number survives a round trip.
    default: return 8;
    }
}
} // namespace

// Meant to run after interpolation: an infinite slope leaves that component infinite or NaN, and
// the held value overwrites it.
template <class T>
void HandleSteppedValue(const Keyframe<T>& left, const Keyframe<T>& right, T& value)
{
    using Traits = CurveValueTraits<T>;
    if (Traits::kStepsWhole)
    {
        // Holding some quaternion components while the others move would mix two rotations, so one
        // stepped component holds all four.
        if (IsAnyComponentStepped(left, right))
            value = left.value;
        return;
    }
    for (int c = 0; c < Traits::kComponents; ++c)
        if (IsStepped(left, right, c))
            Traits::Component(value, c) = Traits::Component(left.value, c);
}

// Works by component even for quaternions, unlike HandleSteppedValue: components that are not
// stepped keep the slope passed in.
template <class T>
void HandleSteppedSlope(const Keyframe<T>& left, const Keyframe<T>& right, T& slope)
{
    using Traits = CurveValueTraits<T>;
    for (int c = 0; c < Traits::kComponents; ++c)
        if (IsStepped(left, right, c))
            Traits::Component(slope, c) = kInfinity;
}

template <class T>
AnimationCurve<T>::AnimationCurve() : m_PreInfinity(kCurveWrapClamp), m_PostInfinity(kCurveWrapClamp)
{
    InvalidateCache();
}

template <class T>
void AnimationCurve<T>::InvalidateCache()
{
    for (Cache* cache : {&m_Cache, &m_ClampCache})
    {
        cache->index = 0;
        // A start of plus infinity fails the hit test for finite times; the end of 0 makes it fail
        // for an infinite time too.
        cache->time = kInfinity;
        cache->timeEnd = 0.0f;
        for (T& coefficient : cache->coefficients)
            coefficient = CurveValueTraits<T>::Zero();
    }
}

template <class T>
T AnimationCurve<T>::EvaluateCache(const Cache& cache, float t)
{
    using Traits = CurveValueTraits<T>;
    float d = t - cache.time;
    // Only a clamped end's constant cache meets an infinite time or starts at minus infinity
    // (made for one): there the distance is infinite or NaN, and its zero coefficients times
    // that would turn the held value into NaN.
    if (std::isinf(t) || std::isinf(cache.time))
        d = 0.0f;
    T result;
    for (int c = 0; c < Traits::kComponents; ++c)
    {
        float cubic = Traits::Component(cache.coefficients[0], c);
        float quadratic = Traits::Component(cache.coefficients[1], c);
        float linear = Traits::Component(cache.coefficients[2], c);
        float constant = Traits::Component(cache.coefficients[3], c);
        Traits::Component(result, c) = ((cubic * d + quadratic) * d + linear) * d + constant;
    }
    return result;
}

template <class T>
void AnimationCurve<T>::SetConstantCache(Cache& cache, float start, float end, const T& value)
{
    cache.time = start;
    cache.timeEnd = end;
    // Zero upper coefficients make the cubic flat. The index stays as it was and still serves as
    // the next search hint.
    cache.coefficients[0] = cache.coefficients[1] = cache.coefficients[2] = CurveValueTraits<T>::Zero();
    cache.coefficients[3] = value;
}

template <class T>
T AnimationCurve<T>::Evaluate(float t)
{
    // The end is exclusive, so a time equal to timeEnd is looked up afresh. Hits can also lie
    // outside the key range, because held ends and repetitions are cached under the unwrapped
    // time.
    if (m_Cache.time <= t && t < m_Cache.timeEnd)
        return EvaluateCache(m_Cache, t);

    const int count = GetKeyCount();
    if (count == 0)
        return CurveValueTraits<T>::Zero();
    if (count == 1)
        return m_Curve[0].value;

    const float first = m_Curve.front().time;
    const float last = m_Curve.back().time;
    int wrapMode = -1;
    // The last key's own time already counts as past the end. Under repeat, keys from 0 to 2
    // sampled at 2 give the value at 0, the start of the next repetition.
    if (t >= last)
    {
        if (m_PostInfinity == kCurveWrapClamp)
        {
            SetConstantCache(m_Cache, last, kInfinity, m_Curve.back().value);
            return EvaluateCache(m_Cache, t);
        }
        wrapMode = m_PostInfinity;
    }
    else if (t < first)
    {
        if (m_PreInfinity == kCurveWrapClamp)
        {
            // Starting 1000 before t lets times that move further back hit the cache as well.
            SetConstantCache(m_Cache, t - 1000.0f, first, m_Curve.front().value);
            return EvaluateCache(m_Cache, t);
        }
        wrapMode = m_PreInfinity;
    }
    else
    {
        int left, right;
        FindIndexForSampling(m_Cache, t, left, right);
        CalculateCacheData(m_Cache, left, right, 0.0f);
        return EvaluateCache(m_Cache, t);
    }

    // The backward pass of a ping-pong runs through segments in reverse, which a cache merely
    // shifted in time cannot describe, so it is computed from the keys.
    if (wrapMode != kCurveWrapRepeat)
        return EvaluateWithoutCache(t);

    // Repeat: cache the segment in the time of the current repetition, so later times
    // of the same repetition hit it.
    float wrapped = RepeatTime(t, first, last - first);
    int left, right;
    FindIndexForSampling(m_Cache, wrapped, left, right);
    // The offset moves the segment into unwrapped time: with keys at 0 and 2, t = 5 wraps to 1,
    // the offset is 4 and the cache covers 4 to 6.
    CalculateCacheData(m_Cache, left, right, t - wrapped);
    return EvaluateCache(m_Cache, t);
}

template <class T>
T AnimationCurve<T>::EvaluateClamp(float t)
{
    if (m_ClampCache.time <= t && t < m_ClampCache.timeEnd)
        return EvaluateCache(m_ClampCache, t);
    if (m_Curve.empty())
        return CurveValueTraits<T>::Zero();

    if (t > m_Curve.back().time)
        SetConstantCache(m_ClampCache, m_Curve.back().time, kInfinity, m_Curve.back().value);
    else if (t < m_Curve.front().time)
        SetConstantCache(m_ClampCache, t - 1000.0f, m_Curve.front().time, m_Curve.front().value);
    else
    {
        int left, right;
        FindIndexForSampling(m_ClampCache, t, left, right);
        CalculateCacheData(m_ClampCache, left, right, 0.0f);
    }
    return EvaluateCache(m_ClampCache, t);
}

template <class T>
T AnimationCurve<T>::EvaluateWithoutCache(float t) const
{
    const int count = GetKeyCount();
    if (count == 0)
        return CurveValueTraits<T>::Zero();
    if (count == 1)
        return m_Curve[0].value;

    float wrapped = WrapTime(t);
    int left, right;
    // The cache only suggests where to start looking; the segment found does not depend on it.
    FindIndexForSampling(m_Cache, wrapped, left, right);
    const KeyframeType& l = m_Curve[left];
    const KeyframeType& r = m_Curve[right];

    float dx = r.time - l.time;
    // At the last key both indices name the same key, and the division below would give NaN.
    if (dx == 0.0f)
        return l.value;

    float u = (wrapped - l.time) / dx;
    float u2 = u * u;
    float u3 = u2 * u;
    // Slopes are per second but the Hermite weights expect them per segment, hence the factor dx.
    // At u = 0.5 the two values weigh 0.5 each, and m1 and m2 weigh 0.125 and -0.125.
    T m1 = l.outSlope * dx;
    T m2 = r.inSlope * dx;
    T value = l.value * (2.0f * u3 - 3.0f * u2 + 1.0f) + m1 * (u3 - 2.0f * u2 + u) + m2 * (u3 - u2) +
              r.value * (3.0f * u2 - 2.0f * u3);
    HandleSteppedValue(l, r, value);
    return value;
}

template <class T>
float AnimationCurve<T>::WrapTime(float t) const
{
    if (m_Curve.empty())
        return t;
    const float first = m_Curve.front().time;
    const float last = m_Curve.back().time;
    const float length = last - first;

    int wrapMode;
    float clampTime;
    if (t < first)
    {
        wrapMode = m_PreInfinity;
        clampTime = first;
    }
    else if (t > last)
    {
        wrapMode = m_PostInfinity;
        clampTime = last;
    }
    else
        return t;

    if (wrapMode == kCurveWrapClamp)
        return clampTime;
    if (wrapMode == kCurveWrapPingPong)
        return PingPongTime(t, first, length);
    return RepeatTime(t, first, length);
}

template <class T>
void AnimationCurve<T>::FindIndexForSampling(const Cache& cache, float t, int& left, int& right) const
{
    const int count = GetKeyCount();
    int i = cache.index;
    if (i >= 0 && i < count)
    {
        // Sampling usually moves forward a little, so look near the cached segment first.
        if (t > m_Curve[i].time)
        {
            // The first following key later than t closes the segment. With keys at 0, 1, 2, 3,
            // index 0 and t = 1.5, j = 1 gives the segment from 1 to 2.
            for (int j = 0; j < 3; ++j)
            {
                int candidate = i + j + 1;
                if (candidate < count && t < m_Curve[candidate].time)
                {
                    left = i + j;
                    right = std::min(candidate, count - 1);
                    return;
                }
            }
        }
        else
        {
            for (int j = 0; j < 3; ++j)
            {
                // The walk back can take i below 0, so that is tested before the key is read.
                if (i >= 0 && t >= m_Curve[i].time)
                {
                    left = i;
                    right = std::min(i + 1, count - 1);
                    return;
                }
                --i;
            }
        }
    }

    auto it = std::upper_bound(m_Curve.begin(), m_Curve.end(), t,
                               [](float time, const KeyframeType& key) { return time < key.time; });
    // upper_bound finds the first key later than t, so a time equal to a key starts the segment
    // there. At the last key k equals the count and both indices become that key.
    int k = static_cast<int>(it - m_Curve.begin());
    // A wrapped time can round to just below the first key; stay on the first segment.
    left = std::max(k - 1, 0);
    right = std::min(k, count - 1);
}

template <class T>
void AnimationCurve<T>::CalculateCacheData(Cache& cache, int left, int right, float timeOffset) const
{
    using Traits = CurveValueTraits<T>;
    const KeyframeType& l = m_Curve[left];
    const KeyframeType& r = m_Curve[right];

    cache.index = left;
    cache.time = l.time + timeOffset;
    cache.timeEnd = r.time + timeOffset;

    // The lower limit keeps the divisions defined when both indices name one key; at that key's
    // time the constant term alone gives the value.
    float dx = std::max(r.time - l.time, 0.0001f);
    float inverseDx2 = 1.0f / (dx * dx);
    const bool wholeStepped = Traits::kStepsWhole && IsAnyComponentStepped(l, r);
    for (int c = 0; c < Traits::kComponents; ++c)
    {
        float m1 = Traits::Component(l.outSlope, c);
        float m2 = Traits::Component(r.inSlope, c);
        float value = Traits::Component(l.value, c);
        float d = Traits::Component(r.value, c) - value;

        // The Hermite segment rewritten in powers of the time since the left key. For values 1 and
        // 5, dx = 2 and zero slopes, cubic is -1 and quadratic 3, so one second in the value is -1
        // + 3 + 1 = 3, halfway.
        float cubic = inverseDx2 * (dx * m1 + dx * m2 - d - d) / dx;
        float quadratic = inverseDx2 * (3.0f * d - 2.0f * dx * m1 - dx * m2);
        float linear = m1;
        // Infinite slopes have already spoiled the coefficients above; zeroing them holds the left
        // value until timeEnd.
        if (wholeStepped || IsStepped(l, r, c))
            cubic = quadratic = linear = 0.0f;

        Traits::Component(cache.coefficients[0], c) = cubic;
        Traits::Component(cache.coefficients[1], c) = quadratic;
        Traits::Component(cache.coefficients[2], c) = linear;
        Traits::Component(cache.coefficients[3], c) = value;
    }
}

template <class T>
int AnimationCurve<T>::AddKey(const KeyframeType& key)
{
    // An insertion shifts later indices and may split the cached segment. The caches are dropped
    // even if the key is then refused.
    InvalidateCache();
    // A NaN time has no place in the order: it would go first and make every value before the
    // next key NaN, so it is refused like a time that is taken.
    if (std::isnan(key.time))
        return -1;
    auto it = std::lower_bound(m_Curve.begin(), m_Curve.end(), key.time,
                               [](const KeyframeType& k, float time) { return k.time < time; });
    // lower_bound gives the first key not earlier than the new one, so an equal time can only be
    // found here. Adding 2 to keys 0, 1, 3 returns index 2.
    if (it != m_Curve.end() && it->time == key.time)
        return -1;
    it = m_Curve.insert(it, key);
    return static_cast<int>(it - m_Curve.begin());
}

template <class T>
std::pair<float, float> AnimationCurve<T>::GetRange() const
{
    if (m_Curve.empty())
        return {kInfinity, -kInfinity};
    return {m_Curve.front().time, m_Curve.back().time};
}

template <class T>
int AnimationCurve<T>::FindIndexByBisection(float t) const
{
    auto it = std::lower_bound(m_Curve.begin(), m_Curve.end(), t,
                               [](const KeyframeType& k, float time) { return k.time < time; });
    int index = static_cast<int>(it - m_Curve.begin()) - 1;
    // The limit keeps index + 1 a valid key whenever there are two or more. A time equal to an
    // inner key gives the segment ending there: keys 0, 1, 2 and t = 1 give 0.
    return std::clamp(index, 0, std::max(GetKeyCount() - 2, 0));
}

template <class T>
int AnimationCurve<T>::FindIndex(float t) const
{
    // The negated test also turns a NaN time into -1.
    if (m_Curve.empty() || !(t > m_Curve.front().time && t < m_Curve.back().time))
        return -1;
    return FindIndexByBisection(t);
}

template <class T>
int AnimationCurve<T>::FindIndexWithHint(int hint, float t) const
{
    const int count = GetKeyCount();
    if (hint >= 0 && hint < count)
    {
        // The neighbours are tried only where three exist on that side, which keeps the loops
        // within the array. Unlike FindIndex, a time outside the range gets the first or last
        // segment.
        if (t > m_Curve[hint].time && hint + 3 < count)
        {
            for (int j = 0; j < 3; ++j)
                if (t < m_Curve[hint + j + 1].time)
                    return hint + j;
        }
        else if (t <= m_Curve[hint].time && hint - 3 >= 0)
        {
            for (int k = hint - 1; k >= hint - 3; --k)
                if (m_Curve[k].time < t)
                    return k;
        }
    }
    return FindIndexByBisection(t);
}

// Stretching time flattens slopes by the same factor, which keeps the curve's shape: factor 2
// moves a key from 3 to 6 and turns slope 4 into 2. A positive factor keeps the keys ascending.
template <class T>
void AnimationCurve<T>::ScaleTime(float factor)
{
    for (KeyframeType& key : m_Curve)
    {
        key.time *= factor;
        key.inSlope = key.inSlope / factor;
        key.outSlope = key.outSlope / factor;
    }
    InvalidateCache();
}

template <class T>
void AnimationCurve<T>::SetPreInfinity(int scriptWrapMode)
{
    m_PreInfinity = WrapModeFromScript(scriptWrapMode);
    // A cache may cover times outside the key range under the old mode, and a hit would go on
    // returning those values.
    InvalidateCache();
}

template <class T>
void AnimationCurve<T>::SetPostInfinity(int scriptWrapMode)
{
    m_PostInfinity = WrapModeFromScript(scriptWrapMode);
    InvalidateCache();
}

template <class T>
int AnimationCurve<T>::GetPreInfinity() const
{
    return WrapModeToScript(m_PreInfinity);
}

template <class T>
int AnimationCurve<T>::GetPostInfinity() const
{
    return WrapModeToScript(m_PostInfinity);
}

// The header declares these instantiations extern and the bodies live here, so another value type
// needs its own lines here besides its traits.
template class AnimationCurve<float>;
template class AnimationCurve<Vector3f>;
template class AnimationCurve<Quaternionf>;

template void HandleSteppedValue(const Keyframe<float>&, const Keyframe<float>&, float&);
template void HandleSteppedValue(const Keyframe<Vector3f>&, const Keyframe<Vector3f>&, Vector3f&);
template void HandleSteppedValue(const Keyframe<Quaternionf>&, const Keyframe<Quaternionf>&, Quaternionf&);
template void HandleSteppedSlope(const Keyframe<float>&, const Keyframe<float>&, float&);
template void HandleSteppedSlope(const Keyframe<Vector3f>&, const Keyframe<Vector3f>&, Vector3f&);
template void HandleSteppedSlope(const Keyframe<Quaternionf>&, const Keyframe<Quaternionf>&, Quaternionf&);
