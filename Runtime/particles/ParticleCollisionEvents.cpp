/*
 * Keeps two lists of hits that trade places, one being filled while the other waits to be sent.
 * Sending one message pair per receiver rests on SortCurrent running before SwapAndClear, because
 * SendCollisionMessages compares only neighbouring records. Objects are found by instance id again
 * after a message, since script code may have destroyed them.
 */
#include "Runtime/particles/ParticleCollisionEvents.h"

#include <algorithm>

#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/MessageIdentifier.h"
#include "Runtime/core/objects/ObjectMap.h"

namespace particle_collision_events
{
// An id missing from the map and an object that is no component both give null, so callers need a
// single test.
GameObject* GameObjectOfComponent(InstanceID instanceID)
{
    Object* object = FindObjectInMap(instanceID);
    if (object == nullptr || !object->IsDerivedFromClass(Component::kClassID))
        return nullptr;
    return static_cast<Component*>(object)->GetGameObject();
}

// The message carries the other game object.
void SendParticleCollision(GameObject& receiver, GameObject& other)
{
    MessageData data;
    data.type = GameObject::kClassID;
    data.data = reinterpret_cast<uintptr_t>(&other);
    receiver.SendMessageAny(kOnParticleCollision, data);
}
}  // namespace particle_collision_events

void ParticleCollisionEvents::SortCurrent()
{
    DynamicArray<ParticleCollisionEvent>& list = m_Lists[m_Current];
    std::sort(list.begin(), list.end(), [](const ParticleCollisionEvent& a, const ParticleCollisionEvent& b) {
        return a.receiverInstanceID < b.receiverInstanceID;
    });
}

void ParticleCollisionEvents::SwapAndClear()
{
    // The index flips between 0 and 1. The list just filled stays readable as the previous one,
    // and the older records are dropped.
    m_Current = (m_Current + 1) % 2;
    m_Lists[m_Current].clear();
}

void ParticleCollisionEvents::SendCollisionMessages(InstanceID systemInstanceID)
{
    // With sorted receiver ids 7, 7, 9 the second 7 equals this and is skipped, so two pairs go
    // out.
    int32_t last = -1;
    for (size_t i = 0;; ++i)
    {
        // Messages run script code: the system (and with it this list) may be gone after one.
        GameObject* system = particle_collision_events::GameObjectOfComponent(systemInstanceID);
        if (system == nullptr)
            return;
        const DynamicArray<ParticleCollisionEvent>& list = m_Lists[1 - m_Current];
        if (i >= list.size())
            return;
        const int32_t receiverID = list[i].receiverInstanceID;
        if (receiverID == last)
            continue;
        GameObject* receiver = particle_collision_events::GameObjectOfComponent(receiverID);
        if (receiver == nullptr)
            continue;
        last = receiverID;
        // Read before the first message, which may destroy the receiver and leave its pointer
        // dangling.
        const InstanceID receiverObjectID = receiver->GetInstanceID();
        particle_collision_events::SendParticleCollision(*system, *receiver);
        system = particle_collision_events::GameObjectOfComponent(systemInstanceID);
        if (system == nullptr)
            return;
        // The old pointer is only compared here, and is used again once the map still gives the
        // same object for the id.
        if (FindObjectInMap(receiverObjectID) == receiver)
            particle_collision_events::SendParticleCollision(*receiver, *system);
    }
}

void ParticleCollisionEvents::Clear()
{
    m_Lists[0].clear();
    m_Lists[1].clear();
}
