// Root motion of a generic avatar's root-motion bone: the bone's animated values are made
// relative to the clip's motion transform, so the motion moves the object and the bone keeps
// only what the motion does not carry. Runs over the avatar's root-motion skeleton (node 0 the
// top, the last node the bone).
// Uses the avatar constant, the value arrays, skeleton poses and the motion output records.
#pragma once

#include <cstdint>

#include "Runtime/dozidad/runtime/AnimatorMemory.h"
#include "Runtime/dozidad/runtime/AvatarConstant.h"
#include "Runtime/dozidad/runtime/Skeleton.h"
#include "Runtime/dozidad/runtime/ValueArray.h"

namespace dozidad
{
namespace animation
{
// The values that carry one avatar skeleton node's translation, rotation and scale; -1 where
// none does (the avatar skeleton pose then gives that part).
struct SkeletonValueIndex
{
    int32_t m_PositionIndex = -1;
    int32_t m_QuaternionIndex = -1;
    int32_t m_ScaleIndex = -1;
};

// Everything the bone's re-basing reads and the scratch it works in. binding has one entry per
// avatar skeleton node; the two poses are the root-motion skeleton's (local and global).
struct RootMotionBoneContext
{
    const AvatarConstant* m_Avatar = nullptr;
    const SkeletonValueIndex* m_Binding = nullptr;
    uint32_t m_BindingCount = 0;
    SkeletonPose* m_LocalPose = nullptr;
    SkeletonPose* m_GlobalPose = nullptr;
};

// The root-motion bone chain of values re-expressed under x at the root-motion skeleton's top.
// Does nothing without a root-motion skeleton, its poses or a binding.
void ComputeRootMotionBoneX(const RootMotionBoneContext& context, const xform& x, ValueArray& values);
// The start values under m_MotionStartX, the stop values under m_MotionStopX and the sampled
// values under m_MotionX, in that order; a null start or stop array is skipped.
void ComputeGenericRootMotion(const RootMotionBoneContext& context, const MotionOutput& motion, ValueArray& values,
                              ValueArray* startValues, ValueArray* stopValues);
}
}
