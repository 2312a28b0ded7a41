// Quaternionf (x, y, z, w; identity (0, 0, 0, 1)) and the rotation operations on it:
// Euler angles (composed y * x * z, so z is applied first), conversion to and from
// rotation matrices, spherical interpolation, look and from-to rotations.
#pragma once

#include <cmath>

#include "Runtime/core/math/Vector3.h"

class Matrix3x3f;
class Matrix4x4f;

struct Quaternionf
{
    float x, y, z, w;

    constexpr Quaternionf() : x(0.0f), y(0.0f), z(0.0f), w(1.0f) {}
    constexpr Quaternionf(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    Quaternionf& operator+=(const Quaternionf& q) { x += q.x; y += q.y; z += q.z; w += q.w; return *this; }
    Quaternionf& operator-=(const Quaternionf& q) { x -= q.x; y -= q.y; z -= q.z; w -= q.w; return *this; }
    Quaternionf& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    Quaternionf& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }

    bool operator==(const Quaternionf& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }
    bool operator!=(const Quaternionf& q) const { return !(*this == q); }

    static constexpr Quaternionf Identity() { return Quaternionf(0.0f, 0.0f, 0.0f, 1.0f); }
};

inline Quaternionf operator+(const Quaternionf& a, const Quaternionf& b)
{
    return Quaternionf(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}
inline Quaternionf operator-(const Quaternionf& a, const Quaternionf& b)
{
    return Quaternionf(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}
inline Quaternionf operator-(const Quaternionf& q) { return Quaternionf(-q.x, -q.y, -q.z, -q.w); }
inline Quaternionf operator*(const Quaternionf& q, float s) { return Quaternionf(q.x * s, q.y * s, q.z * s, q.w * s); }
inline Quaternionf operator*(float s, const Quaternionf& q) { return q * s; }
inline Quaternionf operator/(const Quaternionf& q, float s) { return Quaternionf(q.x / s, q.y / s, q.z / s, q.w / s); }

// Hamilton product: p * q rotates by q first, then by p.
inline Quaternionf operator*(const Quaternionf& p, const Quaternionf& q)
{
    return Quaternionf(p.w * q.x + p.x * q.w + p.y * q.z - p.z * q.y, p.w * q.y - p.x * q.z + p.y * q.w + p.z * q.x,
                       p.w * q.z + p.x * q.y - p.y * q.x + p.z * q.w, p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z);
}

inline float Dot(const Quaternionf& a, const Quaternionf& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
inline float Magnitude(const Quaternionf& q) { return std::sqrt(Dot(q, q)); }
inline Quaternionf Normalize(const Quaternionf& q) { return q / Magnitude(q); }
inline Quaternionf Conjugate(const Quaternionf& q) { return Quaternionf(-q.x, -q.y, -q.z, q.w); }

inline bool IsFinite(const Quaternionf& q)
{
    return IsFinite(q.x) && IsFinite(q.y) && IsFinite(q.z) && IsFinite(q.w);
}

inline bool CompareApproximately(const Quaternionf& a, const Quaternionf& b, float eps)
{
    return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.z - b.z) < eps &&
           std::fabs(a.w - b.w) < eps;
}

// q v q*, for a unit quaternion.
Vector3f RotateVectorByQuat(const Quaternionf& q, const Vector3f& v);

// Angles in radians; the z rotation is applied first, then x, then y.
Quaternionf EulerToQuaternion(const Vector3f& angles);
// Angles in [0, 2 pi) (a tiny negative angle down to -0.0001 is kept as it is).
Vector3f QuaternionToEuler(const Quaternionf& q);
// False at the gimbal poles, where z is set to 0 and y carries the whole turn.
bool MatrixToEuler(const Matrix3x3f& m, Vector3f& angles);

void QuaternionToMatrix3x3(const Quaternionf& q, Matrix3x3f& m);
void QuaternionToMatrix4x4(const Quaternionf& q, Matrix4x4f& m);
Quaternionf MatrixToQuaternion(const Matrix3x3f& m);

// Takes the short way round; nearly equal rotations use the normalised linear path.
Quaternionf Slerp(const Quaternionf& a, const Quaternionf& b, float t);
float AngularDistance(const Quaternionf& a, const Quaternionf& b);

// The rotation whose z axis is forward and whose y axis leans towards up. False for a
// zero forward or forward parallel to up (the output is then the identity), and when
// the basis fails to come out orthonormal (the output is then left untouched).
bool LookRotationToMatrix(const Vector3f& forward, const Vector3f& up, Matrix3x3f& m);
bool LookRotationToQuaternion(const Vector3f& forward, const Vector3f& up, Quaternionf& q);

// The shortest rotation taking unit vector from to unit vector to.
void FromToRotationMatrix(const Vector3f& from, const Vector3f& to, Matrix3x3f& m);
Quaternionf FromToQuaternion(const Vector3f& from, const Vector3f& to);
// The same for vectors of any length; near-zero input gives the identity.
Quaternionf FromToQuaternionSafe(const Vector3f& from, const Vector3f& to);
