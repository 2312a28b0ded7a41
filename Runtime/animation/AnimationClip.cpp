/*
 * Edits a clip's keyframe curves, works out the time span they cover, and fires its timed events.
 * SetCurve sorts an incoming float curve into the rotation, position, scale or float list, and for
 * the first three merges it as one component of a vector or quaternion curve. Edits end in
 * MarkChanged, which can drop the built animator data, notifies users, resets the cached time
 * range and calls the global hook with the clip's state list. GetTimeRange then rebuilds the range
 * on the next request, and GetLength reads its end. Key lookups and range ends rely on keys and
 * events being sorted by time.
 */
#include "Runtime/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/animation/AnimationEvents.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/MessageIdentifier.h"
#include "Runtime/serialize/RenamedFields.h"

namespace
{
constexpr float kClipInfinity = std::numeric_limits<float>::infinity();
// An inverted range marks "not computed": no real range starts at +infinity and ends at -infinity.
// It is also the neutral start for min/max widening, so the first key replaces both ends.
const std::pair<float, float> kRangeNotComputed{kClipInfinity, -kClipInfinity};

AnimationClipChangedHook gClipChangedHook = nullptr;

// A text shorter than the prefix compares unequal and does not throw, because the start position 0
// is valid even for an empty string.
bool ClipAttributeBeginsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The segment around t: the last key whose time is below t, clamped to 0 .. count - 2.
template <class T>
int FindSegmentIndex(const AnimationCurve<T>& curve, float t)
{
    // Needs at least two sorted keys; with fewer, the clamp's upper bound falls below its lower
    // one. With keys at 0, 1 and 2, t = 1 gives segment 0, the one ending at that key, and t = 5
    // gives 2, clamped to segment 1.
    const auto& keys = curve.m_Curve;
    auto it = std::lower_bound(keys.begin(), keys.end(), t,
                               [](const Keyframe<T>& key, float time) { return key.time < time; });
    int index = static_cast<int>(it - keys.begin()) - 1;
    return std::clamp(index, 0, static_cast<int>(keys.size()) - 2);
}

// Evaluates the cubic Hermite segment from a to b at time x, component by component, and returns a
// key whose in and out slopes are both the curve's derivative there. Inserting that key splits the
// segment without a bend.
template <class T>
Keyframe<T> InterpolateSegmentKeyOf(const Keyframe<T>& a, const Keyframe<T>& b, float x)
{
    using Traits = CurveValueTraits<T>;
    Keyframe<T> result;
    result.time = x;
    T value = Traits::Zero();
    T slope = Traits::Zero();
    const float d = b.time - a.time;
    const float u = (x - a.time) / d;
    // An infinite slope on either side of the segment marks a step. Types with kStepsWhole step in
    // all components as soon as one does, so their components are not mixed from held and
    // interpolated values; other types decide per component.
    bool anyStepped = false;
    for (int k = 0; k < Traits::kComponents; ++k)
        anyStepped |= std::isinf(Traits::Component(a.outSlope, k)) || std::isinf(Traits::Component(b.inSlope, k));
    for (int k = 0; k < Traits::kComponents; ++k)
    {
        const float p0 = Traits::Component(a.value, k);
        const float p1 = Traits::Component(b.value, k);
        const float m0 = Traits::Component(a.outSlope, k);
        const float m1 = Traits::Component(b.inSlope, k);
        const bool stepped = Traits::kStepsWhole ? anyStepped : (std::isinf(m0) || std::isinf(m1));
        float v;
        float s;
        if (stepped)
        {
            // A step holds the start value across the segment, even at its end. The infinite slope
            // is passed on so that a key inserted here keeps both halves stepped.
            v = p0;
            s = kClipInfinity;
        }
        else if (u < -0.00001f)
        {
            v = p0;
            s = 0.0f;
        }
        else if (u > 1.00001f)
        {
            v = p1;
            s = 0.0f;
        }
        else
        {
            const float u2 = u * u;
            const float u3 = u2 * u;
            // Slopes are per unit of time, so they are scaled by d to match the normalized u. For
            // values 0 and 10, zero slopes, d = 2 and u = 0.5, the value is 5 and the slope 1.5 *
            // 10 / 2 = 7.5.
            v = (2 * u3 - 3 * u2 + 1) * p0 + (u3 - 2 * u2 + u) * d * m0 + (-2 * u3 + 3 * u2) * p1 + (u3 - u2) * d * m1;
            // Very short segments get a fixed steep slope, since dividing by such a small d would
            // blow up.
            if (d <= 1.7453293e-7f)
                s = 5729578.0f;
            else
                s = ((6 * u2 - 6 * u) * p0 + (3 * u2 - 4 * u + 1) * d * m0 + (-6 * u2 + 6 * u) * p1 +
                     (3 * u2 - 2 * u) * d * m1) /
                    d;
        }
        Traits::Component(value, k) = v;
        Traits::Component(slope, k) = s;
    }
    result.value = value;
    result.inSlope = slope;
    result.outSlope = slope;
    return result;
}

// Merges a float curve into one component in two passes: first the target gains a key at each
// source time it lacks, then every target key takes its component from the source. With target
// keys at 0 and 2 and source keys at 0 and 1, the result has keys at 0, 1 and 2; the other
// components are interpolated at 1, and this one holds its last value at 2.
template <class T>
void SetCurveComponentOf(AnimationCurve<float>& source, int component, AnimationCurve<T>& target)
{
    using Traits = CurveValueTraits<T>;
    // All components share one pair of wrap modes, so the first component's curve decides them and
    // later components leave them alone.
    if (component == 0)
    {
        target.m_PreInfinity = source.m_PreInfinity;
        target.m_PostInfinity = source.m_PostInfinity;
    }
    const auto& sourceKeys = source.m_Curve;
    // The first component to arrive defines the key times. The others stay zero with flat slopes
    // until their own curves are set.
    if (target.m_Curve.empty())
    {
        for (const Keyframe<float>& key : sourceKeys)
        {
            Keyframe<T> added;
            added.time = key.time;
            added.value = Traits::Zero();
            added.inSlope = Traits::Zero();
            added.outSlope = Traits::Zero();
            Traits::Component(added.value, component) = key.value;
            Traits::Component(added.inSlope, component) = key.inSlope;
            Traits::Component(added.outSlope, component) = key.outSlope;
            target.m_Curve.push_back(added);
        }
        // The keys were pushed straight into the vector, so the curve's cache has to be reset by
        // hand.
        target.InvalidateCache();
        return;
    }

    // Times this close count as the same key, which keeps rounding differences from creating
    // near-duplicate keys with tiny segments between them.
    constexpr float kSameTime = 2e-6f;
    for (const Keyframe<float>& key : sourceKeys)
    {
        // A single key has no segment to interpolate, so the curve is constant and the new key is
        // a copy of it at the new time.
        if (target.m_Curve.size() < 2)
        {
            Keyframe<T> moved = target.m_Curve.front();
            moved.time = key.time;
            target.AddKey(moved);
            continue;
        }
        const int segment = FindSegmentIndex(target, key.time);
        const Keyframe<T>& start = target.m_Curve[segment];
        const Keyframe<T>& end = target.m_Curve[segment + 1];
        if (std::fabs(key.time - start.time) <= kSameTime || std::fabs(key.time - end.time) <= kSameTime)
            continue;
        // The new key is computed by value before AddKey changes the vector, so start and end are
        // not used after the insertion could have moved them.
        target.AddKey(InterpolateSegmentKeyOf(start, end, key.time));
    }

    // Covers target keys that the source lacks too; otherwise they would keep this component's old
    // values. An empty source writes zeros, and a single key writes its value with flat slopes.
    for (Keyframe<T>& key : target.m_Curve)
    {
        float value = 0.0f;
        float inSlope = 0.0f;
        float outSlope = 0.0f;
        if (sourceKeys.size() == 1)
            value = sourceKeys.front().value;
        else if (sourceKeys.size() >= 2)
        {
            const int segment = FindSegmentIndex(source, key.time);
            const Keyframe<float>& start = sourceKeys[segment];
            const Keyframe<float>& end = sourceKeys[segment + 1];
            // A matching source key is copied with both of its slopes, because they may differ at
            // a corner. Interpolation yields only one slope for both sides.
            const Keyframe<float>* exact = nullptr;
            if (std::fabs(key.time - start.time) <= kSameTime)
                exact = &start;
            else if (std::fabs(key.time - end.time) <= kSameTime)
                exact = &end;
            if (exact != nullptr)
            {
                value = exact->value;
                inSlope = exact->inSlope;
                outSlope = exact->outSlope;
            }
            else
            {
                // Target times past the source's ends land here as well. With source keys at 0 and
                // 1 and a target key at 2, u is 2, so an unstepped segment gives the end value and
                // a zero slope.
                const Keyframe<float> between = InterpolateSegmentKeyOf(start, end, key.time);
                value = between.value;
                inSlope = outSlope = between.outSlope;
            }
        }
        Traits::Component(key.value, component) = value;
        Traits::Component(key.inSlope, component) = inSlope;
        Traits::Component(key.outSlope, component) = outSlope;
    }
    target.InvalidateCache();
}

template <class Record>
typename std::vector<Record>::iterator FindByPath(std::vector<Record>& records, const std::string& path)
{
    return std::find_if(records.begin(), records.end(), [&](const Record& record) { return record.path == path; });
}

template <class T>
void WidenRange(std::pair<float, float>& range, const AnimationCurve<T>& curve)
{
    // An empty curve must leave the range untouched: it has no front or back to read.
    if (curve.m_Curve.empty())
        return;
    range.first = std::min(range.first, curve.m_Curve.front().time);
    range.second = std::max(range.second, curve.m_Curve.back().time);
}

void InitializeClipClass()
{
    RegisterRenamedField("AnimationClip", "m_UseCompression", "m_Compressed");
    RegisterRenamedField("AnimationClip", "m_MuscleClipInfo", "m_AnimationClipSettings");
}

void CleanupClipClass() {}
}

