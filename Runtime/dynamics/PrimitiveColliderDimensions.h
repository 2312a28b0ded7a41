// The kit dimensions of the box, sphere and capsule colliders: stored sizes are local and
// unscaled; the transform's lossy world scale goes into these, never into a shape's pose.
#pragma once

#include "Runtime/core/math/Vector3.h"

// A dimension the kit would refuse as zero is kept at this floor.
constexpr float kMinimumPrimitiveDimension = 1e-5f;

// Half extents; a zero scale gives a zero extent (a flat box is valid).
Vector3f ScaledBoxExtents(const Vector3f& size, const Vector3f& scale);
// The radius takes the largest scale axis.
float ScaledSphereRadius(float radius, const Vector3f& scale);

// The radius takes the x and z scale and the height the y scale, whatever the capsule's
// direction; the kit height is the segment between the centres of the two hemispheres.
struct CapsuleKitDimensions
{
    float radius;
    float height;
};
CapsuleKitDimensions ScaledCapsuleDimensions(float radius, float height, const Vector3f& scale);
