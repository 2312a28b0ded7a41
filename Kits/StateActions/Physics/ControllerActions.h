// Actions that drive and query a character controller: moves every frame (by a displacement, or
// at a speed with gravity), its shape and flags, whether it stands on ground, the flags of its
// last move, and the details of the last collider a controller of the machine hit. The first
// five look the controller up only when the target object changes. Nothing here logs.
#pragma once

#include "Kits/StateActions/Physics/PhysicsActionSupport.h"

namespace StateWorks::StateKit::Actions
{
// The last target object and its controller (possibly none): a controller added to or removed
// from the same object is not noticed until the target changes.
class ControllerCache
{
public:
    // The target's controller; null for no target (the cache stays) or no controller.
    RevazErevav::CharacterController* Lookup(RevazErevav::GameObject* target);

private:
    RevazErevav::ObjectRef<RevazErevav::GameObject> m_PreviousGo;
    RevazErevav::ObjectRef<RevazErevav::CharacterController> m_Controller;
};

class ControllerIsGrounded : public FsmStateAction
{
    STATE_ACTION_CLASS(ControllerIsGrounded)
public:
    FsmOwnerDefault* gameObject;
    FsmEvent* trueEvent;
    FsmEvent* falseEvent;
    FsmBool* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoControllerIsGrounded(); }

private:
    void DoControllerIsGrounded();

    ControllerCache m_Cache;
};

// Moves in every update of its state (nothing on entry) and never finishes.
class ControllerMove : public FsmStateAction
{
    STATE_ACTION_CLASS(ControllerMove)
public:
    FsmOwnerDefault* gameObject;
    FsmVector3* moveVector;
    int32_t space;
    FsmBool* perSecond;

    void Reset() override;
    void OnUpdate() override;

private:
    ControllerCache m_Cache;
};

// Writes only the settings that are not None.
class ControllerSettings : public FsmStateAction
{
    STATE_ACTION_CLASS(ControllerSettings)
public:
    FsmOwnerDefault* gameObject;
    FsmFloat* height;
    FsmFloat* radius;
    FsmFloat* slopeLimit;
    FsmFloat* stepOffset;
    FsmVector3* center;
    FsmBool* detectCollisions;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoControllerSettings(); }

private:
    void DoControllerSettings();

    ControllerCache m_Cache;
};

// A velocity per second (direction times speed), gravity added by the controller; every update,
// never finishing.
class ControllerSimpleMove : public FsmStateAction
{
    STATE_ACTION_CLASS(ControllerSimpleMove)
public:
    FsmOwnerDefault* gameObject;
    FsmVector3* moveVector;
    FsmFloat* speed;
    int32_t space;

    void Reset() override;
    void OnUpdate() override;

private:
    ControllerCache m_Cache;
};

// Every update, never finishing.
class GetControllerCollisionFlags : public FsmStateAction
{
    STATE_ACTION_CLASS(GetControllerCollisionFlags)
public:
    FsmOwnerDefault* gameObject;
    FsmBool* isGrounded;
    FsmBool* none;
    FsmBool* sides;
    FsmBool* above;
    FsmBool* below;

    void Reset() override;
    void OnUpdate() override;

private:
    ControllerCache m_Cache;
};

// Nothing before the machine's first controller hit or once the collider it hit is gone.
class GetControllerHitInfo : public FsmStateAction
{
    STATE_ACTION_CLASS(GetControllerHitInfo)
public:
    FsmGameObject* gameObjectHit;
    FsmVector3* contactPoint;
    FsmVector3* contactNormal;
    FsmVector3* moveDirection;
    FsmFloat* moveLength;
    FsmString* physicsMaterialName;

    void Reset() override;
    void OnEnter() override;
    ScriptString* ErrorCheck() override;

private:
    void StoreTriggerInfo();
};
}
