// The write-back of an animator's evaluation: transform values, the root's own values, float and
// reference values, skeleton poses and exposed transforms, and the change notification.
#include <cstring>
#include <xmmintrin.h>

#include "Runtime/animation/AnimationBindingRegistry.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/animator/AnimatorBindings.h"
#include "Runtime/dozidad/runtime/PoseMath.h"

namespace
{
Vector3f ToVector(const dozidad::float4& v)
{
    return Vector3f(v.x, v.y, v.z);
}

// Reciprocal square root refined twice; an all-zero rotation reads as the identity.
Quaternionf ToRotation(const dozidad::float4& q)
{
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 0.0f)
        return Quaternionf();
    const dozidad::float4 n = dozidad::math::Store(dozidad::math::Normalize4(dozidad::math::Load(q)));
    return Quaternionf(n.x, n.y, n.z, n.w);
}

constexpr uint64_t kTargetPrefetchAhead = 4;

// Where a transform target keeps the local values a store compares against.
inline void PrefetchTarget(const BoundValue& value)
{
    if (value.targetObject == nullptr || value.kind < kAnimatorTransformPosition ||
        value.kind > kAnimatorTransformScale)
        return;
    const Transform* transform = static_cast<const Transform*>(value.targetObject);
    _mm_prefetch(reinterpret_cast<const char*>(&transform->GetLocalRotation()), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(&transform->GetLocalScale()), _MM_HINT_T0);
}

// Through the setters (they compare and notify), or stored with the pending change flags.
void WriteTransformValue(Transform& transform, int32_t kind, const dozidad::ValueArray& values, uint32_t index,
                         bool useSetters)
{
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
}

void WriteTransformValues(const AnimatorBoundValues& bound, const dozidad::ValueArray& values, const Object* skip)
{
    uint32_t kindIndex[3] = {0, 0, 0};
    const uint64_t count = bound.m_TransformValueCount;
    for (uint64_t i = 0; i < count; ++i)
    {
        // The targets lie apart in memory: the one a few values ahead is asked for now so its
        // fields are in cache when its turn comes.
        if (i + kTargetPrefetchAhead < count)
            PrefetchTarget(bound.m_TransformValues[i + kTargetPrefetchAhead]);
        const BoundValue& value = bound.m_TransformValues[i];
        if (value.kind < kAnimatorTransformPosition || value.kind > kAnimatorTransformScale)
            continue;
        const uint32_t index = kindIndex[value.kind - kAnimatorTransformPosition]++;
        if (value.targetObject == nullptr || value.targetObject == skip)
            continue;
        WriteTransformValue(*static_cast<Transform*>(value.targetObject), value.kind, values, index,
                            bound.m_UsesSetters);
    }
}

bool IsRootBound(const AnimatorBoundValues& bound)
{
    return bound.m_RootPositionIndex != -1 || bound.m_RootRotationIndex != -1 || bound.m_RootScaleIndex != -1;
}

void WriteRootValues(const AnimatorBoundValues& bound, const dozidad::ValueArray& values, Transform& root)
{
    const int32_t indices[] = {bound.m_RootPositionIndex, bound.m_RootRotationIndex, bound.m_RootScaleIndex};
    for (int32_t kind = kAnimatorTransformPosition; kind <= kAnimatorTransformScale; ++kind)
    {
        const int32_t index = indices[kind - kAnimatorTransformPosition];
        if (index >= 0)
            WriteTransformValue(root, kind, values, static_cast<uint32_t>(index), bound.m_UsesSetters);
    }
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
        if (target == m_Remembered)
            return;
        Flush();
        m_Remembered = target;
    }
    void Flush()
    {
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
        if (WriteBoundReference(value, values.m_IntValues[i]))
            changed.Changed(value.targetObject);
    }
    changed.Flush();
}

void WriteSkeletonPose(const SkeletonTransformBindings& bindings, const dozidad::SkeletonPose& pose)
{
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
        if (exposed.m_Transform == nullptr || exposed.m_PoseNodeIndex < 0 ||
            static_cast<uint32_t>(exposed.m_PoseNodeIndex) >= globalPose.m_Count)
            continue;
        const dozidad::xform& x = globalPose.m_X[exposed.m_PoseNodeIndex];
        exposed.m_Transform->SetPositionAndRotation(ToVector(x.t), ToRotation(x.q));
    }
}

void NotifyTransformChanges(Transform& root, const AnimatorBoundValues* bound, const SkeletonTransformBindings* skeleton)
{
    const int32_t mask = (bound != nullptr ? bound->m_ChangeMask : 0) | (skeleton != nullptr ? skeleton->m_ChangeMask : 0);
    if (mask != 0)
        root.SendPendingTransformChanged();
}
