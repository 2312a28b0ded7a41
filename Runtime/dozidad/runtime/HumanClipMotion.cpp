/*
 * Turns one clip's sampled curves into a pose and a root motion, both relative to the clip's
 * motion transform. The motion at the previous, current, target, start and stop times comes from
 * curves or is derived from the body, then the loop correction is applied, and the results are
 * moved into motion space. Mirroring of the results comes last. The motion record is input as well
 * as output: its previous feet arrive relative to the previous root and leave in the previous
 * motion's space, so a second call needs them filled again.
 */
#include "Runtime/dozidad/runtime/HumanClipMotion.h"

#include <algorithm>
#include <cmath>

#include "Runtime/dozidad/runtime/ClipRootMotion.h"
#include "Runtime/dozidad/runtime/HumanMath.h"
#include "Runtime/dozidad/runtime/HumanPoseAlgebra.h"

namespace dozidad
{
namespace animation
{
using namespace hmath;

namespace
{
// t = -rotate(q*, t) / s, q*, 1 / s.
xform InverseClipX(const xform& x)
{
    // A translation of (2, 0, 0) with no rotation and a scale of 2 becomes (-1, 0, 0) with a scale
    // of 0.5.
    const float4 inverseQ = Conjugate(x.q);
    const float4 inverseS{ClampedReciprocal(x.s.x), ClampedReciprocal(x.s.y), ClampedReciprocal(x.s.z), 1.0f};
    const float4 t = Rotate(inverseQ, x.t);
    return xform{float4{-t.x * inverseS.x, -t.y * inverseS.y, -t.z * inverseS.z, 0.0f}, inverseQ, inverseS};
}

xform WeightedClipX(const xform& x, float w)
{
    return WeightXform(x, float4{w, w, w, w});
}

// Reflects across the plane x = 0: a quarter turn about y, (0, 0.707, 0, 0.707), becomes the
// opposite turn, (0, -0.707, 0, 0.707).
xform MirrorClipX(const xform& x)
{
    return xform{float4{-x.t.x, x.t.y, x.t.z, x.t.w}, float4{x.q.x, -x.q.y, -x.q.z, x.q.w}, x.s};
}

xform TurnedClipX(const xform& x, const float4& halfTurn)
{
    // The half turn multiplies from the right, so it acts about the transform's own axis and
    // leaves the position alone.
    return xform{x.t, Normalize(Mul(x.q, halfTurn)), x.s};
}

// The body with its height at the lower of the two feet, both relative to it.
xform OnLowerFoot(const xform& body, const xform& left, const xform& right)
{
    xform result = body;
    // The feet are composed with the body to get their real heights. An unrotated, unscaled body
    // at height 1 with feet at -0.9 and -0.7 ends at 0.1.
    result.t.y = std::min(Compose(body, left).t.y, Compose(body, right).t.y);
    return result;
}

float Fraction(float value)
{
    // Rounding down keeps the result from going negative: -0.25 gives 0.75.
    return value - std::floor(value);
}

// The loop pose's weight at a state-normalised time: its cycle position, counted backwards in reverse.
float LoopWeight(float time, float cycleOffset, bool reverse)
{
    // Time 1.25 without an offset gives 0.25, or 0.75 in reverse. A whole number gives 0 forwards,
    // even at the end of a cycle.
    const float w = Fraction(time + cycleOffset);
    return reverse ? 1.0f - w : w;
}
}

void EvaluateHumanClipMotion(const ClipMuscleConstant& constant, const ClipMotionInput& input, const float* values,
                             uint32_t count, MotionOutput& motion, human::HumanPose& pose, ClipMemory& memory)
{
    const float cycleOffset = constant.m_CycleOffset + input.m_CycleOffset;
    MotionDeltaTimes times;
    times.m_PreviousTime = input.m_PreviousTime;
    times.m_Time = input.m_Time;
    const float previousTime =
        ComputeClipTime(constant.m_LoopTime, input.m_Reverse, times.m_PreviousNormalized, input.m_PreviousTime,
                        constant.m_StartTime, constant.m_StopTime, cycleOffset);
    const float time = ComputeClipTime(constant.m_LoopTime, input.m_Reverse, times.m_Normalized, input.m_Time,
                                       constant.m_StartTime, constant.m_StopTime, cycleOffset);
    // Exactly 1 uses the stored stop transforms instead of sampling the curves. Otherwise the
    // target time is interpolated: 0.25 between start 2 and stop 6 gives 3.
    const bool atEnd = input.m_TargetTime == 1.0f;
    const float targetTime = atEnd ? constant.m_StopTime
                                   : constant.m_StartTime + std::clamp(input.m_TargetTime, 0.0f, 1.0f) *
                                                                (constant.m_StopTime - constant.m_StartTime);
    // The two flags cancel out: a clip stored as mirrored and played mirrored runs unmirrored.
    const bool mirror = constant.m_Mirror != input.m_Mirror;
    const bool hasMotion = HasMotionCurves(constant);
    const int32_t target = input.m_TargetIndex;

    HumanPoseFromValues(constant, values, count, pose);
    // Taken as a copy, because the loop blend rewrites the pose before this body is read again.
    const xform body = pose.m_RootX;
    const human::HumanPose& delta = constant.m_DeltaPose;
    const xform& startBody = constant.m_StartX;
    // The delta pose leads from the clip's stop to its start, so its inverse applied to the start
    // gives the stop.
    const xform stopBody = Compose(startBody, InverseClipX(delta.m_RootX));
    const xform targetBody = atEnd ? stopBody : GetRootX(constant, memory, targetTime);
    // Targets from 2 up name goals, so 4 is goal 2. Goals lie in left and right pairs, and
    // flipping the lowest bit picks the other side; the result is mirrored back at the end.
    int targetGoal = target >= 2 ? target - 2 : 0;
    if (mirror)
        targetGoal ^= 1;
    const xform targetGoalX = target >= 2 ? GetGoalX(constant, memory, targetGoal, targetTime) : xform();

    xform previousMotion, currentMotion, targetMotion, motionStart, motionStop;
    if (hasMotion)
    {
        previousMotion = GetMotionX(constant, memory, previousTime);
        currentMotion = GetMotionX(constant, memory, time);
        targetMotion = atEnd ? constant.m_MotionStopX : GetMotionX(constant, memory, targetTime);
        motionStart = constant.m_MotionStartX;
        motionStop = constant.m_MotionStopX;
    }
    else
    {
        xform current = body, previous = motion.m_PrevRootX, start = startBody, stop = stopBody, aimed = targetBody;
        if (constant.m_HeightFromFeet)
        {
            // The heights come from the feet as sampled, before any loop pose correction.
            current = OnLowerFoot(body, pose.m_GoalArray[0].m_X, pose.m_GoalArray[1].m_X);
            previous = OnLowerFoot(previous, motion.m_PrevLeftFootX, motion.m_PrevRightFootX);
            start = OnLowerFoot(start, constant.m_LeftFootStartX, constant.m_RightFootStartX);
            stop = OnLowerFoot(stop, Compose(constant.m_LeftFootStartX, InverseClipX(delta.m_GoalArray[0].m_X)),
                               Compose(constant.m_RightFootStartX, InverseClipX(delta.m_GoalArray[1].m_X)));
            aimed = OnLowerFoot(aimed, GetGoalX(constant, memory, 0, targetTime),
                                GetGoalX(constant, memory, 1, targetTime));
        }
        // The offset comes from the start alone and is shared by all five transforms. The start is
        // processed without baking, because it is the reference the others are baked against.
        const xform offset = ComputeMotionOffset(constant, start);
        motionStart = ProcessMotionX(start, offset);
        auto processed = [&](const xform& x) {
            xform result = ProcessMotionX(x, offset);
            BakeMotionX(constant, result, motionStart);
            return result;
        };
        previousMotion = processed(previous);
        currentMotion = processed(current);
        targetMotion = processed(aimed);
        motionStop = processed(stop);
    }

    xform loopedBody = body, previousRoot = motion.m_PrevRootX, leftFoot = motion.m_PrevLeftFootX,
          rightFoot = motion.m_PrevRightFootX, loopedTargetBody = targetBody, loopedTargetGoal = targetGoalX;
    if (constant.m_LoopTime && constant.m_LoopBlend)
    {
        // The weight grows from 0 to 1 over a cycle, so the start is untouched and the stop gets
        // the whole delta, which brings it onto the start. The previous frame needs its own
        // weight, as it lies elsewhere in the cycle.
        const float wc = LoopWeight(input.m_Time, cycleOffset, input.m_Reverse);
        const float wp = LoopWeight(input.m_PreviousTime, cycleOffset, input.m_Reverse);
        // At the end LoopWeight would wrap to 0, so the full weight is given directly.
        const float wt = atEnd ? 1.0f : LoopWeight(input.m_TargetTime, cycleOffset, input.m_Reverse);
        // How the motion's offset from the body changes between the clip's start and stop.
        const xform X = Compose(Compose(InverseClipX(stopBody), motionStop),
                                InverseClipX(Compose(InverseClipX(startBody), motionStart)));
        human::HumanPose weighted;
        human::WeightHumanPose(weighted, delta, wc);
        human::AddHumanPose(pose, pose, weighted);
        // At weight 1 the stop body lands where it has the same offset from the stop motion as the
        // start body has from the start motion, which lets the cycle close without a jump.
        loopedBody = Compose(body, WeightedClipX(X, wc));
        previousRoot = Compose(motion.m_PrevRootX, WeightedClipX(X, wp));
        leftFoot = Compose(motion.m_PrevLeftFootX, WeightedClipX(delta.m_GoalArray[0].m_X, wp));
        rightFoot = Compose(motion.m_PrevRightFootX, WeightedClipX(delta.m_GoalArray[1].m_X, wp));
        loopedTargetBody = Compose(targetBody, WeightedClipX(X, wt));
        loopedTargetGoal = Compose(targetGoalX, WeightedClipX(delta.m_GoalArray[targetGoal].m_X, wt));
    }

    const xform D = LoopedDelta(constant.m_LoopTime, times, previousMotion, currentMotion, motionStart, motionStop);
    // Root motion carries no scale, so the delta's scale is set to one.
    motion.m_DX = xform{D.t, CanonicalDeltaRotation(D.q), float4{1, 1, 1, 1}};
    motion.m_MotionX = currentMotion;

    const xform inverseCurrent = InverseClipX(currentMotion);
    // The root has to be set before the loop below, which turns the body-relative goals into
    // motion space by composing them with it.
    pose.m_RootX = Compose(inverseCurrent, loopedBody);
    for (uint32_t g = 0; g < human::kGoalCount; ++g)
        pose.m_GoalArray[g].m_X = Compose(pose.m_RootX, pose.m_GoalArray[g].m_X);

    const xform inversePrevious = InverseClipX(previousMotion);
    motion.m_PrevLeftFootX = Compose(inversePrevious, Compose(previousRoot, leftFoot));
    motion.m_PrevRightFootX = Compose(inversePrevious, Compose(previousRoot, rightFoot));

    // 0 or less aims at the motion, 1 at the body and higher values at a goal, which is relative
    // to the body and needs it composed in.
    if (target <= 0)
        motion.m_TargetX = Compose(inverseCurrent, targetMotion);
    else if (target == 1)
        motion.m_TargetX = Compose(inverseCurrent, loopedTargetBody);
    else
        motion.m_TargetX = Compose(inverseCurrent, Compose(loopedTargetBody, loopedTargetGoal));

    if (mirror)
    {
        const float4 halfTurnY{0, 1, 0, 0};
        motion.m_DX = MirrorClipX(motion.m_DX);
        human::MirrorHumanPose(pose);
        // Saved because the left foot is overwritten with the mirrored right one before it is
        // needed for the right.
        const xform left = motion.m_PrevLeftFootX;
        motion.m_PrevLeftFootX = TurnedClipX(MirrorClipX(motion.m_PrevRightFootX), halfTurnY);
        motion.m_PrevRightFootX = TurnedClipX(MirrorClipX(left), halfTurnY);
        motion.m_TargetX = MirrorClipX(motion.m_TargetX);
        // Feet (targets 2 and 3) take a half turn about y after the reflection, as the previous
        // feet do; hands take one about z.
        if (target == 2 || target == 3)
            motion.m_TargetX = TurnedClipX(motion.m_TargetX, halfTurnY);
        else if (target >= 4)
            motion.m_TargetX = TurnedClipX(motion.m_TargetX, float4{0, 0, 1, 0});
    }
}
}
}
