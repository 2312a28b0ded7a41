#include "Runtime/dynamics/PhysicsTransformMessages.h"

#include <algorithm>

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
    if (m_MutedRigidbodies)
        physics_transform_messages::gRigidbodiesMuted = false;
}

bool AreRigidbodyTransformMessagesMuted()
{
    return physics_transform_messages::gRigidbodiesMuted;
}

Vector3f ClosestPointOnBox(const Vector3f& point, const Vector3f& center, const Vector3f& extents,
                           float& sqrDistance)
{
    const Vector3f closest(std::clamp(point.x, center.x - extents.x, center.x + extents.x),
                           std::clamp(point.y, center.y - extents.y, center.y + extents.y),
                           std::clamp(point.z, center.z - extents.z, center.z + extents.z));
    sqrDistance = SqrMagnitude(closest - point);
    return closest;
}
