// The 134 fixed curves a clip's muscle constant can map (motion, root, the four goals, the body
// and finger muscles), their name table and its CRC index, built once by the animator's class
// set-up; the clip-time rule and the motion, root and goal transforms read from a clip.
// Uses the clip records, their sampling, the human names and the runtime's float4 arithmetic.
#pragma once

#include <cstdint>

#include "Runtime/dozidad/runtime/ClipSampling.h"

namespace dozidad
{
namespace animation
{
constexpr int kClipMuscleCurveCount = 134;
constexpr int kMotionCurveStart = 0;
constexpr int kRootCurveStart = 7;
constexpr int kGoalCurveStart = 14;
constexpr int kMuscleCurveStart = 42;
constexpr int kLeftHandCurveStart = 94;
constexpr int kRightHandCurveStart = 114;

// Fills the names and the index; until then every name is empty. Idempotent.
void InitializeClipMuscleCurves();
const char* GetClipMuscleCurveName(int index);
// The curve of a name's CRC-32, -1 when none (or before the set-up).
int32_t FindClipMuscleCurve(uint32_t hash);

// The clip-local time in seconds of a state-normalised time; normalized gets the cycle position.
float ComputeClipTime(bool loopTime, bool reverse, float& normalized, float time, float start, float stop,
                      float cycleOffset);

bool HasMotionCurves(const ClipMuscleConstant& constant);
// Missing translation components read 0, a missing rotation the identity; an all-zero rotation
// (every rotation curve at 0) also reads as the identity.
xform GetMotionX(const ClipMuscleConstant& constant, ClipMemory& memory, float time);
xform GetRootX(const ClipMuscleConstant& constant, ClipMemory& memory, float time);
// goal 0 to 3: left foot, right foot, left hand, right hand.
xform GetGoalX(const ClipMuscleConstant& constant, ClipMemory& memory, int goal, float time);
}
}
