#include "Runtime/dynamics/PhysicsModule.h"

#include <new>

#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/memory/MemLabel.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/dynamics/PhysicMaterial.h"
#include "Runtime/dynamics/PhysicsManager.h"

// The component operations are the components' own; until their module installs them the
// answers are those of a scene without bodies.

void PhysicsModule::SetRigidbodyState(Component& rigidbody, const RigidbodyState& state)
{
    if (GetPhysicsBodyFunctions().setRigidbodyState != nullptr)
        GetPhysicsBodyFunctions().setRigidbodyState(rigidbody, state);
}

void PhysicsModule::GetRigidbodyState(Component& rigidbody, RigidbodyState& state)
{
    if (GetPhysicsBodyFunctions().getRigidbodyState != nullptr)
        GetPhysicsBodyFunctions().getRigidbodyState(rigidbody, state);
}

Vector3f PhysicsModule::GetRigidbodyVelocity(Component& rigidbody)
{
    if (GetPhysicsBodyFunctions().getRigidbodyVelocity != nullptr)
        return GetPhysicsBodyFunctions().getRigidbodyVelocity(rigidbody);
    return Vector3f();
}

Vector3f PhysicsModule::GetGravity()
{
    PhysicsManager* manager = GetPhysicsManagerPointer();
    return manager != nullptr ? manager->GetGravity() : Vector3f(0.0f, -9.81f, 0.0f);
}

void PhysicsModule::SetCapsuleColliderHeight(Component& capsuleCollider, float height)
{
    if (GetPhysicsBodyFunctions().setCapsuleColliderHeight != nullptr)
        GetPhysicsBodyFunctions().setCapsuleColliderHeight(capsuleCollider, height);
}

ScriptObject* PhysicsModule::ConvertContactToScriptCollision(ContactEvent& contact)
{
    if (GetPhysicsBodyFunctions().convertContactToScriptCollision != nullptr)
        return GetPhysicsBodyFunctions().convertContactToScriptCollision(contact);
    return nullptr;
}

int PhysicsModule::GetColliderMaterial(Component& collider)
{
    if (GetPhysicsBodyFunctions().getColliderMaterial != nullptr)
        return GetPhysicsBodyFunctions().getColliderMaterial(collider);
    return 0;
}

namespace
{
PhysicsModule* gPhysicsModule = nullptr;
}

void CreatePhysicsModule()
{
    if (gPhysicsModule != nullptr)
        return;
    void* memory = AllocateWithLabel(sizeof(PhysicsModule), 16, kMemPhysics, 0, __FILE__, __LINE__);
    gPhysicsModule = new (memory) PhysicsModule();
    SetIPhysics(gPhysicsModule);
}

void DestroyPhysicsModule()
{
    if (gPhysicsModule == nullptr)
        return;
    if (GetIPhysics() == gPhysicsModule)
        SetIPhysics(nullptr);
    gPhysicsModule->~PhysicsModule();
    FreeWithLabel(gPhysicsModule, kMemPhysics);
    gPhysicsModule = nullptr;
}

void RegisterPhysicsClasses()
{
    PhysicsManager::RegisterClassCallbacks();
    PhysicMaterial::RegisterClassCallbacks();
}
