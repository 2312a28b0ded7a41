#include "Runtime/dozidad/runtime/LimbIK.h"

#include <algorithm>
#include <cmath>

#include "Runtime/dozidad/runtime/HumanMath.h"
#include "Runtime/dozidad/runtime/MuscleSpace.h"

namespace dozidad
{
using namespace hmath;

namespace
{
// x x' + y y' + z z', summed in that order.
inline float LaneDot3(simd::float4 a, simd::float4 b)
{
    const simd::float4 m = a * b;
    return simd::GetX(m) + simd::GetX(math::Swizzle<1, 1, 1, 1>(m)) + simd::GetX(math::Swizzle<2, 2, 2, 2>(m));
}

// |v|, 0 when the squared length is.
inline float LaneLength(simd::float4 v)
{
    const float squared = LaneDot3(v, v);
    return squared > 0.0f ? std::sqrt(squared) : 0.0f;
}

// normalize(from + w (sigma to - from)), sigma the sign of dot(from, to) taken from its sign bit.
void BlendRotationTowards(float4& result, const float4& from, const float4& to, float w)
{
    using namespace math;
    const simd::float4 a = Load(from);
    const simd::float4 b = simd::Xor(Load(to), simd::And(math::Dot4(a, Load(to)), simd::Splat(-0.0f)));
    simd::Store(&result.x, Normalize4(a + simd::Splat(w) * (b - a)));
}

// A direction perpendicular to v: the one of the axes frame's z or y that lies farther from it.
float4 AcrossLimb(const float4& frame, const float4& v)
{
    const float4 z = Rotate(frame, float4{0.0f, 0.0f, 1.0f, 0.0f});
    const float4 y = Rotate(frame, float4{0.0f, 1.0f, 0.0f, 0.0f});
    const float4 axis = std::fabs(Dot3(z, v)) <= std::fabs(Dot3(y, v)) ? z : y;
    return Normalize(Cross(Cross(v, axis), v));
}


// The solver's chain refreshes, the same compositions as the skeleton's chain functions done in
// place, so the usual limb (end under middle under top) costs no calls.
// The node's global from its parent's, or its local for a root.
inline void ComposeNode(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t node)
{
    const int32_t parent = skeleton.m_Node[node].m_ParentId;
    global.m_X[node] = parent == -1 ? local.m_X[node] : Compose(global.m_X[parent], local.m_X[node]);
}

// The nodes below `above` down to `node`, parents first (up to the root when `above` is not an
// ancestor, as the chain functions do).
void ComposeChainBelow(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t node,
                       int32_t above)
{
    const int32_t parent = skeleton.m_Node[node].m_ParentId;
    if (parent != -1 && parent != above)
        ComposeChainBelow(skeleton, local, global, parent, above);
    ComposeNode(skeleton, local, global, node);
}

// The node's global translation alone from its parent's global: all a refresh whose rotation and
// scale are written again before anything reads them needs.
inline void ComposeNodeTranslation(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                   int32_t node)
{
    using namespace math;
    const int32_t parent = skeleton.m_Node[node].m_ParentId;
    if (parent == -1)
    {
        global.m_X[node].t = local.m_X[node].t;
        return;
    }
    const xform& from = global.m_X[parent];
    simd::Store(&global.m_X[node].t.x, Load(from.t) + QuatRotate(Load(from.q), Load(from.s) * Load(local.m_X[node].t)));
}

// The same, without a call when the node hangs right under `above`.
inline void ComposeBelow(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t node,
                         int32_t above)
{
    const int32_t parent = skeleton.m_Node[node].m_ParentId;
    if (parent == above && parent != -1)
        global.m_X[node] = Compose(global.m_X[parent], local.m_X[node]);
    else
        ComposeChainBelow(skeleton, local, global, node, above);
}

// Only the node's global rotation from its parent's: what a full refresh would give when its
// translation and scale, and its parent's global, have not changed since the last one.
inline void ComposeNodeRotation(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                int32_t node)
{
    using namespace math;
    const int32_t parent = skeleton.m_Node[node].m_ParentId;
    if (parent == -1)
        global.m_X[node].q = local.m_X[node].q;
    else
        simd::Store(&global.m_X[node].q.x, Normalize4(QuatMul(Load(global.m_X[parent].q), Load(local.m_X[node].q))));
}

// The node's local rotation from its global one and its parent's.
inline void DecomposeNodeRotation(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                                  int32_t node)
{
    using namespace math;
    const int32_t parent = skeleton.m_Node[node].m_ParentId;
    if (parent == -1)
        local.m_X[node].q = global.m_X[node].q;
    else
        simd::Store(&local.m_X[node].q.x,
                    Normalize4(QuatMul(QuatConjugate(Load(global.m_X[parent].q)), Load(global.m_X[node].q))));
}
}

void StretchLimb(const Skeleton&, int32_t top, int32_t middle, int32_t end, const float4& target, const float4& stretch,
                 SkeletonPose& local, SkeletonPose& global)
{
    const float4 T = global.m_X[top].t;
    const float4 M = global.m_X[middle].t;
    const float4 E = global.m_X[end].t;
    const float h = stretch.x;
    const float ratio = Length3(Sub(target, T)) * ClampedReciprocal(Length3(Sub(M, T)) + Length3(Sub(E, M)));
    if (ratio <= 1.0f - h)
        return;
    const float x = std::clamp((ratio - (1.0f - h)) / (2.0f * h), 0.0f, 1.0f);
    const float factor = 1.0f + h * x * x;
    local.m_X[middle].t = Scale(local.m_X[middle].t, factor);
    local.m_X[end].t = Scale(local.m_X[end].t, factor);
}

void SolveLimbIK(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const float4& target,
                 SkeletonPose& local, SkeletonPose& global, float weight)
{
    using namespace math;
    // The solver keeps its vectors in registers: a float4 returned by value goes through memory
    // in two halves, and its lanes read one by one wait on the store.
    // A zero-length segment has no angle to bend by (its reciprocal would be infinite).
    const simd::float4 upper = Load(global.m_X[middle].t) - Load(global.m_X[top].t);
    const simd::float4 lower = Load(global.m_X[end].t) - Load(global.m_X[middle].t);
    if (LaneDot3(upper, upper) == 0.0f || LaneDot3(lower, lower) == 0.0f)
        return;

    const float4 topEntry = local.m_X[top].q;
    const float4 middleEntry = local.m_X[middle].q;

    // Straighten the middle joint a little so a nearly straight limb still has a bend to work with.
    const float4 muscles = RotationToTwistAndBendMuscles(skeleton, local, middle);
    MusclesToRotation(skeleton, local, simd::Set(muscles.x, 0.0f, 0.9f * muscles.z, 0.0f), middle);
    ComposeNode(skeleton, local, global, middle);
    // The end's rotation and scale are refreshed again below before anything reads them: under
    // the middle itself, its position is all the bend needs now.
    if (skeleton.m_Node[end].m_ParentId == middle)
        ComposeNodeTranslation(skeleton, local, global, end);
    else
        ComposeChainBelow(skeleton, local, global, end, middle);

    const simd::float4 T = Load(global.m_X[top].t);
    const simd::float4 M = Load(global.m_X[middle].t);
    const simd::float4 E = Load(global.m_X[end].t);
    const simd::float4 D = Load(target) - T;
    const simd::float4 TM = M - T;
    const simd::float4 ME = E - M;
    const float L1 = LaneLength(TM);
    const float L2 = LaneLength(ME);
    const float dC = LaneLength(E - T);
    const float dT = LaneLength(D);
    const float inverse = ClampedReciprocal(L1 * L2);
    const float alpha = std::acos(std::clamp((L1 * L1 + L2 * L2 - dC * dC) * inverse * 0.5f, -1.0f, 1.0f));
    const float beta = std::acos(std::clamp((L1 * L1 + L2 * L2 - dT * dT) * inverse * 0.5f, -1.0f, 1.0f));

    const simd::float4 xyz = simd::XyzMask();
    simd::float4 bend = simd::And(Cross3(TM, ME), xyz);
    // A straight limb has no bend plane: bend about the middle's axes frame axis across the limb.
    if (LaneDot3(bend, bend) == 0.0f)
    {
        const Axes* axes = NodeAxes(skeleton, middle);
        const float4 frame =
            axes == nullptr ? global.m_X[middle].q : Normalize(Mul(global.m_X[middle].q, axes->m_PostQ));
        bend = Load(AcrossLimb(frame, Store(ME)));
    }
    const simd::float4 n = Normalize4(bend);
    const float half = (alpha - beta) * 0.5f;
    const float s = std::sin(half);
    const simd::float4 R = simd::Or(simd::And(n * simd::Splat(s), xyz), simd::Set(0, 0, 0, std::cos(half)));
    float4& middleGlobal = global.m_X[middle].q;
    // The middle's global rotation only leads to its local one, normalised again, and is
    // refreshed from that below.
    simd::Store(&middleGlobal.x, Normalize4(QuatMul(R, Load(middleGlobal))));
    DecomposeNodeRotation(skeleton, global, local, middle);
    BlendRotationTowards(local.m_X[middle].q, middleEntry, local.m_X[middle].q, weight);

    // Only the middle's rotation changed since the last refresh: its translation and scale, and
    // the top's global, stand.
    ComposeNodeRotation(skeleton, local, global, middle);
    ComposeBelow(skeleton, local, global, end, middle);
    const simd::float4 Y = Load(global.m_X[end].t) - T;
    // The shortest arc from Y to D; none for a target at the top, and half a turn across the bend
    // plane for one straight behind.
    const float product = LaneDot3(Y, Y) * LaneDot3(D, D);
    simd::float4 turn = simd::Set(0.0f, 0.0f, 0.0f, 1.0f);
    if (product != 0.0f)
    {
        const float w = LaneDot3(Y, D) + (product > 0.0f ? std::sqrt(product) : 0.0f);
        turn = simd::Or(simd::And(Cross3(Y, D), xyz), simd::Set(0.0f, 0.0f, 0.0f, w));
        if (simd::GetX(math::Dot4(turn, turn)) == 0.0f)
            turn = n;
    }
    // The turn's product with the top's rotation is normalised again.
    turn = Normalize4(turn);
    float4& topGlobal = global.m_X[top].q;
    simd::Store(&topGlobal.x, Normalize4(QuatMul(turn, Load(topGlobal))));
    DecomposeNodeRotation(skeleton, global, local, top);
    const float4 topSolved = local.m_X[top].q;
    const float k = (1.0f - weight) * (1.0f - weight) * (1.0f - weight) * (1.0f - weight);
    // Full weight keeps nothing of the entry rotation: normalize(q1 + 0 (...)) is q1 normalised,
    // without waiting on the sign and the blend.
    if (k == 0.0f)
        simd::Store(&local.m_X[top].q.x, Normalize4(Load(topSolved)));
    else
        BlendRotationTowards(local.m_X[top].q, topSolved, topEntry, k);
}
}
