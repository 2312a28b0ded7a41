/*
 * Serves the per-goal constant tables and resets or copies the animated part of a human pose:
 * root, goal transforms, body muscles and finger muscles. The masked copy hands a full mask to the
 * plain copy and otherwise decides part by part, writing a neutral value where a bit is unset.
 */
#include "Runtime/dozidad/runtime/HumanPose.h"

#include "Runtime/dozidad/runtime/HandPose.h"

namespace dozidad
{
namespace human
{
namespace
{
// Rows follow the Goal enum, and the fields are end, top, middle, not the order down the limb.
const GoalLimb kGoalLimbs[kGoalCount] = {
    {kLeftFoot, kLeftUpperLeg, kLeftLowerLeg},
    {kRightFoot, kRightUpperLeg, kRightLowerLeg},
    {kLeftHand, kLeftUpperArm, kLeftLowerArm},
    {kRightHand, kRightUpperArm, kRightLowerArm},
};

// Unit quaternions in x, y, z, w order, indexed by Goal. Both feet share one value; the hands
// differ.
const float4 kGoalReferenceRotations[kGoalCount] = {
    float4{0.5f, -0.5f, 0.5f, 0.5f},
    float4{0.5f, -0.5f, 0.5f, 0.5f},
    float4{0.707107f, 0.0f, 0.707107f, 0.0f},
    float4{0.0f, 0.707107f, 0.0f, 0.707107f},
};

void ClearFingerMuscles(HandPose& pose)
{
    for (float& muscle : pose.m_DoFArray.data)
        muscle = 0.0f;
}
}

const GoalLimb& GoalBones(int goal)
{
    return kGoalLimbs[goal];
}

float4 GoalReferenceRotation(int goal)
{
    return kGoalReferenceRotations[goal];
}

void ClearHumanPose(HumanPose& pose)
{
    pose.m_RootX = xform();
    for (HumanGoal& goal : pose.m_GoalArray.data)
        goal.m_X = xform();
    for (float& muscle : pose.m_DoFArray.data)
        muscle = 0.0f;
    ClearFingerMuscles(pose.m_LeftHandPose);
    ClearFingerMuscles(pose.m_RightHandPose);
}

void CopyHumanPose(HumanPose& destination, const HumanPose& source, bool musclesOnly)
{
    if (!musclesOnly)
    {
        // Goals are copied by transform, not as whole records, so the destination keeps its own
        // goal weights.
        destination.m_RootX = source.m_RootX;
        for (uint32_t g = 0; g < kGoalCount; ++g)
            destination.m_GoalArray[g].m_X = source.m_GoalArray[g].m_X;
    }
    destination.m_DoFArray = source.m_DoFArray;
    hand::CopyHandMuscles(source.m_LeftHandPose, destination.m_LeftHandPose);
    hand::CopyHandMuscles(source.m_RightHandPose, destination.m_RightHandPose);
}

void CopyHumanPoseMasked(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask)
{
    // Compares both words exactly. A mask with further bits set in word1 takes the longer path
    // below, which tests the same 59 parts.
    if (mask.word0 == kFullHumanMask.word0 && mask.word1 == kFullHumanMask.word1)
    {
        CopyHumanPose(destination, source, false);
        return;
    }
    // Muscle i has bit i + 1, so muscle 31 is bit 32, the lowest bit of word1. Unset muscles
    // become 0 and do not keep the destination's old value, unlike in OverrideHumanPose.
    for (int i = 0; i < kMuscleCount; ++i)
        destination.m_DoFArray[i] = HumanMaskTest(mask, kMaskFirstMuscleBit + i) ? source.m_DoFArray[i] : 0.0f;
    if (HumanMaskTest(mask, kMaskLeftHandBit))
        hand::CopyHandMuscles(source.m_LeftHandPose, destination.m_LeftHandPose);
    else
        ClearFingerMuscles(destination.m_LeftHandPose);
    if (HumanMaskTest(mask, kMaskRightHandBit))
        hand::CopyHandMuscles(source.m_RightHandPose, destination.m_RightHandPose);
    else
        ClearFingerMuscles(destination.m_RightHandPose);
    for (int g = 0; g < static_cast<int>(kGoalCount); ++g)
        destination.m_GoalArray[g].m_X =
            HumanMaskTest(mask, kMaskFirstGoalBit + g) ? source.m_GoalArray[g].m_X : xform();
    destination.m_RootX = HumanMaskTest(mask, kMaskRootBit) ? source.m_RootX : xform();
}
}
}
