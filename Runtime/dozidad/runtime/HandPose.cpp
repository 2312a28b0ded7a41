/*
 * Copies finger muscles between hand poses and turns them into local bone rotations, with muscles
 * and bones both stored finger after finger in flat arrays.
 */
#include "Runtime/dozidad/runtime/HandPose.h"

#include "Runtime/dozidad/runtime/MuscleSpace.h"

namespace dozidad
{
namespace hand
{
void CopyHandMuscles(const human::HandPose& source, human::HandPose& destination)
{
    for (int i = 0; i < human::kHandMuscleCount; ++i)
        destination.m_DoFArray[i] = source.m_DoFArray[i];
}

void ApplyHandPose(const Hand& hand, const Skeleton& skeleton, const human::HandPose& handPose,
                   SkeletonPose& skeletonPose)
{
    for (int finger = 0; finger < human::kFingerCount; ++finger)
    {
        // Finger 2 reads muscles 8 to 11 and drives bone entries 6 to 8.
        const float* muscles = &handPose.m_DoFArray[finger * human::kFingerMusclesPerFinger];
        const float4 phalanx[human::kPhalanxCount] = {
            float4{0.0f, muscles[kMuscleSpread], muscles[kMuscleStretch1], 0.0f},
            float4{0.0f, 0.0f, muscles[kMuscleStretch2], 0.0f},
            float4{0.0f, 0.0f, muscles[kMuscleStretch3], 0.0f},
        };
        for (int p = 0; p < human::kPhalanxCount; ++p)
        {
            const int32_t node = hand.m_HandBoneIndex[finger * human::kPhalanxCount + p];
            // -1 marks a finger bone the hand lacks; the muscles of that phalanx are then ignored.
            if (node != -1)
                MusclesToRotation(skeleton, skeletonPose, phalanx[p], node);
        }
    }
}
}
}
