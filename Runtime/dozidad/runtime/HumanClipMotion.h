// One humanoid clip's motion and pose after its curves were sampled: the clip's human pose in
// motion space, its root motion (from its motion curves, or from its body through the clip's
// motion processing), the previous frame's feet in motion space, the match target, the loop
// pose that spreads the difference between the clip's last and first pose over the cycle, and
// mirrored playback. The motion-set sampling calls it per weighted clip of a humanoid layer,
// after ComputePreviousFrameX filled the previous root and feet.
// Uses the clip-muscle curves, the clip root motion rules and the human pose algebra.
#pragma once

#include "Runtime/dozidad/runtime/AnimatorMemory.h"
#include "Runtime/dozidad/runtime/ClipMuscleCurves.h"
#include "Runtime/dozidad/runtime/HumanPoseRecords.h"

namespace dozidad
{
namespace animation
{
// values: the clip's count sampled curves at the input's time. Writes the motion's m_DX,
// m_MotionX, previous feet and m_TargetX (m_PrevRootX, the start, stop and gravity weight stay)
// and the pose's root, goals and muscles (look-at, goal weights and grab values stay).
void EvaluateHumanClipMotion(const ClipMuscleConstant& constant, const ClipMotionInput& input, const float* values,
                             uint32_t count, MotionOutput& motion, human::HumanPose& pose, ClipMemory& memory);
}
}
