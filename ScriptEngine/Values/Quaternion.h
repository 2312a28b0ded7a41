// Rotations: four floats, the vector part then the scalar part, never kept normalised.
// Products, dot products, comparison and text compute here; the geometric constructions,
// interpolations and Euler conversions are internal calls into the engine's math.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ValueRecord.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
struct Quaternion
{
    SCRIPT_STRUCT(Quaternion, kEngineAssemblyName, "RevazErevav", "Quaternion")
public:
    static constexpr float kEpsilon = 0.000001f;

    Quaternion() = default;
    Quaternion(float newX, float newY, float newZ, float newW) : x(newX), y(newY), z(newZ), w(newW) {}

    static Quaternion get_identity() { return Quaternion(0.0f, 0.0f, 0.0f, 1.0f); }
    static float Dot(Quaternion a, Quaternion b);

    // Angles in degrees.
    Vector3 get_eulerAngles() const;
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler);
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // Identity when either direction is shorter than 0.00001.
    static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);
    // A zero forward logs "Look rotation viewing vector is zero" and gives the identity.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards);
    // The quaternion arguments below come by reference and are copied whole: a by-value
    // argument arrives in two register halves, and the engine reading the two stored halves
    // back as one value would stall store forwarding on every call.
    // t clamped to 0..1.
    static Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);
    static Quaternion Lerp(const Quaternion& from, const Quaternion& to, float t);
    // The conjugate, not divided by the squared norm.
    static Quaternion Inverse(const Quaternion& rotation);

    bool Equals(ScriptObject* other) const;
    int32_t GetHashCode() const;
    ScriptString* ToString() const;

    float x, y, z, w;

private:
    // The internal calls under their own names; the public members above wrap them.
    static Quaternion INTERNAL_CALL_AngleAxis(float angle, Vector3& axis);
    static Quaternion INTERNAL_CALL_FromToRotation(Vector3& fromDirection, Vector3& toDirection);
    static Quaternion INTERNAL_CALL_LookRotation(Vector3& forward, Vector3& upwards);
    static Quaternion INTERNAL_CALL_Slerp(Quaternion& from, Quaternion& to, float t);
    static Quaternion INTERNAL_CALL_Lerp(Quaternion& from, Quaternion& to, float t);
    static Quaternion INTERNAL_CALL_Inverse(Quaternion& rotation);
    static Vector3 Internal_ToEulerRad(const Quaternion& rotation);
    static Quaternion Internal_FromEulerRad(Vector3 euler);
    static Vector3 INTERNAL_CALL_Internal_ToEulerRad(Quaternion& rotation);
    static Quaternion INTERNAL_CALL_Internal_FromEulerRad(Vector3& euler);
};

// The Hamilton product: rhs applies first.
Quaternion operator*(Quaternion lhs, Quaternion rhs);
// The point rotated (and, for a non-unit quaternion, scaled and skewed).
Vector3 operator*(Quaternion rotation, Vector3 point);
// True unless the dot product exceeds 0.999999: q and -q differ, NaN differs from everything.
bool operator!=(Quaternion lhs, Quaternion rhs);

inline bool IsFinite(Quaternion q)
{
    return IsFinite(q.x) && IsFinite(q.y) && IsFinite(q.z) && IsFinite(q.w);
}

SCRIPT_VALUE_RECORD(Quaternion, ScriptRecords::Quaternion);
}
