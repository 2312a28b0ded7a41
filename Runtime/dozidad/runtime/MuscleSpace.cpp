#include "Runtime/dozidad/runtime/MuscleSpace.h"

#include <cmath>

#include "Runtime/dozidad/runtime/HumanMath.h"

namespace dozidad
{
using namespace hmath;

namespace
{
// A quaternion divided by its w, with an exact 0 replaced by 1e-6 so the tangents stay finite.
float MuscleSafeW(float w)
{
    return w == 0.0f ? 1e-6f : w;
}

float MuscleSign(float value)
{
    return std::signbit(value) ? -1.0f : 1.0f;
}

// Angle to muscle value by the limit on the angle's side; a limit of the wrong sign passes the
// angle through, a zero limit gives 0.
float AngleToMuscle(float angle, float minimum, float maximum)
{
    if (angle < 0.0f)
        return minimum < 0.0f ? -angle / minimum : (minimum > 0.0f ? angle : 0.0f);
    return maximum > 0.0f ? angle / maximum : (maximum < 0.0f ? angle : 0.0f);
}

// Rz(z) Ry(y) Rx(x) from the half angles.
float4 EulerAnglesQuaternion(const float4& angles)
{
    const float cx = std::cos(angles.x * 0.5f), sx = std::sin(angles.x * 0.5f);
    const float cy = std::cos(angles.y * 0.5f), sy = std::sin(angles.y * 0.5f);
    const float cz = std::cos(angles.z * 0.5f), sz = std::sin(angles.z * 0.5f);
    return float4{cz * cy * sx - sz * sy * cx, cz * sy * cx + sz * cy * sx, sz * cy * cx - cz * sy * sx,
                  cz * cy * cx + sz * sy * sx};
}

// Hamilton product a b with its sums paired, so the result waits on two additions after the
// products rather than three in a row.
inline __m128 PairedQuatMul(__m128 a, __m128 b)
{
    using namespace math;
    const int n = static_cast<int>(0x80000000u);
    const __m128 signX = _mm_castsi128_ps(_mm_set_epi32(n, 0, n, 0));
    const __m128 signY = _mm_castsi128_ps(_mm_set_epi32(n, n, 0, 0));
    const __m128 signZ = _mm_castsi128_ps(_mm_set_epi32(n, 0, 0, n));
    const __m128 r = _mm_mul_ps(Swizzle<3, 3, 3, 3>(a), b);
    const __m128 tx = _mm_xor_ps(_mm_mul_ps(Swizzle<0, 0, 0, 0>(a), Swizzle<3, 2, 1, 0>(b)), signX);
    const __m128 ty = _mm_xor_ps(_mm_mul_ps(Swizzle<1, 1, 1, 1>(a), Swizzle<2, 3, 0, 1>(b)), signY);
    const __m128 tz = _mm_xor_ps(_mm_mul_ps(Swizzle<2, 2, 2, 2>(a), Swizzle<1, 0, 3, 2>(b)), signZ);
    return _mm_add_ps(_mm_add_ps(r, tx), _mm_add_ps(ty, tz));
}

// The local rotation of muscle values on axes of the first three types, kept in registers:
// returning a float4 by value goes through memory in two halves.
inline __m128 MuscleRotation(const Axes& axes, __m128 m)
{
    using namespace math;
    // All three lanes at once and without branches: the muscles' signs are as likely negative
    // as positive, and a branch per lane would be guessed wrong half the time. The scale of
    // either side depends on the axes alone, so both are ready before the muscles arrive and
    // the muscle's sign only picks one: a limit on the muscle's side scales it (by its
    // magnitude), one of the wrong sign passes it through, 0 gives 0.
    const __m128 zero = _mm_setzero_ps();
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 signBit = _mm_set1_ps(-0.0f);
    const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 minimum = Load(axes.m_Limit.m_Min);
    const __m128 maximum = Load(axes.m_Limit.m_Max);
    const __m128 minimumPasses = _mm_cmpgt_ps(minimum, zero);
    const __m128 maximumPasses = _mm_cmplt_ps(maximum, zero);
    const __m128 negativeScale = _mm_and_ps(_mm_cmplt_ps(minimum, zero), _mm_andnot_ps(signBit, minimum));
    const __m128 negativeFactor =
        _mm_or_ps(_mm_and_ps(minimumPasses, one), _mm_andnot_ps(minimumPasses, negativeScale));
    const __m128 positiveScale = _mm_and_ps(_mm_cmpgt_ps(maximum, zero), maximum);
    const __m128 positiveFactor =
        _mm_or_ps(_mm_and_ps(maximumPasses, one), _mm_andnot_ps(maximumPasses, positiveScale));
    const __m128 halfNegative = _mm_mul_ps(negativeFactor, _mm_set1_ps(0.5f));
    const __m128 halfPositive = _mm_mul_ps(positiveFactor, _mm_set1_ps(0.5f));
    const __m128 tangentSigns = _mm_and_ps(Load(axes.m_Sgn), signBit);

    const __m128 muscles = _mm_and_ps(m, xyz);
    const __m128 negative = _mm_cmplt_ps(muscles, zero);
    const __m128 halfFactor = _mm_or_ps(_mm_and_ps(negative, halfNegative), _mm_andnot_ps(negative, halfPositive));
    __m128 x = _mm_mul_ps(muscles, halfFactor);
    x = _mm_min_ps(_mm_max_ps(x, _mm_set1_ps(-1.5707954f)), _mm_set1_ps(1.5707973f));
    // The rational tangent of RationalTangent, lane by lane in the same order of operations.
    const __m128 x2 = _mm_mul_ps(x, x);
    const __m128 numerator = _mm_sub_ps(x, _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(0.095782302f), x2), x));
    const __m128 denominator = _mm_add_ps(_mm_sub_ps(one, _mm_mul_ps(_mm_set1_ps(0.42911619f), x2)),
                                          _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(0.0097099366f), x2), x2));
    __m128 t = _mm_div_ps(numerator, denominator);
    t = _mm_and_ps(_mm_xor_ps(t, tangentSigns), xyz);

    // Swing after twist: (tx, ty + tx tz, tz - tx ty, 1); twist after swing flips the signs of
    // the cross terms; otherwise (tx, ty, tz, 1).
    __m128 cross = zero;
    if (axes.m_Type == kAxesSwingTwist)
        cross = _mm_set_ps(0.0f, -1.0f, 1.0f, 0.0f);
    else if (axes.m_Type == kAxesTwistSwing)
        cross = _mm_set_ps(0.0f, 1.0f, -1.0f, 0.0f);
    const __m128 twist = Swizzle<0, 0, 0, 0>(t);
    const __m128 swapped = Swizzle<3, 2, 1, 3>(t); // (0, tz, ty, 0)
    const __m128 q =
        _mm_add_ps(_mm_add_ps(t, _mm_set_ps(1.0f, 0.0f, 0.0f, 0.0f)), _mm_mul_ps(_mm_mul_ps(twist, swapped), cross));
    // q' is normalised, then the product: the products are linear in q', so q''s reciprocal
    // length scales their result instead and is worked out beside them rather than before them.
    // Any error in that scale is taken out by the last normalisation, so one Newton step does.
    const __m128 lengthSquared = Dot4(q, q);
    __m128 inverseLength = _mm_rsqrt_ps(lengthSquared);
    inverseLength = _mm_mul_ps(
        inverseLength, _mm_sub_ps(_mm_set1_ps(1.5f), _mm_mul_ps(_mm_mul_ps(lengthSquared, _mm_set1_ps(0.5f)),
                                                                _mm_mul_ps(inverseLength, inverseLength))));
    const __m128 local = PairedQuatMul(PairedQuatMul(Load(axes.m_PreQ), q), QuatConjugate(Load(axes.m_PostQ)));
    return Normalize4(_mm_mul_ps(local, inverseLength));
}
}

