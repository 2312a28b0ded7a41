/*
 * Turns muscle values into local node rotations, then measures the resulting body to place the
 * hips. The main conversion scales the root and goals into avatar space, starts from the human's
 * stored pose, folds the muscles of missing bones, applies the rest and chains local transforms
 * into global ones. From that global pose it takes the centre of mass and the body rotation, and
 * expresses the hips relative to both. The order matters: folding comes before the rotations, and
 * the measurements need the finished global pose. Node 0 receives the root transform last.
 */
#include "Runtime/dozidad/runtime/HumanSkeleton.h"

#include <initializer_list>

#include "Runtime/dozidad/runtime/HandPose.h"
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
// A negative node index marks a bone the rig does not map. BonePosition makes no such test, so it
// has to be asked first.
bool HasHumanBone(const Human& human, int bone)
{
    return human.m_HumanBoneIndex[bone] >= 0;
}

// Indexes the global pose with the bone's node as it stands, so the bone must be present.
float4 BonePosition(const Human& human, const SkeletonPose& global, int bone)
{
    return global.m_X[human.m_HumanBoneIndex[bone]].t;
}

float4 Midpoint(const float4& a, const float4& b)
{
    return Scale(Add(a, b), 0.5f);
}

// Adds up the same bones that ComputeCenterOfMass sums, so dividing by this total gives a true
// weighted mean even when optional bones are missing.
float PresentBoneMass(const Human& human)
{
    float total = 0.0f;
    for (int bone = 0; bone < kHumanBoneCount; ++bone)
    {
        if (HasHumanBone(human, bone))
            total += human.m_HumanBoneMass[bone];
    }
    return total;
}

// Clearing the source keeps the motion from being counted twice: 0.2 folded onto 0.5 with factor 1
// gives 0.7, and folding again still gives 0.7.
void FoldMuscle(HumanPose& pose, int to, int from, float factor)
{
    pose.m_DoFArray[to] += factor * pose.m_DoFArray[from];
    pose.m_DoFArray[from] = 0.0f;
}
}

void FoldMissingBoneMuscles(const Human& human, HumanPose& pose)
{
    if (!HasHumanBone(human, kNeck))
    {
        for (int i = 0; i < 3; ++i)
            FoldMuscle(pose, 9 + i, 6 + i, 1.0f);
    }
    if (!HasHumanBone(human, kChest))
    {
        for (int i = 0; i < 3; ++i)
            FoldMuscle(pose, 0 + i, 3 + i, 1.0f);
    }
    if (!HasHumanBone(human, kLeftShoulder))
    {
        // Unlike the neck and chest, which hand over their muscles whole, a shoulder passes on a
        // share: muscle 34 at 1.0 adds 0.15 to muscle 36, and muscle 35 at 1.0 adds 0.28125 to
        // muscle 37.
        FoldMuscle(pose, 36, 34, 0.15f);
        FoldMuscle(pose, 37, 35, 0.28125f);
    }
    if (!HasHumanBone(human, kRightShoulder))
    {
        FoldMuscle(pose, 45, 43, 0.15f);
        FoldMuscle(pose, 46, 44, 0.28125f);
    }
}

void ApplyBoneMuscles(const Human& human, const HumanPose& pose, SkeletonPose& local, int bone)
{
    const int32_t node = human.m_HumanBoneIndex[bone];
    // A bone without a node leaves the local pose as it is. Its muscles take effect only if
    // FoldMissingBoneMuscles has moved them to a neighbour beforehand.
    if (node == -1)
        return;
    float muscles[3];
    for (int c = 0; c < 3; ++c)
    {
        const int muscle = BoneMuscle(bone, c);
        // A negative muscle number means the bone has no muscle for that axis; it counts as 0, the
        // neutral value.
        muscles[c] = muscle < 0 ? 0.0f : pose.m_DoFArray[muscle];
    }
    MusclesToRotation(*human.m_Skeleton, local, simd::Set(muscles[0], muscles[1], muscles[2], 0.0f), node);
}

