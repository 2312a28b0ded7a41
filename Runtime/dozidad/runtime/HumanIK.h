// The humanoid IK on the human skeleton's local and global poses: the look-at (the target
// optionally clamped to a cone in front of the head, then spine, chest, neck, head and eyes turned
// toward it by their weights), then the four limb goals, every position goal before any rotation
// goal. Weights and targets come from the human pose and are only read; the caller clears them.
// Positions and rotations are in the human skeleton's global space. Uses the limb IK, the twist
// moves, the muscle space frames and the skeleton chains.
#pragma once

#include "Runtime/dozidad/runtime/AvatarConstant.h"
#include "Runtime/dozidad/runtime/HumanPoseRecords.h"

namespace dozidad
{
namespace human
{
// A node's axes frame: its rotation followed by its post-rotation (unchanged without axes).
float4 ToAxesFrame(const Human& human, int32_t node, const float4& q);
float4 FromAxesFrame(const Human& human, int32_t node, const float4& q);
// rot(q, v) = (2 w^2 - 1) v + 2 w (u x v) + 2 (u . v) u: the rotation by a unit q, and the look-at
// clamp's scaled turn for a q that is not unit length.
float4 LookAtRotate(const float4& q, const float4& v);
// The world turn that brings the node's look axis (-v in the axes frame a, seen from origin) onto
// the target, its vector part scaled by w.z. Identity when the target lies straight behind the node
// or on it.
float4 LookAtRotation(const xform& node, const float4& origin, const float4& axesFrame, const float4& axis,
                      const float4& target, const float4& w);
// The point between the eyes of the default pose, carried by the head; the head's position when an
// eye is missing.
float4 HeadEyePoint(const Human& human, const SkeletonPose& global);
// The look-at target pulled into the cone of half-angle (1 - clamp) x 180 degrees around the head's
// look direction (-y of its axes frame), seen from the eye point; clamp in (0, 1].
float4 ClampLookAtTarget(const Human& human, const SkeletonPose& global, const float4& target, float clamp);
// Turns the goal's end bone to world rotation r, then hands its twist to the middle bone.
void ApplyEndRotation(const Human& human, const float4& r, int goal, SkeletonPose& local, SkeletonPose& global,
                      SkeletonPose& scratch);
// The global pose must be the local pose's on entry; both change for the nodes turned.
void SolveHumanIK(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global,
                  SkeletonPose& scratch);
}
}
