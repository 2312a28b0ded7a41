/*
 * Computes the vector, quaternion and matrix operations that scripts call natively. A call views
 * or copies the script's records as engine values through ToEngine, runs the engine routine, and
 * returns the result through ToScript; a few quaternion operations work on the script's floats
 * directly. No state is kept between calls. The three tables at the end connect the bodies to
 * their script classes.
 */
#include "Runtime/scripting/bindings/MathBindings.h"

#include <bit>
#include <cmath>
#include <type_traits>

#include "Platform/ScriptRuntime/InternalCalls/Matrix4x4Calls.h"
#include "Platform/ScriptRuntime/InternalCalls/QuaternionCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/Vector3Calls.h"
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
// The matrix is not in this list because it is copied with bit_cast and not viewed through a cast
// reference.
static_assert(std::is_standard_layout_v<ScriptVector3> && std::is_standard_layout_v<Vector3f> &&
                  std::is_standard_layout_v<ScriptQuaternion> && std::is_standard_layout_v<Quaternionf>,
              "the records are read in place as the engine's");

// The caller's records are read in place as the engine's: the caller has just stored its
// copies in 8-byte halves, and copying them out with one wide load would stall the store
// forwarding on every call.
const Vector3f& ToEngine(const ScriptVector3& v)
{
    // The result refers to the caller's own record, so it must not outlive the argument.
    return reinterpret_cast<const Vector3f&>(v);
}

const Quaternionf& ToEngine(const ScriptQuaternion& q)
{
    return reinterpret_cast<const Quaternionf&>(q);
}

// Unlike the vector and quaternion forms this returns a copy, so Inverse and Transpose can work in
// place without changing the caller's matrix.
Matrix4x4f ToEngine(const ScriptMatrix& m)
{
    return std::bit_cast<Matrix4x4f>(m);
}

// bit_cast compiles only when both types have the same size and are trivially copyable, so a
// changed record breaks the build and not the values.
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

// Takes the angle in degrees and an axis of any length above the threshold; the result has unit
// length.
ScriptQuaternion Quaternion_INTERNAL_CALL_AngleAxis(float angle, const ScriptVector3& axis)
{
    float m = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    // An axis this short has no usable direction, and dividing by its length below would blow up,
    // so it means no rotation.
    if (m <= 0.000001f)
        return ToScript(Quaternionf::Identity());
    // Degrees to half the angle in radians: 90 gives 0.25, then 0.5, then 1.5708, then 0.7854.
    float halfAngle = ((angle / 360.0f) * 2.0f) * 3.1415927f * 0.5f;
    // Dividing by the axis length here normalizes the axis in the same step. For 90 degrees about
    // (0, 2, 0), s is 0.7071 / 2 = 0.3536, so y becomes 0.7071 and w is 0.7071.
    float s = std::sin(halfAngle) / m;
    return ScriptQuaternion{axis.x * s, axis.y * s, axis.z * s, std::cos(halfAngle)};
}

ScriptQuaternion Quaternion_INTERNAL_CALL_FromToRotation(const ScriptVector3& fromDirection,
                                                         const ScriptVector3& toDirection)
{
    return ToScript(FromToQuaternionSafe(ToEngine(fromDirection), ToEngine(toDirection)));
}

