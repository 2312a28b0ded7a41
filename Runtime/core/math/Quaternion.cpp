/*
 * Converts rotations between quaternions, matrices, Euler angles and direction vectors, and blends
 * and compares quaternions. Matrices are the hub: rotating a vector and extracting Euler angles
 * start from QuaternionToMatrix3x3, while the look and from-to functions build a matrix and pass
 * it to MatrixToQuaternion. Angles are in radians, and quaternions are expected to have unit
 * length.
 */
#include "Runtime/core/math/Quaternion.h"

#include <algorithm>

#include "Runtime/core/math/Matrix3x3.h"
#include "Runtime/core/math/Matrix4x4.h"

namespace
{
constexpr float kTwoPi = 6.2831855f;

// Brings an angle into [0, 2 pi), keeping tiny negative angles as they are so that
// rounding noise around 0 does not turn into a full turn.
float MakeEulerAngleInRange(float angle)
{
    // One turn is added or removed at most, which is enough for the results of asin and atan2.
    // -1.5707964 becomes 4.712389.
    if (angle < -0.0001f)
        return angle + kTwoPi;
    if (angle > 6.2830853f)
        return angle - kTwoPi;
    return angle;
}

// Rotation part of q as (row, column) elements, shared by both matrix forms.
template <class Matrix>
void WriteRotation(const Quaternionf& q, Matrix& m)
{
    // The formula holds for unit quaternions only; other lengths distort the matrix. For a quarter
    // turn about z, zz and wz are both 1, so the first column becomes (0, 1, 0): x turns into y.
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;

    m.Get(0, 0) = 1.0f - (yy + zz);
    m.Get(1, 0) = xy + wz;
    m.Get(2, 0) = xz - wy;
    m.Get(0, 1) = xy - wz;
    m.Get(1, 1) = 1.0f - (xx + zz);
    m.Get(2, 1) = yz + wx;
    m.Get(0, 2) = xz + wy;
    m.Get(1, 2) = yz - wx;
    m.Get(2, 2) = 1.0f - (xx + yy);
}
} // namespace

Vector3f RotateVectorByQuat(const Quaternionf& q, const Vector3f& v)
{
    Matrix3x3f m;
    QuaternionToMatrix3x3(q, m);
    return m.MultiplyVector3(v);
}

Quaternionf EulerToQuaternion(const Vector3f& angles)
{
    Quaternionf qx(std::sin(angles.x * 0.5f), 0.0f, 0.0f, std::cos(angles.x * 0.5f));
    Quaternionf qy(0.0f, std::sin(angles.y * 0.5f), 0.0f, std::cos(angles.y * 0.5f));
    Quaternionf qz(0.0f, 0.0f, std::sin(angles.z * 0.5f), std::cos(angles.z * 0.5f));
    // The combined matrix is Y * X * Z, so z is applied first. MatrixToEuler takes apart exactly
    // this product, so the two orders must change together.
    return qy * qx * qz;
}

Vector3f QuaternionToEuler(const Quaternionf& q)
{
    Matrix3x3f m;
    QuaternionToMatrix3x3(q, m);
    Vector3f angles;
    MatrixToEuler(m, angles);
    return angles;
}

// In the Y * X * Z product element (1, 2) is -sin(x), and the other elements read here are sines
// and cosines of y and z times cos(x), which atan2 cancels. False marks the pole case, beyond
// about 87.4 degrees of x; the angles are filled in there too.
bool MatrixToEuler(const Matrix3x3f& m, Vector3f& angles)
{
    float m12 = m.Get(1, 2);
    if (m12 < 0.999f && m12 > -0.999f)
    {
        angles.x = MakeEulerAngleInRange(std::asin(-m12));
        angles.y = MakeEulerAngleInRange(std::atan2(m.Get(0, 2), m.Get(2, 2)));
        angles.z = MakeEulerAngleInRange(std::atan2(m.Get(1, 0), m.Get(1, 1)));
        return true;
    }
    // Gimbal pole: y and z turn about the same axis, so y takes it all.
    if (m12 >= 0.999f)
    {
        angles.x = 4.712389f;
        // With sin(x) at -1 the first row depends only on y + z, and at +1 only on y - z, hence
        // the different sign in the two branches.
        angles.y = MakeEulerAngleInRange(std::atan2(-m.Get(0, 1), m.Get(0, 0)));
    }
    else
    {
        angles.x = 1.5707964f;
        angles.y = MakeEulerAngleInRange(std::atan2(m.Get(0, 1), m.Get(0, 0)));
    }
    angles.z = 0.0f;
    return false;
}

void QuaternionToMatrix3x3(const Quaternionf& q, Matrix3x3f& m)
{
    WriteRotation(q, m);
}

void QuaternionToMatrix4x4(const Quaternionf& q, Matrix4x4f& m)
{
    WriteRotation(q, m);
    m.Get(3, 0) = m.Get(3, 1) = m.Get(3, 2) = 0.0f;
    m.Get(0, 3) = m.Get(1, 3) = m.Get(2, 3) = 0.0f;
    m.Get(3, 3) = 1.0f;
}

