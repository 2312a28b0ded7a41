/*
 * Computes how far a clip's motion curves move between two state-normalised times.
 * ComputeClipRootMotion converts the times to clip times, samples both, and shifts the samples and
 * the stored start and stop transforms by one common offset. It then pins the baked axes to the
 * start, and LoopedDelta takes the movement from previous to current, passing through stop and
 * start when the clip wrapped. The offset must come before the baking, which copies from the
 * already shifted start.
 */
#include "Runtime/dozidad/runtime/ClipRootMotion.h"

#include <algorithm>
#include <cmath>

#include "Runtime/dozidad/runtime/PoseMath.h"

namespace dozidad
{
namespace animation
{
using namespace math;

namespace
{
const float4 kRootMotionIdentityQ{0.0f, 0.0f, 0.0f, 1.0f};
const float4 kRootMotionUnitScale{1.0f, 1.0f, 1.0f, 1.0f};

float4 MultiplyRotations(const float4& a, const float4& b)
{
    return Store(QuatMul(Load(a), Load(b)));
}

float4 ConjugateRotation(const float4& q)
{
    return Store(QuatConjugate(Load(q)));
}

float4 NormalizeRotation(const float4& q)
{
    return Store(Normalize4(Load(q)));
}

// t = -rotate(q*, t) / s, q = q*, s = 1 / s (the reciprocal kept finite).
xform InverseX(const xform& x)
{
    // The conjugate is the inverse only for a unit rotation, so x.q must be normalised.
    const simd::float4 inverseQ = QuatConjugate(Load(x.q));
    const simd::float4 inverseS = Reciprocal(Load(x.s));
    xform result;
    result.t = Store((simd::Zero() - QuatRotate(inverseQ, Load(x.t))) * inverseS);
    result.q = Store(inverseQ);
    result.s = Store(inverseS);
    return result;
}

xform UnitScaleX(xform x)
{
    x.s = kRootMotionUnitScale;
    return x;
}
}

float4 ProjectRotationOnY(const float4& q)
{
    // u = rotate(q, y): where the rotation takes the vertical axis.
    const float4 u{2.0f * (q.x * q.y - q.w * q.z), 2.0f * (q.y * q.y + q.w * q.w - 0.5f),
                   2.0f * (q.y * q.z + q.w * q.x), 0.0f};
    const float lengthSquared = u.x * u.x + u.y * u.y + u.z * u.z;
    // Squared length times its reciprocal root is the length: 0.25 * 2 = 0.5. Zero is split off
    // because its reciprocal root is not finite.
    const float length =
        lengthSquared == 0.0f ? 0.0f : lengthSquared * simd::GetX(Rsqrt(simd::Splat(lengthSquared)));
    // The unnormalised shortest arc taking u back to y, then applied after q: what is left turns
    // about y only.
    const float4 arc{-u.z, 0.0f, u.x, u.y + length};
    // For a quarter turn about y, q = (0, 0.707, 0, 0.707), u is y itself, the arc is (0, 0, 0, 2)
    // and r is 2q, which normalises back to q.
    const float4 r = MultiplyRotations(arc, q);
    // Upside down (u = -y) there is no shortest arc and nothing about y to keep.
    if (r.y == 0.0f && r.w == 0.0f)
        return kRootMotionIdentityQ;
    return NormalizeRotation(float4{0.0f, r.y, 0.0f, r.w});
}

float4 OrientationOffsetRotation(float degrees)
{
    // Single precision throughout, in this order: the stored offsets were made this way.
    const float a = degrees * 0.0174532924f;
    const float sign = a > 0.0f ? 1.0f : (a < 0.0f ? -1.0f : 0.0f);
    const float shifted = std::fabs(a) * 0.5f + 1.57079637f;
    float half = sign * (shifted - 1.57079637f);
    // Stays just short of a quarter turn, where the tangent has its pole. Offsets beyond 180
    // degrees either way are therefore held at about a half turn.
    half = std::clamp(half, -1.57079542f, 1.57079542f);
    const float tangent = std::tan(half);
    // Cosine from the tangent; tangent * r is then the sine. For 90 degrees, half is 0.785, the
    // tangent 1 and r 0.707, giving (0, 0.707, 0, 0.707).
    const float r = 1.0f / std::sqrt(tangent * tangent + 1.0f);
    return float4{0.0f, tangent * r, 0.0f, r};
}

xform ComputeMotionOffset(const ClipMuscleConstant& constant, const xform& reference)
{
    xform offset;
    offset.t = float4{0.0f, constant.m_Level, 0.0f, 0.0f};
    // When set, the reference height is cancelled so that the clip starts at m_Level: with level
    // 0.5 and reference y 1.2 the offset is -0.7, and ProcessMotionX moves 1.2 to 0.5. When clear,
    // the level is simply added to the sampled height.
    if (constant.m_KeepOriginalPositionY)
        offset.t.y -= reference.t.y;
    if (constant.m_KeepOriginalPositionXZ)
    {
        offset.t.x -= reference.t.x;
        offset.t.z -= reference.t.z;
    }
    offset.q = OrientationOffsetRotation(constant.m_OrientationOffsetY);
    // Cancels the reference's heading, so a sample equal to the reference ends up with the
    // orientation offset alone.
    if (constant.m_KeepOriginalOrientation)
        offset.q = MultiplyRotations(offset.q, ConjugateRotation(ProjectRotationOnY(reference.q)));
    return offset;
}

xform ProcessMotionX(const xform& x, const xform& offset)
{
    xform result;
    // The offset is added in clip space; its rotation turns the heading below but not the
    // position.
    result.t = Store(Load(x.t) + Load(offset.t));
    result.q = NormalizeRotation(MultiplyRotations(offset.q, ProjectRotationOnY(x.q)));
    result.s = x.s;
    return result;
}

void BakeMotionX(const ClipMuscleConstant& constant, xform& x, const xform& start)
{
    if (constant.m_LoopBlendOrientation)
        x.q = start.q;
    if (constant.m_LoopBlendPositionY)
        x.t.y = start.t.y;
    if (constant.m_LoopBlendPositionXZ)
    {
        x.t.x = start.t.x;
        x.t.z = start.t.z;
    }
}

xform LoopedDelta(bool loopTime, const MotionDeltaTimes& times, const xform& previous, const xform& current,
                  const xform& start, const xform& stop)
{
    const xform inversePrevious = InverseX(previous);
    // Without looping the raw times decide whether anything moved, as clamped cycle positions
    // cannot wrap.
    if (!loopTime)
        return times.m_Time == times.m_PreviousTime ? xform{} : Compose(inversePrevious, current);
    // Equal cycle positions give no movement, also across whole cycles such as 0.25 to 1.25.
    if (times.m_Normalized == times.m_PreviousNormalized)
        return xform{};
    // The shorter way round the cycle is taken: 0.2 to 0.6 is direct, 0.9 to 0.1 wraps forward and
    // 0.1 to 0.9 wraps backward. A forward step of more than half a cycle thus reads as a backward
    // one.
    if (std::fabs(times.m_Normalized - times.m_PreviousNormalized) <= 0.5f)
        return Compose(inversePrevious, current);
    // More than half a cycle apart: the clip wrapped. Forward, the motion ran to the stop and on
    // from the start; backward, to the start and on from the stop.
    if (times.m_Normalized < times.m_PreviousNormalized)
        return Compose(inversePrevious, Compose(stop, Compose(InverseX(UnitScaleX(start)), current)));
    return Compose(inversePrevious, Compose(start, Compose(InverseX(UnitScaleX(stop)), current)));
}

float4 CanonicalDeltaRotation(const float4& q)
{
    const float w = q.w == 0.0f ? 1e-6f : q.w;
    const simd::float4 inverseW = Reciprocal(simd::Splat(w));
    const simd::float4 v = simd::Set(q.x, q.y, q.z, 0.0f) * inverseW;
    const simd::float4 withW = v + simd::Set(0.0f, 0.0f, 0.0f, 1.0f);
    return NormalizeRotation(Store(withW));
}

void ComputeClipRootMotion(const ClipMuscleConstant& constant, const ClipMotionInput& input, MotionOutput& output,
                           ClipMemory& memory)
{
    // Reset before the early return, so a clip whose first motion curve is unmapped reports no
    // movement. The start and stop outputs keep their old values in that case.
    output.m_DX = xform{};
    output.m_MotionX = xform{};
    if (constant.m_IndexArray[kMotionCurveStart] == -1)
        return;

    const float cycleOffset = constant.m_CycleOffset + input.m_CycleOffset;
    MotionDeltaTimes times;
    times.m_PreviousTime = input.m_PreviousTime;
    times.m_Time = input.m_Time;
    const float previousTime = ComputeClipTime(constant.m_LoopTime, input.m_Reverse, times.m_PreviousNormalized,
                                               input.m_PreviousTime, constant.m_StartTime, constant.m_StopTime,
                                               cycleOffset);
    const float time = ComputeClipTime(constant.m_LoopTime, input.m_Reverse, times.m_Normalized, input.m_Time,
                                       constant.m_StartTime, constant.m_StopTime, cycleOffset);

    // Start, stop and both samples must share this offset, or their differences would contain the
    // shift.
    const xform offset = ComputeMotionOffset(constant, constant.m_MotionStartX);
    const xform start = ProcessMotionX(constant.m_MotionStartX, offset);
    xform stop = ProcessMotionX(constant.m_MotionStopX, offset);
    xform previous = ProcessMotionX(GetMotionX(constant, memory, previousTime), offset);
    xform current = ProcessMotionX(GetMotionX(constant, memory, time), offset);
    BakeMotionX(constant, stop, start);
    BakeMotionX(constant, previous, start);
    BakeMotionX(constant, current, start);

    output.m_MotionX = xform{current.t, current.q, kRootMotionUnitScale};
    output.m_MotionStartX = start;
    output.m_MotionStopX = stop;

    const xform delta = LoopedDelta(constant.m_LoopTime, times, previous, current, start, stop);
    output.m_DX = xform{delta.t, CanonicalDeltaRotation(delta.q), kRootMotionUnitScale};
    // Baking made the pinned axes equal in both samples, so what remains on them is rounding;
    // exact zeros keep it from adding up over frames.
    if (constant.m_LoopBlendPositionY)
        output.m_DX.t.y = 0.0f;
    if (constant.m_LoopBlendPositionXZ)
    {
        output.m_DX.t.x = 0.0f;
        output.m_DX.t.z = 0.0f;
    }
    if (constant.m_LoopBlendOrientation)
        output.m_DX.q = kRootMotionIdentityQ;
}
}
}
