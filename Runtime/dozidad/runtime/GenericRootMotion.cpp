/*
 * Re-expresses the animated values of a skeleton chain so that its last node keeps its global
 * transform while a given transform sits at the top. Locals are read from a value array with pose
 * fallbacks, turned into globals, the last node's local is derived again, and the chain goes back
 * through the same binding. The scratch poses in the context are shared and refilled by each call,
 * so the value arrays are processed one after another.
 */
#include "Runtime/dozidad/runtime/GenericRootMotion.h"

#include "Runtime/dozidad/runtime/PoseMath.h"

namespace dozidad
{
namespace animation
{
namespace
{
// The sign is tested before the cast, because -1 as an unsigned number would be 4294967295. With a
// count of 3, indices 0 to 2 give a pointer into the array itself, so a write through it changes
// the stored value.
template <class T>
T* BoundValue(const OffsetPtr<T>& values, uint32_t count, int32_t index)
{
    return index >= 0 && static_cast<uint32_t>(index) < count ? &values[static_cast<uint32_t>(index)] : nullptr;
}

// The binding of a root-motion skeleton node, null when it maps to no bound avatar node.
const SkeletonValueIndex* RootMotionNodeBinding(const RootMotionBoneContext& context, uint32_t node, int32_t& avatarNode)
{
    const AvatarConstant& avatar = *context.m_Avatar;
    avatarNode = node < avatar.m_RootMotionSkeletonIndexCount ? avatar.m_RootMotionSkeletonIndexArray[node] : -1;
    // avatarNode keeps its value when only the binding is out of range: node 7 with 5 bindings
    // returns null, yet 7 still selects the avatar pose in ReadRootMotionLocal.
    if (avatarNode < 0 || static_cast<uint32_t>(avatarNode) >= context.m_BindingCount)
        return nullptr;
    return &context.m_Binding[avatarNode];
}

// The node's local transform from the values; parts no value carries come from the avatar
// skeleton pose, or the root-motion skeleton's own pose for a node the avatar lacks.
xform ReadRootMotionLocal(const RootMotionBoneContext& context, uint32_t node, const ValueArray& values)
{
    const AvatarConstant& avatar = *context.m_Avatar;
    int32_t avatarNode = -1;
    const SkeletonValueIndex* binding = RootMotionNodeBinding(context, node, avatarNode);
    xform x;
    // The pose supplies all three parts first, and bound values then replace them one by one. If
    // neither pose covers the node, x stays a default xform.
    if (avatarNode >= 0 && !avatar.m_AvatarSkeletonPose.IsNull() &&
        static_cast<uint32_t>(avatarNode) < avatar.m_AvatarSkeletonPose->m_Count)
        x = avatar.m_AvatarSkeletonPose->m_X[static_cast<uint32_t>(avatarNode)];
    else if (!avatar.m_RootMotionSkeletonPose.IsNull() && node < avatar.m_RootMotionSkeletonPose->m_Count)
        x = avatar.m_RootMotionSkeletonPose->m_X[node];
    if (binding == nullptr)
        return x;
    if (const float4* t = BoundValue(values.m_PositionValues, values.m_PositionCount, binding->m_PositionIndex))
        x.t = *t;
    if (const float4* q = BoundValue(values.m_QuaternionValues, values.m_QuaternionCount, binding->m_QuaternionIndex))
        x.q = *q;
    if (const float4* s = BoundValue(values.m_ScaleValues, values.m_ScaleCount, binding->m_ScaleIndex))
        x.s = *s;
    return x;
}

// Counterpart of ReadRootMotionLocal: a part without a bound value is not stored, so a change to
// it ends with the scratch pose.
void WriteRootMotionLocal(const RootMotionBoneContext& context, uint32_t node, const xform& x, ValueArray& values)
{
    int32_t avatarNode = -1;
    const SkeletonValueIndex* binding = RootMotionNodeBinding(context, node, avatarNode);
    if (binding == nullptr)
        return;
    if (float4* t = BoundValue(values.m_PositionValues, values.m_PositionCount, binding->m_PositionIndex))
        *t = x.t;
    if (float4* q = BoundValue(values.m_QuaternionValues, values.m_QuaternionCount, binding->m_QuaternionIndex))
        *q = x.q;
    if (float4* s = BoundValue(values.m_ScaleValues, values.m_ScaleCount, binding->m_ScaleIndex))
        *s = x.s;
}
}

void ComputeRootMotionBoneX(const RootMotionBoneContext& context, const xform& x, ValueArray& values)
{
    if (context.m_Avatar == nullptr || context.m_Binding == nullptr || context.m_LocalPose == nullptr ||
        context.m_GlobalPose == nullptr || context.m_Avatar->m_RootMotionSkeleton.IsNull())
        return;
    const Skeleton& skeleton = *context.m_Avatar->m_RootMotionSkeleton;
    SkeletonPose& local = *context.m_LocalPose;
    SkeletonPose& global = *context.m_GlobalPose;
    // The bone must be a different node from the top, hence at least two nodes; this also keeps
    // the subtraction below from wrapping at zero.
    if (skeleton.m_Count < 2 || local.m_Count < skeleton.m_Count || global.m_Count < skeleton.m_Count)
        return;
    const int32_t bone = static_cast<int32_t>(skeleton.m_Count - 1);

    // The chain's locals from the values, node 0 (the top) at the identity, then every global.
    for (int32_t node = bone; node > 0; node = skeleton.m_Node[node].m_ParentId)
        local.m_X[node] = ReadRootMotionLocal(context, static_cast<uint32_t>(node), values);
    local.m_X[0] = xform{};
    LocalToGlobalPose(skeleton, local, global);

    // Put x at the top and carry the bone's unchanged global into a local under it.
    local.m_X[0] = x;
    const int32_t parent = skeleton.m_Node[bone].m_ParentId;
    // Without this step the locals go back as they were read, so the values stay the same.
    if (context.m_Avatar->m_RootMotionBoneIndex > 0 && parent >= 0)
    {
        // Only the ancestors are recomputed under x. The bone's own global must stay as the full
        // pass left it, since the next line reads it.
        LocalToGlobalChain(skeleton, local, global, parent, 0);
        // With the parent at the top, no rotation and unit scale, x at z 2 and the bone's global
        // at z 5 give a local z of 3.
        local.m_X[bone] = Decompose(global.m_X[parent], global.m_X[bone]);
    }
    local.m_X[0] = xform{};

    // The walk stops before node 0, so x itself never reaches the values.
    for (int32_t node = bone; node > 0; node = skeleton.m_Node[node].m_ParentId)
        WriteRootMotionLocal(context, static_cast<uint32_t>(node), local.m_X[node], values);
}

// Each array is rebased by its own transform, so the three must be distinct: an array passed twice
// would be rebased twice.
void ComputeGenericRootMotion(const RootMotionBoneContext& context, const MotionOutput& motion, ValueArray& values,
                              ValueArray* startValues, ValueArray* stopValues)
{
    if (startValues != nullptr)
        ComputeRootMotionBoneX(context, motion.m_MotionStartX, *startValues);
    if (stopValues != nullptr)
        ComputeRootMotionBoneX(context, motion.m_MotionStopX, *stopValues);
    ComputeRootMotionBoneX(context, motion.m_MotionX, values);
}
}
}