void HumanPoseToSkeletonRotations(const Human& human, const HumanPose& pose, SkeletonPose& local)
{
    // Bone 0, the hips, is left out because no muscle places it: HumanPoseToSkeleton derives it
    // from the centre of mass and body rotation.
    for (int bone = 1; bone < kHumanBoneCount; ++bone)
        ApplyBoneMuscles(human, pose, local, bone);
    if (human.m_HasLeftHand && !human.m_LeftHand.IsNull())
        hand::ApplyHandPose(*human.m_LeftHand, *human.m_Skeleton, pose.m_LeftHandPose, local);
    if (human.m_HasRightHand && !human.m_RightHand.IsNull())
        hand::ApplyHandPose(*human.m_RightHand, *human.m_Skeleton, pose.m_RightHandPose, local);
}

float4 BodyPartPoint(const Human& human, const SkeletonPose& global, int bone)
{
    // A stored rig may lack a bone the point is measured from (one dropped for naming a node
    // outside the skeleton has node -1): such a part shrinks to its own bone's point, which keeps
    // the centre of mass a weighted mean of present points. A missing bone has no point at all.
    if (!HasHumanBone(human, bone))
        return float4{0, 0, 0, 0};
    auto P = [&](int b) { return BonePosition(human, global, b); };
    auto has = [&](std::initializer_list<int> bones) {
        for (int b : bones)
            if (!HasHumanBone(human, b))
                return false;
        return true;
    };
    switch (bone)
    {
    case kHips:
        // Leaving the switch here, as in the other cases, leads to the final return, which gives
        // the bone's own point.
        if (!has({kLeftUpperLeg, kRightUpperLeg, kSpine}))
            break;
        return Scale(Add(Add(P(kLeftUpperLeg), P(kRightUpperLeg)), P(kSpine)), 1.0f / 3.0f);
    case kLeftUpperLeg:
        if (!has({kLeftLowerLeg}))
            break;
        return Midpoint(P(kLeftUpperLeg), P(kLeftLowerLeg));
    case kRightUpperLeg:
        if (!has({kRightLowerLeg}))
            break;
        return Midpoint(P(kRightUpperLeg), P(kRightLowerLeg));
    case kLeftLowerLeg:
        if (!has({kLeftFoot}))
            break;
        return Midpoint(P(kLeftLowerLeg), P(kLeftFoot));
    case kRightLowerLeg:
        if (!has({kRightFoot}))
            break;
        return Midpoint(P(kRightLowerLeg), P(kRightFoot));
    case kSpine:
        if (HasHumanBone(human, kChest))
            return Midpoint(P(kSpine), P(kChest));
        if (!has({kLeftUpperArm, kRightUpperArm}))
            break;
        // The weights sum to 1 (0.1 + 2 x 0.45), so the point stays a weighted mean: a spine at
        // height 1.0 with both upper arms at 1.4 gives 0.1 + 1.26 = 1.36.
        return Add(Scale(P(kSpine), 0.1f), Scale(Add(P(kLeftUpperArm), P(kRightUpperArm)), 0.45f));
    case kChest:
        if (has({kNeck, kLeftShoulder, kRightShoulder}))
            return Scale(Add(Add(P(kChest), P(kNeck)), Add(P(kLeftShoulder), P(kRightShoulder))), 0.25f);
        // Without the neck or one of the shoulders the mean is taken over three points instead of
        // four, with the upper arms standing in.
        if (!has({kLeftUpperArm, kRightUpperArm}))
            break;
        return Scale(Add(Add(P(kChest), P(kLeftUpperArm)), P(kRightUpperArm)), 1.0f / 3.0f);
    case kNeck:
        if (!has({kHead}))
            break;
        return Midpoint(P(kNeck), P(kHead));
    case kLeftShoulder:
        if (!has({kLeftUpperArm}))
            break;
        return Midpoint(P(kLeftShoulder), P(kLeftUpperArm));
    case kRightShoulder:
        if (!has({kRightUpperArm}))
            break;
        return Midpoint(P(kRightShoulder), P(kRightUpperArm));
    case kLeftUpperArm:
        if (!has({kLeftLowerArm}))
            break;
        return Midpoint(P(kLeftUpperArm), P(kLeftLowerArm));
    case kRightUpperArm:
        if (!has({kRightLowerArm}))
            break;
        return Midpoint(P(kRightUpperArm), P(kRightLowerArm));
    case kLeftLowerArm:
        // The left forearm's point lies between the upper arm and the hand, unlike the right's.
        if (!has({kLeftUpperArm, kLeftHand}))
            break;
        return Midpoint(P(kLeftUpperArm), P(kLeftHand));
    case kRightLowerArm:
        if (!has({kRightHand}))
            break;
        return Midpoint(P(kRightLowerArm), P(kRightHand));
    default:
        break;
    }
    // Reached by bones that have no case of their own and by cases whose measuring bones are
    // missing. The test at the top guarantees that this bone has a node.
    return P(bone);
}

