/*
 * Applies forces, torques and explosions to rigid bodies. The base class FixedStepPush decides
 * when to push, on entry and then in each fixed step while everyFrame holds, and calls the Do
 * method of the action through Push. Each call resolves its target and reads its parameters
 * afresh, so moving targets and changing variables are followed. The single-body actions work on
 * the machine's target, whereas Explosion searches the physics world around a point and filters
 * what it finds by layer.
 */
#include "Kits/StateActions/Physics/ForceActions.h"

#include "Kits/StateKit/ActionHelpers.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
SE::ForceMode ForceModeOf(int32_t stored)
{
    // There is no range check: the stored number must be one of the engine's ForceMode values.
    return static_cast<SE::ForceMode>(stored);
}

// The target's body, or the warning the force and torque actions give for an object without one.
SE::Rigidbody* BodyOrWarning(FsmStateAction* action, SE::GameObject* go)
{
    SE::Rigidbody* body = RigidbodyOf(go);
    // Given on every push, so with everyFrame an object without a body logs once per fixed step.
    if (body == nullptr)
        action->LogWarning(KitString("Missing rigid body: " + KitText(go->get_name())));
    return body;
}
}

void AddForce::Reset()
{
    gameObject = nullptr;
    // None here means the push goes to the body as a whole; a given position can also make it
    // spin.
    atPosition = NoneParameter<FsmVector3>();
    vector = nullptr;
    // Axes left at None override nothing in the vector.
    x = NoneParameter<FsmFloat>();
    y = NoneParameter<FsmFloat>();
    z = NoneParameter<FsmFloat>();
    space = kSpaceWorld;
    forceMode = kForceModeForce;
    everyFrame = false;
}

void AddForce::DoAddForce()
{
    // A destroyed target tests as none and ends the push silently; only a living object without a
    // body earns the warning.
    SE::ObjectRef<SE::GameObject> go = get_Fsm()->GetOwnerDefaultTarget(gameObject);
    if (!go)
        return;
    SE::Rigidbody* body = BodyOrWarning(this, go.Get());
    if (body == nullptr)
        return;
    // Axes that are given win over the vector: (1, 2, 3) with y set to 5 gives (1, 5, 3).
    const SE::Vector3 force = ComposedVector(vector, x, y, z);
    // A relative force acts at the centre of mass: the position is not consulted.
    if (space == kSpaceSelf)
        body->AddRelativeForce(force, ForceModeOf(forceMode));
    else if (!IsNone(atPosition))
        body->AddForceAtPosition(force, ReadValue(atPosition), ForceModeOf(forceMode));
    else
        body->AddForce(force, ForceModeOf(forceMode));
}

void AddTorque::Reset()
{
    gameObject = nullptr;
    vector = nullptr;
    x = NoneParameter<FsmFloat>();
    y = NoneParameter<FsmFloat>();
    z = NoneParameter<FsmFloat>();
    space = kSpaceWorld;
    forceMode = kForceModeForce;
    everyFrame = false;
}

void AddTorque::DoAddTorque()
{
    SE::ObjectRef<SE::GameObject> go = get_Fsm()->GetOwnerDefaultTarget(gameObject);
    if (!go)
        return;
    SE::Rigidbody* body = BodyOrWarning(this, go.Get());
    if (body == nullptr)
        return;
    const SE::Vector3 torque = ComposedVector(vector, x, y, z);
    // Self takes the torque around the body's own axes, otherwise around the world's.
    if (space == kSpaceSelf)
        body->AddRelativeTorque(torque, ForceModeOf(forceMode));
    else
        body->AddTorque(torque, ForceModeOf(forceMode));
}

void AddExplosionForce::Reset()
{
    gameObject = nullptr;
    center = NoneParameter<FsmVector3>();
    force = nullptr;
    radius = nullptr;
    upwardsModifier = FsmFloat::op_Implicit(0.0f);
    forceMode = kForceModeForce;
    everyFrame = false;
}

