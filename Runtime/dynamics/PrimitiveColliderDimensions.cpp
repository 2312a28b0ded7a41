/*
 * Turns a collider's local size and world scale into kit dimensions without any stored state.
 * Absolute values give a mirrored scale the same size as a plain one, and the sphere and capsule
 * results are raised to the minimum.
 */
#include "Runtime/dynamics/PrimitiveColliderDimensions.h"

#include <algorithm>
#include <cmath>

namespace
{
float ClampToMinimumDimension(float value)
{
    return std::max(value, kMinimumPrimitiveDimension);
}
}

Vector3f ScaledBoxExtents(const Vector3f& size, const Vector3f& scale)
{
    return Vector3f(std::fabs(size.x * scale.x * 0.5f), std::fabs(size.y * scale.y * 0.5f),
                    std::fabs(size.z * scale.z * 0.5f));
}

float ScaledSphereRadius(float radius, const Vector3f& scale)
{
    const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return ClampToMinimumDimension(std::fabs(radius * largest));
}

CapsuleKitDimensions ScaledCapsuleDimensions(float radius, float height, const Vector3f& scale)
{
    // The unclamped radius shortens the segment, so a fat capsule keeps its whole length.
    const float scaledRadius = radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
    const float wholeHeight = ClampToMinimumDimension(std::fabs(height * scale.y));
    // Radius 0.5 and height 2 at scale one leave a segment of 2 - 1 = 1; radius 1 and height 1
    // give -1, which the floor lifts to 1e-5.
    return {ClampToMinimumDimension(scaledRadius), ClampToMinimumDimension(wholeHeight - 2.0f * scaledRadius)};
}
