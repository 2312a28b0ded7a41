/*
 * Applies look-at and then limb goals to a pose by changing local rotations, recomputing the
 * global chains that later steps read. The look-at goes from spine to chest, neck, head and eyes,
 * each aiming from what the earlier turns left. Position goals follow, and rotation goals come
 * after them, because solving a limb turns the parents of its end bone. The global pose must match
 * the local one on entry, since the first look-at steps read it before any chain is recomputed.
 */
#include "Runtime/dozidad/runtime/HumanIK.h"

#include <algorithm>
#include <cmath>

#include "Runtime/dozidad/runtime/HumanMath.h"
#include "Runtime/dozidad/runtime/HumanPose.h"
#include "Runtime/dozidad/runtime/LimbIK.h"
#include "Runtime/dozidad/runtime/LimbTwist.h"
#include "Runtime/dozidad/runtime/MuscleSpace.h"

namespace dozidad
{
namespace human
{
using namespace hmath;

namespace
{
// A node without axes gets the identity, so the two axes-frame conversions then only normalise.
float4 AxesPostRotation(const Human& human, int32_t node)
{
    const Axes* axes = NodeAxes(*human.m_Skeleton, node);
    return axes == nullptr ? float4{0.0f, 0.0f, 0.0f, 1.0f} : axes->m_PostQ;
}

float4 IKLanes(float w)
{
    return float4{w, w, w, w};
}

// Turns the node's global rotation by r and recomputes its local rotation from its parent.
void TurnNodeGlobal(const Skeleton& skeleton, SkeletonPose& local, SkeletonPose& global, int32_t node, const float4& r)
{
    // The turn multiplies from the left, so r is a turn in global space. Globals of the nodes
    // below are stale afterwards, and callers must run LocalToGlobalChain before reading them.
    global.m_X[node].q = Normalize(Mul(r, global.m_X[node].q));
    GlobalToLocalChainRotation(skeleton, global, local, node, node);
}

// The point between the eyes of the default pose, carried by the head; the head's position when an
// eye is missing.
float4 HeadEyePointOf(const Human& human, const SkeletonPose& global, int32_t head)
{
    const int32_t left = human.m_HumanBoneIndex[kLeftEye];
    const int32_t right = human.m_HumanBoneIndex[kRightEye];
    const xform& H = global.m_X[head];
    if (left < 0 || right < 0)
        return H.t;
    const SkeletonPose& defaults = *human.m_SkeletonPose;
    // Default eye positions are used as offsets in the head's frame: eyes at x -0.03 and 0.03,
    // both at y 0.1, give a point at x 0 and y 0.1.
    const float4 between = Scale(Add(defaults.m_X[left].t, defaults.m_X[right].t), 0.5f);
    const float4 scaled{H.s.x * between.x, H.s.y * between.y, H.s.z * between.z, 0.0f};
    return Add(H.t, Rotate(H.q, scaled));
}

// The look-at target pulled into the cone of half-angle (1 - clamp) x 180 degrees around the head's
// look direction, seen from the eye point: the farther outside, the smaller the turn.
float4 ClampLookAtTargetOf(const Human& human, const SkeletonPose& global, int32_t head, const float4& target,
                           float clamp)
{
    const float4 eye = HeadEyePointOf(human, global, head);
    const float4 a = ToAxesFrame(human, head, global.m_X[head].q);
    const float4 d = Sub(target, eye);
    const float distance = Length3(d);
    const float4 look = LookAtRotate(a, float4{0.0f, -distance, 0.0f, 0.0f});
    const float4 l = Cross(look, d);
    // This is the unnormalised half-angle quaternion from the look vector to the target, so after
    // Normalize its w is the cosine of half the angle between them.
    float4 u{l.x, l.y, l.z, Dot3(look, d) + Length3(look) * distance};
    // A target straight behind leaves no arc: half a turn about the head's bone axis instead.
    if (Dot4(u, u) == 0.0f)
    {
        // A target exactly at the eye point also ends here; the look vector is then zero and the
        // result is the eye point again.
        const float4 x = Rotate(a, float4{1.0f, 0.0f, 0.0f, 0.0f});
        u = float4{x.x, x.y, x.z, 0.0f};
    }
    u = Normalize(u);
    if (u.w < 0.0f)
        u = Scale(u, -1.0f);
    // Compared as half-angle cosines: a clamp of 0.5 allows 90 degrees, so c is 0.707. A target
    // 120 degrees away has w 0.5, which gives k 0.293 and a new w of 0.793. As w is not negative
    // here, c is above zero wherever it divides.
    const float c = std::cos((1.0f - clamp) * 180.0f * 0.017453292f * 0.5f);
    if (c > u.w)
    {
        // Deliberately not renormalised: rot() of the scaled turn changes the look vector's length
        // with the angle, and the target's distance follows it.
        const float k = (c - u.w) / c;
        u = float4{u.x * (1.0f - k), u.y * (1.0f - k), u.z * (1.0f - k), c + (1.0f - c) * k};
    }
    // Inside the cone the turn is unchanged and leads back to the target itself.
    return Add(eye, LookAtRotate(u, look));
}
}

float4 HeadEyePoint(const Human& human, const SkeletonPose& global)
{
    return HeadEyePointOf(human, global, human.m_HumanBoneIndex[kHead]);
}

float4 ClampLookAtTarget(const Human& human, const SkeletonPose& global, const float4& target, float clamp)
{
    return ClampLookAtTargetOf(human, global, human.m_HumanBoneIndex[kHead], target, clamp);
}

float4 ToAxesFrame(const Human& human, int32_t node, const float4& q)
{
    return Normalize(Mul(q, AxesPostRotation(human, node)));
}

float4 FromAxesFrame(const Human& human, int32_t node, const float4& q)
{
    return Normalize(Mul(q, Conjugate(AxesPostRotation(human, node))));
}

// For a unit quaternion this is the ordinary rotation of v. Nothing is normalised, so another
// length changes the length of the result, which ClampLookAtTargetOf relies on.
float4 LookAtRotate(const float4& q, const float4& v)
{
    const float4 u{q.x, q.y, q.z, 0.0f};
    const float4 c = Cross(u, v);
    const float a = 2.0f * q.w * q.w - 1.0f;
    const float b = 2.0f * q.w;
    const float d = 2.0f * Dot3(u, v);
    return float4{a * v.x + b * c.x + d * u.x, a * v.y + b * c.y + d * u.y, a * v.z + b * c.z + d * u.z, 0.0f};
}

float4 LookAtRotation(const xform& node, const float4& origin, const float4& axesFrame, const float4& axis,
                      const float4& target, const float4& w)
{
    const float distance = Length3(Sub(target, origin));
    // p is the point now looked at, as far from the origin as the target. The arc is measured from
    // the node's pivot, which may differ from the origin, so a single turn can miss the target.
    const float4 p = Sub(origin, LookAtRotate(axesFrame, Scale(axis, distance)));
    const float4 q = Arc(Sub(p, node.t), Sub(target, node.t));
    // A zero quaternion cannot be normalised and names no turn axis, so the node is left as it is.
    if (Dot4(q, q) == 0.0f)
        return float4{0.0f, 0.0f, 0.0f, 1.0f};
    // Only the z lane of w counts. Scaling the vector part alone is not linear in the angle:
    // weight 0.5 makes 53 degrees out of a 90 degree turn.
    return Normalize(float4{q.x * w.z, q.y * w.z, q.z * w.z, q.w});
}

void ApplyEndRotation(const Human& human, const float4& r, int goal, SkeletonPose& local, SkeletonPose& global,
                      SkeletonPose& scratch)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    const GoalLimb& limb = GoalBones(goal);
    const int32_t e = human.m_HumanBoneIndex[limb.end];
    // A rig without the end bone, or with it at the root, has nothing to turn it under.
    if (e < 0)
        return;
    const int32_t p = skeleton.m_Node[e].m_ParentId;
    if (p < 0)
        return;
    // r is a global rotation, so the parent's global must be current: a parent at 30 degrees and r
    // at 50 about the same axis leave 20 for the local. The end's global is not refreshed here.
    local.m_X[e].q = Normalize(Mul(Conjugate(global.m_X[p].q), r));
    MoveEndTwistToMid(human, local, scratch, limb.middle, limb.end);
}

void SolveHumanIK(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global,
                  SkeletonPose& scratch)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    const int32_t hips = human.m_HumanBoneIndex[kHips];
    const int32_t spine = human.m_HumanBoneIndex[kSpine];
    const int32_t chest = human.m_HumanBoneIndex[kChest];
    const int32_t neck = human.m_HumanBoneIndex[kNeck];
    const int32_t head = human.m_HumanBoneIndex[kHead];
    const float4& weights = pose.m_LookAtWeight;
    const float kC = std::clamp(weights.x, 0.0f, 1.0f);
    const float kB = std::clamp(weights.y, 0.0f, 1.0f);
    const float kH = std::clamp(weights.z, 0.0f, 1.0f);
    const float kE = std::clamp(weights.w, 0.0f, 1.0f);
    float4 target = pose.m_LookAtPosition;
    const float4 lookAxis{0.0f, 1.0f, 0.0f, 0.0f};

