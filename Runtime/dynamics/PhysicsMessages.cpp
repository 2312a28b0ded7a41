/*
 * Delivers the queued physics reports to game objects as messages, then empties the queues.
 * ProcessPhysicsReports takes triggers first, contacts next and broken joints last, and holds
 * immediate destruction forbidden meanwhile. Trigger and contact reports carry raw pointers, so
 * their objects have to outlive the dispatch. A broken joint is named by instance ID instead and
 * is looked up again after its message, because it is destroyed here.
 */
#include "Runtime/dynamics/PhysicsBodySteps.h"

#include <cstring>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/dynamics/Collider.h"
#include "Runtime/dynamics/PhysicsReports.h"
#include "Runtime/dynamics/Rigidbody.h"

namespace physics_messages
{
// A null receiver is skipped, so the dispatchers can pass on whatever receiver they found.
void SendToGameObject(GameObject* gameObject, const MessageIdentifier& message, MessageData& data)
{
    if (gameObject != nullptr)
        gameObject->SendMessageAny(message, data);
}

// Carries the collider as a bare address without owning it, tagged with the collider class so that
// a receiver knows how to read it.
MessageData ColliderData(Collider* collider)
{
    MessageData data;
    data.type = Collider::kClassID;
    data.data = reinterpret_cast<uintptr_t>(collider);
    return data;
}

// Any status other than leave or enter counts as stay.
const MessageIdentifier& TriggerMessageFor(int status)
{
    if (status == kKitTriggerLeave)
        return kOnTriggerExit;
    if (status == kKitTriggerEnter)
        return kOnTriggerEnter;
    return kOnTriggerStay;
}

// The trigger's own game object, the other collider's rigidbody (or the other collider), the
// other collider itself when it is a trigger away from its rigidbody, and the trigger's rigidbody
// when it sits elsewhere: each hears the message once.
void DispatchTrigger(const TriggerEvent& report)
{
    Collider* trigger = report.triggerCollider;
    Collider* other = report.otherCollider;
    const MessageIdentifier& message = TriggerMessageFor(report.status);
    // Each side is told about the opposite collider: the trigger's side receives the other one,
    // the other side receives the trigger.
    MessageData withOther = ColliderData(other);
    MessageData withTrigger = ColliderData(trigger);

    SendToGameObject(trigger->GetGameObject(), message, withOther);

    Rigidbody* otherBody = other->GetAttachedRigidbody();
    GameObject* otherReceiver = otherBody != nullptr ? otherBody->GetGameObject() : other->GetGameObject();
    SendToGameObject(otherReceiver, message, withTrigger);
    // The comparison prevents a second message when the body and the collider share one object.
    // For a collider on child C of body B, B hears the message, and C does too only if its
    // collider is a trigger.
    if (otherReceiver != other->GetGameObject() && other->GetIsTrigger())
        SendToGameObject(other->GetGameObject(), message, withTrigger);

    Rigidbody* triggerBody = trigger->GetAttachedRigidbody();
    if (triggerBody != nullptr && triggerBody->GetGameObject() != trigger->GetGameObject())
        SendToGameObject(triggerBody->GetGameObject(), message, withOther);
}

// The body takes precedence, so a collider on a child object reports to the object holding the
// rigidbody. With neither body nor collider the result is null and nothing is sent.
GameObject* ContactSideReceiver(Rigidbody* body, Collider* collider)
{
    if (body != nullptr)
        return body->GetGameObject();
    return collider != nullptr ? collider->GetGameObject() : nullptr;
}

// Enter before Exit before Stay, so a pair that started and ended within one step is entered
// first; each message goes to side A, then to side B.
void DispatchContact(ContactEvent& report)
{
    static const struct
    {
        uint32_t bit;
        const MessageIdentifier* message;
    } kContactMessages[] = {
        {kKitContactStartTouch, &kOnCollisionEnter},
        {kKitContactEndTouch, &kOnCollisionExit},
        {kKitContactTouch, &kOnCollisionStay},
    };
    MessageData data;
    data.type = kMessageParameterCollision;
    // The message points at the report itself, so setting the side before each send changes what
    // that receiver reads. A report with both the start and end bits sends four messages: enter to
    // A, enter to B, exit to A, exit to B.
    data.data = reinterpret_cast<uintptr_t>(&report);
    for (const auto& entry : kContactMessages)
    {
        if ((report.events & entry.bit) == 0)
            continue;
        report.side = 0;
        SendToGameObject(ContactSideReceiver(report.rigidbodyA, report.colliderA), *entry.message, data);
        report.side = 1;
        SendToGameObject(ContactSideReceiver(report.rigidbodyB, report.colliderB), *entry.message, data);
    }
}

// The joint hears of its break, then goes, in the same step.
void DispatchBrokenJoint(const BrokenJointEvent& report)
{
    auto* joint = dynamic_cast<Component*>(InstanceIDToObject(report.jointInstanceID));
    if (joint == nullptr)
        return;
    GameObject* gameObject = joint->GetGameObject();
    // An inactive object misses the message, but its joint is still destroyed below.
    if (gameObject != nullptr && gameObject->IsActive())
    {
        float force = report.breakForce;
        uint32_t bits = 0;
        static_assert(sizeof(bits) == sizeof(force));
        // Copies the float's bit pattern, since plain assignment would convert the number: 2.5
        // would arrive as 2 instead of 0x40200000.
        std::memcpy(&bits, &force, sizeof(bits));
        MessageData data;
        data.type = kMessageParameterFloat;
        data.data = bits;
        gameObject->SendMessageAny(kOnJointBreak, data);
    }
    // The message may have destroyed it.
    joint = dynamic_cast<Component*>(InstanceIDToObject(report.jointInstanceID));
    if (joint != nullptr && joint->GetGameObject() != nullptr)
    {
        // Lifts the ban of the surrounding scope for this one destruction and sets it again, so
        // later reports run under it as before.
        SetDestroyImmediateForbidden(false);
        DestroyObjectImmediate(joint, false);
        SetDestroyImmediateForbidden(true);
    }
}

// Restores the caller's setting on every way out.
class ForbidImmediateDestructionScope
{
public:
    ForbidImmediateDestructionScope() : m_Previous(IsDestroyImmediateForbidden()) { SetDestroyImmediateForbidden(true); }
    ~ForbidImmediateDestructionScope() { SetDestroyImmediateForbidden(m_Previous); }
    ForbidImmediateDestructionScope(const ForbidImmediateDestructionScope&) = delete;
    ForbidImmediateDestructionScope& operator=(const ForbidImmediateDestructionScope&) = delete;

private:
    bool m_Previous;
};
}

void ProcessPhysicsReports(PhysicsReportQueues& queues)
{
    using namespace physics_messages;
    // Message handlers run arbitrary game code. The ban keeps a handler from immediately
    // destroying a collider or body that the current or a later report still points to.
    ForbidImmediateDestructionScope forbid;
    for (const TriggerEvent& report : queues.triggers)
        DispatchTrigger(report);
    queues.triggers.clear();
    for (ContactEvent& report : queues.contacts)
        DispatchContact(report);
    queues.contacts.clear();
    // Joints come last because destroying them lifts the ban, and by now the reports with raw
    // pointers have been delivered and cleared.
    for (const BrokenJointEvent& report : queues.brokenJoints)
        DispatchBrokenJoint(report);
    queues.brokenJoints.clear();
}
