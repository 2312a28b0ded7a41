/*
 * Keeps constant tables of bone names, default masses and muscle names, read by plain index, and
 * builds two global string lists from the name tables. BuildLists empties the lists, then appends
 * the body entries, the left hand's and the right hand's, so a name's position is its number in
 * the full list. MuscleNames and BoneNames return references to these globals, not copies.
 * Building and freeing change them without a lock, so readers must not run at the same time.
 */
#include "Runtime/dozidad/runtime/HumanNames.h"

namespace dozidad
{
namespace human
{
namespace
{
// Same order as the HumanBone enum; a reorder must also be made there, in kBoneMasses and in
// kHumanBoneMuscles.
const char* const kBoneNames[kHumanBoneCount] = {
    "Hips",          "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg",  "RightLowerLeg", "LeftFoot",
    "RightFoot",     "Spine",        "Chest",         "Neck",          "Head",          "LeftShoulder",
    "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm",  "RightLowerArm", "LeftHand",
    "RightHand",     "LeftToes",     "RightToes",     "LeftEye",       "RightEye",      "Jaw",
};

// Indexed like kBoneNames: the 24 at index 8 is the chest. Eyes and jaw weigh 0, so a single
// bone's mass cannot be used as a divisor unchecked.
const float kBoneMasses[kHumanBoneCount] = {12, 10, 10, 4, 4, 0.8f, 0.8f, 2.5f, 24, 1, 4, 0.5f,
                                            0.5f, 2, 2, 1.5f, 1.5f, 0.5f, 0.5f, 0.2f, 0.2f, 0, 0, 0};

// The position is the muscle number used by kHumanBoneMuscles, the mask bits and MirrorHumanPose:
// 18-25 left leg, 26-33 right leg, 34-42 left arm, 43-51 right arm. Both sides must keep the same
// inner order, because mirroring swaps them at a fixed offset of 8 or 9.
const char* const kMuscleNames[kMuscleCount] = {
    "Spine Front-Back",
    "Spine Left-Right",
    "Spine Twist Left-Right",
    "Chest Front-Back",
    "Chest Left-Right",
    "Chest Twist Left-Right",
    "Neck Nod Down-Up",
    "Neck Tilt Left-Right",
    "Neck Turn Left-Right",
    "Head Nod Down-Up",
    "Head Tilt Left-Right",
    "Head Turn Left-Right",
    "Left Eye Down-Up",
    "Left Eye In-Out",
    "Right Eye Down-Up",
    "Right Eye In-Out",
    "Jaw Close",
    "Jaw Left-Right",
    "Left Upper Leg Front-Back",
    "Left Upper Leg In-Out",
    "Left Upper Leg Twist In-Out",
    "Left Lower Leg Stretch",
    "Left Lower Leg Twist In-Out",
    "Left Foot Up-Down",
    "Left Foot Twist In-Out",
    "Left Toes Up-Down",
    "Right Upper Leg Front-Back",
    "Right Upper Leg In-Out",
    "Right Upper Leg Twist In-Out",
    "Right Lower Leg Stretch",
    "Right Lower Leg Twist In-Out",
    "Right Foot Up-Down",
    "Right Foot Twist In-Out",
    "Right Toes Up-Down",
    "Left Shoulder Down-Up",
    "Left Shoulder Front-Back",
    "Left Arm Down-Up",
    "Left Arm Front-Back",
    "Left Arm Twist In-Out",
    "Left Forearm Stretch",
    "Left Forearm Twist In-Out",
    "Left Hand Down-Up",
    "Left Hand In-Out",
    "Right Shoulder Down-Up",
    "Right Shoulder Front-Back",
    "Right Arm Down-Up",
    "Right Arm Front-Back",
    "Right Arm Twist In-Out",
    "Right Forearm Stretch",
    "Right Forearm Twist In-Out",
    "Right Hand Down-Up",
    "Right Hand In-Out",
};
}

const char* HumanBoneName(int index)
{
    return kBoneNames[index];
}

const char* HumanMuscleName(int index)
{
    return kMuscleNames[index];
}

float HumanBoneDefaultMass(int index)
{
    return kBoneMasses[index];
}
}

namespace hand
{
namespace
{
// The initialisers set the sizes of these three arrays, so a change to kFingerCount, kPhalanxCount
// or kFingerMusclesPerFinger needs matching entries here.
const char* const kFingers[] = {"Thumb", "Index", "Middle", "Ring", "Little"};
const char* const kPhalanges[] = {"Proximal", "Intermediate", "Distal"};
const char* const kFingerMuscles[] = {"1 Stretched", "Spread", "2 Stretched", "3 Stretched"};
}

const char* FingerName(int finger)
{
    return kFingers[finger];
}

const char* PhalanxName(int phalanx)
{
    return kPhalanges[phalanx];
}

const char* FingerMuscleName(int muscle)
{
    return kFingerMuscles[muscle];
}
}

namespace HumanNames
{
namespace
{
std::vector<std::string> g_MuscleNames;
std::vector<std::string> g_BoneNames;
}

void BuildLists()
{
    // Makes a repeated build start over; otherwise a second set of names would follow the first.
    FreeLists();
    using namespace human;
    for (int i = 0; i < kMuscleCount; ++i)
        g_MuscleNames.emplace_back(HumanMuscleName(i));
    for (const char* side : {"Left ", "Right "})
    {
        // For i = 5 the finger is 5 / 4 = 1 and the muscle 5 % 4 = 1, so "Left Index Spread" lands
        // at 52 + 5 = 57. The right hand starts at 72.
        for (int i = 0; i < kHandMuscleCount; ++i)
            g_MuscleNames.push_back(std::string(side) + hand::FingerName(i / kFingerMusclesPerFinger) + " " +
                                    hand::FingerMuscleName(i % kFingerMusclesPerFinger));
    }
    for (int i = 0; i < kHumanBoneCount; ++i)
        g_BoneNames.emplace_back(HumanBoneName(i));
    for (const char* side : {"Left ", "Right "})
    {
        // For i = 4 the finger is 4 / 3 = 1 and the phalanx 4 % 3 = 1: "Left Index Intermediate"
        // at 24 + 4 = 28. The right hand starts at 39.
        for (int i = 0; i < kHandBoneCount; ++i)
            g_BoneNames.push_back(std::string(side) + hand::FingerName(i / kPhalanxCount) + " " +
                                  hand::PhalanxName(i % kPhalanxCount));
    }
}

void FreeLists()
{
    // Swapping with an empty temporary releases the storage, which clear() need not do. Pointers
    // to single names end here.
    std::vector<std::string>().swap(g_MuscleNames);
    std::vector<std::string>().swap(g_BoneNames);
}

const std::vector<std::string>& MuscleNames()
{
    return g_MuscleNames;
}

const std::vector<std::string>& BoneNames()
{
    return g_BoneNames;
}
}
}
