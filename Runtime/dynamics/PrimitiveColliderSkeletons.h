// The continuous-collision skeletons of the primitive colliders: closed triangle meshes inside
// the shape (a box, an octahedron, a ten-point capsule), already scaled, handed to the kit.
// None without a kit; the caller owns the skeleton until the kit releases it with its shape.
#pragma once

#include "Runtime/core/math/Vector3.h"

class KitSkeleton;

KitSkeleton* BuildBoxSkeleton(const Vector3f& halfExtents);
KitSkeleton* BuildSphereSkeleton(float radius);
// In the capsule's own frame, its axis along y; height is the segment between the hemispheres.
KitSkeleton* BuildCapsuleSkeleton(float radius, float height);