void AddExplosionForce::DoAddExplosionForce()
{
    // Goes straight to RigidbodyOf and not through BodyOrWarning, which is why a missing body
    // stays silent here.
    SE::Rigidbody* body = RigidbodyOf(get_Fsm()->GetOwnerDefaultTarget(gameObject));
    if (body == nullptr)
        return;
    const SE::Vector3 origin = IsNone(center) ? SE::Vector3::get_zero() : ReadValue(center);
    body->AddExplosionForce(ReadValue(force), origin, ReadValue(radius), ReadValue(upwardsModifier),
                            ForceModeOf(forceMode));
}

void Explosion::Reset()
{
    center = nullptr;
    force = nullptr;
    radius = nullptr;
    upwardsModifier = FsmFloat::op_Implicit(0.0f);
    forceMode = kForceModeForce;
    layer = nullptr;
    layerMask = nullptr;
    invertMask = nullptr;
    everyFrame = false;
}

void Explosion::DoExplosion()
{
    const SE::Vector3 origin = ReadValue(center);
    // The query takes all layers; the mask is applied to each collider in the loop below.
    ScriptArrayOf<SE::Collider*>* colliders =
        SE::Physics::OverlapSphere(origin, ReadValue(radius), SE::Physics::kAllLayers);
    for (int32_t i = 0; i < KitArrayLength(colliders); ++i)
    {
        SE::Collider* collider = (*colliders)[i];
        SE::ObjectRef<SE::Rigidbody> body = ScriptViewAs<SE::Rigidbody>(collider->get_rigidbody());
        // The body is tested first, so the mask is worked out only for colliders that could be
        // pushed.
        if (!body || !ShouldApplyForce(collider->get_gameObject()))
            continue;
        // Uses the same origin and radius as the query, so the force is measured from the centre
        // of the searched sphere.
        body->AddExplosionForce(ReadValue(force), origin, ReadValue(radius), ReadValue(upwardsModifier),
                                ForceModeOf(forceMode));
    }
}

bool Explosion::ShouldApplyForce(SE::GameObject* go)
{
    // Rebuilt for every collider tested, from the layer list and the invert switch.
    const int32_t mask = ActionHelpers::LayerArrayToLayerMask(layerMask, ReadValue(invertMask));
    // Layer 8 becomes bit 256; a mask of 257 contains it, a mask of 1 does not. The & 31 keeps the
    // shift within the 32 bits, and the unsigned 1 keeps layer 31 from shifting into a sign bit.
    return (mask & static_cast<int32_t>(1u << (go->get_layer() & 31))) != 0;
}

SCRIPT_MEMBERS(AddForce)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(atPosition);
    SCRIPT_FIELD(vector);
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(z);
    SCRIPT_FIELD(space);
    SCRIPT_FIELD(forceMode);
    // The field lives in FixedStepPush, so it is registered here by name for each of the four
    // actions, after their own fields.
    ACTION_FIELD_NAMED(everyFrame, "everyFrame");
}

SCRIPT_MEMBERS(AddTorque)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(vector);
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(z);
    SCRIPT_FIELD(space);
    SCRIPT_FIELD(forceMode);
    ACTION_FIELD_NAMED(everyFrame, "everyFrame");
}

SCRIPT_MEMBERS(AddExplosionForce)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(center);
    SCRIPT_FIELD(force);
    SCRIPT_FIELD(radius);
    SCRIPT_FIELD(upwardsModifier);
    SCRIPT_FIELD(forceMode);
    ACTION_FIELD_NAMED(everyFrame, "everyFrame");
}

SCRIPT_MEMBERS(Explosion)
{
    SCRIPT_FIELD(center);
    SCRIPT_FIELD(force);
    SCRIPT_FIELD(radius);
    SCRIPT_FIELD(upwardsModifier);
    SCRIPT_FIELD(forceMode);
    SCRIPT_FIELD(layer);
    SCRIPT_FIELD(layerMask);
    SCRIPT_FIELD(invertMask);
    ACTION_FIELD_NAMED(everyFrame, "everyFrame");
}
}
