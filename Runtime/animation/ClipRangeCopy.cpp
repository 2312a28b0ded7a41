/*
 * Cuts the span between two times out of each curve of one clip and adds the pieces to another
 * clip. ClipRangeCopy orders the two times and walks the rotation, position, scale and float
 * curves; ExtractInto then calls ExtractCurveRange for the keys and, on request, AddLoopKey for a
 * closing key one sample later. The loop step must follow the extraction, because it works on keys
 * already moved to the new time origin. A curve that cannot be cut is left out of the destination.
 */
#include "Runtime/animation/ClipRangeCopy.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "Runtime/animation/AnimationClip.h"

namespace
{
// The first key at or after x, or the key before it when that one is closer (the earlier on a tie).
template <class T>
int NearestKey(const KeyframeArray<T>& keys, float x)
{
    // On keys at 0, 1 and 2 with x = 1.5 the search stops at index 2; both neighbours are 0.5
    // away, so index 1 is returned.
    auto it = std::lower_bound(keys.begin(), keys.end(), x,
                               [](const Keyframe<T>& key, float time) { return key.time < time; });
    // Past the last key there is no right neighbour to compare, so the last key is the nearest.
    if (it == keys.end())
        return static_cast<int>(keys.size()) - 1;
    const int index = static_cast<int>(it - keys.begin());
    if (index == 0)
        return 0;
    return (x - keys[index - 1].time) <= (keys[index].time - x) ? index - 1 : index;
}

// The key at time x from the segment holding it.
template <class T>
Keyframe<T> KeyAt(const KeyframeArray<T>& keys, float x)
{
    auto it = std::upper_bound(keys.begin(), keys.end(), x,
                               [](float time, const Keyframe<T>& key) { return time < key.time; });
    int right = static_cast<int>(it - keys.begin());
    // The clamp keeps a whole segment at both ends: at the last key's own time upper_bound returns
    // the end, and the last segment is used. It needs at least two keys, which ExtractCurveRange
    // checks first.
    right = std::clamp(right, 1, static_cast<int>(keys.size()) - 1);
    return InterpolateSegmentKey(keys[right - 1], keys[right], x);
}

template <class T>
T Slope(const Keyframe<T>& from, const Keyframe<T>& to)
{
    using Traits = CurveValueTraits<T>;
    T slope = Traits::Zero();
    const float dt = to.time - from.time;
    // Each component is divided by the time step. A step of 0.00001 or less, a negative one
    // included, gives a slope of 0 instead of a huge or infinite value.
    for (int k = 0; k < Traits::kComponents; ++k)
        Traits::Component(slope, k) =
            dt <= 0.00001f ? 0.0f : (Traits::Component(to.value, k) - Traits::Component(from.value, k)) / dt;
    return slope;
}

template <class T>
T Average(const T& a, const T& b)
{
    using Traits = CurveValueTraits<T>;
    T result = Traits::Zero();
    for (int k = 0; k < Traits::kComponents; ++k)
        Traits::Component(result, k) = 0.5f * (Traits::Component(a, k) + Traits::Component(b, k));
    return result;
}

// The first and last key get as both tangents the mean of the slope from their previous key
// and the slope to their next, the curve taken as closed.
template <class T>
void SmoothLoopEnd(KeyframeArray<T>& keys, int index)
{
    const int count = static_cast<int>(keys.size());
    const int previous = index == 0 ? count - 2 : index - 1;
    const int next = index == count - 1 ? 1 : index + 1;
    const T tangent = Average(Slope(keys[previous], keys[index]), Slope(keys[index], keys[next]));
    keys[index].inSlope = tangent;
    keys[index].outSlope = tangent;
}

template <class T>
void AddLoopKey(KeyframeArray<T>& keys, float lo, float hi, float sampleRate)
{
    if (keys.size() < 2)
        return;
    Keyframe<T> loop;
    // The keys already start at the new origin, so the loop key lies one frame after the end of
    // the range: lo = 1, hi = 2 and 30 samples per second give 1 + 1/30.
    loop.time = (hi - lo) + 1.0f / sampleRate;
    loop.value = keys.front().value;
    loop.inSlope = keys.front().outSlope;
    loop.outSlope = keys.front().outSlope;
    keys.push_back(loop);
    // Both ends are smoothed only after the push, since the neighbours are chosen from the key
    // count with the loop key included.
    SmoothLoopEnd(keys, 0);
    SmoothLoopEnd(keys, static_cast<int>(keys.size()) - 1);
}

// A quaternion loop key takes the sign nearest its neighbour before its tangent is recomputed.
void AddLoopKey(KeyframeArray<Quaternionf>& keys, float lo, float hi, float sampleRate)
{
    if (keys.size() < 2)
        return;
    Keyframe<Quaternionf> loop;
    loop.time = (hi - lo) + 1.0f / sampleRate;
    loop.value = keys.front().value;
    loop.inSlope = keys.front().outSlope;
    loop.outSlope = keys.front().outSlope;
    keys.push_back(loop);
    SmoothLoopEnd(keys, 0);
    const int last = static_cast<int>(keys.size()) - 1;
    SmoothLoopEnd(keys, last);
    // q and -q are the same rotation, but curves are interpolated by component, so opposite signs
    // would send the last segment the long way round. The flip changes the slope into this key,
    // hence the second smoothing; the first key's tangent does not read the last key and stays
    // valid.
    if (Dot(keys[last].value, keys[last - 1].value) < 0.0f)
        keys[last].value = -keys[last].value;
    SmoothLoopEnd(keys, last);
}

template <class T>
bool ExtractInto(const AnimationCurve<T>& source, float lo, float hi, bool addLoopFrame, float sampleRate,
                 AnimationCurve<T>& destination)
{
    KeyframeArray<T> keys;
    // On failure the destination curve is not touched, and the caller drops its record.
    if (!ExtractCurveRange(source, lo, hi, keys))
        return false;
    if (addLoopFrame)
        AddLoopKey(keys, lo, hi, sampleRate);
    destination.m_Curve = std::move(keys);
    destination.SetPreInfinity(8);
    destination.SetPostInfinity(8);
    // The keys were replaced directly in m_Curve, so whatever the curve cached from earlier keys
    // must be dropped afterwards.
    destination.InvalidateCache();
    return true;
}
}