    // Every look-at step but the eyes' aims from the head; a rig may lack any human bone (the
    // avatar drops a stored one outside its skeleton), and what needs a missing bone is skipped.
    const bool hasHead = head >= 0;
    // A clamp weight of 0 leaves the target alone. Once pulled in, the same target serves all
    // later steps, the eyes included.
    if (hasHead && kC > 0.0f)
        target = ClampLookAtTargetOf(human, global, head, target, kC);

    if (hasHead && spine >= 0 && kB > 0.0f)
    {
        // The spine takes half because the chest then turns by the full weight over what remains;
        // without a chest the spine takes everything.
        const float spineWeight = chest >= 0 ? kB * 0.5f : kB;
        TurnNodeGlobal(skeleton, local, global, spine,
                       LookAtRotation(global.m_X[spine], global.m_X[head].t,
                                      ToAxesFrame(human, head, global.m_X[head].q), lookAxis, target,
                                      IKLanes(spineWeight)));
        if (chest >= 0)
        {
            // The spine's turn moved the head, and the chest has to aim from its new place.
            LocalToGlobalChain(skeleton, local, global, head, spine);
            TurnNodeGlobal(skeleton, local, global, chest,
                           LookAtRotation(global.m_X[chest], global.m_X[head].t,
                                          ToAxesFrame(human, head, global.m_X[head].q), lookAxis, target, IKLanes(kB)));
        }
    }

