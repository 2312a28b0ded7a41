// Members of Quaternion: the script-side algebra in its fixed operation order, and the
// internal-call members, each passing copies of its value arguments by address.
#include "ScriptEngine/Values/Quaternion.h"

#include "Platform/ScriptRuntime/InternalCalls/QuaternionCalls.h"
#include "ScriptEngine/DarevString.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
// The engine reads these through the shared records.
static_assert(sizeof(Quaternion) == sizeof(ScriptRecords::Quaternion), "value records keep the engine's layouts");

namespace QuaternionMembers
{
namespace
{
// Callers give Euler angles in degrees while the engine's Euler calls work in radians: 90 becomes
// about 1.5708.
constexpr float kEulerDegreesToRadians = 0.017453292f;
constexpr float kEulerRadiansToDegrees = 57.29578f;

}
}

using namespace QuaternionMembers;

// For unit quaternions the result is near 1 when both hold nearly the same components and near -1
// when one is the negated other. The != operator rests on this.
float Quaternion::Dot(Quaternion a, Quaternion b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

Vector3 Quaternion::get_eulerAngles() const
{
    // The engine answers in radians, so a quarter turn arrives as about 1.5708 and leaves as 90.
    return Internal_ToEulerRad(*this) * kEulerRadiansToDegrees;
}

Quaternion Quaternion::Euler(float x, float y, float z)
{
    // Packs the angles into a vector and takes the same path as the Vector3 overload, so both give
    // the same rotation.
    return Internal_FromEulerRad(Vector3(x, y, z) * kEulerDegreesToRadians);
}

Quaternion Quaternion::Euler(Vector3 euler)
{
    return Internal_FromEulerRad(euler * kEulerDegreesToRadians);
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis)
{
    // The angle goes through without the scaling that Euler applies. The reference to axis binds
    // to this function's own copy.
    return INTERNAL_CALL_AngleAxis(angle, axis);
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection)
{
    return INTERNAL_CALL_FromToRotation(fromDirection, toDirection);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards)
{
    return INTERNAL_CALL_LookRotation(forward, upwards);
}

Quaternion Quaternion::Slerp(const Quaternion& from, const Quaternion& to, float t)
{
    // The parameters are const references but the internal member takes non-const ones, so it is
    // given local copies. t is passed on as it is, with no clamping here.
    Quaternion fromCopy = from;
    Quaternion toCopy = to;
    return INTERNAL_CALL_Slerp(fromCopy, toCopy, t);
}

Quaternion Quaternion::Lerp(const Quaternion& from, const Quaternion& to, float t)
{
    Quaternion fromCopy = from;
    Quaternion toCopy = to;
    return INTERNAL_CALL_Lerp(fromCopy, toCopy, t);
}

Quaternion Quaternion::Inverse(const Quaternion& rotation)
{
    // Copied for the same reason as in Slerp: the caller's rotation is const.
    Quaternion copy = rotation;
    return INTERNAL_CALL_Inverse(copy);
}

Vector3 Quaternion::Internal_ToEulerRad(const Quaternion& rotation)
{
    Quaternion copy = rotation;
    return INTERNAL_CALL_Internal_ToEulerRad(copy);
}

Quaternion Quaternion::Internal_FromEulerRad(Vector3 euler)
{
    // Takes radians. Converting is the job of the Euler overloads, so an angle in degrees passed
    // here would be wrong by a factor of about 57.3.
    return INTERNAL_CALL_Internal_FromEulerRad(euler);
}

Quaternion Quaternion::INTERNAL_CALL_AngleAxis(float angle, Vector3& axis)
{
    // The INTERNAL_CALL_ members are the only ones that reach the engine. They forward their
    // arguments unchanged and name the result type as the second template argument.
    return CallEngine<InternalCalls::Quaternion::INTERNAL_CALL_AngleAxis, Quaternion>(angle, axis);
}

Quaternion Quaternion::INTERNAL_CALL_FromToRotation(Vector3& fromDirection, Vector3& toDirection)
{
    return CallEngine<InternalCalls::Quaternion::INTERNAL_CALL_FromToRotation, Quaternion>(fromDirection, toDirection);
}

Quaternion Quaternion::INTERNAL_CALL_LookRotation(Vector3& forward, Vector3& upwards)
{
    return CallEngine<InternalCalls::Quaternion::INTERNAL_CALL_LookRotation, Quaternion>(forward, upwards);
}

Quaternion Quaternion::INTERNAL_CALL_Slerp(Quaternion& from, Quaternion& to, float t)
{
    return CallEngine<InternalCalls::Quaternion::INTERNAL_CALL_Slerp, Quaternion>(from, to, t);
}

Quaternion Quaternion::INTERNAL_CALL_Lerp(Quaternion& from, Quaternion& to, float t)
{
    return CallEngine<InternalCalls::Quaternion::INTERNAL_CALL_Lerp, Quaternion>(from, to, t);
}

Quaternion Quaternion::INTERNAL_CALL_Inverse(Quaternion& rotation)
{
    return CallEngine<InternalCalls::Quaternion::INTERNAL_CALL_Inverse, Quaternion>(rotation);
}

Vector3 Quaternion::INTERNAL_CALL_Internal_ToEulerRad(Quaternion& rotation)
{
    return CallEngine<InternalCalls::Quaternion::INTERNAL_CALL_Internal_ToEulerRad, Vector3>(rotation);
}

Quaternion Quaternion::INTERNAL_CALL_Internal_FromEulerRad(Vector3& euler)
{
    return CallEngine<InternalCalls::Quaternion::INTERNAL_CALL_Internal_FromEulerRad, Quaternion>(euler);
}

bool Quaternion::Equals(ScriptObject* other) const
{
    // A null or an object of another class is turned away before unboxing, since the cast below
    // assumes a Quaternion.
    if (other == nullptr || ScriptRuntime::ObjectGetClass(other) != ScriptClassOf<Quaternion>())
        return false;
    const Quaternion& q = *static_cast<const Quaternion*>(ScriptRuntime::ObjectUnbox(other));
    // Compares component by component, so a quaternion and its negation are unequal although they
    // turn a vector the same way.
    return ScriptFloatEquals(x, q.x) && ScriptFloatEquals(y, q.y) && ScriptFloatEquals(z, q.z) &&
           ScriptFloatEquals(w, q.w);
}

int32_t Quaternion::GetHashCode() const
{
    // The differing shifts make the order of the components matter; without them, swapping x and y
    // would leave the hash unchanged.
    return ScriptFloatHash(x) ^ (ScriptFloatHash(y) << 2) ^ (ScriptFloatHash(z) >> 2) ^ (ScriptFloatHash(w) >> 1);
}

ScriptString* Quaternion::ToString() const
{
    // One decimal only, so 0.7071 prints as 0.7 and close rotations can look identical in the
    // text.
    return DarevString::FormatValues("({0:F1}, {1:F1}, {2:F1}, {3:F1})", x, y, z, w);
}

// Combines two rotations with rhs applied first, so swapping the operands generally changes the
// result. Two quarter turns about z, each (0, 0, 0.7071, 0.7071), give z = 0.5 + 0.5 = 1 and w =
// 0.5 - 0.5 = 0, a half turn.
Quaternion operator*(Quaternion lhs, Quaternion rhs)
{
    return Quaternion(lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
                      lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
                      lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
                      lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z);
}

// Expands the quaternion into a 3x3 rotation matrix and multiplies the point by it. This assumes
// unit length, and nothing here normalises: another length would distort the result as well as
// turn it.
Vector3 operator*(Quaternion rotation, Vector3 point)
{
    float x2 = rotation.x * 2.0f;
    float y2 = rotation.y * 2.0f;
    float z2 = rotation.z * 2.0f;
    // These nine products carry the factor 2 already. For a quarter turn about z, zz and wz are
    // both about 1, so (1, 0, 0) becomes (1 - 1, 0 + 1, 0) = (0, 1, 0).
    float xx = rotation.x * x2;
    float yy = rotation.y * y2;
    float zz = rotation.z * z2;
    float xy = rotation.x * y2;
    float xz = rotation.x * z2;
    float yz = rotation.y * z2;
    float wx = rotation.w * x2;
    float wy = rotation.w * y2;
    float wz = rotation.w * z2;
    return Vector3((1.0f - (yy + zz)) * point.x + (xy - wz) * point.y + (xz + wy) * point.z,
                   (xy + wz) * point.x + (1.0f - (xx + zz)) * point.y + (yz - wx) * point.z,
                   (xz - wy) * point.x + (yz + wx) * point.y + (1.0f - (xx + yy)) * point.z);
}

bool operator!=(Quaternion lhs, Quaternion rhs)
{
    // For unit quaternions the limit allows a difference of about 0.16 degrees. The sign counts: a
    // quaternion and its negation have a dot of -1 and are unequal. A NaN component also gives
    // unequal, because the greater-than test fails.
    return !(Quaternion::Dot(lhs, rhs) > 0.999999f);
}

SCRIPT_MEMBERS(Quaternion)
{
    // Registered in declaration order, x to w, with w, the scalar part, last.
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(z);
    SCRIPT_FIELD(w);
    SCRIPT_METHOD(ToString);
}
}
