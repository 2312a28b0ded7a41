/*
 * Builds perpendicular vectors, steps one vector towards another by distance or angle, and
 * normalises with care for very short and very long input. RotateTowards hands over to MoveTowards
 * when there is no usable direction or turn, and borrows its axis from OrthoNormalVectorFast when
 * the vectors are opposed.
 */
#include "Runtime/core/math/Vector3.h"

#include <algorithm>

#include "Runtime/core/math/Matrix3x3.h"

namespace
{
constexpr float kVectorEpsilon = 1e-5f;
}

// Expects a unit vector. Then the squares under either root add up to about one half or more, and
// (0, 0, 1) gives (0, -1, 0).
Vector3f OrthoNormalVectorFast(const Vector3f& n)
{
    // Drop the component with the largest share so the square root never sees zero.
    if (std::fabs(n.z) > 0.70710677f)
    {
        float k = 1.0f / std::sqrt(n.y * n.y + n.z * n.z);
        return Vector3f(0.0f, -n.z * k, n.y * k);
    }
    float k = 1.0f / std::sqrt(n.x * n.x + n.y * n.y);
    return Vector3f(-n.y * k, n.x * k, 0.0f);
}

void OrthoNormalize(Vector3f& a, Vector3f& b)
{
    float lengthA = Magnitude(a);
    a = lengthA > kVectorEpsilon ? a / lengthA : Vector3f(1.0f, 0.0f, 0.0f);

    // Needs a at unit length, hence the order. With a = (2, 0, 0) and b = (3, 4, 0), b becomes (0,
    // 4, 0) and then (0, 1, 0). A b parallel to a leaves almost nothing, so a perpendicular is
    // made up instead.
    b -= a * Dot(a, b);
    float lengthB = Magnitude(b);
    b = lengthB < kVectorEpsilon ? OrthoNormalVectorFast(a) : b / lengthB;
}

Vector3f MoveTowards(const Vector3f& current, const Vector3f& target, float maxDistance)
{
    Vector3f toTarget = target - current;
    float squaredDistance = SqrMagnitude(toTarget);
    if (squaredDistance <= maxDistance * maxDistance)
        return target;
    float distance = std::sqrt(squaredDistance);
    if (distance <= kVectorEpsilon)
        return current;
    return current + toTarget / distance * maxDistance;
}

Vector3f RotateTowards(const Vector3f& current, const Vector3f& target, float maxRadians, float maxMagnitudeChange)
{
    float lengthCurrent = Magnitude(current);
    float lengthTarget = Magnitude(target);
    if (lengthCurrent <= kVectorEpsilon || lengthTarget <= kVectorEpsilon)
        return MoveTowards(current, target, maxMagnitudeChange);

    Vector3f a = current / lengthCurrent;
    Vector3f b = target / lengthTarget;
    float dot = Dot(a, b);
    // The cross product of nearly parallel vectors is too short to give a reliable axis.
    if (dot > 0.99999f)
        return MoveTowards(current, target, maxMagnitudeChange);

    Vector3f axis;
    float angle;
    if (dot < -0.99999f)
    {
        // Opposite directions: any perpendicular axis turns a towards b.
        axis = OrthoNormalVectorFast(a);
        angle = maxRadians;
    }
    else
    {
        angle = std::min(std::acos(dot), maxRadians);
        axis = Normalize(Cross(a, b));
    }

    Matrix3x3f rotation;
    rotation.SetAxisAngle(axis, angle);
    Vector3f rotated = rotation.MultiplyVector3(a);

    // Length changes separately from direction: going from 2 towards 5 with a limit of 1 gives 3.
    float change = std::clamp(lengthTarget - lengthCurrent, -maxMagnitudeChange, maxMagnitudeChange);
    return rotated * (lengthCurrent + change);
}

Vector3f NormalizeRobust(const Vector3f& v, float& inverseLength)
{
    float c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = std::fabs(v[i]) < kVectorEpsilon ? 0.0f : v[i];

    int largest = std::fabs(c[1]) > std::fabs(c[0]) ? 1 : 0;
    if (std::fabs(c[2]) > std::fabs(c[largest]))
        largest = 2;

    float largestAbs = std::fabs(c[largest]);
    if (largestAbs == 0.0f)
    {
        // An inverse length of 0 tells the caller that the returned y axis is a substitute.
        inverseLength = 0.0f;
        return Vector3f(0.0f, 1.0f, 0.0f);
    }

    // Dividing by the largest component first keeps the squares within range.
    int other0 = (largest + 1) % 3;
    int other1 = (largest + 2) % 3;
    float a = c[other0] / largestAbs;
    float b = c[other1] / largestAbs;
    float s = static_cast<float>(1.0 / std::sqrt(1.0 + static_cast<double>(a * a + b * b)));

    Vector3f result;
    // The largest component was divided by its absolute value, so its sign is restored here. (0,
    // 3, -4) gives b = 0.75, s = 0.8, the result (0, 0.6, -0.8) and an inverse length of 0.8 / 4 =
    // 0.2.
    result[largest] = c[largest] < 0.0f ? -s : s;
    result[other0] = a * s;
    result[other1] = b * s;
    inverseLength = s / largestAbs;
    return result;
}
