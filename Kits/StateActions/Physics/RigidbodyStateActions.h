// Actions that read or change rigid bodies and the physics world: mass, velocity and speed,
// the kinematic and sleeping flags with their events, waking one body or all, gravity for one
// body or the world, and a joint's connected body. A missing object, body or joint leaves
// everything as it was and says nothing. Only SetVelocity runs in the physics step.
#pragma once

#include "Kits/StateActions/Physics/PhysicsActionSupport.h"

namespace StateWorks::StateKit::Actions
{
class GetMass : public FsmStateAction
{
    STATE_ACTION_CLASS(GetMass)
public:
    FsmOwnerDefault* gameObject;
    FsmFloat* storeResult;

    void Reset() override;
    void OnEnter() override;

private:
    void DoGetMass();
};

class SetMass : public FsmStateAction
{
    STATE_ACTION_CLASS(SetMass)
public:
    FsmOwnerDefault* gameObject;
    FsmFloat* mass;

    void Reset() override;
    void OnEnter() override;

private:
    void DoSetMass();
};

// The length of the body's world velocity.
class GetSpeed : public FsmStateAction
{
    STATE_ACTION_CLASS(GetSpeed)
public:
    FsmOwnerDefault* gameObject;
    FsmFloat* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetSpeed(); }

private:
    void DoGetSpeed();
};

// In the object's own axes with space Self.
class GetVelocity : public FsmStateAction
{
    STATE_ACTION_CLASS(GetVelocity)
public:
    FsmOwnerDefault* gameObject;
    FsmVector3* vector;
    FsmFloat* x;
    FsmFloat* y;
    FsmFloat* z;
    int32_t space;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetVelocity(); }

private:
    void DoGetVelocity();
};

// The vector, or the body's current velocity when it is None, with the axes given laid over it;
// with space Self in the object's own axes, so an axis left None keeps the body's local speed
// along it. On entry, then in every fixed step with everyFrame.
class SetVelocity : public FsmStateAction
{
    STATE_ACTION_CLASS(SetVelocity)
public:
    FsmOwnerDefault* gameObject;
    FsmVector3* vector;
    FsmFloat* x;
    FsmFloat* y;
    FsmFloat* z;
    int32_t space;
    bool everyFrame;

    void Reset() override;
    void Awake() override { get_Fsm()->set_HandleFixedUpdate(true); }
    void OnEnter() override;
    void OnFixedUpdate() override;

private:
    void DoSetVelocity();
};

// A flag of the body stored and answered with one of two events (IsKinematic, IsSleeping); the
// kind's traits give the class name and the flag.
template <class Traits>
class RigidbodyFlagTest : public FsmStateAction
{
    STATE_ACTION_TEMPLATE_CLASS(RigidbodyFlagTest, Traits)
public:
    FsmOwnerDefault* gameObject;
    FsmEvent* trueEvent;
    FsmEvent* falseEvent;
    FsmBool* store;
    bool everyFrame;

    void Reset() override
    {
        gameObject = nullptr;
        trueEvent = nullptr;
        falseEvent = nullptr;
        store = nullptr;
        everyFrame = false;
    }
    void OnEnter() override
    {
        DoFlagTest();
        if (!everyFrame)
            Finish();
    }
    void OnUpdate() override { DoFlagTest(); }

private:
    void DoFlagTest()
    {
        RevazErevav::Rigidbody* body = RigidbodyOf(get_Fsm()->GetOwnerDefaultTarget(gameObject));
        if (body == nullptr)
            return;
        const bool flag = Traits::Read(body);
        WriteValue(store, flag);
        SendToOwnMachine(this, flag ? trueEvent : falseEvent);
    }
};

template <class Traits>
void RigidbodyFlagTest<Traits>::DeclareScriptMembers(ScriptClassBuilder<RigidbodyFlagTest<Traits>>& builder)
{
    ACTION_FIELD_NAMED(gameObject, "gameObject");
    ACTION_FIELD_NAMED(trueEvent, "trueEvent");
    ACTION_FIELD_NAMED(falseEvent, "falseEvent");
    ACTION_FIELD_NAMED(store, "store");
    ACTION_FIELD_NAMED(everyFrame, "everyFrame");
}

struct IsKinematicKind
{
    static constexpr const char* kClassName = "IsKinematic";
    static bool Read(RevazErevav::Rigidbody* body) { return body->get_isKinematic(); }
};

struct IsSleepingKind
{
    static constexpr const char* kClassName = "IsSleeping";
    static bool Read(RevazErevav::Rigidbody* body) { return body->IsSleeping(); }
};

using IsKinematic = RigidbodyFlagTest<IsKinematicKind>;
using IsSleeping = RigidbodyFlagTest<IsSleepingKind>;

class SetIsKinematic : public FsmStateAction
{
    STATE_ACTION_CLASS(SetIsKinematic)
public:
    FsmOwnerDefault* gameObject;
    FsmBool* isKinematic;

    void Reset() override;
    void OnEnter() override;

private:
    void DoSetIsKinematic();
};

class WakeUp : public FsmStateAction
{
    STATE_ACTION_CLASS(WakeUp)
public:
    FsmOwnerDefault* gameObject;

    void Reset() override { gameObject = nullptr; }
    void OnEnter() override;

private:
    void DoWakeUp();
};

// Every loaded body, searched again in every run, so bodies made after entry are woken too.
class WakeAllRigidBodies : public FsmStateAction
{
    STATE_ACTION_CLASS(WakeAllRigidBodies)
public:
    bool everyFrame;

    void Reset() override { everyFrame = false; }
    void OnEnter() override;
    void OnUpdate() override { DoWakeAll(); }

private:
    void DoWakeAll();

    ScriptArrayOf<RevazErevav::Rigidbody*>* m_Bodies = nullptr;
};

class UseGravity : public FsmStateAction
{
    STATE_ACTION_CLASS(UseGravity)
public:
    FsmOwnerDefault* gameObject;
    FsmBool* useGravity;

    void Reset() override;
    void OnEnter() override;

private:
    void DoUseGravity();
};

// The world's gravity: the vector (zero while None) with the axes given laid over it.
class SetGravity : public FsmStateAction
{
    STATE_ACTION_CLASS(SetGravity)
public:
    FsmVector3* vector;
    FsmFloat* x;
    FsmFloat* y;
    FsmFloat* z;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoSetGravity(); }

private:
    void DoSetGravity();
};

// The joint's connected body becomes the object's body; none anchors it to the world.
class SetJointConnectedBody : public FsmStateAction
{
    STATE_ACTION_CLASS(SetJointConnectedBody)
public:
    FsmOwnerDefault* joint;
    FsmGameObject* rigidBody;

    void Reset() override;
    void OnEnter() override;
};
}