    if (hasHead && kH > 0.0f)
    {
        LocalToGlobalChain(skeleton, local, global, head, spine);
        if (neck >= 0)
            TurnNodeGlobal(skeleton, local, global, neck,
                           LookAtRotation(global.m_X[neck], HeadEyePointOf(human, global, head),
                                          ToAxesFrame(human, head, global.m_X[head].q), lookAxis, target,
                                          IKLanes(kH * 0.5f)));
        // Three passes rather than an exact solve: the eye point is not at the head's pivot. The
        // first reads the head's global as it was before the neck turned.
        for (int pass = 0; pass < 3; ++pass)
        {
            // The weight is squared as it is applied three times: 0.5 gives 0.25 per pass.
            TurnNodeGlobal(skeleton, local, global, head,
                           LookAtRotation(global.m_X[head], HeadEyePointOf(human, global, head),
                                          ToAxesFrame(human, head, global.m_X[head].q), lookAxis, target,
                                          IKLanes(kH * kH)));
            LocalToGlobalChain(skeleton, local, global, head, head);
        }
    }

    if (kE > 0.0f)
    {
        for (int bone : {kLeftEye, kRightEye})
        {
            const int32_t eye = human.m_HumanBoneIndex[bone];
            if (eye < 0)
                continue;
            // The head has turned since, so the eye's chain is recomputed first. The eye is both
            // pivot and origin here, and it looks along another axis than the head.
            LocalToGlobalChain(skeleton, local, global, eye, spine);
            TurnNodeGlobal(skeleton, local, global, eye,
                           LookAtRotation(global.m_X[eye], global.m_X[eye].t,
                                          ToAxesFrame(human, eye, global.m_X[eye].q), float4{-1.0f, 0.0f, 0.0f, 0.0f},
                                          target, IKLanes(kE)));
        }
    }

    for (int g = 0; g < static_cast<int>(kGoalCount); ++g)
    {
        const HumanGoal& goal = pose.m_GoalArray[g];
        // Written as a negated comparison so that a NaN weight is skipped too.
        if (!(goal.m_WeightT > 0.0f))
            continue;
        const float w = std::clamp(goal.m_WeightT, 0.0f, 1.0f);
        const GoalLimb& limb = GoalBones(g);
        const int32_t end = human.m_HumanBoneIndex[limb.end];
        const int32_t top = human.m_HumanBoneIndex[limb.top];
        const int32_t middle = human.m_HumanBoneIndex[limb.middle];
        if (end < 0 || top < 0 || middle < 0)
            continue;
        LocalToGlobalChain(skeleton, local, global, end, hips);
        const float4 endPosition = global.m_X[end].t;
        // The weight is applied here for the stretch alone: an end at 1 and a goal at 2 with
        // weight 0.25 give 1.25. SolveLimbIK gets the full goal and the weight separately.
        const float4 pulled = Add(endPosition, Scale(Sub(goal.m_X.t, endPosition), w));
        const float stretch = w * (g < 2 ? human.m_LegStretch : human.m_ArmStretch);
        StretchLimb(skeleton, top, middle, end, pulled, IKLanes(stretch), local, global);
        // Stretching can move the middle and the end, so their globals are refreshed before the
        // solve reads them.
        LocalToGlobalChain(skeleton, local, global, end, top);
        SolveLimbIK(skeleton, top, middle, end, goal.m_X.t, local, global, w);
    }

    // A separate loop, so that each end rotation is set against the parent's final rotation.
    for (int g = 0; g < static_cast<int>(kGoalCount); ++g)
    {
        const HumanGoal& goal = pose.m_GoalArray[g];
        if (!(goal.m_WeightR > 0.0f))
            continue;
        const float w = std::clamp(goal.m_WeightR, 0.0f, 1.0f);
        const int32_t end = human.m_HumanBoneIndex[GoalBones(g).end];
        if (end < 0 || skeleton.m_Node[end].m_ParentId < 0)
            continue;
        LocalToGlobalChain(skeleton, local, global, end, hips);
        const float4 a = ToAxesFrame(human, end, global.m_X[end].q);
        // A quaternion and its negative are the same rotation. Without matching signs, blending
        // (0, 0, 0, 1) with (0, 0, 0, -1) at weight 0.5 would give zero.
        const float4 wanted = Scale(goal.m_X.q, SignOfDot(a, goal.m_X.q));
        const float4 blended = Normalize(Add(a, Scale(Sub(wanted, a), w)));
        // The blend ran in the axes frame, in which the goal rotation is given, so it is turned
        // back into the bone's own before being applied.
        ApplyEndRotation(human, FromAxesFrame(human, end, blended), g, local, global, scratch);
    }
}
}
}