// Expects a pure rotation without scale. Its trace is 4 * w * w - 1, so the first branch gets w
// from the root and the rest from differences of mirrored elements divided by 4w.
Quaternionf MatrixToQuaternion(const Matrix3x3f& m)
{
    Quaternionf q;
    float trace = m.Get(0, 0) + m.Get(1, 1) + m.Get(2, 2);
    if (trace > 0.0f)
    {
        float s = std::sqrt(trace + 1.0f);
        q.w = s * 0.5f;
        s = 0.5f / s;
        q.x = (m.Get(2, 1) - m.Get(1, 2)) * s;
        q.y = (m.Get(0, 2) - m.Get(2, 0)) * s;
        q.z = (m.Get(1, 0) - m.Get(0, 1)) * s;
    }
    else
    {
        // Start from the largest diagonal element so the square root stays well away from 0.
        static const int kNext[3] = {1, 2, 0};
        int i = 0;
        if (m.Get(1, 1) > m.Get(0, 0))
            i = 1;
        if (m.Get(2, 2) > m.Get(i, i))
            i = 2;
        int j = kNext[i];
        int k = kNext[j];

        // For a half turn about z the diagonal is (-1, -1, 1), so i is 2, the root is 2 and q.z
        // becomes 1.
        float s = std::sqrt(m.Get(i, i) - m.Get(j, j) - m.Get(k, k) + 1.0f);
        q[i] = s * 0.5f;
        s = 0.5f / s;
        q.w = (m.Get(k, j) - m.Get(j, k)) * s;
        q[j] = (m.Get(j, i) + m.Get(i, j)) * s;
        q[k] = (m.Get(k, i) + m.Get(i, k)) * s;
    }
    return Normalize(q);
}

Quaternionf Slerp(const Quaternionf& a, const Quaternionf& b, float t)
{
    Quaternionf to = b;
    float dot = Dot(a, b);
    // q and -q are the same rotation; flipping one takes the shorter arc. It also leaves dot at 0
    // or more, so the angle below lies between about 18 and 90 degrees and its sine is never near
    // 0.
    if (dot < 0.0f)
    {
        to = -b;
        dot = -dot;
    }

    if (dot < 0.95f)
    {
        float angle = std::acos(dot);
        float sinAngle = std::sin(angle);
        return (a * std::sin((1.0f - t) * angle) + to * std::sin(t * angle)) / sinAngle;
    }
    // Close rotations: the arc is almost straight and acos loses precision there.
    return Normalize(a + (to - a) * t);
}

float AngularDistance(const Quaternionf& a, const Quaternionf& b)
{
    // Rounding can push the dot product of equal rotations just above 1, where acos would give
    // NaN.
    return 2.0f * std::acos(std::min(std::fabs(Dot(a, b)), 1.0f));
}

// Builds a frame with z along forward and y as near to up as a right angle allows. Too short a
// forward, or an up that is zero or parallel to it, gives identity and false; the last check
// returns false with m unwritten.
bool LookRotationToMatrix(const Vector3f& forward, const Vector3f& up, Matrix3x3f& m)
{
    float forwardLength = Magnitude(forward);
    if (forwardLength < 1e-5f)
    {
        m.SetIdentity();
        return false;
    }
    Vector3f z = forward / forwardLength;
    Vector3f x = Cross(up, z);
    float xLength = Magnitude(x);
    if (xLength < 1e-5f)
    {
        m.SetIdentity();
        return false;
    }
    x /= xLength;
    Vector3f y = Cross(z, x);
    // Written as "not below" so that a direction that is not a number fails here too.
    if (!(std::fabs(SqrMagnitude(y) - 1.0f) < 1e-6f))
        return false;

    for (int row = 0; row < 3; ++row)
    {
        m.Get(row, 0) = x[row];
        m.Get(row, 1) = y[row];
        m.Get(row, 2) = z[row];
    }
    return true;
}

bool LookRotationToQuaternion(const Vector3f& forward, const Vector3f& up, Quaternionf& q)
{
    Matrix3x3f m;
    if (!LookRotationToMatrix(forward, up, m))
        return false;
    q = MatrixToQuaternion(m);
    return true;
}

// Both vectors must have unit length, since their dot product is used as the cosine of the angle.
void FromToRotationMatrix(const Vector3f& from, const Vector3f& to, Matrix3x3f& m)
{
    float e = Dot(from, to);
    if (static_cast<double>(e) > 0.999999)
    {
        m.SetIdentity();
        return;
    }

    if (static_cast<double>(e) < -0.999999)
    {
        // Opposite vectors: a half turn about any axis perpendicular to from.
        Vector3f left = Cross(from, Vector3f(1.0f, 0.0f, 0.0f));
        // A from close to the x axis makes the first cross product vanish, so the y axis replaces
        // it.
        if (from.y * from.y + from.z * from.z < 1e-6f)
            left = Cross(from, Vector3f(0.0f, 1.0f, 0.0f));
        left = Normalize(left);
        Vector3f up = Cross(left, from);
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                m.Get(row, column) =
                    up[row] * up[column] - from[row] * from[column] - left[row] * left[column];
        return;
    }

    Vector3f v = Cross(from, to);
    // Equals 1 / (1 + e), because the squared length of v is 1 - e * e. From x to y, e is 0, v is
    // (0, 0, 1) and h is 1, giving a quarter turn about z.
    float h = (1.0f - e) / Dot(v, v);
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            m.Get(row, column) = h * v[row] * v[column] + (row == column ? e : 0.0f);
    m.Get(0, 1) -= v.z;
    m.Get(0, 2) += v.y;
    m.Get(1, 0) += v.z;
    m.Get(1, 2) -= v.x;
    m.Get(2, 0) -= v.y;
    m.Get(2, 1) += v.x;
}

Quaternionf FromToQuaternion(const Vector3f& from, const Vector3f& to)
{
    Matrix3x3f m;
    FromToRotationMatrix(from, to, m);
    return MatrixToQuaternion(m);
}

// Accepts vectors of other lengths by normalising them first; one shorter than 1e-5 has no usable
// direction and gives identity.
Quaternionf FromToQuaternionSafe(const Vector3f& from, const Vector3f& to)
{
    float fromLength = Magnitude(from);
    float toLength = Magnitude(to);
    if (fromLength < 1e-5f || toLength < 1e-5f)
        return Quaternionf::Identity();
    return FromToQuaternion(from / fromLength, to / toLength);
}
