// Vector3f, the engine's 3D vector, with its inline arithmetic and the few vector
// operations that need care with degenerate input (normalising, orthonormal bases,
// moving and rotating towards a target), and its finite test. Uses nothing but <cmath> and
// the float finite tests.
#pragma once

#include <cmath>

#include "Runtime/core/math/Finite.h"

struct Vector3f
{
    float x, y, z;

    constexpr Vector3f() : x(0.0f), y(0.0f), z(0.0f) {}
    constexpr Vector3f(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}

    // Components are contiguous, so curves and kernels can address them by index.
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    Vector3f& operator+=(const Vector3f& v) { x += v.x; y += v.y; z += v.z; return *this; }
    Vector3f& operator-=(const Vector3f& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    Vector3f& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3f& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

    bool operator==(const Vector3f& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const Vector3f& v) const { return !(*this == v); }

    static constexpr Vector3f Zero() { return Vector3f(0.0f, 0.0f, 0.0f); }
    static constexpr Vector3f One() { return Vector3f(1.0f, 1.0f, 1.0f); }
    static constexpr Vector3f XAxis() { return Vector3f(1.0f, 0.0f, 0.0f); }
    static constexpr Vector3f YAxis() { return Vector3f(0.0f, 1.0f, 0.0f); }
    static constexpr Vector3f ZAxis() { return Vector3f(0.0f, 0.0f, 1.0f); }
};

inline Vector3f operator+(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x + b.x, a.y + b.y, a.z + b.z); }
inline Vector3f operator-(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x - b.x, a.y - b.y, a.z - b.z); }
inline Vector3f operator-(const Vector3f& a) { return Vector3f(-a.x, -a.y, -a.z); }
inline Vector3f operator*(const Vector3f& a, float s) { return Vector3f(a.x * s, a.y * s, a.z * s); }
inline Vector3f operator*(float s, const Vector3f& a) { return Vector3f(a.x * s, a.y * s, a.z * s); }
inline Vector3f operator/(const Vector3f& a, float s) { return Vector3f(a.x / s, a.y / s, a.z / s); }

// Component-wise product.
inline Vector3f Scale(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x * b.x, a.y * b.y, a.z * b.z); }
inline float Dot(const Vector3f& a, const Vector3f& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3f Cross(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
inline float SqrMagnitude(const Vector3f& v) { return Dot(v, v); }
inline float Magnitude(const Vector3f& v) { return std::sqrt(Dot(v, v)); }
inline Vector3f Normalize(const Vector3f& v) { return v / Magnitude(v); }

inline bool IsFinite(const Vector3f& v) { return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z); }

inline bool CompareApproximately(const Vector3f& a, const Vector3f& b, float eps)
{
    return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.z - b.z) < eps;
}

// A unit vector perpendicular to n; n need not be normalised but must not be zero.
Vector3f OrthoNormalVectorFast(const Vector3f& n);

// Makes a unit and b a unit vector perpendicular to it, with fallbacks for zero or
// parallel input so the result is always an orthonormal pair.
void OrthoNormalize(Vector3f& a, Vector3f& b);

Vector3f MoveTowards(const Vector3f& current, const Vector3f& target, float maxDistance);

// Turns current towards target by at most maxRadians and changes its length by at
// most maxMagnitudeChange; falls back to a straight move for tiny or parallel vectors.
Vector3f RotateTowards(const Vector3f& current, const Vector3f& target, float maxRadians, float maxMagnitudeChange);

// Normalises without overflow or underflow for huge or tiny components: it divides by
// the largest component first. A zero vector gives (0, 1, 0) with inverse length 0.
Vector3f NormalizeRobust(const Vector3f& v, float& inverseLength);
