// Two-, three- and four-component vectors: points, directions, sizes and packed values.
// Plain float records the engine reads in place; every member computes on the script side
// in a fixed operation order (the target turns off contraction into fused multiply-adds).
// == compares squared distances against kEpsilon squared, Equals compares exactly.
#pragma once

#include <cmath>
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ValueRecord.h"

namespace RevazErevav
{
struct Vector3;
struct Vector4;

struct Vector2
{
    SCRIPT_STRUCT(Vector2, kEngineAssemblyName, "RevazErevav", "Vector2")
public:
    static constexpr float kEpsilon = 0.00001f;

    Vector2() = default;
    Vector2(float newX, float newY) : x(newX), y(newY) {}

    static Vector2 get_zero() { return Vector2(0.0f, 0.0f); }
    static Vector2 get_one() { return Vector2(1.0f, 1.0f); }
    static Vector2 get_up() { return Vector2(0.0f, 1.0f); }
    static Vector2 get_right() { return Vector2(1.0f, 0.0f); }

    // Component 0 or 1; any other index raises System.IndexOutOfRangeException.
    float get_Item(int32_t index) const;
    void set_Item(int32_t index, float value);
    void Set(float newX, float newY);

    float get_magnitude() const;
    float get_sqrMagnitude() const;
    Vector2 get_normalized() const;
    void Normalize();

    static float SqrMagnitude(Vector2 a);
    static float Dot(Vector2 lhs, Vector2 rhs);
    static float Distance(Vector2 a, Vector2 b);
    static Vector2 Scale(Vector2 a, Vector2 b);
    static Vector2 Lerp(Vector2 from, Vector2 to, float t);
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static float Angle(Vector2 from, Vector2 to);

    bool Equals(ScriptObject* other) const;
    int32_t GetHashCode() const;
    ScriptString* ToString() const;

    operator Vector3() const;
    operator Vector4() const;

    float x, y;
};

Vector2 operator+(Vector2 a, Vector2 b);
Vector2 operator-(Vector2 a, Vector2 b);
Vector2 operator-(Vector2 a);
Vector2 operator*(Vector2 a, float d);
Vector2 operator*(float d, Vector2 a);
Vector2 operator/(Vector2 a, float d);
bool operator==(Vector2 lhs, Vector2 rhs);
bool operator!=(Vector2 lhs, Vector2 rhs);

struct Vector3
{
    SCRIPT_STRUCT(Vector3, kEngineAssemblyName, "RevazErevav", "Vector3")
public:
    static constexpr float kEpsilon = 0.00001f;

    Vector3() = default;
    Vector3(float newX, float newY, float newZ) : x(newX), y(newY), z(newZ) {}
    Vector3(float newX, float newY) : x(newX), y(newY), z(0.0f) {}

    static Vector3 get_zero() { return Vector3(0.0f, 0.0f, 0.0f); }
    static Vector3 get_one() { return Vector3(1.0f, 1.0f, 1.0f); }
    static Vector3 get_up() { return Vector3(0.0f, 1.0f, 0.0f); }
    static Vector3 get_down() { return Vector3(0.0f, -1.0f, 0.0f); }
    static Vector3 get_right() { return Vector3(1.0f, 0.0f, 0.0f); }
    static Vector3 get_left() { return Vector3(-1.0f, 0.0f, 0.0f); }
    static Vector3 get_forward() { return Vector3(0.0f, 0.0f, 1.0f); }
    static Vector3 get_back() { return Vector3(0.0f, 0.0f, -1.0f); }

    // Component 0, 1 or 2; any other index raises System.IndexOutOfRangeException.
    float get_Item(int32_t index) const;
    void set_Item(int32_t index, float value);
    void Set(float newX, float newY, float newZ);
    void Scale(Vector3 scale);

    float get_magnitude() const;
    float get_sqrMagnitude() const;
    Vector3 get_normalized() const;
    void Normalize();

