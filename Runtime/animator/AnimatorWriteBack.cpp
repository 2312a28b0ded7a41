// The write-back of an animator's evaluation: transform values, the root's own values, float and
// reference values, skeleton poses and exposed transforms, and the change notification.
#include <cstring>

#include "Runtime/animation/AnimationBindingRegistry.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/animator/AnimatorBindings.h"
#include "Runtime/dozidad/runtime/PoseMath.h"

namespace
{
// The fourth component is dropped; positions and scales are stored four wide but use three.
Vector3f ToVector(const dozidad::float4& v)
{
    return Vector3f(v.x, v.y, v.z);
}

// Normalised; an all-zero rotation reads as the identity.
[[gnu::always_inline]] inline Quaternionf ToRotation(const dozidad::float4& q)
{
    const simd::float4 v = dozidad::math::Load(q);
    // One bit is set for each component equal to zero, and negative zero counts as well. Only all
    // four give 0xF: (0, 0, 0, 1) sets three bits and is normalised as usual. Without this test an
    // all-zero rotation would be divided by its zero length.
    if (simd::SignBits(simd::Equal(v, simd::Zero())) == 0xF)
        return Quaternionf();
    const dozidad::float4 n = dozidad::math::Store(dozidad::math::Normalize4(v));
    return Quaternionf(n.x, n.y, n.z, n.w);
}

// Through the setters (they compare and notify), or stored with the pending change flags.
void WriteTransformValue(Transform& transform, int32_t kind, const dozidad::ValueArray& values, uint32_t index,
                         bool useSetters)
{
    // The index counts within the array of the given kind, not within the list of bound values.
    // Rotations are normalised on both paths, and a kind outside the three writes nothing.
    switch (kind)
    {
    case kAnimatorTransformPosition:
    {
        const Vector3f position = ToVector(values.m_PositionValues[index]);
        if (useSetters)
            transform.SetLocalPosition(position);
        else
            transform.SetLocalPositionWithoutNotification(position);
        break;
    }
    case kAnimatorTransformRotation:
    {
        const Quaternionf rotation = ToRotation(values.m_QuaternionValues[index]);
        if (useSetters)
            transform.SetLocalRotation(rotation);
        else
            transform.SetLocalRotationWithoutNotification(rotation);
        break;
    }
    case kAnimatorTransformScale:
    {
        // Storing a scale reclassifies the transform's scale as well.
        const Vector3f scale = ToVector(values.m_ScaleValues[index]);
        if (useSetters)
            transform.SetLocalScale(scale);
        else
            transform.SetLocalScaleWithoutNotification(scale);
        break;
    }
    default:
        break;
    }
}

// Every value in order, with one running index per kind.
void WriteInOrder(const AnimatorBoundValues& bound, const dozidad::ValueArray& values, const Object* skip)
{
    uint32_t kindIndex[3] = {0, 0, 0};
    const uint64_t count = bound.m_TransformValueCount;
    for (uint64_t i = 0; i < count; ++i)
    {
        const BoundValue& value = bound.m_TransformValues[i];
        // A kind outside the three has no value array here, so it moves none of the counters.
        if (value.kind < kAnimatorTransformPosition || value.kind > kAnimatorTransformScale)
            continue;
        // The counter advances before the target is tested, because an unbound or skipped value
        // still occupies its slot. With positions for A, nothing and B, B must read slot 2;
        // counting only written values would give it slot 1.
        const uint32_t index = kindIndex[value.kind - kAnimatorTransformPosition]++;
        if (value.targetObject == nullptr || value.targetObject == skip)
            continue;
        WriteTransformValue(*static_cast<Transform*>(value.targetObject), value.kind, values, index,
                            bound.m_UsesSetters);
    }
}

// The values of one kind, lying together; the running index of a value is its place in the run.
struct KindRun
{
    // Points into the bound values and owns nothing.
    const BoundValue* values = nullptr;
    uint64_t count = 0;
};

inline Transform* WrittenTarget(const BoundValue& value, const Object* skip)
{
    // The cast relies on values of the three transform kinds being bound to Transform objects; the
    // kind is not checked here.
    Object* target = value.targetObject;
    return target != nullptr && target != skip ? static_cast<Transform*>(target) : nullptr;
}

// The three runs walked side by side. The clip set orders each run by path, so the n-th
// position, rotation and scale mostly belong to one transform, which is then fetched once and
// given all three in one call. Recording stores of different kinds touch different fields and
// only add to the pending flags, so this comes to the same as walking the values in order.
class KindRunWriter
{
public:
    // The runs are held by reference, so the array must outlive the writer. A value pointer is
    // null when its run is empty, and is never read then, since every access first checks n
    // against that run's count.
    KindRunWriter(const KindRun* runs, const dozidad::ValueArray& values, const Object* skip)
        : m_Positions(runs[0]), m_Rotations(runs[1]), m_Scales(runs[2]), m_Skip(skip),
          m_PositionValues(runs[0].count != 0 ? values.m_PositionValues.Get() : nullptr),
          m_RotationValues(runs[1].count != 0 ? values.m_QuaternionValues.Get() : nullptr),
          m_ScaleValues(runs[2].count != 0 ? values.m_ScaleValues.Get() : nullptr)
    {
    }

