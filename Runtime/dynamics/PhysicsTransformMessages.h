// While the physics writes simulated or interpolated poses into transforms, colliders must not
// move their shapes back into the kit, and during the interpolation rigidbodies must not either.
#pragma once

#include "Runtime/core/math/Vector3.h"

class ScopedPhysicsTransformWrites
{
public:
    // Colliders stop hearing "OnTransformChanged"; with muteRigidbodies, rigidbodies too.
    explicit ScopedPhysicsTransformWrites(bool muteRigidbodies);
    ~ScopedPhysicsTransformWrites();
    ScopedPhysicsTransformWrites(const ScopedPhysicsTransformWrites&) = delete;
    ScopedPhysicsTransformWrites& operator=(const ScopedPhysicsTransformWrites&) = delete;

private:
    bool m_MutedRigidbodies;
};

// True inside the interpolation's writes: rigidbodies take no transform change then.
bool AreRigidbodyTransformMessagesMuted();

// The closest point of a box (centre, half extents) to a point, and its squared distance (0 inside).
Vector3f ClosestPointOnBox(const Vector3f& point, const Vector3f& center, const Vector3f& extents,
                           float& sqrDistance);
