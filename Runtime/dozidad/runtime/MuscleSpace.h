// Muscle space: a node's local rotation as up to three muscle values, normalised so that -1 and +1
// are the limits of the node's Axes (pre- and post-rotation frames, signs, limits and the
// decomposition type), and back; and the alignment of one rotation's bone direction with another's.
// Nodes without axes use the plain tangents of their rotation. Uses Skeleton and the pose math;
// keeps no state and allocates nothing.
#pragma once

#include "Runtime/core/math/Float4.h"

#include "Runtime/dozidad/runtime/Skeleton.h"

namespace dozidad
{
// Axes types: how a rotation splits into three angles; any other value treats the three alike.
constexpr uint32_t kAxesSwingTwist = 1; // the swing applied after the twist
constexpr uint32_t kAxesTwistSwing = 2; // the twist applied after the swing
constexpr uint32_t kAxesEuler = 3;      // Rz Ry Rx

// The node's Axes, null when it has none.
const Axes* NodeAxes(const Skeleton& skeleton, int32_t node);

// Muscle values (x, y, z; w 0) of the node's local rotation in the pose.
float4 RotationToMuscles(const Skeleton& skeleton, const SkeletonPose& pose, int32_t node);
float4 RotationToMuscles(const Skeleton& skeleton, int32_t node, const float4& rotation);
// The same with only the x and z muscles (y 0), for callers that drop the y muscle.
float4 RotationToTwistAndBendMuscles(const Skeleton& skeleton, const SkeletonPose& pose, int32_t node);
// The local rotation the muscle values stand for on the node (w of the muscles ignored).
float4 MusclesToQuaternion(const Skeleton& skeleton, int32_t node, const float4& muscles);
// Sets the node's local rotation in the pose; its translation and scale stay.
void MusclesToRotation(const Skeleton& skeleton, SkeletonPose& pose, const float4& muscles, int32_t node);
// The same from muscles in a register, as gathered from a pose (a float4 written lane by lane and
// read back whole would wait on the store).
void MusclesToRotation(const Skeleton& skeleton, SkeletonPose& pose, simd::float4 muscles, int32_t node);
// Turns rotation by the shortest arc that gives it reference's bone direction (the x axis of the
// post-rotation frame), keeping its twist about the bone. Exactly opposite directions turn half a
// turn about the y axis of reference's post-rotation frame. Nodes without axes: no change.
void AlignBoneDirection(const Skeleton& skeleton, const float4& reference, float4& rotation, int32_t node);

// tan(x) for |x| below a quarter turn by the runtime's rational form, x clamped to [-1.5707954,
// 1.5707973] first.
float RationalTangent(float x);
}
