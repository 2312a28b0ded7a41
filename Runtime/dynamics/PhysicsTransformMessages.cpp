/*
 * A scope object switches the manager's transform messages off when built and back on when
 * destroyed; a file-wide flag carries the optional rigidbody part to the query function.
 */
#include "Runtime/dynamics/PhysicsTransformMessages.h"

#include "Runtime/dynamics/PhysicsManager.h"

namespace physics_transform_messages
{
bool gRigidbodiesMuted = false;
}

ScopedPhysicsTransformWrites::ScopedPhysicsTransformWrites(bool muteRigidbodies) : m_MutedRigidbodies(muteRigidbodies)
{
    if (PhysicsManager* manager = GetPhysicsManagerPointer())
        manager->SetTransformMessagesEnabled(false);
    if (muteRigidbodies)
        physics_transform_messages::gRigidbodiesMuted = true;
}

ScopedPhysicsTransformWrites::~ScopedPhysicsTransformWrites()
{
    if (PhysicsManager* manager = GetPhysicsManagerPointer())
        manager->SetTransformMessagesEnabled(true);
    // Only a scope that raised the flag lowers it, so a collider-only scope leaves it alone.
    if (m_MutedRigidbodies)
        physics_transform_messages::gRigidbodiesMuted = false;
}

bool AreRigidbodyTransformMessagesMuted()
{
    return physics_transform_messages::gRigidbodiesMuted;
}
