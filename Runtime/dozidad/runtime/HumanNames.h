// The fixed vocabulary of the human body: the 24 human bones with their default masses, the 52
// body muscles, the fingers, phalanges and finger muscles of the hands, and the module's full
// muscle (92) and bone (54) name lists. The names are exact texts other code matches against.
#pragma once

#include <string>
#include <vector>

namespace dozidad
{
namespace human
{
constexpr int kHumanBoneCount = 24;
constexpr int kMuscleCount = 52;
constexpr int kFingerCount = 5;
constexpr int kPhalanxCount = 3;
constexpr int kFingerMusclesPerFinger = 4;
constexpr int kHandBoneCount = kFingerCount * kPhalanxCount;
constexpr int kHandMuscleCount = kFingerCount * kFingerMusclesPerFinger;

// No range checks: the caller passes a valid index.
const char* HumanBoneName(int index);
const char* HumanMuscleName(int index);
// A bone's mass before normalisation; the 24 sum to 82.5.
float HumanBoneDefaultMass(int index);
}

namespace hand
{
const char* FingerName(int finger);
const char* PhalanxName(int phalanx);
const char* FingerMuscleName(int muscle);
}

// The full lists: body muscles then the left and right hands' finger muscles; human bones
// then the left and right hands' finger bones. Built when the animation module starts, freed
// when it ends.
namespace HumanNames
{
void BuildLists();
void FreeLists();
// Empty while the lists are not built.
const std::vector<std::string>& MuscleNames();
const std::vector<std::string>& BoneNames();
}
}
