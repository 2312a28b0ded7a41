// Root motion of one clip: what the clip's motion transform did between the previous and the
// current evaluation (m_DX), with the current, start and stop motion transforms, under the
// clip's import settings (height level, orientation offset, keeping the original orientation
// or position, baking rotation, height or ground position into the pose), across the loop
// boundary in either direction and in reverse. The shared rules below are also what a
// humanoid clip without motion curves runs on its body transform.
// Uses the clip-muscle curves, the motion output records and the transform arithmetic.
#pragma once

#include "Runtime/dozidad/runtime/AnimatorMemory.h"
#include "Runtime/dozidad/runtime/ClipMuscleCurves.h"

namespace dozidad
{
namespace animation
{
// The rotation about y closest to q: the swing taken off, the twist kept.
float4 ProjectRotationOnY(const float4& q);
// A rotation of degrees about y, computed in single precision the way the clip data was made.
float4 OrientationOffsetRotation(float degrees);

// The offset the motion processing applies, computed once per clip from a reference start
// transform: t = (0, m_Level, 0) less the reference's kept height and ground position, q = the
// orientation offset less the reference's rotation about y when the original orientation is kept.
xform ComputeMotionOffset(const ClipMuscleConstant& constant, const xform& reference);
// (x.t + offset.t, normalize(offset.q ProjectRotationOnY(x.q)), x.s): translations are not
// rotated by the offset.
xform ProcessMotionX(const xform& x, const xform& offset);
// Takes the processed start's rotation, height or ground position into x, as the clip's loop
// blend settings ask.
void BakeMotionX(const ClipMuscleConstant& constant, xform& x, const xform& start);

// The times a delta is taken between: raw state-normalised times and the clip's cycle positions.
struct MotionDeltaTimes
{
    float m_PreviousTime = 0.0f;
    float m_Time = 0.0f;
    float m_PreviousNormalized = 0.0f;
    float m_Normalized = 0.0f;
};

// inv(previous) current, or across the cycle boundary when looping and the cycle positions lie
// more than half a cycle apart: forward inv(previous) stop inv(start) current, backward
// inv(previous) start inv(stop) current (the inverted factor at unit scale). Identity for equal
// cycle positions when looping, for equal raw times when not.
xform LoopedDelta(bool loopTime, const MotionDeltaTimes& times, const xform& previous, const xform& current,
                  const xform& start, const xform& stop);
// The delta rotation with w > 0: (v / w, 1) normalised, w = 0 taken as 1e-6.
float4 CanonicalDeltaRotation(const float4& q);

// m_DX, m_MotionX, m_MotionStartX and m_MotionStopX of a clip with motion curves; a clip without
// "MotionT.x" gets identity m_DX and m_MotionX and keeps the start and stop it had.
void ComputeClipRootMotion(const ClipMuscleConstant& constant, const ClipMotionInput& input, MotionOutput& output,
                           ClipMemory& memory);
}
}