    void Write() const
    {
        // Below the shortest count all three runs have an n-th value; up to the longest at least
        // one has. With 5 positions, 5 rotations and 2 scales, n = 0 and 1 may take the combined
        // store, and 2 to 4 go through WriteEach.
        const uint64_t both = m_Positions.count < m_Rotations.count ? m_Positions.count : m_Rotations.count;
        const uint64_t common = both < m_Scales.count ? both : m_Scales.count;
        uint64_t longest = m_Positions.count > m_Rotations.count ? m_Positions.count : m_Rotations.count;
        if (m_Scales.count > longest)
            longest = m_Scales.count;
        for (uint64_t n = 0; n < longest; ++n)
        {
            if (n < common)
            {
                // A null or skipped position target also falls through to WriteEach, as the
                // rotation or scale at the same place may belong to another transform that still
                // has to be written.
                Transform* transform = WrittenTarget(m_Positions.values[n], m_Skip);
                if (transform != nullptr && m_Rotations.values[n].targetObject == transform &&
                    m_Scales.values[n].targetObject == transform)
                {
                    // Storing a scale reclassifies the transform's scale as well.
                    transform->SetLocalValuesWithoutNotification(
                        ToVector(m_PositionValues[n]), ToRotation(m_RotationValues[n]), ToVector(m_ScaleValues[n]));
                    continue;
                }
            }
            WriteEach(n);
        }
    }

private:
    void WriteEach(uint64_t n) const
    {
        // Each kind checks its own count and target, so runs of unequal length or with differing
        // targets still write every value that has a target.
        if (n < m_Positions.count)
            if (Transform* transform = WrittenTarget(m_Positions.values[n], m_Skip))
                transform->SetLocalPositionWithoutNotification(ToVector(m_PositionValues[n]));
        if (n < m_Rotations.count)
            if (Transform* transform = WrittenTarget(m_Rotations.values[n], m_Skip))
                transform->SetLocalRotationWithoutNotification(ToRotation(m_RotationValues[n]));
        if (n < m_Scales.count)
            if (Transform* transform = WrittenTarget(m_Scales.values[n], m_Skip))
                transform->SetLocalScaleWithoutNotification(ToVector(m_ScaleValues[n]));
    }

    const KindRun& m_Positions;
    const KindRun& m_Rotations;
    const KindRun& m_Scales;
    const Object* m_Skip;
    const dozidad::float4* m_PositionValues;
    const dozidad::float4* m_RotationValues;
    const dozidad::float4* m_ScaleValues;
};
}