// One hook serves the whole process: setting it replaces the previous one, and null switches the
// state notifications off.
void SetAnimationClipChangedHook(AnimationClipChangedHook hook)
{
    gClipChangedHook = hook;
}

AnimationClipChangedHook GetAnimationClipChangedHook()
{
    return gClipChangedHook;
}

// These overloads expose the file-local template for the three value types used here.
Keyframe<float> InterpolateSegmentKey(const Keyframe<float>& a, const Keyframe<float>& b, float x)
{
    return InterpolateSegmentKeyOf(a, b, x);
}

Keyframe<Vector3f> InterpolateSegmentKey(const Keyframe<Vector3f>& a, const Keyframe<Vector3f>& b, float x)
{
    return InterpolateSegmentKeyOf(a, b, x);
}

Keyframe<Quaternionf> InterpolateSegmentKey(const Keyframe<Quaternionf>& a, const Keyframe<Quaternionf>& b, float x)
{
    return InterpolateSegmentKeyOf(a, b, x);
}

// The component counts from x = 0, up to 2 for vectors and 3 for quaternions, and is not
// range-checked here.
void SetCurveComponent(AnimationCurve<float>& source, int component, AnimationCurve<Vector3f>& target)
{
    SetCurveComponentOf(source, component, target);
}

void SetCurveComponent(AnimationCurve<float>& source, int component, AnimationCurve<Quaternionf>& target)
{
    SetCurveComponentOf(source, component, target);
}