const Axes* NodeAxes(const Skeleton& skeleton, int32_t node)
{
    const int32_t axesId = skeleton.m_Node[node].m_AxesId;
    return axesId < 0 ? nullptr : &skeleton.m_AxesArray[axesId];
}

float RationalTangent(float x)
{
    x = std::fmin(std::fmax(x, -1.5707954f), 1.5707973f);
    const float x2 = x * x;
    return (x - 0.095782302f * x2 * x) / (1.0f - 0.42911619f * x2 + 0.0097099366f * x2 * x2);
}

namespace
{
// The muscles of a rotation; without the y muscle (left 0) its arc tangent or arc sine is spared.
template <bool kWithY>
float4 RotationMuscles(const Skeleton& skeleton, int32_t node, const float4& rotation)
{
    const Axes* axes = NodeAxes(skeleton, node);
    if (axes == nullptr)
    {
        const float w = MuscleSafeW(rotation.w);
        return float4{rotation.x / w, kWithY ? rotation.y / w : 0.0f, rotation.z / w, 0.0f};
    }
    const float4 q = math::Store(math::QuatMul(
        math::QuatMul(math::QuatConjugate(math::Load(axes->m_PreQ)), math::Load(rotation)), math::Load(axes->m_PostQ)));
    float4 angles;
    if (axes->m_Type == kAxesEuler)
    {
        const float x = q.x, y = q.y, z = q.z, w = q.w;
        const float t = x * z - y * w;
        if (t >= 0.49999899f)
            angles = float4{std::atan2(x * w - y * z, -x * z - y * w), -1.5707964f, 0.0f, 0.0f};
        else if (t <= -0.49999899f)
            angles = float4{std::atan2(x * y - w * z, y * y + w * w - 0.5f), 1.5707964f, 0.0f, 0.0f};
        else
            angles = float4{std::atan2(x * w + y * z, z * z + w * w - 0.5f),
                            kWithY ? static_cast<float>(-std::asin(2.0 * static_cast<double>(t))) : 0.0f,
                            std::atan2(x * y + w * z, x * x + w * w - 0.5f), 0.0f};
    }
    else
    {
        const float w = MuscleSafeW(q.w);
        const float a = q.x / w, b = q.y / w, c = q.z / w;
        float4 v{a, b, c, 0.0f};
        if (axes->m_Type == kAxesSwingTwist)
        {
            const float d = 1.0f + a * a;
            v = float4{a, (b - a * c) / d, (c + a * b) / d, 0.0f};
        }
        else if (axes->m_Type == kAxesTwistSwing)
        {
            const float d = 1.0f + a * a;
            v = float4{a, (b + a * c) / d, (c - a * b) / d, 0.0f};
        }
        angles = float4{2.0f * std::atan(v.x * MuscleSign(axes->m_Sgn.x)),
                        kWithY ? 2.0f * std::atan(v.y * MuscleSign(axes->m_Sgn.y)) : 0.0f,
                        2.0f * std::atan(v.z * MuscleSign(axes->m_Sgn.z)), 0.0f};
    }
    const Limit& limit = axes->m_Limit;
    return float4{AngleToMuscle(angles.x, limit.m_Min.x, limit.m_Max.x),
                  kWithY ? AngleToMuscle(angles.y, limit.m_Min.y, limit.m_Max.y) : 0.0f,
                  AngleToMuscle(angles.z, limit.m_Min.z, limit.m_Max.z), 0.0f};
}
}

