// A hand pose on a skeleton: the twenty finger muscles of a HandPose drive the fifteen finger bones
// a Hand names (proximal: spread and first stretch; intermediate and distal: their stretch). The
// names of fingers, phalanges and finger muscles are in HumanNames.h, the neutral records in
// HumanPoseReset.h and AvatarConstant.h. Uses the muscle space conversions.
#pragma once

#include "Runtime/dozidad/runtime/AvatarConstant.h"
#include "Runtime/dozidad/runtime/HumanPoseRecords.h"

namespace dozidad
{
namespace hand
{
// Finger muscles within a finger's four.
constexpr int kMuscleStretch1 = 0;
constexpr int kMuscleSpread = 1;
constexpr int kMuscleStretch2 = 2;
constexpr int kMuscleStretch3 = 3;

// The 20 finger muscles only; the grab transform and the four trailing values stay.
void CopyHandMuscles(const human::HandPose& source, human::HandPose& destination);
// Thumb to Little, proximal to distal: the local rotation of each finger bone the hand has.
void ApplyHandPose(const Hand& hand, const Skeleton& skeleton, const human::HandPose& handPose,
                   SkeletonPose& skeletonPose);
}
}
