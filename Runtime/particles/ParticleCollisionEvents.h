// The collision events of a particle store: records of particle hits on colliders, gathered by
// the system's update into one of two lists, sorted by receiver, and sent at the end of the frame
// as "OnParticleCollision" message pairs, one pair per receiver whatever the number of hits. Uses
// the object map and game object messages (for the sending only).
#pragma once

#include <cstdint>

#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/objects/Object.h"
#include "Runtime/serialize/DynamicArray.h"

// A 44-byte record copied by value.
struct ParticleCollisionEvent
{
    Vector3f intersection;       // world position of the hit
    Vector3f normal;             // world normal of the surface there
    Vector3f velocity;           // world velocity of the particle before the response
    int32_t colliderInstanceID;  // the collider hit
    int32_t receiverInstanceID;  // the component whose game object receives the message

    ParticleCollisionEvent(const Vector3f& inIntersection, const Vector3f& inNormal, const Vector3f& inVelocity,
                           int32_t inColliderInstanceID, int32_t inReceiverInstanceID)
        : intersection(inIntersection), normal(inNormal), velocity(inVelocity),
          colliderInstanceID(inColliderInstanceID), receiverInstanceID(inReceiverInstanceID)
    {
    }
};
static_assert(sizeof(ParticleCollisionEvent) == 44, "three vectors and two ids");

class ParticleCollisionEvents
{
public:
    // Appends to the list being filled (its capacity doubles when full).
    void Add(const ParticleCollisionEvent& event) { m_Lists[m_Current].push_back(event); }
    // Ascending receiver id; equal ids keep no particular order.
    void SortCurrent();
    // The other list becomes the one being filled and is emptied.
    void SwapAndClear();
    // Sends the messages of the list filled before the last swap: for each receiver once, from
    // the system's game object to the receiver's and back. Receivers that are gone, or have no
    // game object, are skipped. A message that destroys the system ends the sending.
    void SendCollisionMessages(InstanceID systemInstanceID);
    void Clear();

    const DynamicArray<ParticleCollisionEvent>& GetCurrent() const { return m_Lists[m_Current]; }
    const DynamicArray<ParticleCollisionEvent>& GetPrevious() const { return m_Lists[1 - m_Current]; }

private:
    DynamicArray<ParticleCollisionEvent> m_Lists[2];
    int32_t m_Current = 0;
};
