#include "Runtime/scripting/bindings/MathBindings.h"

#include <bit>
#include <cmath>

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/math/Matrix3x3.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/math/Vector3.h"

namespace MathBindings
{
namespace
{
using ScriptVector3 = ScriptRecords::Vector3;
using ScriptQuaternion = ScriptRecords::Quaternion;
using ScriptMatrix = ScriptRecords::Matrix4x4;

// The script records and the engine's are the same floats in the same order.
static_assert(sizeof(ScriptVector3) == sizeof(Vector3f) && sizeof(ScriptQuaternion) == sizeof(Quaternionf) &&
                  sizeof(ScriptMatrix) == sizeof(Matrix4x4f),
              "script and engine math records share their layouts");

Vector3f ToEngine(const ScriptVector3& v)
{
    return std::bit_cast<Vector3f>(v);
}

Quaternionf ToEngine(const ScriptQuaternion& q)
{
    return std::bit_cast<Quaternionf>(q);
}

Matrix4x4f ToEngine(const ScriptMatrix& m)
{
    return std::bit_cast<Matrix4x4f>(m);
}

ScriptVector3 ToScript(const Vector3f& v)
{
    return std::bit_cast<ScriptVector3>(v);
}

ScriptQuaternion ToScript(const Quaternionf& q)
{
    return std::bit_cast<ScriptQuaternion>(q);
}

ScriptMatrix ToScript(const Matrix4x4f& m)
{
    return std::bit_cast<ScriptMatrix>(m);
}

ScriptVector3 Vector3_INTERNAL_CALL_RotateTowards(const ScriptVector3& current, const ScriptVector3& target,
                                                  float maxRadiansDelta, float maxMagnitudeDelta)
{
    return ToScript(RotateTowards(ToEngine(current), ToEngine(target), maxRadiansDelta, maxMagnitudeDelta));
}

ScriptQuaternion Quaternion_INTERNAL_CALL_AngleAxis(float angle, const ScriptVector3& axis)
{
    float m = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    if (m <= 0.000001f)
        return ToScript(Quaternionf::Identity());
    float halfAngle = ((angle / 360.0f) * 2.0f) * 3.1415927f * 0.5f;
    float s = std::sin(halfAngle) / m;
    return ScriptQuaternion{axis.x * s, axis.y * s, axis.z * s, std::cos(halfAngle)};
}

ScriptQuaternion Quaternion_INTERNAL_CALL_FromToRotation(const ScriptVector3& fromDirection,
                                                         const ScriptVector3& toDirection)
{
    return ToScript(FromToQuaternionSafe(ToEngine(fromDirection), ToEngine(toDirection)));
}

ScriptQuaternion Quaternion_INTERNAL_CALL_LookRotation(const ScriptVector3& forward, const ScriptVector3& upwards)
{
    Quaternionf result = Quaternionf::Identity();
    Vector3f engineForward = ToEngine(forward);
    if (LookRotationToQuaternion(engineForward, ToEngine(upwards), result))
        return ToScript(result);
    // Upwards parallel to forward: the minimal rotation from +z picks the up direction.
    float m = Magnitude(engineForward);
    if (m > 0.00001f)
    {
        Matrix3x3f rotation;
        rotation.SetFromToRotation(Vector3f(0.0f, 0.0f, 1.0f), engineForward / m);
        return ToScript(MatrixToQuaternion(rotation));
    }
    LogMessage("Look rotation viewing vector is zero", 0, "", 0, kLogNotice, 0, 0);
    return ToScript(Quaternionf::Identity());
}

ScriptQuaternion Quaternion_INTERNAL_CALL_Slerp(const ScriptQuaternion& from, const ScriptQuaternion& to, float t)
{
    // NaN passes through both tests, as the engine's interpolation expects.
    if (t > 1.0f)
        t = 1.0f;
    if (t < 0.0f)
        t = 0.0f;
    return ToScript(Slerp(ToEngine(from), ToEngine(to), t));
}

ScriptQuaternion Quaternion_INTERNAL_CALL_Lerp(const ScriptQuaternion& from, const ScriptQuaternion& to, float t)
{
    if (t < 0.0f)
        t = 0.0f;
    else if (t > 1.0f)
        t = 1.0f;
    float d = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
    ScriptQuaternion q;
    if (d < 0.0f)
        q = {from.x + t * (-to.x - from.x), from.y + t * (-to.y - from.y), from.z + t * (-to.z - from.z),
             from.w + t * (-to.w - from.w)};
    else
        q = {from.x + t * (to.x - from.x), from.y + t * (to.y - from.y), from.z + t * (to.z - from.z),
             from.w + t * (to.w - from.w)};
    float n = std::sqrt(((q.x * q.x + q.y * q.y) + q.z * q.z) + q.w * q.w);
    return ScriptQuaternion{q.x / n, q.y / n, q.z / n, q.w / n};
}

ScriptQuaternion Quaternion_INTERNAL_CALL_Inverse(const ScriptQuaternion& rotation)
{
    return ScriptQuaternion{-rotation.x, -rotation.y, -rotation.z, rotation.w};
}

ScriptVector3 Quaternion_INTERNAL_CALL_Internal_ToEulerRad(const ScriptQuaternion& rotation)
{
    Quaternionf q = ToEngine(rotation);
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    q = n < 0.00001f ? Quaternionf::Identity() : Quaternionf(q.x / n, q.y / n, q.z / n, q.w / n);
    return ToScript(QuaternionToEuler(q));
}

ScriptQuaternion Quaternion_INTERNAL_CALL_Internal_FromEulerRad(const ScriptVector3& euler)
{
    return ToScript(EulerToQuaternion(ToEngine(euler)));
}

ScriptMatrix Matrix4x4_INTERNAL_CALL_Inverse(const ScriptMatrix& m)
{
    // A singular matrix leaves the zero matrix; the flag is not reported here.
    Matrix4x4f result = ToEngine(m);
    result.InvertFull(result);
    return ToScript(result);
}

ScriptMatrix Matrix4x4_INTERNAL_CALL_Transpose(const ScriptMatrix& m)
{
    Matrix4x4f result = ToEngine(m);
    result.Transpose();
    return ToScript(result);
}

bool Matrix4x4_INTERNAL_CALL_Invert(const ScriptMatrix& inMatrix, ScriptMatrix& dest)
{
    Matrix4x4f result;
    bool inverted = ToEngine(inMatrix).InvertFull(result);
    dest = ToScript(result);
    return inverted;
}

bool Matrix4x4_get_isIdentity(const ScriptMatrix& self)
{
    return ToEngine(self).IsIdentity(0.00001f);
}

ScriptMatrix Matrix4x4_INTERNAL_CALL_TRS(const ScriptVector3& pos, const ScriptQuaternion& q, const ScriptVector3& s)
{
    Matrix4x4f result;
    result.SetTRS(ToEngine(pos), ToEngine(q), ToEngine(s));
    return ToScript(result);
}

ScriptMatrix Matrix4x4_Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix4x4f result;
    result.SetOrtho(left, right, bottom, top, zNear, zFar);
    return ToScript(result);
}

ScriptMatrix Matrix4x4_Perspective(float fov, float aspect, float zNear, float zFar)
{
    Matrix4x4f result;
    result.SetPerspective(fov, aspect, zNear, zFar);
    return ToScript(result);
}

template <class F>
InternalCallFunction MathEntry(F* function)
{
    return reinterpret_cast<InternalCallFunction>(function);
}

const InternalCallEntry kVector3Calls[] = {
    {"RevazErevav.Vector3::INTERNAL_CALL_RotateTowards", MathEntry(&Vector3_INTERNAL_CALL_RotateTowards)},
};

const InternalCallEntry kQuaternionCalls[] = {
    {"RevazErevav.Quaternion::INTERNAL_CALL_AngleAxis", MathEntry(&Quaternion_INTERNAL_CALL_AngleAxis)},
    {"RevazErevav.Quaternion::INTERNAL_CALL_FromToRotation", MathEntry(&Quaternion_INTERNAL_CALL_FromToRotation)},
    {"RevazErevav.Quaternion::INTERNAL_CALL_LookRotation", MathEntry(&Quaternion_INTERNAL_CALL_LookRotation)},
    {"RevazErevav.Quaternion::INTERNAL_CALL_Slerp", MathEntry(&Quaternion_INTERNAL_CALL_Slerp)},
    {"RevazErevav.Quaternion::INTERNAL_CALL_Lerp", MathEntry(&Quaternion_INTERNAL_CALL_Lerp)},
    {"RevazErevav.Quaternion::INTERNAL_CALL_Inverse", MathEntry(&Quaternion_INTERNAL_CALL_Inverse)},
    {"RevazErevav.Quaternion::INTERNAL_CALL_Internal_ToEulerRad",
     MathEntry(&Quaternion_INTERNAL_CALL_Internal_ToEulerRad)},
    {"RevazErevav.Quaternion::INTERNAL_CALL_Internal_FromEulerRad",
     MathEntry(&Quaternion_INTERNAL_CALL_Internal_FromEulerRad)},
};

const InternalCallEntry kMatrix4x4Calls[] = {
    {"RevazErevav.Matrix4x4::INTERNAL_CALL_Inverse", MathEntry(&Matrix4x4_INTERNAL_CALL_Inverse)},
    {"RevazErevav.Matrix4x4::INTERNAL_CALL_Transpose", MathEntry(&Matrix4x4_INTERNAL_CALL_Transpose)},
    {"RevazErevav.Matrix4x4::INTERNAL_CALL_Invert", MathEntry(&Matrix4x4_INTERNAL_CALL_Invert)},
    {"RevazErevav.Matrix4x4::get_isIdentity", MathEntry(&Matrix4x4_get_isIdentity)},
    {"RevazErevav.Matrix4x4::INTERNAL_CALL_TRS", MathEntry(&Matrix4x4_INTERNAL_CALL_TRS)},
    {"RevazErevav.Matrix4x4::Ortho", MathEntry(&Matrix4x4_Ortho)},
    {"RevazErevav.Matrix4x4::Perspective", MathEntry(&Matrix4x4_Perspective)},
};

const InternalCallGroup kMathBindingGroups[] = {
    {"RevazErevav.Vector3", kVector3Calls},
    {"RevazErevav.Quaternion", kQuaternionCalls},
    {"RevazErevav.Matrix4x4", kMatrix4x4Calls},
};
}
}

std::span<const InternalCallGroup> GetMathBindingGroups()
{
    return MathBindings::kMathBindingGroups;
}