// Finds where each kind's values lie, so that WriteTransformValues can walk the runs side by side.
// Kinds P P R S S give begins 0, 2, 3 and counts 2, 1, 2. P R P gives no plan, since positions
// form two runs. The plan holds indices into the value list, so it must be made again whenever
// that list changes. An empty list is planned with three zero counts.
void PlanTransformWrites(AnimatorBoundValues& bound)
{
    // Cleared first, so that each early return below leaves the values to WriteInOrder.
    bound.m_TransformRunsPlanned = false;
    uint64_t begin[3] = {0, 0, 0};
    uint64_t count[3] = {0, 0, 0};
    for (uint64_t i = 0; i < bound.m_TransformValueCount;)
    {
        const int32_t kind = bound.m_TransformValues[i].kind;
        if (kind < kAnimatorTransformPosition || kind > kAnimatorTransformScale)
            return;
        const int32_t k = kind - kAnimatorTransformPosition;
        // A count is set only once its run has ended, so a nonzero one means this kind has come up
        // a second time.
        if (count[k] != 0)
            return;
        begin[k] = i;
        // The increment comes before the test, so a run has at least one value and the outer loop
        // moves on each time.
        while (++i < bound.m_TransformValueCount && bound.m_TransformValues[i].kind == kind)
        {
        }
        count[k] = i - begin[k];
    }
    // Stored only after the whole list has passed, so a rejected list never leaves half a plan
    // marked as usable.
    for (int k = 0; k < 3; ++k)
    {
        bound.m_TransformRunBegin[k] = begin[k];
        bound.m_TransformRunCount[k] = count[k];
    }
    bound.m_TransformRunsPlanned = true;
}

void WriteTransformValues(const AnimatorBoundValues& bound, const dozidad::ValueArray& values, const Object* skip)
{
    // The setters notify as they go, so their order is kept as it is.
    if (bound.m_UsesSetters || !bound.m_TransformRunsPlanned)
    {
        WriteInOrder(bound, values, skip);
        return;
    }
    KindRun runs[3];
    for (int k = 0; k < 3; ++k)
        runs[k] = KindRun{bound.m_TransformValues + bound.m_TransformRunBegin[k], bound.m_TransformRunCount[k]};
    // These stores only record pending changes; listeners hear of them once
    // SendPendingTransformChanged is called, as NotifyTransformChanges does.
    KindRunWriter(runs, values, skip).Write();
}

bool IsRootBound(const AnimatorBoundValues& bound)
{
    // An index of -1 means that the root has no value of that kind.
    return bound.m_RootPositionIndex != -1 || bound.m_RootRotationIndex != -1 || bound.m_RootScaleIndex != -1;
}

void WriteRootValues(const AnimatorBoundValues& bound, const dozidad::ValueArray& values, Transform& root)
{
    // Listed in the order of the kind constants, because the loop turns a kind into a place in
    // this array by subtracting the position kind.
    const int32_t indices[] = {bound.m_RootPositionIndex, bound.m_RootRotationIndex, bound.m_RootScaleIndex};
    for (int32_t kind = kAnimatorTransformPosition; kind <= kAnimatorTransformScale; ++kind)
    {
        const int32_t index = indices[kind - kAnimatorTransformPosition];
        if (index >= 0)
            WriteTransformValue(root, kind, values, static_cast<uint32_t>(index), bound.m_UsesSetters);
    }
    // Sent after all three kinds, so recorded stores to the root are announced together.
    root.SendPendingTransformChanged();
}

namespace
{
// Tells each changed target once, when the next changed target differs and after the last.
class ChangedTargets
{
public:
    void Changed(Object* target)
    {
        // Only the last target is remembered, so grouping matters: changes to A, A, B, A notify A,
        // then B, then A again.
        if (target == m_Remembered)
            return;
        Flush();
        m_Remembered = target;
    }
    void Flush()
    {
        // Clearing the target afterwards makes a second Flush do nothing. There is no flushing
        // destructor, so whoever uses this must call Flush after the last change, or that target
        // is never told.
        if (m_Remembered != nullptr)
            m_Remembered->AwakeFromLoad(kAwakeFromAnimation);
        m_Remembered = nullptr;
    }

private:
    Object* m_Remembered = nullptr;
};
}