float4 RotationToMuscles(const Skeleton& skeleton, int32_t node, const float4& rotation)
{
    return RotationMuscles<true>(skeleton, node, rotation);
}

float4 RotationToTwistAndBendMuscles(const Skeleton& skeleton, const SkeletonPose& pose, int32_t node)
{
    return RotationMuscles<false>(skeleton, node, pose.m_X[node].q);
}

float4 RotationToMuscles(const Skeleton& skeleton, const SkeletonPose& pose, int32_t node)
{
    return RotationToMuscles(skeleton, node, pose.m_X[node].q);
}

float4 MusclesToQuaternion(const Skeleton& skeleton, int32_t node, const float4& m)
{
    const Axes* axes = NodeAxes(skeleton, node);
    if (axes == nullptr)
        return Normalize(float4{m.x, m.y, m.z, 1.0f});
    if (axes->m_Type == kAxesEuler)
        return Normalize(Mul(Mul(axes->m_PreQ, EulerAnglesQuaternion(m)), Conjugate(axes->m_PostQ)));
    return math::Store(MuscleRotation(*axes, math::Load(m)));
}

void MusclesToRotation(const Skeleton& skeleton, SkeletonPose& pose, const float4& muscles, int32_t node)
{
    MusclesToRotation(skeleton, pose, math::Load(muscles), node);
}

void MusclesToRotation(const Skeleton& skeleton, SkeletonPose& pose, __m128 muscles, int32_t node)
{
    const Axes* axes = NodeAxes(skeleton, node);
    float4& rotation = pose.m_X[node].q;
    if (axes != nullptr && axes->m_Type != kAxesEuler)
        _mm_store_ps(&rotation.x, MuscleRotation(*axes, muscles));
    else
        rotation = MusclesToQuaternion(skeleton, node, math::Store(muscles));
}

void AlignBoneDirection(const Skeleton& skeleton, const float4& reference, float4& rotation, int32_t node)
{
    const Axes* axes = NodeAxes(skeleton, node);
    if (axes == nullptr)
        return;
    const float4 referenceFrame = Normalize(Mul(reference, axes->m_PostQ));
    const float4 a = Rotate(referenceFrame, float4{1.0f, 0.0f, 0.0f, 0.0f});
    const float4 b = Rotate(Normalize(Mul(rotation, axes->m_PostQ)), float4{1.0f, 0.0f, 0.0f, 0.0f});
    float4 turn = Arc(b, a);
    // Opposite directions leave no arc: the half turn about the reference frame's y axis, which is
    // perpendicular to the bone, takes b onto a.
    if (Dot4(turn, turn) < 1e-12f)
    {
        const float4 y = Rotate(referenceFrame, float4{0.0f, 1.0f, 0.0f, 0.0f});
        turn = float4{y.x, y.y, y.z, 0.0f};
    }
    rotation = Normalize(Mul(Normalize(turn), rotation));
}
}
