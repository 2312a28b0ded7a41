// The fixed step's write-back of simulated poses.
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/dynamics/PhysicsBodySteps.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/dynamics/Rigidbody.h"

namespace rigidbody_write_back
{
// A component of the game object wants "OnDidVelocityChange".
constexpr uint32_t kSupportsVelocityChange = 0x20;

void WriteBack(Rigidbody& body)
{
    // A kinematic body moved through its transform follows the transform instead.
    if (body.IsSleeping() || (body.GetIsKinematic() && body.IsKinematicMoved()))
        return;
    GameObject* gameObject = body.GetGameObject();
    if (gameObject == nullptr)
        return;
    auto* transform = static_cast<Transform*>(gameObject->GetTransformComponent());
    if (transform != nullptr)
        transform->SetPositionAndRotation(body.GetPosition(), body.GetRotation());
    if ((gameObject->GetSupportedMessages() & kSupportsVelocityChange) != 0)
    {
        Vector3f velocity = body.GetVelocity();
        MessageData data;
        data.type = kMessageParameterVector3Pointer;
        data.data = reinterpret_cast<uintptr_t>(&velocity);
        gameObject->SendMessageAny(kOnDidVelocityChange, data);
    }
}
}

void WriteBackRigidbodies()
{
    PhysicsManager* manager = GetPhysicsManagerPointer();
    if (manager == nullptr)
        return;
    // Parents sit in shallower buckets, so they are written before their children.
    for (int depth = 0; depth < PhysicsManager::kDepthListCount; ++depth)
    {
        List<Rigidbody>& bucket = manager->GetDepthList(depth);
        for (ListNode<Rigidbody>* node = bucket.First(); node != nullptr && node != bucket.End();)
        {
            ListNode<Rigidbody>* next = node->GetNext();
            rigidbody_write_back::WriteBack(*node->GetOwner());
            node = next;
        }
    }
}
