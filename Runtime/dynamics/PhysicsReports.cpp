/*
 * Turns the kit's callbacks into plain records and appends them to queues owned elsewhere, so
 * reactions can wait until the queues are dispatched. Engine objects are recovered from the user
 * data of kit actors and shapes.
 */
#include "Runtime/dynamics/PhysicsReports.h"

#include "Runtime/dynamics/Joint.h"

#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitShape.h"

namespace
{
// Stands for the whole actor in a contact event; the individual points name their own colliders.
// An actor without shapes gives null.
Collider* ColliderOfFirstShape(const KitActor& actor)
{
    const std::vector<KitShape*>& shapes = actor.GetShapes();
    return shapes.empty() ? nullptr : static_cast<Collider*>(shapes[0]->GetUserData());
}

Collider* ColliderOfShape(const KitShape* shape)
{
    return shape != nullptr ? static_cast<Collider*>(shape->GetUserData()) : nullptr;
}
}

void ContactMessage::OnContactNotify(const KitContactPair& pair, uint32_t events)
{
    // Filled in place; the reference holds because nothing else is added to the queue before this
    // method returns.
    ContactEvent& contact = m_Queue.emplace_back();
    contact.events = static_cast<int>(events);
    // Only a starting value; the dispatch sets the side.
    contact.side = 0;
    contact.rigidbodyA = static_cast<Rigidbody*>(pair.actors[0]->GetUserData());
    contact.rigidbodyB = static_cast<Rigidbody*>(pair.actors[1]->GetUserData());
    contact.colliderA = ColliderOfFirstShape(*pair.actors[0]);
    contact.colliderB = ColliderOfFirstShape(*pair.actors[1]);
    // A static actor's velocity reads as zero.
    contact.relativeVelocity = pair.actors[0]->GetLinearVelocity() - pair.actors[1]->GetLinearVelocity();
    contact.points.reserve(pair.pointCount);
    for (size_t i = 0; i < pair.pointCount; ++i)
    {
        const KitContactPoint& point = pair.points[i];
        contact.points.push_back(ContactPointRecord{ColliderOfShape(point.shapes[0]), ColliderOfShape(point.shapes[1]),
                                                    point.point, point.normal});
    }
}

void TriggerMessage::OnTrigger(KitShape& triggerShape, KitShape& otherShape, uint32_t status)
{
    m_Queue.push_back(TriggerEvent{static_cast<int>(status), ColliderOfShape(&triggerShape), ColliderOfShape(&otherShape)});
}

bool BrokenJointMessage::OnJointBreak(float breakingForce, void* jointUserData)
{
    // The kit frees the broken joint: the component forgets it.
    if (jointUserData != nullptr)
        static_cast<Joint*>(jointUserData)->ForgetBrokenJoint();
    // The queue keeps an ID instead of a pointer, so the record does not depend on the joint's
    // lifetime.
    int jointInstanceID = jointUserData != nullptr ? static_cast<Object*>(jointUserData)->GetInstanceID() : 0;
    m_Queue.push_back(BrokenJointEvent{breakingForce, jointInstanceID});
    return true;
}
