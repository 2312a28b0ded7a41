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
// |v|, 0 when the squared length is.
float SegmentLength(const float4& v)
{
    const float squared = Dot3(v, v);
    return squared > 0.0f ? std::sqrt(squared) : 0.0f;
}

// normalize(from + w (sigma to - from)), sigma the sign of dot(from, to) taken from its sign bit.
void BlendRotationTowards(float4& result, const float4& from, const float4& to, float w)
{
    using namespace math;
    const __m128 a = Load(from);
    const __m128 b = _mm_xor_ps(Load(to), _mm_and_ps(math::Dot4(a, Load(to)), _mm_set1_ps(-0.0f)));
    _mm_store_ps(&result.x, Normalize4(_mm_add_ps(a, _mm_mul_ps(_mm_set1_ps(w), _mm_sub_ps(b, a)))));
}

// A direction perpendicular to v: the one of the axes frame's z or y that lies farther from it.
float4 AcrossLimb(const float4& frame, const float4& v)
{
    const float4 z = Rotate(frame, float4{0.0f, 0.0f, 1.0f, 0.0f});
    const float4 y = Rotate(frame, float4{0.0f, 1.0f, 0.0f, 0.0f});
    const float4 axis = std::fabs(Dot3(z, v)) <= std::fabs(Dot3(y, v)) ? z : y;
    return Normalize(Cross(Cross(v, axis), v));
}
}

void StretchLimb(const Skeleton&, int32_t top, int32_t middle, int32_t end, const float4& target, const float4& stretch,
                 SkeletonPose& local, SkeletonPose& global)
{
    const float4 T = global.m_X[top].t;
    const float4 M = global.m_X[middle].t;
    const float4 E = global.m_X[end].t;
    const float h = stretch.x;
    const float ratio = Length3(Sub(target, T)) * ReciprocalEstimate(Length3(Sub(M, T)) + Length3(Sub(E, M)));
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
    // A zero-length segment has no angle to bend by (its reciprocal would be infinite).
    const float4 upper = Sub(global.m_X[middle].t, global.m_X[top].t);
    const float4 lower = Sub(global.m_X[end].t, global.m_X[middle].t);
    if (Dot3(upper, upper) == 0.0f || Dot3(lower, lower) == 0.0f)
        return;

    const float4 topEntry = local.m_X[top].q;
    const float4 middleEntry = local.m_X[middle].q;

    // Straighten the middle joint a little so a nearly straight limb still has a bend to work with.
    const float4 muscles = RotationToMuscles(skeleton, local, middle);
    MusclesToRotation(skeleton, local, _mm_set_ps(0.0f, 0.9f * muscles.z, 0.0f, muscles.x), middle);
    LocalToGlobalChain(skeleton, local, global, end, middle);

    const float4 T = global.m_X[top].t;
    const float4 M = global.m_X[middle].t;
    const float4 E = global.m_X[end].t;
    const float4 D = Sub(target, T);
    const float L1 = SegmentLength(Sub(M, T));
    const float L2 = SegmentLength(Sub(E, M));
    const float dC = SegmentLength(Sub(E, T));
    const float dT = SegmentLength(D);
    const float inverse = ReciprocalEstimate(L1 * L2);
    const float alpha = std::acos(std::clamp((L1 * L1 + L2 * L2 - dC * dC) * inverse * 0.5f, -1.0f, 1.0f));
    const float beta = std::acos(std::clamp((L1 * L1 + L2 * L2 - dT * dT) * inverse * 0.5f, -1.0f, 1.0f));

    float4 bend = Cross(Sub(M, T), Sub(E, M));
    // A straight limb has no bend plane: bend about the middle's axes frame axis across the limb.
    if (Dot3(bend, bend) == 0.0f)
    {
        const Axes* axes = NodeAxes(skeleton, middle);
        const float4 frame =
            axes == nullptr ? global.m_X[middle].q : Normalize(Mul(global.m_X[middle].q, axes->m_PostQ));
        bend = AcrossLimb(frame, Sub(E, M));
    }
    const float4 n = Normalize(bend);
    const float half = (alpha - beta) * 0.5f;
    const float s = std::sin(half);
    const __m128 R = _mm_set_ps(std::cos(half), n.z * s, n.y * s, n.x * s);
    float4& middleGlobal = global.m_X[middle].q;
    _mm_store_ps(&middleGlobal.x, math::Normalize4(math::QuatMul(R, math::Load(middleGlobal))));
    GlobalToLocalChainRotation(skeleton, global, local, middle, middle);
    BlendRotationTowards(local.m_X[middle].q, middleEntry, local.m_X[middle].q, weight);

    LocalToGlobalChain(skeleton, local, global, end, middle);
    const float4 Y = Sub(global.m_X[end].t, T);
    float4 aim = Arc(Y, D);
    // No arc for a target at the top or straight behind: no aim, or half a turn across the bend
    // plane.
    if (Dot3(Y, Y) * Dot3(D, D) == 0.0f)
        aim = float4{0.0f, 0.0f, 0.0f, 1.0f};
    else if (Dot4(aim, aim) == 0.0f)
        aim = float4{n.x, n.y, n.z, 0.0f};
    float4& topGlobal = global.m_X[top].q;
    const __m128 turn = math::Normalize4(_mm_set_ps(aim.w, aim.z, aim.y, aim.x));
    _mm_store_ps(&topGlobal.x, math::Normalize4(math::QuatMul(turn, math::Load(topGlobal))));
    GlobalToLocalChainRotation(skeleton, global, local, top, top);
    const float4 topSolved = local.m_X[top].q;
    const float k = (1.0f - weight) * (1.0f - weight) * (1.0f - weight) * (1.0f - weight);
    BlendRotationTowards(local.m_X[top].q, topSolved, topEntry, k);
}
}