float4 ComputeCenterOfMass(const Human& human, const SkeletonPose& global)
{
    float4 sum{0, 0, 0, 0};
    for (int bone = 0; bone < kHumanBoneCount; ++bone)
    {
        if (HasHumanBone(human, bone))
            sum = Add(sum, Scale(BodyPartPoint(human, global, bone), human.m_HumanBoneMass[bone]));
    }
    // Masses 1 and 3 at heights 0 and 2 give a sum of 6, and 6 / 4 = 1.5. HumanPoseToSkeleton asks
    // for a total mass above 0 before it uses the result.
    return Scale(sum, ClampedReciprocal(PresentBoneMass(human)));
}

float4 ComputeBodyRotation(const Human& human, const SkeletonPose& global)
{
    // Without both upper legs and both upper arms the pose gives no body frame: it is taken to be
    // the reference pose's, the identity relative to it.
    for (int bone : {kLeftUpperLeg, kRightUpperLeg, kLeftUpperArm, kRightUpperArm})
    {
        if (!HasHumanBone(human, bone))
            return float4{0, 0, 0, 1};
    }
    auto P = [&](int b) { return BonePosition(human, global, b); };
    const float4 up =
        Normalize(Sub(Midpoint(P(kLeftUpperArm), P(kRightUpperArm)), Midpoint(P(kLeftUpperLeg), P(kRightUpperLeg))));
    // The hip line and the shoulder line are added before normalising, so a twist between pelvis
    // and chest is shared between them instead of one end deciding the facing.
    const float4 right =
        Normalize(Add(Sub(P(kRightUpperLeg), P(kLeftUpperLeg)), Sub(P(kRightUpperArm), P(kLeftUpperArm))));
    // Neither axis is normalised: when right and up are not perpendicular the matrix is not a
    // rotation and the branch taken decides the result.
    const float4 Z = Cross(right, up);
    // Crossing up with Z gives right minus its part along up. The up axis is thus kept exactly,
    // and right is the one that gives way when the two are not perpendicular.
    const float4 X = Cross(up, Z);
    const float m00 = X.x, m10 = X.y, m20 = X.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = Z.x, m12 = Z.y, m22 = Z.z;
    float4 q;
    // Converts the matrix with columns X, up, Z to a quaternion. The conditions of each branch
    // make its leading sum at least 1, so the normalisation does not divide by something near 0.
    // The identity matrix takes the first branch and gives (0, 0, 0, 4), normalised to (0, 0, 0,
    // 1).
    if (m00 >= 0.0f)
    {
        if (m11 + m22 >= 0.0f)
            q = float4{m21 - m12, m02 - m20, m10 - m01, 1.0f + m00 + m11 + m22};
        else
            q = float4{1.0f + m00 - m11 - m22, m01 + m10, m02 + m20, m21 - m12};
    }
    else
    {
        if (m11 - m22 >= 0.0f)
            q = float4{m01 + m10, 1.0f - m00 + m11 - m22, m12 + m21, m02 - m20};
        else
            q = float4{m02 + m20, m12 + m21, 1.0f - m00 - m11 + m22, m10 - m01};
    }
    // Multiplying by the conjugate of the reference rotation makes the result relative: a body
    // standing exactly as in the reference pose yields the identity.
    return Normalize(Mul(Normalize(q), Conjugate(human.m_RootX.q)));
}

