/*
 * Folds a frame's root delta into the avatar's accumulated transform, and copies node transforms
 * between a skeleton pose and flat value arrays. Both copy directions go through the same kind of
 * per-node index table, where -1 means no value: reading then takes the default pose, writing
 * skips the component. The caller must supply pose, binding and value arrays that cover the nodes
 * and indices used.
 */
#include "Runtime/animator/AnimatorAvatarPasses.h"

#include "Runtime/dozidad/runtime/PoseMath.h"

namespace dozidad
{
void IntegrateRootMotion(const xform& delta, float humanScale, xform& avatarX)
{
    // Works on a copy because only the translation is scaled. With humanScale 2, a step of (0, 0,
    // 0.5) enters the composition as (0, 0, 1).
    xform scaled = delta;
    scaled.t.x *= humanScale;
    scaled.t.y *= humanScale;
    scaled.t.z *= humanScale;
    // The same arithmetic as composing a child under the avatar transform.
    avatarX = Compose(avatarX, scaled);
}

void SkeletonPoseFromValues(uint32_t nodeCount, const SkeletonPose& defaultPose, const ValueArray& values,
                            const animation::SkeletonValueIndex* binding, SkeletonPose& pose,
                            const int32_t* humanReverseIndex, uint32_t firstNode)
{
    const xform* defaults = defaultPose.m_X.Get();
    xform* out = pose.m_X.Get();
    const float4* positions = values.m_PositionValues.Get();
    const float4* rotations = values.m_QuaternionValues.Get();
    const float4* scales = values.m_ScaleValues.Get();
    for (uint32_t node = firstNode; node < nodeCount; ++node)
    {
        // A human-driven node is left untouched, so pose keeps whatever it already holds there.
        if (humanReverseIndex != nullptr && humanReverseIndex[node] != -1)
            continue;
        const animation::SkeletonValueIndex& index = binding[node];
        out[node].t = index.m_PositionIndex != -1 ? positions[index.m_PositionIndex] : defaults[node].t;
        out[node].q = index.m_QuaternionIndex != -1 ? rotations[index.m_QuaternionIndex] : defaults[node].q;
        out[node].s = index.m_ScaleIndex != -1 ? scales[index.m_ScaleIndex] : defaults[node].s;
    }
}

void ValuesFromSkeletonPose(uint32_t nodeCount, const SkeletonPose& pose,
                            const animation::SkeletonValueIndex* binding, ValueArray& values)
{
    const xform* in = pose.m_X.Get();
    float4* positions = values.m_PositionValues.Get();
    float4* rotations = values.m_QuaternionValues.Get();
    float4* scales = values.m_ScaleValues.Get();
    for (uint32_t node = 0; node < nodeCount; ++node)
    {
        // If two nodes share an index, the higher-numbered node's value remains.
        const animation::SkeletonValueIndex& index = binding[node];
        if (index.m_PositionIndex != -1)
            positions[index.m_PositionIndex] = in[node].t;
        if (index.m_QuaternionIndex != -1)
            rotations[index.m_QuaternionIndex] = in[node].q;
        if (index.m_ScaleIndex != -1)
            scales[index.m_ScaleIndex] = in[node].s;
    }
}
}
