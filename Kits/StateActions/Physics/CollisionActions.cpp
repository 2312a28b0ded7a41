/*
 * Turns physics contacts into state-machine events and stores what was hit. The event actions
 * switch on the machine's handling of their chosen kind in Awake, then filter each callback by
 * kind and by the other object's tag before they store and send. The info actions read what the
 * machine itself keeps: its last collision, trigger collider or ray hit. Raycast casts its own ray
 * and leaves the hit on the machine, which is where GetRaycastHitInfo picks it up, so the cast has
 * to come first.
 */
#include "Kits/StateActions/Physics/CollisionActions.h"

#include <limits>

#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Mathf.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
// Compares for equality with no special case: "Untagged" matches only objects whose tag is that
// very text. The component is used directly, so it must exist.
bool HasTag(SE::Component* component, FsmString* tag)
{
    return KitStringEquals(component->get_gameObject()->get_tag(), ReadValue(tag));
}

// The collider must be live, since it is used untested; both callers check theirs first.
ScriptString* PhysicsMaterialName(SE::Collider* collider)
{
    return collider->get_material()->get_name();
}
}

void CollisionEvent::Reset()
{
    collision = static_cast<int32_t>(CollisionType::OnCollisionEnter);
    collideTag = FsmString::op_Implicit(KitString("Untagged"));
    sendEvent = nullptr;
    storeCollider = nullptr;
    storeForce = nullptr;
}

// Requests only the kind that collision holds at this moment. A different kind set later is not
// requested by this code.
void CollisionEvent::Awake()
{
    switch (static_cast<CollisionType>(collision))
    {
    case CollisionType::OnCollisionEnter: get_Fsm()->set_HandleCollisionEnter(true); break;
    case CollisionType::OnCollisionStay: get_Fsm()->set_HandleCollisionStay(true); break;
    case CollisionType::OnCollisionExit: get_Fsm()->set_HandleCollisionExit(true); break;
    default: break;
    }
}

void CollisionEvent::DoCollisionEnter(SE::Collision* collisionInfo)
{
    OnCollisionOfKind(CollisionType::OnCollisionEnter, collisionInfo);
}

void CollisionEvent::DoCollisionStay(SE::Collision* collisionInfo)
{
    OnCollisionOfKind(CollisionType::OnCollisionStay, collisionInfo);
}

void CollisionEvent::DoCollisionExit(SE::Collision* collisionInfo)
{
    OnCollisionOfKind(CollisionType::OnCollisionExit, collisionInfo);
}

// The three collision callbacks share this path, each passing its own kind, so an action set to
// one kind ignores the other two.
void CollisionEvent::OnCollisionOfKind(CollisionType kind, SE::Collision* collisionInfo)
{
    // The kind is tested first, so the collision data is required and its tag read only for a
    // callback this action is set to handle.
    if (collision != static_cast<int32_t>(kind) || !HasTag(Required(collisionInfo)->get_collider(), collideTag))
        return;
    // Stored before the event is sent, so whatever the event starts can already read the collider
    // and the force.
    StoreCollisionInfo(collisionInfo);
    SendToOwnMachine(this, sendEvent);
}

void CollisionEvent::StoreCollisionInfo(SE::Collision* collisionInfo)
{
    WriteValue(storeCollider, collisionInfo->get_gameObject());
    // The value is the length of the relative velocity, with no mass in it: a relative velocity of
    // (3, 4, 0) stores 5.
    WriteValue(storeForce, collisionInfo->get_relativeVelocity().get_magnitude());
}

// A controller hit comes as a type of its own, so it cannot go through OnCollisionOfKind and
// repeats the same steps: test kind and tag, store, send.
void CollisionEvent::DoControllerColliderHit(SE::ControllerColliderHit* hit)
{
    if (collision != static_cast<int32_t>(CollisionType::OnControllerColliderHit) ||
        !HasTag(Required(hit)->get_collider(), collideTag))
        return;
    WriteValue(storeCollider, hit->get_gameObject());
    // No speed is taken from a controller hit. Writing 0 keeps the force of an earlier contact
    // from being read as this one's.
    WriteValue(storeForce, 0.0f);
    SendToOwnMachine(this, sendEvent);
}

