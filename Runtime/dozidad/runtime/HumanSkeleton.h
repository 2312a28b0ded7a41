// A human pose on the human skeleton: every human bone's local rotation from its muscles, the
// finger bones from the hand poses, and the hips placed so that the body's centre of mass and body
// rotation are the pose's root transform. The root and goals are carried into the avatar's space
// (human scale, then the avatar transform) on the way. Optional bones the avatar lacks hand their
// muscles to their neighbours first. Uses the avatar constant's Human, the muscle space conversions
// and the skeleton chains.
#pragma once

#include "Runtime/dozidad/runtime/AvatarConstant.h"
#include "Runtime/dozidad/runtime/HumanPoseRecords.h"

namespace dozidad
{
namespace human
{
// Neck into head, chest into spine, a missing shoulder's muscles into its upper arm.
void FoldMissingBoneMuscles(const Human& human, HumanPose& pose);
// The bone's node (when present) gets the rotation of its x, y, z muscles.
void ApplyBoneMuscles(const Human& human, const HumanPose& pose, SkeletonPose& local, int bone);
// Bones 1-23 in order (never the hips), then the hands the human has.
void HumanPoseToSkeletonRotations(const Human& human, const HumanPose& pose, SkeletonPose& local);
// The point standing for the bone's mass, from the global pose; its own bone's point when the rig
// lacks a bone the table measures it from, the origin for a bone the rig lacks.
float4 BodyPartPoint(const Human& human, const SkeletonPose& global, int bone);
// The mass-weighted mean of the present bones' points.
float4 ComputeCenterOfMass(const Human& human, const SkeletonPose& global);
// The frame from the hips up to the shoulders and from left to right, relative to the reference
// pose's body rotation; the identity when the rig lacks an upper leg or an upper arm.
float4 ComputeBodyRotation(const Human& human, const SkeletonPose& global);
// out: pose in avatar space (root and goals from pose, goals from musclePose when given); local:
// the human skeleton's local transforms with node 0 carrying out's root; global: the global pose
// before the hips were placed. With musclePose its muscles drive every bone but the hips. A human
// whose present bones weigh nothing keeps the hips where the default pose has them.
void HumanPoseToSkeleton(const Human& human, const HumanPose& pose, const HumanPose* musclePose, const xform& avatarX,
                         HumanPose& out, SkeletonPose& local, SkeletonPose& global);
}
}
