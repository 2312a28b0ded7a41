// While the physics writes simulated or interpolated poses into transforms, colliders must not
// move their shapes back into the kit, and during the interpolation rigidbodies must not either.
#pragma once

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