void HumanPoseToSkeleton(const Human& human, const HumanPose& pose, const HumanPose* musclePose, const xform& avatarX,
                         HumanPose& out, SkeletonPose& local, SkeletonPose& global)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    const float s = human.m_Scale;
    // Goals are read before out is written, so out may be one of the poses.
    const HumanPose& goalSource = musclePose != nullptr ? *musclePose : pose;
    xform goals[kGoalCount];
    for (uint32_t g = 0; g < kGoalCount; ++g)
        goals[g] = goalSource.m_GoalArray[g].m_X;

    CopyHumanPose(out, pose, false);
    // The scale goes onto the translation before the avatar transform is composed, so the avatar's
    // own position is not scaled. Root height 1.0 with scale 0.9 under an unrotated, unscaled
    // avatar at height 2 ends at 2.9.
    out.m_RootX.t = Scale(out.m_RootX.t, s);
    out.m_RootX = Compose(avatarX, out.m_RootX);
    for (uint32_t g = 0; g < kGoalCount; ++g)
    {
        xform goal = goals[g];
        goal.t = Scale(goal.t, s);
        goal = Compose(avatarX, goal);
        if (g == kLeftFootGoal || g == kRightFootGoal)
        {
            // The foot goal names the sole's point ahead of the ankle: move back by the foot's
            // length.
            const int32_t footNode = human.m_HumanBoneIndex[g == kLeftFootGoal ? kLeftFoot : kRightFoot];
            const Axes* axes = footNode < 0 ? nullptr : NodeAxes(skeleton, footNode);
            if (axes != nullptr)
                goal.t = Add(goal.t, Rotate(goal.q, float4{-axes->m_Length * goal.s.x, 0.0f, 0.0f, 0.0f}));
        }
        out.m_GoalArray[g].m_X = goal;
    }

    // Starting from the stored pose gives nodes that no muscle drives their default transform
    // instead of what the last evaluation left in local.
    CopySkeletonPose(*human.m_SkeletonPose, local);
    FoldMissingBoneMuscles(human, out);
    HumanPoseToSkeletonRotations(human, out, local);
    LocalToGlobalPose(skeleton, local, global);

    const int32_t hips = human.m_HumanBoneIndex[kHips];
    // Without hips, or with a total mass of 0, there is no centre to measure from.
    if (hips >= 0 && PresentBoneMass(human) > 0.0f)
    {
        const float4 center = ComputeCenterOfMass(human, global);
        const float4 inverseBody = Conjugate(ComputeBodyRotation(human, global));
        // Stores the hips as an offset from the centre of mass in the body's frame: hips at height
        // 0.95 with the centre at 1.0 and no body rotation give -0.05. For hips hanging directly
        // from node 0, the root transform then carries the centre of mass.
        local.m_X[hips].t = Rotate(inverseBody, Sub(global.m_X[hips].t, center));
        local.m_X[hips].q = Normalize(Mul(inverseBody, global.m_X[hips].q));
        local.m_X[hips].s = global.m_X[hips].s;
    }

    // The hips were placed using the muscles of pose; the second pass only replaces the rotations
    // of the other bones. The muscles just copied are unfolded, so the folding has to be repeated.
    if (musclePose != nullptr)
    {
        CopyHumanPose(out, *musclePose, true);
        FoldMissingBoneMuscles(human, out);
        HumanPoseToSkeletonRotations(human, out, local);
    }
    // Written after the global pose was taken, so global does not contain the root transform.
    local.m_X[0] = out.m_RootX;
}
}
}