ScriptString* CollisionEvent::ErrorCheck()
{
    return ActionHelpers::CheckOwnerPhysicsSetup(get_Owner());
}

void TriggerEvent::Reset()
{
    trigger = static_cast<int32_t>(TriggerType::OnTriggerEnter);
    collideTag = FsmString::op_Implicit(KitString("Untagged"));
    sendEvent = nullptr;
    storeCollider = nullptr;
}

// As with collisions, only the kind set at this moment is switched on, and a value outside the
// three switches on nothing.
void TriggerEvent::Awake()
{
    switch (static_cast<TriggerType>(trigger))
    {
    case TriggerType::OnTriggerEnter: get_Fsm()->set_HandleTriggerEnter(true); break;
    case TriggerType::OnTriggerStay: get_Fsm()->set_HandleTriggerStay(true); break;
    case TriggerType::OnTriggerExit: get_Fsm()->set_HandleTriggerExit(true); break;
    default: break;
    }
}

// Kind and tag must both fit, otherwise the stored object stays as it was and no event is sent.
void TriggerEvent::OnTriggerOfKind(TriggerType kind, SE::Collider* other)
{
    if (trigger != static_cast<int32_t>(kind) || !HasTag(Required(other), collideTag))
        return;
    // Stores the object of the other collider, the same one whose tag was tested, and does so
    // before the event goes out.
    WriteValue(storeCollider, other->get_gameObject());
    SendToOwnMachine(this, sendEvent);
}

ScriptString* TriggerEvent::ErrorCheck()
{
    return ActionHelpers::CheckOwnerPhysicsSetup(get_Owner());
}

void GetCollisionInfo::Reset()
{
    gameObjectHit = nullptr;
    relativeVelocity = nullptr;
    relativeSpeed = nullptr;
    contactPoint = nullptr;
    contactNormal = nullptr;
    physicsMaterialName = nullptr;
}

// Takes one snapshot and finishes at once, even when there is no collision to read. The outputs
// then keep their old values.
void GetCollisionInfo::OnEnter()
{
    StoreCollisionInfo();
    Finish();
}

void GetCollisionInfo::StoreCollisionInfo()
{
    SE::Collision* collision = get_Fsm()->CollisionInfo;
    // The machine keeps its last collision after the other object is gone; its game object and
    // material would then raise half-way and leave the state unfinished, so a collision with a
    // destroyed collider reads as none, as a destroyed trigger collider does.
    if (collision == nullptr || !SE::ObjectRef<SE::Collider>(collision->get_collider()))
        return;
    WriteValue(gameObjectHit, collision->get_gameObject());
    // Speed and velocity come from the same vector: (0, -6, 8) gives a speed of 10 and is itself
    // stored as the velocity.
    WriteValue(relativeSpeed, collision->get_relativeVelocity().get_magnitude());
    WriteValue(relativeVelocity, collision->get_relativeVelocity());
    WriteValue(physicsMaterialName, PhysicsMaterialName(collision->get_collider()));
    ScriptArrayOf<SE::ContactPoint>* contacts = collision->get_contacts();
    // Only the first contact is reported, however many there are. With none, point and normal keep
    // their previous values although the other outputs are new.
    if (KitArrayLength(contacts) > 0)
    {
        WriteValue(contactPoint, (*contacts)[0].get_point());
        WriteValue(contactNormal, (*contacts)[0].get_normal());
    }
}

void GetTriggerInfo::Reset()
{
    gameObjectHit = nullptr;
    physicsMaterialName = nullptr;
}

void GetTriggerInfo::OnEnter()
{
    StoreTriggerInfo();
    Finish();
}

