// The human body's tables and the human pose's record operations: which muscles drive each human
// bone's x, y and z, the four goals with their limb bones and reference rotations, the full human
// mask (HumanMask.h has its bits), and clearing and (masked) copying of poses. The algebra on poses
// is in HumanPoseAlgebra.h. Uses the human pose records and the human mask.
#pragma once

#include "Runtime/dozidad/runtime/HumanMask.h"
#include "Runtime/dozidad/runtime/HumanNames.h"
#include "Runtime/dozidad/runtime/HumanPoseRecords.h"

namespace dozidad
{
namespace human
{
using HumanPoseMask = statemachine::HumanPoseMask;

// Human bone indices the pose code names.
enum HumanBone : int
{
    kHips = 0,
    kLeftUpperLeg = 1,
    kRightUpperLeg = 2,
    kLeftLowerLeg = 3,
    kRightLowerLeg = 4,
    kLeftFoot = 5,
    kRightFoot = 6,
    kSpine = 7,
    kChest = 8,
    kNeck = 9,
    kHead = 10,
    kLeftShoulder = 11,
    kRightShoulder = 12,
    kLeftUpperArm = 13,
    kRightUpperArm = 14,
    kLeftLowerArm = 15,
    kRightLowerArm = 16,
    kLeftHand = 17,
    kRightHand = 18,
    kLeftToes = 19,
    kRightToes = 20,
    kLeftEye = 21,
    kRightEye = 22,
    kJaw = 23,
};

// Goals, always in this order.
enum Goal : int
{
    kLeftFootGoal = 0,
    kRightFootGoal = 1,
    kLeftHandGoal = 2,
    kRightHandGoal = 3,
};

// The limb a goal drives.
struct GoalLimb
{
    int end;
    int top;
    int middle;
};
const GoalLimb& GoalBones(int goal);

// x, y, z muscles of each human bone, -1 where none drives the component.
inline constexpr int kHumanBoneMuscles[kHumanBoneCount][3] = {
    {-1, -1, -1}, {20, 19, 18}, {28, 27, 26}, {22, -1, 21}, {30, -1, 29}, {-1, 24, 23},
    {-1, 32, 31}, {2, 1, 0},    {5, 4, 3},    {8, 7, 6},    {11, 10, 9},  {-1, 35, 34},
    {-1, 44, 43}, {38, 37, 36}, {47, 46, 45}, {40, -1, 39}, {49, -1, 48}, {-1, 42, 41},
    {-1, 51, 50}, {-1, -1, 25}, {-1, -1, 33}, {-1, 13, 12}, {-1, 15, 14}, {-1, 17, 16},
};

// The muscle driving the bone's component (0 x, 1 y, 2 z), -1 where none does.
inline int BoneMuscle(int bone, int component)
{
    return kHumanBoneMuscles[bone][component];
}

// Every bit of the full mask (both words).
constexpr HumanPoseMask kFullHumanMask{0xFFFFFFFFu, 0x07FFFFFFu};

// The fixed per-goal rotation the match-target correction reads.
float4 GoalReferenceRotation(int goal);

// Root and goal transforms identity, body and finger muscles 0; the look-at, the goal weights and
// the hands' other values stay.
void ClearHumanPose(HumanPose& pose);
// Unless musclesOnly the root and goal transforms; always the body and finger muscles.
void CopyHumanPose(HumanPose& destination, const HumanPose& source, bool musclesOnly);
// A full mask copies as CopyHumanPose; otherwise every part is copied where its bit is set and
// cleared (identity, 0) where not.
void CopyHumanPoseMasked(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask);
}
}
