/*
 * Adds, subtracts, scales, mirrors and blends human poses, and layers one pose over another under
 * a mask. The operations treat a pose as five transforms (root and four goals) plus 92 muscle
 * values: muscles use plain arithmetic, transforms use composition or interpolation. Small helpers
 * walk both sets, so the operations share one numbering. SubHumanPose yields a difference pose,
 * the kind of input that WeightHumanPose, AddHumanPose and AdditiveHumanPose scale and apply.
 * Look-at values and goal weights are not combined.
 */
#include "Runtime/dozidad/runtime/HumanPoseAlgebra.h"

#include <algorithm>
#include <utility>

#include "Runtime/dozidad/runtime/HumanMath.h"

namespace dozidad
{
namespace human
{
using namespace hmath;

namespace
{
constexpr uint32_t kPoseTransformCount = 1 + kGoalCount;

// Transform 0 is the root, 1 + g goal g.
xform& PoseTransform(HumanPose& pose, uint32_t i)
{
    return i == 0 ? pose.m_RootX : pose.m_GoalArray[i - 1].m_X;
}
const xform& PoseTransform(const HumanPose& pose, uint32_t i)
{
    return i == 0 ? pose.m_RootX : pose.m_GoalArray[i - 1].m_X;
}

float4 PoseWeightLanes(float w)
{
    return float4{w, w, w, w};
}

// Calls f(destination muscle, a's, b's) for the 52 body and the 40 finger muscles.
template <class Function>
void ForEachPoseMuscle(HumanPose& destination, const HumanPose& a, const HumanPose& b, Function f)
{
    // The sources may be the destination itself: the callbacks take both values by copy before
    // they write, which BlendHumanPoses relies on.
    for (int i = 0; i < kMuscleCount; ++i)
        f(destination.m_DoFArray[i], a.m_DoFArray[i], b.m_DoFArray[i]);
    for (int i = 0; i < kHandMuscleCount; ++i)
    {
        f(destination.m_LeftHandPose.m_DoFArray[i], a.m_LeftHandPose.m_DoFArray[i], b.m_LeftHandPose.m_DoFArray[i]);
        f(destination.m_RightHandPose.m_DoFArray[i], a.m_RightHandPose.m_DoFArray[i], b.m_RightHandPose.m_DoFArray[i]);
    }
}

// Reflection across the plane x = 0. A rotation axis keeps x and flips y and z under it, so 30
// degrees about y becomes -30 degrees, while a turn about x is unchanged.
xform MirrorBodyXform(const xform& x)
{
    xform result = x;
    result.t.x = -x.t.x;
    result.q = float4{x.q.x, -x.q.y, -x.q.z, x.q.w};
    return result;
}

// Muscles 0-17 under mirroring: front-back, nod, down-up and jaw close keep their sign.
const float kMirrorMuscleSigns[18] = {1, -1, -1, 1, -1, -1, 1, -1, -1, 1, -1, -1, 1, -1, 1, -1, 1, -1};

// The mask bits of the hands' finger muscles, in the order of ForEachPoseMuscle's hand pairs.
template <class Function>
void ForEachMaskedPoseMuscle(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask, Function f)
{
    for (int i = 0; i < kMuscleCount; ++i)
    {
        if (HumanMaskTest(mask, kMaskFirstMuscleBit + static_cast<uint32_t>(i)))
            f(destination.m_DoFArray[i], source.m_DoFArray[i]);
    }
    if (HumanMaskTest(mask, kMaskLeftHandBit))
    {
        for (int i = 0; i < kHandMuscleCount; ++i)
            f(destination.m_LeftHandPose.m_DoFArray[i], source.m_LeftHandPose.m_DoFArray[i]);
    }
    if (HumanMaskTest(mask, kMaskRightHandBit))
    {
        for (int i = 0; i < kHandMuscleCount; ++i)
            f(destination.m_RightHandPose.m_DoFArray[i], source.m_RightHandPose.m_DoFArray[i]);
    }
}

// Bit of transform i (root, then the goals).
uint32_t PoseTransformMaskBit(uint32_t i)
{
    // Transform 2 is goal 1, so its bit is 53 + 2 - 1 = 54.
    return i == 0 ? kMaskRootBit : kMaskFirstGoalBit + i - 1;
}
}

void AddHumanPose(HumanPose& destination, const HumanPose& a, const HumanPose& b)
{
    // The transforms depend on operand order, with a on the left; the muscle sums do not.
    for (uint32_t i = 0; i < kPoseTransformCount; ++i)
        PoseTransform(destination, i) = Compose(PoseTransform(a, i), PoseTransform(b, i));
    ForEachPoseMuscle(destination, a, b, [](float& d, float x, float y) { d = x + y; });
}

void SubHumanPose(HumanPose& destination, const HumanPose& a, const HumanPose& b)
{
    for (uint32_t i = 0; i < kPoseTransformCount; ++i)
    {
        const xform& x = PoseTransform(a, i);
        const xform& y = PoseTransform(b, i);
        const float4 inverse = Conjugate(y.q);
        xform result;
        // The offset is expressed in b's frame: with a at (3, 0, 0), b at (1, 0, 0) and b turned
        // +90 degrees about y, the difference (2, 0, 0) becomes (0, 0, 2). The scales of a and b
        // are not read, so the result's scale stays at identity.
        result.t = Rotate(inverse, Sub(x.t, y.t));
        // The inverse stands on the left, so y.q times this result gives x.q back.
        result.q = Normalize(Mul(inverse, x.q));
        PoseTransform(destination, i) = result;
    }
    ForEachPoseMuscle(destination, a, b, [](float& d, float x, float y) { d = x - y; });
}

void WeightHumanPose(HumanPose& destination, const HumanPose& source, float w)
{
    const float4 weight = PoseWeightLanes(w);
    for (uint32_t i = 0; i < kPoseTransformCount; ++i)
        PoseTransform(destination, i) = WeightXform(PoseTransform(source, i), weight);
    // The helper wants two sources; the second is passed only to fit and is ignored.
    ForEachPoseMuscle(destination, source, source, [w](float& d, float x, float) { d = x * w; });
}

void MirrorHumanPose(HumanPose& pose)
{
    for (int i = 0; i < 18; ++i)
        pose.m_DoFArray[i] *= kMirrorMuscleSigns[i];
    // Left and right leg muscles trade places without a sign change, since their in-out values are
    // relative to the side; 18 pairs with 26. The arms below pair 34 with 43.
    for (int i = 18; i < 26; ++i)
        std::swap(pose.m_DoFArray[i], pose.m_DoFArray[i + 8]);
    for (int i = 34; i < 43; ++i)
        std::swap(pose.m_DoFArray[i], pose.m_DoFArray[i + 9]);
    // Transforms change sides here, while the goals' weights stay in their slots.
    std::swap(pose.m_GoalArray[kLeftFootGoal].m_X, pose.m_GoalArray[kRightFootGoal].m_X);
    std::swap(pose.m_GoalArray[kLeftHandGoal].m_X, pose.m_GoalArray[kRightHandGoal].m_X);
    for (uint32_t g = 0; g < kGoalCount; ++g)
    {
        xform& x = pose.m_GoalArray[g].m_X;
        x = MirrorBodyXform(x);
        // The mirrored frame turned to the other side's end bone frame: half a turn about y for a
        // foot, about z for a hand.
        const float4 halfTurn = g < 2 ? float4{0, 1, 0, 0} : float4{0, 0, 1, 0};
        // Multiplying on the right turns the goal about its own axis. Mirroring negates that axis,
        // so a second mirror cancels the half turn and restores the pose, up to rounding.
        x.q = Normalize(Mul(x.q, halfTurn));
    }
    pose.m_RootX = MirrorBodyXform(pose.m_RootX);
    std::swap(pose.m_LeftHandPose.m_DoFArray, pose.m_RightHandPose.m_DoFArray);
}

void BlendHumanPoses(HumanPose& destination, const HumanPose* const* poses, const float* weights, uint32_t count)
{
    // The sums start at zero in the quaternion too; an identity start would count as an extra pose
    // of weight 1.
    xform sums[kPoseTransformCount];
    for (xform& sum : sums)
        sum = xform{float4{0, 0, 0, 0}, float4{0, 0, 0, 0}, float4{0, 0, 0, 0}};
    // The muscles accumulate in place, so a destination among the poses is read before it is
    // written.
    HumanPose accumulated = destination;
    ForEachPoseMuscle(accumulated, accumulated, accumulated, [](float& d, float, float) { d = 0.0f; });
    float total = 0.0f;
    for (uint32_t p = 0; p < count; ++p)
    {
        const HumanPose& pose = *poses[p];
        const float w = weights[p];
        total += w;
        ForEachPoseMuscle(accumulated, accumulated, pose, [w](float& d, float x, float y) { d = x + w * y; });
        for (uint32_t i = 0; i < kPoseTransformCount; ++i)
        {
            const xform& x = PoseTransform(pose, i);
            xform& sum = sums[i];
            sum.t = Add(sum.t, Scale(x.t, w));
            sum.s = Add(sum.s, Scale(x.s, w));
            // q and -q are the same rotation, so a term pointing away from the running sum is
            // negated. Without this, q and -q at weight 0.5 each would cancel to zero. The first
            // term meets a zero sum and keeps its sign.
            sum.q = Add(sum.q, Scale(x.q, w * (Dot4(sum.q, x.q) < 0.0f ? -1.0f : 1.0f)));
        }
    }
    // Weights adding up to 0.6 leave 0.4, added as identity rotation (0, 0, 0, 1). A total above 1
    // adds nothing, and Normalize removes the excess. Muscles and translations are not divided by
    // the total, so they shrink or grow with it.
    const float missing = std::clamp(1.0f - total, 0.0f, 1.0f);
    for (uint32_t i = 0; i < kPoseTransformCount; ++i)
    {
        sums[i].q.w += missing;
        sums[i].q = Normalize(sums[i].q);
        PoseTransform(accumulated, i) = sums[i];
    }
    // Copies the blended parts alone, so the destination's look-at and goal weights survive.
    CopyHumanPose(destination, accumulated, false);
}

void OverrideHumanPose(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask, float w)
{
    if (w <= 0.0f)
        return;
    // From weight 1 upwards the source is copied exactly, so larger weights do not extrapolate.
    // Below that, d = 0.2, s = 1 and w = 0.25 give 0.15 + 0.25 = 0.4.
    const bool full = w >= 1.0f;
    ForEachMaskedPoseMuscle(destination, source, mask,
                            [w, full](float& d, float s) { d = full ? s : (1.0f - w) * d + w * s; });
    const float4 weight = PoseWeightLanes(w);
    for (uint32_t i = 0; i < kPoseTransformCount; ++i)
    {
        if (!HumanMaskTest(mask, PoseTransformMaskBit(i)))
            continue;
        xform& d = PoseTransform(destination, i);
        d = full ? PoseTransform(source, i) : LerpXform(d, PoseTransform(source, i), weight);
    }
}

void AdditiveHumanPose(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask, float w)
{
    if (w <= 0.0f)
        return;
    // There is no upper limit on w: a weight of 2 adds the source twice.
    ForEachMaskedPoseMuscle(destination, source, mask, [w](float& d, float s) { d += s * w; });
    const float4 weight = PoseWeightLanes(w);
    for (uint32_t i = 0; i < kPoseTransformCount; ++i)
    {
        if (!HumanMaskTest(mask, PoseTransformMaskBit(i)))
            continue;
        xform& d = PoseTransform(destination, i);
        // The weighted source goes on the right, the same operand order as in AddHumanPose.
        d = Compose(d, WeightXform(PoseTransform(source, i), weight));
    }
}
}
}