    static float Magnitude(Vector3 a);
    static float SqrMagnitude(Vector3 a);
    static Vector3 Normalize(Vector3 value);
    static float Dot(Vector3 lhs, Vector3 rhs);
    static Vector3 Cross(Vector3 lhs, Vector3 rhs);
    static float Distance(Vector3 a, Vector3 b);
    static Vector3 Scale(Vector3 a, Vector3 b);
    static Vector3 Lerp(Vector3 from, Vector3 to, float t);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    static float Angle(Vector3 from, Vector3 to);
    static Vector3 Reflect(Vector3 inDirection, Vector3 inNormal);
    static Vector3 Project(Vector3 vector, Vector3 onNormal);
    static Vector3 ClampMagnitude(Vector3 vector, float maxLength);
    static Vector3 Min(Vector3 lhs, Vector3 rhs);
    static Vector3 Max(Vector3 lhs, Vector3 rhs);

    bool Equals(ScriptObject* other) const;
    int32_t GetHashCode() const;
    ScriptString* ToString() const;
    // Each component through the runtime's float formatting with format.
    ScriptString* ToString(ScriptString* format) const;

    // Turns current towards target by at most maxRadiansDelta while its length moves by at
    // most maxMagnitudeDelta (computed by the engine).
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta);

    operator Vector2() const { return Vector2(x, y); }
    operator Vector4() const;

    float x, y, z;

private:
    static Vector3 INTERNAL_CALL_RotateTowards(Vector3& current, Vector3& target, float maxRadiansDelta,
                                               float maxMagnitudeDelta);
};

Vector3 operator+(Vector3 a, Vector3 b);
Vector3 operator-(Vector3 a, Vector3 b);
Vector3 operator-(Vector3 a);
Vector3 operator*(Vector3 a, float d);
Vector3 operator*(float d, Vector3 a);
Vector3 operator/(Vector3 a, float d);
bool operator==(Vector3 lhs, Vector3 rhs);
bool operator!=(Vector3 lhs, Vector3 rhs);

struct Vector4
{
    SCRIPT_STRUCT(Vector4, kEngineAssemblyName, "RevazErevav", "Vector4")
public:
    static constexpr float kEpsilon = 0.00001f;

    Vector4() = default;
    Vector4(float newX, float newY, float newZ, float newW) : x(newX), y(newY), z(newZ), w(newW) {}

    static Vector4 get_zero() { return Vector4(0.0f, 0.0f, 0.0f, 0.0f); }

    // Component 0 to 3; any other index raises System.IndexOutOfRangeException.
    float get_Item(int32_t index) const;
    void set_Item(int32_t index, float value);

    float get_sqrMagnitude() const;
    static float SqrMagnitude(Vector4 a);
    static float Dot(Vector4 a, Vector4 b);

    bool Equals(ScriptObject* other) const;
    int32_t GetHashCode() const;
    ScriptString* ToString() const;

    float x, y, z, w;
};

Vector4 operator+(Vector4 a, Vector4 b);
Vector4 operator-(Vector4 a, Vector4 b);
Vector4 operator*(Vector4 a, float d);
Vector4 operator/(Vector4 a, float d);
bool operator==(Vector4 lhs, Vector4 rhs);
bool operator!=(Vector4 lhs, Vector4 rhs);

inline Vector2::operator Vector3() const
{
    return Vector3(x, y, 0.0f);
}

inline Vector2::operator Vector4() const
{
    return Vector4(x, y, 0.0f, 0.0f);
}

inline Vector3::operator Vector4() const
{
    return Vector4(x, y, z, 0.0f);
}

// Neither NaN nor infinite: a float and every component of a vector. The other value types'
// tests stand beside them.
inline bool IsFinite(float value)
{
    return std::isfinite(value);
}
inline bool IsFinite(Vector2 v)
{
    return IsFinite(v.x) && IsFinite(v.y);
}
inline bool IsFinite(Vector3 v)
{
    return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z);
}
inline bool IsFinite(Vector4 v)
{
    return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z) && IsFinite(v.w);
}

// Exact float equality of the runtime: equal values, or both NaN.
bool ScriptFloatEquals(float a, float b);
// The runtime's float hash: the 32-bit pattern as a signed integer.
int32_t ScriptFloatHash(float value);

SCRIPT_VALUE_RECORD(Vector2, ScriptRecords::Vector2);
SCRIPT_VALUE_RECORD(Vector3, ScriptRecords::Vector3);
SCRIPT_VALUE_RECORD(Vector4, ScriptRecords::Vector4);
}
