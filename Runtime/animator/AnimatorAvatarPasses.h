// The avatar passes after the layers that generic rigs use: the evaluation's root motion
// integrated into the avatar's accumulated transform, and the conversions between an avatar
// skeleton pose and the animated values its nodes are bound to. The humanoid passes (goals,
// feet, IK, retargeting) stand beside these. Uses the pose math and the skeleton records.
#pragma once

#include <cstdint>

#include "Runtime/dozidad/runtime/GenericRootMotion.h"
#include "Runtime/dozidad/runtime/Skeleton.h"
#include "Runtime/dozidad/runtime/ValueArray.h"
#include "Runtime/dozidad/runtime/Xform.h"

namespace dozidad
{
// X.t += rotate(X.q, X.s * D.t); X.q = normalize(X.q D.q); X.s = D.s * X.s, with D the
// evaluation's delta (its translation times humanScale; 1 for a generic avatar).
void IntegrateRootMotion(const xform& delta, float humanScale, xform& avatarX);

// From node first on, each node the human does not drive (no reverse index array, or its entry
// -1) takes its translation, rotation and scale from the bound values, each from the default
// pose where its binding index is -1.
void SkeletonPoseFromValues(uint32_t nodeCount, const SkeletonPose& defaultPose, const ValueArray& values,
                            const animation::SkeletonValueIndex* binding, SkeletonPose& pose,
                            const int32_t* humanReverseIndex, uint32_t firstNode);
// Each node's translation, rotation and scale into its bound values; index -1 skips.
void ValuesFromSkeletonPose(uint32_t nodeCount, const SkeletonPose& pose,
                            const animation::SkeletonValueIndex* binding, ValueArray& values);
}
