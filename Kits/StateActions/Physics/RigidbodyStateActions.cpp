/*
 * Reads and changes the state of rigid bodies, the world's gravity and the body a joint is tied
 * to. Most actions find their body with RigidbodyOf on each call, do nothing without one, and
 * finish on entry. Those with everyFrame stay active when it is set and repeat the work.
 * Velocities cross between world and object space here, since the body itself keeps them in world
 * space.
 */
#include "Kits/StateActions/Physics/RigidbodyStateActions.h"

#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/TypedLookups.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
STATE_ACTION_INSTANCE(IsKinematic);
STATE_ACTION_INSTANCE(IsSleeping);

void GetMass::Reset()
{
    gameObject = nullptr;
    storeResult = nullptr;
}

void GetMass::OnEnter()
{
    DoGetMass();
    Finish();
}

void GetMass::DoGetMass()
{
    // Without a body the output keeps its earlier value, so it is no proof that a mass was read.
    if (SE::Rigidbody* body = RigidbodyOf(get_Fsm()->GetOwnerDefaultTarget(gameObject)))
        WriteValue(storeResult, body->get_mass());
}

void SetMass::Reset()
{
    gameObject = nullptr;
    // A reset action sets a mass of 1, not None, so it writes a value even if left untouched.
    mass = FsmFloat::op_Implicit(1.0f);
}

void SetMass::OnEnter()
{
    DoSetMass();
    Finish();
}

void SetMass::DoSetMass()
{
    if (SE::Rigidbody* body = RigidbodyOf(get_Fsm()->GetOwnerDefaultTarget(gameObject)))
        body->set_mass(ReadValue(mass));
}

void GetSpeed::Reset()
{
    gameObject = nullptr;
    storeResult = nullptr;
    everyFrame = false;
}

void GetSpeed::OnEnter()
{
    DoGetSpeed();
    if (!everyFrame)
        Finish();
}

void GetSpeed::DoGetSpeed()
{
    // The length of the velocity, without direction: (3, 0, 4) gives 5, and so does (-3, 0, -4).
    if (SE::Rigidbody* body = RigidbodyOf(get_Fsm()->GetOwnerDefaultTarget(gameObject)))
        WriteValue(storeResult, body->get_velocity().get_magnitude());
}

void GetVelocity::Reset()
{
    gameObject = nullptr;
    vector = nullptr;
    x = nullptr;
    y = nullptr;
    z = nullptr;
    space = kSpaceWorld;
    everyFrame = false;
}

void GetVelocity::OnEnter()
{
    DoGetVelocity();
    if (!everyFrame)
        Finish();
}

void GetVelocity::DoGetVelocity()
{
    SE::GameObject* go = get_Fsm()->GetOwnerDefaultTarget(gameObject);
    // The object is used again below without a test of its own; a body that is found proves the
    // object exists.
    SE::Rigidbody* body = RigidbodyOf(go);
    if (body == nullptr)
        return;
    SE::Vector3 velocity = body->get_velocity();
    // Turns the world velocity into the object's axes: an object moving at 5 along its own forward
    // axis reads (0, 0, 5) whichever way it faces.
    if (space == kSpaceSelf)
        velocity = go->get_transform()->InverseTransformDirection(velocity);
    // The vector and the three floats all receive the converted velocity, so they agree with each
    // other.
    WriteValue(vector, velocity);
    WriteValue(x, velocity.x);
    WriteValue(y, velocity.y);
    WriteValue(z, velocity.z);
}

void SetVelocity::Reset()
{
    gameObject = nullptr;
    vector = nullptr;
    x = NoneParameter<FsmFloat>();
    y = NoneParameter<FsmFloat>();
    z = NoneParameter<FsmFloat>();
    // Starts in the object's own space, whereas GetVelocity starts in world space; a pair of the
    // two needs the same setting to match.
    space = kSpaceSelf;
    everyFrame = false;
}

void SetVelocity::OnEnter()
{
    DoSetVelocity();
    if (!everyFrame)
        Finish();
}

void SetVelocity::OnFixedUpdate()
{
    DoSetVelocity();
    // Tested again after each write, so an everyFrame switched off during the state ends the
    // action at the next fixed step, after one last write.
    if (!everyFrame)
        Finish();
}

void SetVelocity::DoSetVelocity()
{
    SE::GameObject* go = get_Fsm()->GetOwnerDefaultTarget(gameObject);
    SE::Rigidbody* body = RigidbodyOf(go);
    if (body == nullptr)
        return;
    SE::Vector3 velocity;
    // A given vector is taken as already being in the chosen space and replaces the whole
    // velocity.
    if (!IsNone(vector))
        velocity = ReadValue(vector);
    else
    {
        // Without a vector the present velocity is the base, so axes left at None keep their
        // motion. It must be turned into the chosen space before the axes are laid over it, or a
        // local x would replace the world's x.
        velocity = body->get_velocity();
        if (space == kSpaceSelf)
            velocity = go->get_transform()->InverseTransformDirection(velocity);
    }
    // In world space a velocity of (1, 2, 3) with only y given as 0 becomes (1, 0, 3).
    velocity = WithAxes(velocity, x, y, z);
    // Turned back because the body takes a world velocity.
    if (space == kSpaceSelf)
        velocity = go->get_transform()->TransformDirection(velocity);
    body->set_velocity(velocity);
}

