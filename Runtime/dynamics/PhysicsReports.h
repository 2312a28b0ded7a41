// The three report objects a physics step fills and the queues they fill: trigger events,
// contact events with their points, broken joints. The kit calls the reports inside its
// simulate call; the fixed step's dispatch empties the queues into engine messages.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/dynamics/kit/KitTypes.h"

// Named with "::" throughout: the engine's classes, whatever else a unity batch declares.
class Collider;
class Rigidbody;

// status: kKitTriggerEnter 1, kKitTriggerLeave 2, kKitTriggerStay 4.
struct TriggerEvent
{
    int status;
    ::Collider* triggerCollider;
    ::Collider* otherCollider;
};

struct ContactPointRecord
{
    ::Collider* collider0;  // of actor A's shape; null when the shape was released
    ::Collider* collider1;  // of actor B's shape; null when the shape was released
    Vector3f point;
    Vector3f normal;      // from B's surface towards A
};

// One per reported actor pair and step.
struct ContactEvent
{
    int events;            // KitContactEvent bits 2, 4, 8
    uint8_t side;          // set by the dispatch: 0 while sent to side A, 1 to side B
    ::Rigidbody* rigidbodyA; // null for a static actor
    ::Rigidbody* rigidbodyB;
    ::Collider* colliderA;   // collider of the actor's first shape; null without shapes
    ::Collider* colliderB;
    Vector3f relativeVelocity;  // velocity of A minus that of B; a static actor counts as 0
    std::vector<ContactPointRecord> points;
};

struct BrokenJointEvent
{
    float breakForce;
    int jointInstanceID;  // 0 when the kit joint names no joint
};

struct PhysicsReportQueues
{
    std::vector<TriggerEvent> triggers;
    std::vector<ContactEvent> contacts;
    std::vector<BrokenJointEvent> brokenJoints;
};

class ContactMessage final : public KitContactReport
{
public:
    explicit ContactMessage(std::vector<ContactEvent>& queue) : m_Queue(queue) {}
    void OnContactNotify(const KitContactPair& pair, uint32_t events) override;

private:
    std::vector<ContactEvent>& m_Queue;
};

class TriggerMessage final : public KitTriggerReport
{
public:
    explicit TriggerMessage(std::vector<TriggerEvent>& queue) : m_Queue(queue) {}
    void OnTrigger(KitShape& triggerShape, KitShape& otherShape, uint32_t status) override;

private:
    std::vector<TriggerEvent>& m_Queue;
};

// Joint breaks: the break is queued and the kit releases the joint. The joint components are not
// built yet; once they are, the one named by the kit joint's user data forgets its kit joint here,
// by a direct call.
class BrokenJointMessage final : public KitUserNotify
{
public:
    explicit BrokenJointMessage(std::vector<BrokenJointEvent>& queue) : m_Queue(queue) {}
    bool OnJointBreak(float breakingForce, void* jointUserData) override;

private:
    std::vector<BrokenJointEvent>& m_Queue;
};