void WriteFloatValues(const AnimatorBoundValues& bound, const dozidad::ValueArray& values)
{
    ChangedTargets changed;
    for (uint64_t i = 0; i < bound.m_FloatValueCount; ++i)
    {
        const BoundValue& value = bound.m_FloatValues[i];
        if (value.kind == kBoundNothing)
            continue;
        // Float values share one index with their bindings, so an unbound entry is passed over
        // without shifting the ones after it. Only a write that returns true counts as a change.
        if (WriteBoundFloat(value, values.m_FloatValues[i]))
            changed.Changed(value.targetObject);
    }
    changed.Flush();
}

void WriteReferenceValues(const AnimatorBoundValues& bound, const dozidad::ValueArray& values)
{
    ChangedTargets changed;
    for (uint64_t i = 0; i < bound.m_ReferenceValueCount; ++i)
    {
        const BoundValue& value = bound.m_ReferenceValues[i];
        if (value.kind == kBoundNothing)
            continue;
        // Reference values travel as integers in m_IntValues, under the same index as their
        // binding.
        if (WriteBoundReference(value, values.m_IntValues[i]))
            changed.Changed(value.targetObject);
    }
    changed.Flush();
}

void WriteSkeletonPose(const SkeletonTransformBindings& bindings, const dozidad::SkeletonPose& pose)
{
    // The smaller count bounds both arrays: 5 bound nodes and a pose of 3 write nodes 1 and 2.
    // Node 0 is left out, and scale is not written for any node.
    const uint32_t count = bindings.m_NodeCount < pose.m_Count ? bindings.m_NodeCount : pose.m_Count;
    for (uint32_t node = 1; node < count; ++node)
    {
        Transform* transform = bindings.m_NodeTransforms[node];
        if (transform == nullptr)
            continue;
        const dozidad::xform& x = pose.m_X[node];
        transform->SetLocalPositionWithoutNotification(ToVector(x.t));
        transform->SetLocalRotationWithoutNotification(ToRotation(x.q));
    }
}

void WriteExposedTransforms(const SkeletonTransformBindings& bindings, const dozidad::SkeletonPose& globalPose)
{
    for (uint64_t i = 0; i < bindings.m_ExposedCount; ++i)
    {
        const ExposedTransform& exposed = bindings.m_ExposedTransforms[i];
        // The sign is tested before the cast, since a negative index would turn into a huge
        // unsigned one. An entry without a transform, or with an index outside the pose, is left
        // as it was.
        if (exposed.m_Transform == nullptr || exposed.m_PoseNodeIndex < 0 ||
            static_cast<uint32_t>(exposed.m_PoseNodeIndex) >= globalPose.m_Count)
            continue;
        const dozidad::xform& x = globalPose.m_X[exposed.m_PoseNodeIndex];
        // Goes through SetPositionAndRotation instead of the local stores used for the skeleton,
        // because this pose is the global one.
        exposed.m_Transform->SetPositionAndRotation(ToVector(x.t), ToRotation(x.q));
    }
}

void NotifyTransformChanges(Transform& root, const AnimatorBoundValues* bound, const SkeletonTransformBindings* skeleton)
{
    // Either source may be null and then adds nothing; the combined mask is only tested for being
    // nonzero. Call this after the recording writes, since it is what sends out their pending
    // changes from the root.
    const int32_t mask = (bound != nullptr ? bound->m_ChangeMask : 0) | (skeleton != nullptr ? skeleton->m_ChangeMask : 0);
    if (mask != 0)
        root.SendPendingTransformChanged();
}