// Tries three answers in turn: the rotation from forward and upwards, then one from forward alone,
// then the identity with a log line.
ScriptQuaternion Quaternion_INTERNAL_CALL_LookRotation(const ScriptVector3& forward, const ScriptVector3& upwards)
{
    Quaternionf result = Quaternionf::Identity();
    Vector3f engineForward = ToEngine(forward);
    if (LookRotationToQuaternion(engineForward, ToEngine(upwards), result))
        return ToScript(result);
    // Upwards parallel to forward: the minimal rotation from +z picks the up direction.
    float m = Magnitude(engineForward);
    // The length is tested before the division below; a shorter forward names no direction to turn
    // to.
    if (m > 0.00001f)
    {
        Matrix3x3f rotation;
        rotation.SetFromToRotation(Vector3f(0.0f, 0.0f, 1.0f), engineForward / m);
        return ToScript(MatrixToQuaternion(rotation));
    }
    // Logged as a notice, and the script still gets a valid rotation.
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

// Blends the components in a straight line and normalizes the result, with t held to 0 to 1. A NaN
// t fails both tests and reaches the result.
ScriptQuaternion Quaternion_INTERNAL_CALL_Lerp(const ScriptQuaternion& from, const ScriptQuaternion& to, float t)
{
    if (t < 0.0f)
        t = 0.0f;
    else if (t > 1.0f)
        t = 1.0f;
    // q and -q are the same rotation, so a negative dot product means the target is nearer with
    // its sign flipped. From (0, 0, 0, 1) to (0, 0, 0, -1) at t 0.5, d is -1 and w stays 1;
    // without the flip w would be 0 and the division below would have no length to divide by.
    float d = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
    ScriptQuaternion q;
    if (d < 0.0f)
        q = {from.x + t * (-to.x - from.x), from.y + t * (-to.y - from.y), from.z + t * (-to.z - from.z),
             from.w + t * (-to.w - from.w)};
    else
        q = {from.x + t * (to.x - from.x), from.y + t * (to.y - from.y), from.z + t * (to.z - from.z),
             from.w + t * (to.w - from.w)};
    // A straight blend of unit quaternions is shorter than 1 between its ends: halfway from (0, 0,
    // 0, 1) to (1, 0, 0, 0) is (0.5, 0, 0, 0.5) with length 0.7071, and dividing gives 0.7071 for
    // both.
    float n = std::sqrt(((q.x * q.x + q.y * q.y) + q.z * q.z) + q.w * q.w);
    return ScriptQuaternion{q.x / n, q.y / n, q.z / n, q.w / n};
}

// Returns the conjugate, which is the inverse for a quaternion of unit length; the length is not
// divided out.
ScriptQuaternion Quaternion_INTERNAL_CALL_Inverse(const ScriptQuaternion& rotation)
{
    return ScriptQuaternion{-rotation.x, -rotation.y, -rotation.z, rotation.w};
}

ScriptVector3 Quaternion_INTERNAL_CALL_Internal_ToEulerRad(const ScriptQuaternion& rotation)
{
    Quaternionf q = ToEngine(rotation);
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // A quaternion of nearly no length, such as the all-zero one of an unset script field, is read
    // as no rotation instead of being divided by zero.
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
    // The local copy is both the source and the destination.
    result.InvertFull(result);
    return ToScript(result);
}

ScriptMatrix Matrix4x4_INTERNAL_CALL_Transpose(const ScriptMatrix& m)
{
    Matrix4x4f result = ToEngine(m);
    result.Transpose();
    return ToScript(result);
}

// dest is written whether or not the inversion succeeds, so the caller has to look at the returned
// flag before using it. The input is copied first, so inMatrix and dest may be the same matrix.
bool Matrix4x4_INTERNAL_CALL_Invert(const ScriptMatrix& inMatrix, ScriptMatrix& dest)
{
    Matrix4x4f result;
    bool inverted = ToEngine(inMatrix).InvertFull(result);
    dest = ToScript(result);
    return inverted;
}

bool Matrix4x4_get_isIdentity(const ScriptMatrix& self)
{
    // The comparison allows a small tolerance, so a matrix that rounding has moved slightly off
    // the identity can still count as one.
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

const InternalCallEntry kVector3Calls[] = {
    BindInternalCall<InternalCalls::Vector3::INTERNAL_CALL_RotateTowards>(&Vector3_INTERNAL_CALL_RotateTowards),
};

const InternalCallEntry kQuaternionCalls[] = {
    BindInternalCall<InternalCalls::Quaternion::INTERNAL_CALL_AngleAxis>(&Quaternion_INTERNAL_CALL_AngleAxis),
    BindInternalCall<InternalCalls::Quaternion::INTERNAL_CALL_FromToRotation>(&Quaternion_INTERNAL_CALL_FromToRotation),
    BindInternalCall<InternalCalls::Quaternion::INTERNAL_CALL_LookRotation>(&Quaternion_INTERNAL_CALL_LookRotation),
    BindInternalCall<InternalCalls::Quaternion::INTERNAL_CALL_Slerp>(&Quaternion_INTERNAL_CALL_Slerp),
    BindInternalCall<InternalCalls::Quaternion::INTERNAL_CALL_Lerp>(&Quaternion_INTERNAL_CALL_Lerp),
    BindInternalCall<InternalCalls::Quaternion::INTERNAL_CALL_Inverse>(&Quaternion_INTERNAL_CALL_Inverse),
    BindInternalCall<InternalCalls::Quaternion::INTERNAL_CALL_Internal_ToEulerRad>(&Quaternion_INTERNAL_CALL_Internal_ToEulerRad),
    BindInternalCall<InternalCalls::Quaternion::INTERNAL_CALL_Internal_FromEulerRad>(&Quaternion_INTERNAL_CALL_Internal_FromEulerRad),
};

const InternalCallEntry kMatrix4x4Calls[] = {
    BindInternalCall<InternalCalls::Matrix4x4::INTERNAL_CALL_Inverse>(&Matrix4x4_INTERNAL_CALL_Inverse),
    BindInternalCall<InternalCalls::Matrix4x4::INTERNAL_CALL_Transpose>(&Matrix4x4_INTERNAL_CALL_Transpose),
    BindInternalCall<InternalCalls::Matrix4x4::INTERNAL_CALL_Invert>(&Matrix4x4_INTERNAL_CALL_Invert),
    BindInternalCall<InternalCalls::Matrix4x4::get_isIdentity>(&Matrix4x4_get_isIdentity),
    BindInternalCall<InternalCalls::Matrix4x4::INTERNAL_CALL_TRS>(&Matrix4x4_INTERNAL_CALL_TRS),
    BindInternalCall<InternalCalls::Matrix4x4::Ortho>(&Matrix4x4_Ortho),
    BindInternalCall<InternalCalls::Matrix4x4::Perspective>(&Matrix4x4_Perspective),
};

// The names are those of the script classes, and each is paired with the table of that class's
// calls.
const InternalCallGroup kMathBindingGroups[] = {
    {"RevazErevav.Vector3", kVector3Calls},
    {"RevazErevav.Quaternion", kQuaternionCalls},
    {"RevazErevav.Matrix4x4", kMatrix4x4Calls},
};
}
}

std::span<const InternalCallGroup> GetMathBindingGroups()
{
    // The tables sit in an unnamed namespace inside MathBindings; the qualified name finds them,
    // but only within this source file.
    return MathBindings::kMathBindingGroups;
}
