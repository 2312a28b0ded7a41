// The 134 fixed curves a clip's muscle constant can map (motion, root, the four goals, the body
// and finger muscles), their name table and its CRC index, built once by the animator's class
// set-up; the clip-time rule, the motion, root and goal transforms read from a clip, the human
// pose read from a clip's sampled or start values and the previous frame's root and feet.
// Uses the clip records, their sampling, the human names and the runtime's float4 arithmetic.
#pragma once

#include <cstdint>

#include "Runtime/dozidad/runtime/ClipSampling.h"

namespace dozidad
{
struct MotionOutput;

namespace animation
{
// What one clip's motion evaluation is asked for, as the motion-set sampling fills it.
struct ClipMotionInput
{
    // State-normalised times of this evaluation and the previous one.
    float m_Time = 0.0f;
    float m_PreviousTime = 0.0f;
    // Match-target body part: 0 root, 1 body, 2 left foot, 3 right foot, 4 left hand, 5 right hand.
    int32_t m_TargetIndex = 0;
    float m_TargetTime = 1.0f;
    bool m_Reverse = false;
    bool m_Mirror = false;
    // The blend-tree leaf's cycle offset, added to the clip's own.
    float m_CycleOffset = 0.0f;
};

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

// The muscle clip's streamed, dense and constant curves together; 0 without a clip.
uint32_t GetClipCurveCount(const ClipMuscleConstant& constant);

// The pose of one evaluation's sampled curves (values[i] is curve i of the clip, count of them):
// body transform, goal transforms and the body and finger muscles. A curve the clip lacks, or
// whose index lies past count, reads as missing (translation 0, identity rotation, muscle 0).
// Look-at, goal weights, goal scales and the hands' other fields are left as they are.
void HumanPoseFromValues(const ClipMuscleConstant& constant, const float* values, uint32_t count,
                         human::HumanPose& pose);
// The same from each curve's value at the clip's start (m_ValueArrayDelta[i].m_Start).
void HumanPoseFromStartValues(const ClipMuscleConstant& constant, const ValueDelta* deltas, uint32_t count,
                              human::HumanPose& pose);
// The raw clip-space root and feet at the input's previous time into m_PrevRootX,
// m_PrevLeftFootX and m_PrevRightFootX.
void ComputePreviousFrameX(const ClipMuscleConstant& constant, const ClipMotionInput& input, MotionOutput& motion,
                           ClipMemory& memory);
}
}