// Expects lo <= hi, as ClipRangeCopy passes them. With keys at 0, 1, 2 and 3, a range of 0.4 to
// 2.3 gives an interpolated key at each end and the keys 1 and 2 between them, at the new times 0,
// 0.6, 1.6 and 1.9.
template <class T>
bool ExtractCurveRange(const AnimationCurve<T>& curve, float lo, float hi, KeyframeArray<T>& keys)
{
    const KeyframeArray<T>& source = curve.m_Curve;
    if (source.size() < 2)
        return false;
    const float first = source.front().time;
    const float last = source.back().time;
    const float f = std::clamp(lo, first, last);
    const float g = std::clamp(hi, first, last);
    if (std::fabs(f - g) < 0.001f)
        return false;
    int i = NearestKey(source, f);
    int j = NearestKey(source, g);

    Keyframe<T> start;
    // A key within 0.001 s of the range start is taken as it is. After this branch i is the first
    // key to copy behind the start, so the start key is not stored twice.
    if (std::fabs(f - source[i].time) < 0.001f)
    {
        start = source[i];
        ++i;
    }
    else
    {
        start = KeyAt(source, f);
        if (f > source[i].time)
            ++i;
    }
    Keyframe<T> end;
    // Here j ends as the first key not to copy: a key matching the range end is pushed as the end
    // key, while a nearest key lying before the end is still copied by the loop.
    if (std::fabs(g - source[j].time) < 0.001f)
        end = source[j];
    else
    {
        end = KeyAt(source, g);
        if (g > source[j].time)
            ++j;
    }

    keys.clear();
    keys.reserve(static_cast<size_t>(std::max(j - i + 3, 3)));
    keys.push_back(start);
    for (int k = i; k < j; ++k)
        keys.push_back(source[k]);
    keys.push_back(end);
    // The shift uses lo itself, not the clamped start: a curve whose first key is at 2, cut from
    // lo = 1, begins at 1. The curves of one clip thus stay aligned with each other.
    for (Keyframe<T>& key : keys)
        key.time -= lo;
    return true;
}

// The header only declares the template, so these three instantiations are the value types other
// source files can link against.
template bool ExtractCurveRange(const AnimationCurve<float>&, float, float, KeyframeArray<float>&);
template bool ExtractCurveRange(const AnimationCurve<Vector3f>&, float, float, KeyframeArray<Vector3f>&);
template bool ExtractCurveRange(const AnimationCurve<Quaternionf>&, float, float, KeyframeArray<Quaternionf>&);

// Adds curves only: the destination is not emptied first, and neither its sample rate nor its
// events are set here.
void ClipRangeCopy(AnimationClip& source, AnimationClip& destination, bool addLoopFrame, float a, float b)
{
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    const float rate = source.GetSampleRate();
    // The transform channels: path and hash kept, the keys cut to the range.
    const auto copyTransformCurves = [&](const auto& records, auto add) {
        for (const auto& record : records)
        {
            std::remove_cvref_t<decltype(record)> copy;
            copy.path = record.path;
            copy.hash = record.hash;
            if (ExtractInto(record.curve, lo, hi, addLoopFrame, rate, copy.curve))
                (destination.*add)(copy);
        }
    };
    copyTransformCurves(source.GetRotationCurves(), &AnimationClip::AddRotationCurve);
    copyTransformCurves(source.GetPositionCurves(), &AnimationClip::AddPositionCurve);
    copyTransformCurves(source.GetScaleCurves(), &AnimationClip::AddScaleCurve);
    for (const FloatCurve& record : source.GetFloatCurves())
    {
        FloatCurve copy;
        // A float curve is bound by attribute, class and script as well as by path, so all of them
        // go along with the hash.
        copy.path = record.path;
        copy.attribute = record.attribute;
        copy.classID = record.classID;
        copy.script = record.script;
        copy.hash = record.hash;
        if (ExtractInto(record.curve, lo, hi, addLoopFrame, rate, copy.curve))
            destination.AddFloatCurve(copy);
    }
}
