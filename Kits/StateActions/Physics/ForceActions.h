// Actions that push rigid bodies in the physics step: a force or torque on one body (its axes
// given as a vector, three floats or both), an explosion on one body, and an explosion on every
// body around a point whose layer the mask selects. Each asks its machine for fixed-step calls
// when it wakes, pushes once on entry, and with everyFrame again in every fixed step.
#pragma once

#include "Kits/StateActions/Physics/PhysicsActionSupport.h"

namespace StateWorks::StateKit::Actions
{
// The stored values of the engine's ForceMode.
inline constexpr int32_t kForceModeForce = static_cast<int32_t>(RevazErevav::ForceMode::Force);

// The timing the four share: fixed-step calls requested in Awake, the push on entry, then in
// every fixed step while unfinished. Not a script class: each action derives from FsmStateAction
// as scripts see it and registers everyFrame as its last field.
class FixedStepPush : public FsmStateAction
{
    SCRIPT_CLASS_HELPER(FixedStepPush, FsmStateAction)

    bool everyFrame;

    void Awake() override { get_Fsm()->set_HandleFixedUpdate(true); }
    void OnEnter() override
    {
        Push();
        if (!everyFrame)
            Finish();
    }
    void OnFixedUpdate() override { Push(); }

protected:
    virtual void Push() = 0;
};

class AddForce : public FixedStepPush
{
    STATE_ACTION_CLASS(AddForce)
public:
    FsmOwnerDefault* gameObject;
    FsmVector3* atPosition;
    FsmVector3* vector;
    FsmFloat* x;
    FsmFloat* y;
    FsmFloat* z;
    int32_t space;
    int32_t forceMode;

    void Reset() override;

private:
    void Push() override { DoAddForce(); }
    void DoAddForce();
};

class AddTorque : public FixedStepPush
{
    STATE_ACTION_CLASS(AddTorque)
public:
    FsmOwnerDefault* gameObject;
    FsmVector3* vector;
    FsmFloat* x;
    FsmFloat* y;
    FsmFloat* z;
    int32_t space;
    int32_t forceMode;

    void Reset() override;

private:
    void Push() override { DoAddTorque(); }
    void DoAddTorque();
};

// Silent without a body; a None centre is the world's origin.
class AddExplosionForce : public FixedStepPush
{
    STATE_ACTION_CLASS(AddExplosionForce)
public:
    FsmOwnerDefault* gameObject;
    FsmVector3* center;
    FsmFloat* force;
    FsmFloat* radius;
    FsmFloat* upwardsModifier;
    int32_t forceMode;

    void Reset() override;

private:
    void Push() override { DoAddExplosionForce(); }
    void DoAddExplosionForce();
};

// Every collider in the sphere whose own game object has a body and a selected layer passes the
// explosion to that body, so a body with several such colliders takes it once for each. `layer`
// is stored and never read.
class Explosion : public FixedStepPush
{
    STATE_ACTION_CLASS(Explosion)
public:
    FsmVector3* center;
    FsmFloat* force;
    FsmFloat* radius;
    FsmFloat* upwardsModifier;
    int32_t forceMode;
    FsmInt* layer;
    ScriptArrayOf<FsmInt*>* layerMask;
    FsmBool* invertMask;

    void Reset() override;

private:
    void Push() override { DoExplosion(); }
    void DoExplosion();
    bool ShouldApplyForce(RevazErevav::GameObject* go);
};
}
