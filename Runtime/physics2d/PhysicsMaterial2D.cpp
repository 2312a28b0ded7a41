#include "Runtime/physics2d/PhysicsMaterial2D.h"

#include <algorithm>

#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace physics_material2d
{
constexpr float kMaximumMaterialValue = 100000.0f;
}

void PhysicsMaterial2D::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void PhysicsMaterial2D::Reset()
{
    Super::Reset();
    m_Friction = 0.4f;
}

void PhysicsMaterial2D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // The player's loading leaves the check to the class: data read or copied in is checked here.
    if ((mode & (kAwakeLoadedFromDisk | kAwakeInstantiated)) != 0)
        CheckConsistency();
    Super::AwakeFromLoad(mode);
}

void PhysicsMaterial2D::CheckConsistency()
{
    Super::CheckConsistency();
    // A value that is not a number takes the lower bound, as the settings' tuning values do: kept,
    // it would make every contact of the collider's fixtures none.
    const float maximum = physics_material2d::kMaximumMaterialValue;
    m_Friction = m_Friction >= 0.0f ? std::min(m_Friction, maximum) : 0.0f;
    m_Bounciness = m_Bounciness >= 0.0f ? std::min(m_Bounciness, maximum) : 0.0f;
}

template <class TransferFunction>
void PhysicsMaterial2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Friction, "friction");
    transfer.Transfer(m_Bounciness, "bounciness");
}

IMPLEMENT_OBJECT_SERIALIZE(PhysicsMaterial2D)
