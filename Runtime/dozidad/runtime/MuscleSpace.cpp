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
inline simd::float4 PairedQuatMul(simd::float4 a, simd::float4 b)
{
    using namespace math;
    const uint32_t n = 0x80000000u;
    const simd::float4 signX = simd::FromBits(0u, n, 0u, n);
    const simd::float4 signY = simd::FromBits(0u, 0u, n, n);
    const simd::float4 signZ = simd::FromBits(n, 0u, 0u, n);
    const simd::float4 r = Swizzle<3, 3, 3, 3>(a) * b;
    const simd::float4 tx = simd::Xor(Swizzle<0, 0, 0, 0>(a) * Swizzle<3, 2, 1, 0>(b), signX);
    const simd::float4 ty = simd::Xor(Swizzle<1, 1, 1, 1>(a) * Swizzle<2, 3, 0, 1>(b), signY);
    const simd::float4 tz = simd::Xor(Swizzle<2, 2, 2, 2>(a) * Swizzle<1, 0, 3, 2>(b), signZ);
    return r + tx + (ty + tz);
}

// The local rotation of muscle values on axes of the first three types, kept in registers:
// returning a float4 by value goes through memory in two halves.
inline simd::float4 MuscleRotation(const Axes& axes, simd::float4 m)
{
    using namespace math;
    // All three lanes at once and without branches: the muscles' signs are as likely negative
    // as positive, and a branch per lane would be guessed wrong half the time. The scale of
    // either side depends on the axes alone, so both are ready before the muscles arrive and
    // the muscle's sign only picks one: a limit on the muscle's side scales it (by its
    // magnitude), one of the wrong sign passes it through, 0 gives 0.
    const simd::float4 zero = simd::Zero();
    const simd::float4 one = simd::Splat(1.0f);
    const simd::float4 signBit = simd::Splat(-0.0f);
    const simd::float4 xyz = simd::XyzMask();
    const simd::float4 minimum = Load(axes.m_Limit.m_Min);
    const simd::float4 maximum = Load(axes.m_Limit.m_Max);
    const simd::float4 minimumPasses = simd::Greater(minimum, zero);
    const simd::float4 maximumPasses = simd::Less(maximum, zero);
    const simd::float4 negativeScale = simd::And(simd::Less(minimum, zero), simd::AndNot(signBit, minimum));
    const simd::float4 negativeFactor = simd::Select(minimumPasses, one, negativeScale);
    const simd::float4 positiveScale = simd::And(simd::Greater(maximum, zero), maximum);
    const simd::float4 positiveFactor = simd::Select(maximumPasses, one, positiveScale);
    const simd::float4 halfNegative = negativeFactor * simd::Splat(0.5f);
    const simd::float4 halfPositive = positiveFactor * simd::Splat(0.5f);
    const simd::float4 tangentSigns = simd::And(Load(axes.m_Sgn), signBit);

    const simd::float4 muscles = simd::And(m, xyz);
    const simd::float4 negative = simd::Less(muscles, zero);
    const simd::float4 halfFactor = simd::Select(negative, halfNegative, halfPositive);
    simd::float4 x = muscles * halfFactor;
    x = simd::Min(simd::Max(x, simd::Splat(-1.5707954f)), simd::Splat(1.5707973f));
    // The rational tangent of RationalTangent, lane by lane in the same order of operations.
    const simd::float4 x2 = x * x;
    const simd::float4 numerator = x - simd::Splat(0.095782302f) * x2 * x;
    const simd::float4 denominator = one - simd::Splat(0.42911619f) * x2 + simd::Splat(0.0097099366f) * x2 * x2;
    simd::float4 t = numerator / denominator;
    t = simd::And(simd::Xor(t, tangentSigns), xyz);

    // Swing after twist: (tx, ty + tx tz, tz - tx ty, 1); twist after swing flips the signs of
    // the cross terms; otherwise (tx, ty, tz, 1).
    simd::float4 cross = zero;
    if (axes.m_Type == kAxesSwingTwist)
        cross = simd::Set(0.0f, 1.0f, -1.0f, 0.0f);
    else if (axes.m_Type == kAxesTwistSwing)
        cross = simd::Set(0.0f, -1.0f, 1.0f, 0.0f);
    const simd::float4 twist = Swizzle<0, 0, 0, 0>(t);
    const simd::float4 swapped = Swizzle<3, 2, 1, 3>(t); // (0, tz, ty, 0)
    const simd::float4 q = t + simd::Set(0.0f, 0.0f, 0.0f, 1.0f) + twist * swapped * cross;
    // q' is normalised, then the product: the products are linear in q', so q''s reciprocal
    // length scales their result instead and is worked out beside them rather than before them.
    const simd::float4 inverseLength = Rsqrt(Dot4(q, q));
    const simd::float4 local = PairedQuatMul(PairedQuatMul(Load(axes.m_PreQ), q), QuatConjugate(Load(axes.m_PostQ)));
    return Normalize4(local * inverseLength);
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

void MusclesToRotation(const Skeleton& skeleton, SkeletonPose& pose, simd::float4 muscles, int32_t node)
{
    const Axes* axes = NodeAxes(skeleton, node);
    float4& rotation = pose.m_X[node].q;
    if (axes != nullptr && axes->m_Type != kAxesEuler)
        simd::Store(&rotation.x, MuscleRotation(*axes, muscles));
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
