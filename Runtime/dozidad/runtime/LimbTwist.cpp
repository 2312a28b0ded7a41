/*
 * Moves twist about the bone between neighbouring limb joints while the far joint keeps its
 * rotation relative to the near joint's parent. ShareTwist and MoveEndTwistToMid follow the same
 * path: check the nodes, record the far joint's rotation, rewrite the near joint's local rotation,
 * then solve the far joint's local rotation to give the recorded one back. The scratch pose
 * carries state between those steps, so the recording has to come before the restoring on the same
 * scratch.
 */
#include "Runtime/dozidad/runtime/LimbTwist.h"

#include "Runtime/dozidad/runtime/HumanMath.h"
#include "Runtime/dozidad/runtime/HumanPose.h"
#include "Runtime/dozidad/runtime/MuscleSpace.h"

namespace dozidad
{
namespace human
{
using namespace hmath;

namespace
{
constexpr float4 kTwistIdentity{0.0f, 0.0f, 0.0f, 1.0f};

// Puts the parent's parent at the identity and returns the child's rotation relative to it.
float4 ChildRotationUnder(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& scratch, int32_t child,
                          int32_t parent)
{
    // This identity stays in scratch and RestoreChildRotation composes from it again, so R means
    // the same thing before and after the parent turns.
    scratch.m_X[skeleton.m_Node[parent].m_ParentId].q = kTwistIdentity;
    LocalToGlobalChainRotation(skeleton, local, scratch, child, parent);
    return scratch.m_X[child].q;
}

// The nodes of a limb's upper and lower bone, when the rig has both and the upper one hangs below
// another node. A rig without one of them (a human of a few bones) keeps that limb's twist where
// it is rather than turning nodes that are not there.
bool LimbNodes(const Human& human, int upperBone, int lowerBone, int32_t& upper, int32_t& lower)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    upper = human.m_HumanBoneIndex[upperBone];
    lower = human.m_HumanBoneIndex[lowerBone];
    const auto inSkeleton = [&](int32_t node) { return node >= 0 && static_cast<uint32_t>(node) < skeleton.m_Count; };
    // The order matters: upper is checked before it indexes m_Node, and a root upper, whose parent
    // is -1, fails here because ChildRotationUnder writes to that parent.
    return inSkeleton(upper) && inSkeleton(lower) && inSkeleton(skeleton.m_Node[upper].m_ParentId);
}

// Gives the child the rotation R relative to the parent's parent again, after the parent turned.
void RestoreChildRotation(const Skeleton& skeleton, SkeletonPose& local, SkeletonPose& scratch, int32_t child,
                          int32_t parent, const float4& R)
{
    // The child's own parent must be current in scratch before R is turned back into a local
    // rotation; only the child's local is then written.
    LocalToGlobalChainRotation(skeleton, local, scratch, child, parent);
    scratch.m_X[child].q = R;
    GlobalToLocalChainRotation(skeleton, scratch, local, child, child);
}
}

void ShareTwist(const Human& human, SkeletonPose& local, SkeletonPose& scratch, int parentBone, int childBone,
                const float4& share)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    int32_t p = -1;
    int32_t c = -1;
    if (!LimbNodes(human, parentBone, childBone, p, c))
        return;
    const float4 R = ChildRotationUnder(skeleton, local, scratch, c, p);
    float4 muscles = RotationToMuscles(skeleton, local, p);
    // Only the x lane is scaled: with a share of 0.5, 0.8 becomes 0.4 and the child's restored
    // rotation takes up the rest; a share of 1 leaves the lane as it was.
    muscles.x *= share.x;
    float4 rotation = MusclesToQuaternion(skeleton, p, muscles);
    // Reads the parent's entry rotation as the reference, so the new one is stored only
    // afterwards.
    AlignBoneDirection(skeleton, local.m_X[p].q, rotation, p);
    local.m_X[p].q = rotation;
    RestoreChildRotation(skeleton, local, scratch, c, p, R);
}

void DistributeLimbTwists(const Human& human, SkeletonPose& local, SkeletonPose& scratch)
{
    const float4 foreArm{human.m_ForeArmTwist, human.m_ForeArmTwist, human.m_ForeArmTwist, human.m_ForeArmTwist};
    const float4 arm{human.m_ArmTwist, human.m_ArmTwist, human.m_ArmTwist, human.m_ArmTwist};
    const float4 leg{human.m_LegTwist, human.m_LegTwist, human.m_LegTwist, human.m_LegTwist};
    const float4 upperLeg{human.m_UpperLegTwist, human.m_UpperLegTwist, human.m_UpperLegTwist, human.m_UpperLegTwist};
    // Each limb goes lower bone first. The other way round, the twist an upper bone hands down
    // would be scaled again by the lower bone's share and partly passed on to the hand or foot.
    ShareTwist(human, local, scratch, kLeftLowerArm, kLeftHand, foreArm);
    ShareTwist(human, local, scratch, kLeftUpperArm, kLeftLowerArm, arm);
    ShareTwist(human, local, scratch, kRightLowerArm, kRightHand, foreArm);
    ShareTwist(human, local, scratch, kRightUpperArm, kRightLowerArm, arm);
    ShareTwist(human, local, scratch, kLeftLowerLeg, kLeftFoot, leg);
    ShareTwist(human, local, scratch, kLeftUpperLeg, kLeftLowerLeg, upperLeg);
    ShareTwist(human, local, scratch, kRightLowerLeg, kRightFoot, leg);
    ShareTwist(human, local, scratch, kRightUpperLeg, kRightLowerLeg, upperLeg);
}

void MoveEndTwistToMid(const Human& human, SkeletonPose& local, SkeletonPose& scratch, int middleBone, int endBone)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    int32_t m = -1;
    int32_t e = -1;
    if (!LimbNodes(human, middleBone, endBone, m, e))
        return;
    const float4 R = ChildRotationUnder(skeleton, local, scratch, e, m);
    // Kept because the middle's local is overwritten with its zero-muscle rotation below.
    const float4 reference = local.m_X[m].q;

    const float4 zero{0.0f, 0.0f, 0.0f, 0.0f};
    const float4 middleZero = MusclesToQuaternion(skeleton, m, zero);
    local.m_X[m].q = middleZero;
    local.m_X[e].q = MusclesToQuaternion(skeleton, e, zero);
    LocalToGlobalChainRotation(skeleton, local, scratch, e, m);
    const float4 R0 = scratch.m_X[e].q;

    // R * conjugate(R0) is the turn from the end's zero-muscle rotation to its real one; applied
    // to the middle, it would bring a zero-muscle end exactly to R.
    float4 middle = Normalize(Mul(Mul(R, Conjugate(R0)), middleZero));
    AlignBoneDirection(skeleton, reference, middle, m);
    local.m_X[m].q = middle;
    RestoreChildRotation(skeleton, local, scratch, e, m, R);
}
}
}