void GetTriggerInfo::StoreTriggerInfo()
{
    // Held as a reference so that a collider destroyed since the trigger fired tests as none. Both
    // outputs then stay as they were.
    SE::ObjectRef<SE::Collider> collider = get_Fsm()->TriggerCollider;
    if (!collider)
        return;
    WriteValue(gameObjectHit, collider->get_gameObject());
    WriteValue(physicsMaterialName, PhysicsMaterialName(collider.Get()));
}

void Raycast::Reset()
{
    fromGameObject = nullptr;
    fromPosition = NoneParameter<FsmVector3>();
    direction = NoneParameter<FsmVector3>();
    space = kSpaceSelf;
    distance = FsmFloat::op_Implicit(100.0f);
    hitEvent = nullptr;
    storeDidHit = nullptr;
    storeHitObject = nullptr;
    storeHitPoint = nullptr;
    storeHitNormal = nullptr;
    storeHitDistance = nullptr;
    // An interval of 1 casts again in each update, so by default the action does not finish after
    // its first cast.
    repeatInterval = FsmInt::op_Implicit(1);
    layerMask = ScriptNewArray<FsmInt*>(0);
    invertMask = FsmBool::op_Implicit(false);
    debugColor = FsmColor::op_Implicit(SE::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    debug = FsmBool::op_Implicit(false);
}

void Raycast::OnEnter()
{
    DoRaycast();
    // Only an interval of 0 means a single cast. Any other value, negative ones included, leaves
    // the action running.
    if (ReadValue(repeatInterval) == 0)
        Finish();
}

// With repeatInterval 3 the entry casts and sets m_Repeat to 3; two updates count it down to 2 and
// 1, and the third reaches 0, casts and sets it to 3 again.
void Raycast::OnUpdate()
{
    // Below 0 the countdown never reaches 0: no cast after the entry's.
    if (m_Repeat > 0 && --m_Repeat == 0)
        DoRaycast();
}

void Raycast::DoRaycast()
{
    // Reloaded ahead of the early return below. Otherwise a distance of 0 would leave the
    // countdown at 0, and casting would not resume once the distance changed. The interval is read
    // afresh, so a new value applies from the next cast.
    m_Repeat = ReadValue(repeatInterval);
    const float rayDistance = ReadValue(distance);
    // A distance of 0 means no cast at all: the outputs and the machine's last hit stay as they
    // are.
    if (rayDistance == 0.0f)
        return;
    SE::ObjectRef<SE::GameObject> from = get_Fsm()->GetOwnerDefaultTarget(fromGameObject);
    // A live object takes precedence over fromPosition, which is read only when there is none.
    const SE::Vector3 origin = from ? from->get_transform()->get_position() : ReadValue(fromPosition);
    // A negative distance stands for no limit: 25 casts 25 units far, while -1 casts without end.
    const float rayLength = rayDistance > 0.0f ? rayDistance : std::numeric_limits<float>::infinity();
    SE::Vector3 rayDirection = ReadValue(direction);
    // A local direction needs an object to be local to. Without one the direction is used as
    // given, even when space says self.
    if (from && space == kSpaceSelf)
        rayDirection = from->get_transform()->TransformDirection(rayDirection);
    const int32_t mask = ActionHelpers::LayerArrayToLayerMask(layerMask, ReadValue(invertMask));

    SE::RaycastHit hit{};
    // The return value is not used; whether something was hit is judged below by the collider in
    // hit.
    SE::Physics::Raycast(origin, rayDirection, hit, rayLength, mask);
    // Handed over on a miss as well, so a later GetRaycastHitInfo does not report the hit of an
    // earlier cast.
    get_Fsm()->set_RaycastHitInfo(hit);
    SE::ObjectRef<SE::Collider> hitCollider = hit.get_collider();
    // Written for hit and miss alike, which makes it the output to test first: after a miss the
    // object, point, normal and distance still describe the last hit.
    WriteValue(storeDidHit, static_cast<bool>(hitCollider));
    if (hitCollider)
    {
        WriteValue(storeHitObject, hitCollider->get_gameObject());
        WriteValue(storeHitPoint, hit.get_point());
        WriteValue(storeHitNormal, hit.get_normal());
        WriteValue(storeHitDistance, hit.get_distance());
        SendToOwnMachine(this, hitEvent);
    }
    // The cap gives an endless ray a finite end point. Infinity times a zero component of the
    // direction would not be a number, so a ray along (0, 0, 1) is drawn 1000 units long instead.
    if (ReadValue(debug))
        SE::Debug::DrawLine(origin, origin + rayDirection * SE::Mathf::Min(rayLength, 1000.0f), ReadValue(debugColor));
}

void GetRaycastHitInfo::Reset()
{
    gameObjectHit = nullptr;
    point = nullptr;
    normal = nullptr;
    distance = nullptr;
    everyFrame = false;
}

void GetRaycastHitInfo::OnEnter()
{
    StoreRaycastInfo();
    if (!everyFrame)
        Finish();
}

void GetRaycastHitInfo::StoreRaycastInfo()
{
    // Works on one copy of the machine's last hit, so the four outputs belong to the same cast.
    const SE::RaycastHit hit = get_Fsm()->get_RaycastHitInfo();
    SE::ObjectRef<SE::Collider> hitCollider = hit.get_collider();
    // After a miss, or once the collider is destroyed, nothing is written and the outputs keep
    // their earlier values.
    if (!hitCollider)
        return;
    WriteValue(gameObjectHit, hitCollider->get_gameObject());
    WriteValue(point, hit.get_point());
    WriteValue(normal, hit.get_normal());
    WriteValue(distance, hit.get_distance());
}

SCRIPT_MEMBERS(CollisionEvent)
{
    SCRIPT_FIELD(collision);
    SCRIPT_FIELD(collideTag);
    SCRIPT_FIELD(sendEvent);
    SCRIPT_FIELD(storeCollider);
    SCRIPT_FIELD(storeForce);
}

SCRIPT_MEMBERS(TriggerEvent)
{
    SCRIPT_FIELD(trigger);
    SCRIPT_FIELD(collideTag);
    SCRIPT_FIELD(sendEvent);
    SCRIPT_FIELD(storeCollider);
}

SCRIPT_MEMBERS(GetCollisionInfo)
{
    SCRIPT_FIELD(gameObjectHit);
    SCRIPT_FIELD(relativeVelocity);
    SCRIPT_FIELD(relativeSpeed);
    SCRIPT_FIELD(contactPoint);
    SCRIPT_FIELD(contactNormal);
    SCRIPT_FIELD(physicsMaterialName);
}

SCRIPT_MEMBERS(GetTriggerInfo)
{
    SCRIPT_FIELD(gameObjectHit);
    SCRIPT_FIELD(physicsMaterialName);
}

// m_Repeat is not listed: it is a running countdown that DoRaycast sets at each entry, not a
// parameter.
SCRIPT_MEMBERS(Raycast)
{
    SCRIPT_FIELD(fromGameObject);
    SCRIPT_FIELD(fromPosition);
    SCRIPT_FIELD(direction);
    SCRIPT_FIELD(space);
    SCRIPT_FIELD(distance);
    SCRIPT_FIELD(hitEvent);
    SCRIPT_FIELD(storeDidHit);
    SCRIPT_FIELD(storeHitObject);
    SCRIPT_FIELD(storeHitPoint);
    SCRIPT_FIELD(storeHitNormal);
    SCRIPT_FIELD(storeHitDistance);
    SCRIPT_FIELD(repeatInterval);
    SCRIPT_FIELD(layerMask);
    SCRIPT_FIELD(invertMask);
    SCRIPT_FIELD(debugColor);
    SCRIPT_FIELD(debug);
}

SCRIPT_MEMBERS(GetRaycastHitInfo)
{
    SCRIPT_FIELD(gameObjectHit);
    SCRIPT_FIELD(point);
    SCRIPT_FIELD(normal);
    SCRIPT_FIELD(distance);
    SCRIPT_FIELD(everyFrame);
}
}