AnimationClip::AnimationClip(MemLabel label, ObjectCreationMode mode) : Motion(label, mode) {}

AnimationClip::~AnimationClip()
{
    // The hook runs first, while the states are still linked, and gets null in place of the clip
    // so that it can tell destruction from a change.
    NotifyStates(nullptr);
    DropAnimatorData();
    NotifyUsers(kOnDidModifyMotion);
    // The list is circular with m_StateList as its own end marker. Each Unlink takes out the first
    // node, so next is read afresh until the list points back to itself.
    while (m_StateList.next != &m_StateList)
        m_StateList.next->Unlink();
    m_ClipAllocator.Reset();
}

void AnimationClip::RegisterClassCallbacks()
{
    RegisterClassCallbacksOnce(kClassID, &AnimationClip::RegisterClass, &InitializeClipClass, nullptr,
                               &CleanupClipClass);
}

void AnimationClip::NotifyStates(AnimationClip* clip)
{
    if (gClipChangedHook != nullptr)
        gClipChangedHook(clip, m_StateList);
}

void AnimationClip::DropAnimatorData()
{
    // The pointer and size are cleared along with the allocator, so no pointer to the old data
    // outlives the reset.
    m_MuscleClip = nullptr;
    m_MuscleClipSize = 0;
    m_ClipAllocator.Reset();
    // Swapping with an empty temporary releases the vectors' memory, where clear() would keep the
    // capacity.
    std::vector<GenericBinding>().swap(m_ClipBindingConstant.genericBindings);
    std::vector<InstanceID>().swap(m_ClipBindingConstant.pptrCurveMapping);
}

