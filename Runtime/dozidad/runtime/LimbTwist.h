// Twist along a limb: a twisted forearm or shin looks wrong on a skinned mesh when the whole twist
// sits at one joint. ShareTwist keeps a share of a bone's twist (its x muscle) and hands the rest
// to its child; MoveEndTwistToMid hands a hand's or foot's twist to the bone above. Neither changes
// where the parent bone points nor the child's rotation in the world. Works on rotations only,
// through the chain functions, with a scratch pose; allocates nothing.
#pragma once

#include "Runtime/dozidad/runtime/AvatarConstant.h"

namespace dozidad
{
namespace human
{
// share.x: the fraction of the parent bone's twist it keeps. Bones are human bone indices.
void ShareTwist(const Human& human, SkeletonPose& local, SkeletonPose& scratch, int parentBone, int childBone,
                const float4& share);
// The eight limb segments, lower segments first, with the human's twist shares.
void DistributeLimbTwists(const Human& human, SkeletonPose& local, SkeletonPose& scratch);
// The middle bone takes the turn about its axis that leaves the end bone at its zero-muscle
// rotation relative to it.
void MoveEndTwistToMid(const Human& human, SkeletonPose& local, SkeletonPose& scratch, int middleBone, int endBone);
}
}