void SetIsKinematic::Reset()
{
    gameObject = nullptr;
    // A reset action hands the body over to the physics simulation; kinematic has to be chosen.
    isKinematic = FsmBool::op_Implicit(false);
}

void SetIsKinematic::OnEnter()
{
    DoSetIsKinematic();
    Finish();
}

void SetIsKinematic::DoSetIsKinematic()
{
    if (SE::Rigidbody* body = RigidbodyOf(get_Fsm()->GetOwnerDefaultTarget(gameObject)))
        body->set_isKinematic(ReadValue(isKinematic));
}

void WakeUp::OnEnter()
{
    DoWakeUp();
    Finish();
}

void WakeUp::DoWakeUp()
{
    if (SE::Rigidbody* body = RigidbodyOf(get_Fsm()->GetOwnerDefaultTarget(gameObject)))
        body->WakeUp();
}

void WakeAllRigidBodies::OnEnter()
{
    DoWakeAll();
    if (!everyFrame)
        Finish();
}

void WakeAllRigidBodies::DoWakeAll()
{
    // Searches the scene anew on each call, so with everyFrame bodies created during the state are
    // woken too, at the price of a full search every time.
    m_Bodies = SE::Object::FindObjectsOfType<SE::Rigidbody>();
    for (int32_t i = 0; i < KitArrayLength(m_Bodies); ++i)
        (*m_Bodies)[i]->WakeUp();
}

void UseGravity::Reset()
{
    gameObject = nullptr;
    useGravity = FsmBool::op_Implicit(true);
}

void UseGravity::OnEnter()
{
    DoUseGravity();
    Finish();
}

void UseGravity::DoUseGravity()
{
    if (SE::Rigidbody* body = RigidbodyOf(get_Fsm()->GetOwnerDefaultTarget(gameObject)))
        body->set_useGravity(ReadValue(useGravity));
}

void SetGravity::Reset()
{
    vector = nullptr;
    x = NoneParameter<FsmFloat>();
    y = NoneParameter<FsmFloat>();
    z = NoneParameter<FsmFloat>();
    everyFrame = false;
}

void SetGravity::OnEnter()
{
    DoSetGravity();
    if (!everyFrame)
        Finish();
}

void SetGravity::DoSetGravity()
{
    // The base is zero and not the gravity in force: giving only y as -5 sets (0, -5, 0) and drops
    // any sideways pull. This differs from SetVelocity, which keeps the axes not given.
    const SE::Vector3 base = IsNone(vector) ? SE::Vector3::get_zero() : ReadValue(vector);
    // Gravity belongs to the physics world, so this reaches every body that uses gravity, not just
    // the machine's own object.
    SE::Physics::set_gravity(WithAxes(base, x, y, z));
}

void SetJointConnectedBody::Reset()
{
    joint = nullptr;
    rigidBody = nullptr;
}

void SetJointConnectedBody::OnEnter()
{
    SE::ObjectRef<SE::GameObject> go = get_Fsm()->GetOwnerDefaultTarget(joint);
    if (go)
    {
        SE::ObjectRef<SE::Joint> connected = go->GetComponent<SE::Joint>();
        // An object without a body yields null, and that is written too: the joint is then tied to
        // the world instead of keeping its former body.
        if (connected)
            connected->set_connectedBody(RigidbodyOf(ReadValue(rigidBody).Get()));
    }
    // Outside the tests, so a missing object or joint still lets the state go on.
    Finish();
}

SCRIPT_MEMBERS(GetMass)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(storeResult);
}

SCRIPT_MEMBERS(SetMass)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(mass);
}

SCRIPT_MEMBERS(GetSpeed)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(GetVelocity)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(vector);
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(z);
    SCRIPT_FIELD(space);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(SetVelocity)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(vector);
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(z);
    SCRIPT_FIELD(space);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(SetIsKinematic)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(isKinematic);
}

SCRIPT_MEMBERS(WakeUp)
{
    SCRIPT_FIELD(gameObject);
}

SCRIPT_MEMBERS(WakeAllRigidBodies)
{
    // The list of found bodies is working state and is not registered.
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(UseGravity)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(useGravity);
}

SCRIPT_MEMBERS(SetGravity)
{
    SCRIPT_FIELD(vector);
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(z);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(SetJointConnectedBody)
{
    SCRIPT_FIELD(joint);
    SCRIPT_FIELD(rigidBody);
}
}