void AnimationClip::MarkChanged(bool dropAnimatorData)
{
    if (dropAnimatorData)
        DropAnimatorData();
    NotifyUsers(kOnDidModifyMotion);
    // Reset before the hook runs, so a hook that asks for the time range gets one computed from
    // the new curves.
    m_CachedRange = kRangeNotComputed;
    NotifyStates(this);
}

void AnimationClip::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Motion::AwakeFromLoad(mode);
    // Loading is not an edit, so the animator data that came with the clip is kept while users and
    // states are still notified.
    MarkChanged(false);
}

void AnimationClip::CheckConsistency()
{
    Motion::CheckConsistency();
    // A type outside 1 to 3, such as 0 or 7, turns the clip into a legacy one, and its animator
    // data is dropped with the old type.
    if (m_AnimationType >= 1 && m_AnimationType <= 3)
        return;
    DropAnimatorData();
    m_AnimationType = kLegacy;
}

// Adds or replaces a curve, or removes it when curve is null. Float records are matched by path,
// class, attribute and script; transform records by path alone, since one record holds all
// components.
void AnimationClip::SetCurve(const std::string& path, int32_t classID, InstanceID script, const std::string& attribute,
                             const AnimationCurve<float>* curve)
{
    if (m_AnimationType != kLegacy)
    {
        LogError("Can't use AnimationClip::SetCurve at Runtime on non Legacy AnimationClips");
        return;
    }
    if (classID == -1)
    {
        LogError("Can't assign curve because the type does not inherit from Component.");
        return;
    }

    enum class List
    {
        Rotation,
        Position,
        Scale,
        Float
    };
    List list = List::Float;
    // Class 224 shares the rotation and scale lists but not the position list: its
    // "m_LocalPosition.x" stays a plain float curve, while its "m_LocalScale.x" goes to the scale
    // list.
    const bool transformLike = classID == 4 || classID == 224;
    if (transformLike && (ClipAttributeBeginsWith(attribute, "m_LocalRotation") || ClipAttributeBeginsWith(attribute, "localRotation")))
        list = List::Rotation;
    else if (classID == 4 && (ClipAttributeBeginsWith(attribute, "m_LocalPosition") || ClipAttributeBeginsWith(attribute, "localPosition")))
        list = List::Position;
    else if (transformLike && (ClipAttributeBeginsWith(attribute, "m_LocalScale") || ClipAttributeBeginsWith(attribute, "localScale")))
        list = List::Scale;

    if (list == List::Float)
    {
        auto found = std::find_if(m_FloatCurves.begin(), m_FloatCurves.end(), [&](const FloatCurve& record) {
            return record.classID == classID && record.path == path && record.attribute == attribute &&
                   record.script == script;
        });
        if (curve != nullptr)
        {
            if (found == m_FloatCurves.end())
            {
                FloatCurve added;
                added.path = path;
                added.attribute = attribute;
                added.classID = classID;
                added.script = script;
                m_FloatCurves.push_back(std::move(added));
                // push_back may reallocate and invalidate the old iterator, so it is taken again
                // from the end.
                found = m_FloatCurves.end() - 1;
            }
            // Keys, wrap modes and caches come over; the record's hash stays.
            found->curve = *curve;
        }
        else
        {
            // Removing a curve that does not exist changes nothing, so nobody is notified and the
            // animator data survives.
            if (found == m_FloatCurves.end())
                return;
            m_FloatCurves.erase(found);
        }
        MarkChanged(true);
        return;
    }

    const char* wholeNames[3][2] = {{"m_LocalRotation", "localRotation"},
                                    {"m_LocalPosition", "localPosition"},
                                    {"m_LocalScale", "localScale"}};
    // The enum value indexes both name tables, so the order of List and the rows of the tables
    // must stay in step.
    const int listIndex = static_cast<int>(list);
    if (curve == nullptr)
    {
        // Components share their keys, so only the whole property can be removed. A null curve for
        // "m_LocalPosition.x" logs an error and leaves the record as it was.
        if (attribute != wholeNames[listIndex][0] && attribute != wholeNames[listIndex][1])
        {
            static const char* const kRemovalErrors[3][2] = {
                {"Can't remove individual animation rotation curve ",
                 " you must remove the entire animation curve with m_LocalRotation."},
                {"Can't remove individual position animation curve ",
                 " you must remove the entire animation curve with m_LocalPosition."},
                {"Can't remove individual scale animation curve ",
                 " you must remove the entire animation curve with m_LocalScale."}};
            LogError(kRemovalErrors[listIndex][0] + attribute + kRemovalErrors[listIndex][1]);
            return;
        }
        bool removed = false;
        if (list == List::Rotation)
        {
            auto found = FindByPath(m_RotationCurves, path);
            if ((removed = found != m_RotationCurves.end()))
                m_RotationCurves.erase(found);
        }
        else
        {
            Vector3Curves& curves = list == List::Position ? m_PositionCurves : m_ScaleCurves;
            auto found = FindByPath(curves, path);
            if ((removed = found != curves.end()))
                curves.erase(found);
        }
        if (removed)
            MarkChanged(true);
        return;
    }

    const char last = attribute.empty() ? '\0' : attribute.back();
    // The last letter picks the component: "localScale.y" gives 1, and w gives 3 for rotations
    // only. Names such as "localPosition.w" or a bare "m_LocalRotation" stay at -1 and write no
    // keys.
    int component = -1;
    if (last >= 'x' && last <= 'z')
        component = last - 'x';
    else if (last == 'w' && list == List::Rotation)
        component = 3;

    // SetCurveComponent takes a non-const curve, so it works on a copy and the caller's curve
    // stays untouched.
    AnimationCurve<float> source = *curve;
    if (list == List::Rotation)
    {
        auto found = FindByPath(m_RotationCurves, path);
        if (found == m_RotationCurves.end())
        {
            QuaternionCurve added;
            added.path = path;
            m_RotationCurves.push_back(std::move(added));
            found = m_RotationCurves.end() - 1;
        }
        if (component >= 0)
            SetCurveComponent(source, component, found->curve);
    }
    else
    {
        Vector3Curves& curves = list == List::Position ? m_PositionCurves : m_ScaleCurves;
        auto found = FindByPath(curves, path);
        if (found == curves.end())
        {
            Vector3Curve added;
            added.path = path;
            curves.push_back(std::move(added));
            found = curves.end() - 1;
        }
        if (component >= 0)
            SetCurveComponent(source, component, found->curve);
    }
    if (component < 0)
        LogError("Can't assign curve because " + attribute + " is not a valid Transform property.");
    MarkChanged(true);
}

