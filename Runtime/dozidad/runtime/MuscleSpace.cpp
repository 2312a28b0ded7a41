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

float MuscleToAngle(float muscle, float minimum, float maximum)
{
    if (muscle < 0.0f)
        return minimum < 0.0f ? -muscle * minimum : (minimum > 0.0f ? muscle : 0.0f);
    return maximum > 0.0f ? muscle * maximum : (maximum < 0.0f ? muscle : 0.0f);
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

float4 RotationToMuscles(const Skeleton& skeleton, int32_t node, const float4& rotation)
{
    const Axes* axes = NodeAxes(skeleton, node);
    if (axes == nullptr)
    {
        const float w = MuscleSafeW(rotation.w);
        return float4{rotation.x / w, rotation.y / w, rotation.z / w, 0.0f};
    }
    const float4 q = Mul(Mul(Conjugate(axes->m_PreQ), rotation), axes->m_PostQ);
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
                            static_cast<float>(-std::asin(2.0 * static_cast<double>(t))),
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
        angles =
            float4{2.0f * std::atan(v.x * MuscleSign(axes->m_Sgn.x)), 2.0f * std::atan(v.y * MuscleSign(axes->m_Sgn.y)),
                   2.0f * std::atan(v.z * MuscleSign(axes->m_Sgn.z)), 0.0f};
    }
    const Limit& limit = axes->m_Limit;
    return float4{AngleToMuscle(angles.x, limit.m_Min.x, limit.m_Max.x),
                  AngleToMuscle(angles.y, limit.m_Min.y, limit.m_Max.y),
                  AngleToMuscle(angles.z, limit.m_Min.z, limit.m_Max.z), 0.0f};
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
    float4 q;
    if (axes->m_Type == kAxesEuler)
    {
        q = EulerAnglesQuaternion(m);
    }
    else
    {
        const Limit& limit = axes->m_Limit;
        const float tx =
            RationalTangent(MuscleToAngle(m.x, limit.m_Min.x, limit.m_Max.x) * 0.5f) * MuscleSign(axes->m_Sgn.x);
        const float ty =
            RationalTangent(MuscleToAngle(m.y, limit.m_Min.y, limit.m_Max.y) * 0.5f) * MuscleSign(axes->m_Sgn.y);
        const float tz =
            RationalTangent(MuscleToAngle(m.z, limit.m_Min.z, limit.m_Max.z) * 0.5f) * MuscleSign(axes->m_Sgn.z);
        if (axes->m_Type == kAxesSwingTwist)
            q = Normalize(float4{tx, ty + tx * tz, tz - tx * ty, 1.0f});
        else if (axes->m_Type == kAxesTwistSwing)
            q = Normalize(float4{tx, ty - tx * tz, tz + tx * ty, 1.0f});
        else
            q = Normalize(float4{tx, ty, tz, 1.0f});
    }
    return Normalize(Mul(Mul(axes->m_PreQ, q), Conjugate(axes->m_PostQ)));
}

void MusclesToRotation(const Skeleton& skeleton, SkeletonPose& pose, const float4& muscles, int32_t node)
{
    pose.m_X[node].q = MusclesToQuaternion(skeleton, node, muscles);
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
