// Actions between machines and the physics world's contacts and queries: events for collisions,
// controller hits and triggers from objects of a tag (case-sensitive), the details of the last
// collision or trigger the machine received, and a ray cast whose hit the machine keeps for
// GetRaycastHitInfo. Nothing here logs at run time.
#pragma once

#include "Kits/StateActions/Physics/PhysicsActionSupport.h"
#include "Kits/StateKit/ActionHelpers.h"

namespace StateWorks::StateKit::Actions
{
// Asks in Awake for the message its kind names (controller hits reach the active actions
// without asking); stays active for the whole visit and never finishes.
class CollisionEvent : public FsmStateAction
{
    STATE_ACTION_CLASS(CollisionEvent)
public:
    int32_t collision;
    FsmString* collideTag;
    FsmEvent* sendEvent;
    FsmGameObject* storeCollider;
    FsmFloat* storeForce;

    void Reset() override;
    void Awake() override;
    void DoCollisionEnter(RevazErevav::Collision* collisionInfo) override;
    void DoCollisionStay(RevazErevav::Collision* collisionInfo) override;
    void DoCollisionExit(RevazErevav::Collision* collisionInfo) override;
    void DoControllerColliderHit(RevazErevav::ControllerColliderHit* hit) override;
    ScriptString* ErrorCheck() override;

private:
    void OnCollisionOfKind(CollisionType kind, RevazErevav::Collision* collisionInfo);
    void StoreCollisionInfo(RevazErevav::Collision* collisionInfo);
};

class TriggerEvent : public FsmStateAction
{
    STATE_ACTION_CLASS(TriggerEvent)
public:
    int32_t trigger;
    FsmString* collideTag;
    FsmEvent* sendEvent;
    FsmGameObject* storeCollider;

    void Reset() override;
    void Awake() override;
    void DoTriggerEnter(RevazErevav::Collider* other) override { OnTriggerOfKind(TriggerType::OnTriggerEnter, other); }
    void DoTriggerStay(RevazErevav::Collider* other) override { OnTriggerOfKind(TriggerType::OnTriggerStay, other); }
    void DoTriggerExit(RevazErevav::Collider* other) override { OnTriggerOfKind(TriggerType::OnTriggerExit, other); }
    ScriptString* ErrorCheck() override;

private:
    void OnTriggerOfKind(TriggerType kind, RevazErevav::Collider* other);
};

// Nothing before the machine's first collision or once the collider it hit is gone; the contact
// outputs keep their values when the collision has no contacts.
class GetCollisionInfo : public FsmStateAction
{
    STATE_ACTION_CLASS(GetCollisionInfo)
public:
    FsmGameObject* gameObjectHit;
    FsmVector3* relativeVelocity;
    FsmFloat* relativeSpeed;
    FsmVector3* contactPoint;
    FsmVector3* contactNormal;
    FsmString* physicsMaterialName;

    void Reset() override;
    void OnEnter() override;

private:
    void StoreCollisionInfo();
};

class GetTriggerInfo : public FsmStateAction
{
    STATE_ACTION_CLASS(GetTriggerInfo)
public:
    FsmGameObject* gameObjectHit;
    FsmString* physicsMaterialName;

    void Reset() override;
    void OnEnter() override;

private:
    void StoreTriggerInfo();
};

// Casts on entry and then every repeatInterval-th update (0 casts once and finishes; below 0
// once and never again). A distance of 0 casts nothing; below 0 the ray is endless. The
// direction turns with the origin object when space is Self.
class Raycast : public FsmStateAction
{
    STATE_ACTION_CLASS(Raycast)
public:
    FsmOwnerDefault* fromGameObject;
    FsmVector3* fromPosition;
    FsmVector3* direction;
    int32_t space;
    FsmFloat* distance;
    FsmEvent* hitEvent;
    FsmBool* storeDidHit;
    FsmGameObject* storeHitObject;
    FsmVector3* storeHitPoint;
    FsmVector3* storeHitNormal;
    FsmFloat* storeHitDistance;
    FsmInt* repeatInterval;
    ScriptArrayOf<FsmInt*>* layerMask;
    FsmBool* invertMask;
    FsmColor* debugColor;
    FsmBool* debug;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    void DoRaycast();

    // Updates to the next cast; reloaded by every cast, kept between visits.
    int32_t m_Repeat = 0;
};

// Reads the machine's last cast; nothing after a miss.
class GetRaycastHitInfo : public FsmStateAction
{
    STATE_ACTION_CLASS(GetRaycastHitInfo)
public:
    FsmGameObject* gameObjectHit;
    FsmVector3* point;
    FsmVector3* normal;
    FsmFloat* distance;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { StoreRaycastInfo(); }

private:
    void StoreRaycastInfo();
};
}