// Events are kept, so a cleared clip that has some still reports their time range.
void AnimationClip::ClearCurves()
{
    m_RotationCurves.clear();
    m_PositionCurves.clear();
    m_ScaleCurves.clear();
    m_FloatCurves.clear();
    m_PPtrCurves.clear();
    MarkChanged(true);
}

std::pair<float, float> AnimationClip::GetTimeRange()
{
    if (m_CachedRange != kRangeNotComputed)
        return m_CachedRange;
    std::pair<float, float> range = kRangeNotComputed;
    for (const QuaternionCurve& record : m_RotationCurves)
        WidenRange(range, record.curve);
    for (const Vector3Curve& record : m_PositionCurves)
        WidenRange(range, record.curve);
    for (const Vector3Curve& record : m_ScaleCurves)
        WidenRange(range, record.curve);
    for (const FloatCurve& record : m_FloatCurves)
        WidenRange(range, record.curve);
    // The last object key lasts one sample; a stored rate that is no positive number gives it no
    // time rather than an infinite or NaN end that a caller would wait on for ever.
    const float lastSample = m_SampleRate > 0.0f && std::isfinite(m_SampleRate) ? 1.0f / m_SampleRate : 0.0f;
    for (const PPtrCurve& record : m_PPtrCurves)
    {
        if (record.curve.empty())
            continue;
        range.first = std::min(range.first, record.curve.front().time);
        range.second = std::max(range.second, record.curve.back().time + lastSample);
    }
    // Events stretch the range too, so one placed after the last key makes the clip longer.
    if (!m_Events.empty())
    {
        range.first = std::min(range.first, m_Events.front().time);
        range.second = std::max(range.second, m_Events.back().time);
    }
    // A clip with no keys or events gets a one-second range. It differs from the marker, so it is
    // cached like any other.
    if (range == kRangeNotComputed)
        range = {0.0f, 1.0f};
    m_CachedRange = range;
    return range;
}

// The length is the end time, not the span: a clip with keys from 2 to 5 has length 5.
float AnimationClip::GetLength()
{
    // An animator clip's length comes from its muscle clip's start and stop times once the
    // muscle clip format reads them; until then no clip carries one.
    return GetTimeRange().second;
}

// Fires the events passed when time moves from one point to another. A from above to means
// playback wrapped: with events at 0, 0.5 and 0.9, going from 0.8 to 0.2 fires 0.9 and then 0.
void AnimationClip::FireEventsInRange(Component& target, float from, float to)
{
    if (from == to || m_Events.empty())
        return;
    // Events may be fired while a callback edits nothing of the clip, but visit by index so that
    // a callback adding curves cannot invalidate the walk.
    const size_t count = m_Events.size();
    if (from < to)
    {
        // The range below leaves out its start, so an event at time 0 would be missed when
        // playback begins there; it is fired here instead.
        if (from == 0.0f && m_Events[0].time == 0.0f)
            FireAnimationEvent(m_Events[0], nullptr, target);
        // The saved count keeps events appended by a callback out of this pass, and the fresh size
        // check stops the walk if a callback removes some.
        for (size_t i = 0; i < count && i < m_Events.size(); ++i)
        {
            // Open at from and closed at to, so adjoining ranges do not fire twice: an event at
            // 0.5 fires in 0 to 0.5 and not again in 0.5 to 1.
            if (m_Events[i].time > from && m_Events[i].time <= to)
                FireAnimationEvent(m_Events[i], nullptr, target);
        }
        return;
    }
    // The tail of the clip comes first and the restarted part second, which keeps events in
    // playback order across the wrap.
    for (size_t i = 0; i < count && i < m_Events.size(); ++i)
    {
        if (m_Events[i].time > from)
            FireAnimationEvent(m_Events[i], nullptr, target);
    }
    for (size_t i = 0; i < count && i < m_Events.size(); ++i)
    {
        if (m_Events[i].time < to)
            FireAnimationEvent(m_Events[i], nullptr, target);
    }
}
