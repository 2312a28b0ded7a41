/*
 * Runs the state machine actions around a character controller. Five of them resolve their target
 * object through the machine, fetch its controller from their own ControllerCache and return early
 * when there is none, leaving outputs as they were. The two checks with an everyFrame option work
 * once on entry and finish unless it is set, while the two moves and the flag reader work in
 * OnUpdate and never finish. GetControllerHitInfo takes no target: it reads the hit record kept by
 * the machine. The tables at the end register the fields of each action with the script runtime.
 */
#include "Kits/StateActions/Physics/ControllerActions.h"

#include "Kits/StateKit/ActionHelpers.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/TypedLookups.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
bool HasFlag(SE::CollisionFlags flags, SE::CollisionFlags flag)
{
    // True when the two share a bit: flags 5 and flag 4 give 4, flags 5 and flag 2 give 0. A flag
    // without bits could never pass, so None needs a plain comparison instead.
    return (static_cast<int32_t>(flags) & static_cast<int32_t>(flag)) != 0;
}

// The vector, turned by the object's transform with space Self.
SE::Vector3 InSpace(SE::GameObject* go, SE::Vector3 vector, int32_t space)
{
    // The object is used without a test, so callers must first have got a controller from Lookup,
    // which proves the object exists. Only the direction is turned; the length stays.
    return space == kSpaceSelf ? go->get_transform()->TransformDirection(vector) : vector;
}
}

SE::CharacterController* ControllerCache::Lookup(SE::GameObject* target)
{
    // Wrapping the pointer makes a destroyed object read as none, the same as a null target.
    SE::ObjectRef<SE::GameObject> go = target;
    if (!go)
        return nullptr;
    // GetComponent runs only for a new target. A target without a controller is remembered as
    // well, so the search is not repeated on each update.
    if (!(go == m_PreviousGo))
    {
        m_Controller = go->GetComponent<SE::CharacterController>();
        m_PreviousGo = go;
    }
    // The cached reference is tested on each call, so a controller destroyed since the lookup
    // comes back as null and not as a stale pointer.
    return m_Controller ? m_Controller.Get() : nullptr;
}

void ControllerIsGrounded::Reset()
{
    gameObject = nullptr;
    trueEvent = nullptr;
    falseEvent = nullptr;
    storeResult = nullptr;
    everyFrame = false;
}

void ControllerIsGrounded::OnEnter()
{
    DoControllerIsGrounded();
    // With everyFrame set the action stays active and OnUpdate repeats the check. Otherwise it
    // finishes even if no controller was found.
    if (!everyFrame)
        Finish();
}

void ControllerIsGrounded::DoControllerIsGrounded()
{
    SE::CharacterController* controller = m_Cache.Lookup(get_Fsm()->GetOwnerDefaultTarget(gameObject));
    if (controller == nullptr)
        return;
    const bool grounded = controller->get_isGrounded();
    // Stored before the event goes out, so whatever the event starts already reads the new result.
    WriteValue(storeResult, grounded);
    // One of the two events is chosen on each check, not only when the answer changes; with
    // everyFrame that means a choice in every update.
    SendToOwnMachine(this, grounded ? trueEvent : falseEvent);
}

void ControllerMove::Reset()
{
    gameObject = nullptr;
    moveVector = NoneParameter<FsmVector3>();
    space = kSpaceWorld;
    // New actions treat the vector as a speed per second.
    perSecond = FsmBool::op_Implicit(true);
}

void ControllerMove::OnUpdate()
{
    SE::GameObject* go = get_Fsm()->GetOwnerDefaultTarget(gameObject);
    SE::CharacterController* controller = m_Cache.Lookup(go);
    if (controller == nullptr)
        return;
    SE::Vector3 move = InSpace(go, ReadValue(moveVector), space);
    // Per second, a vector of length 3 in a frame of 0.02 s moves 0.06. Without it the whole
    // length of 3 is travelled in every update, so the speed follows the frame rate.
    if (ReadValue(perSecond))
        move = move * SE::Time::get_deltaTime();
    controller->Move(move);
}

void ControllerSettings::Reset()
{
    gameObject = nullptr;
    // All settings start as None, so a freshly reset action changes nothing on the controller.
    height = NoneParameter<FsmFloat>();
    radius = NoneParameter<FsmFloat>();
    slopeLimit = NoneParameter<FsmFloat>();
    stepOffset = NoneParameter<FsmFloat>();
    center = NoneParameter<FsmVector3>();
    detectCollisions = NoneParameter<FsmBool>();
    everyFrame = false;
}

void ControllerSettings::OnEnter()
{
    DoControllerSettings();
    if (!everyFrame)
        Finish();
}

void ControllerSettings::DoControllerSettings()
{
    SE::CharacterController* controller = m_Cache.Lookup(get_Fsm()->GetOwnerDefaultTarget(gameObject));
    if (controller == nullptr)
        return;
    // The None test keeps an unset parameter from being written as 0. Values are read anew on each
    // call, so with everyFrame the controller follows variables that change during the state.
    if (!IsNone(height))
        controller->set_height(ReadValue(height));
    if (!IsNone(radius))
        controller->set_radius(ReadValue(radius));
    if (!IsNone(slopeLimit))
        controller->set_slopeLimit(ReadValue(slopeLimit));
    if (!IsNone(stepOffset))
        controller->set_stepOffset(ReadValue(stepOffset));
    if (!IsNone(center))
        controller->set_center(ReadValue(center));
    if (!IsNone(detectCollisions))
        controller->set_detectCollisions(ReadValue(detectCollisions));
}

void ControllerSimpleMove::Reset()
{
    gameObject = nullptr;
    moveVector = NoneParameter<FsmVector3>();
    speed = FsmFloat::op_Implicit(1.0f);
    space = kSpaceWorld;
}

void ControllerSimpleMove::OnUpdate()
{
    SE::GameObject* go = get_Fsm()->GetOwnerDefaultTarget(gameObject);
    SE::CharacterController* controller = m_Cache.Lookup(go);
    if (controller == nullptr)
        return;
    // SimpleMove takes a velocity per second, so unlike ControllerMove there must be no scaling by
    // the frame time here. A vector (0, 0, 2) at speed 3 asks for 6 units per second along z.
    controller->SimpleMove(InSpace(go, ReadValue(moveVector), space) * ReadValue(speed));
}

void GetControllerCollisionFlags::Reset()
{
    gameObject = nullptr;
    isGrounded = nullptr;
    none = nullptr;
    sides = nullptr;
    above = nullptr;
    below = nullptr;
}

void GetControllerCollisionFlags::OnUpdate()
{
    SE::CharacterController* controller = m_Cache.Lookup(get_Fsm()->GetOwnerDefaultTarget(gameObject));
    if (controller == nullptr)
        return;
    WriteValue(isGrounded, controller->get_isGrounded());
    // Read once, so the four outputs below describe the same move.
    const SE::CollisionFlags flags = controller->get_collisionFlags();
    // True only when no bit at all is set. The other three are independent: a controller pressed
    // into a corner of wall and floor reports both sides and below.
    WriteValue(none, flags == SE::CollisionFlags::None);
    WriteValue(sides, HasFlag(flags, SE::CollisionFlags::Sides));
    WriteValue(above, HasFlag(flags, SE::CollisionFlags::Above));
    WriteValue(below, HasFlag(flags, SE::CollisionFlags::Below));
}

void GetControllerHitInfo::Reset()
{
    gameObjectHit = nullptr;
    contactPoint = nullptr;
    contactNormal = nullptr;
    moveDirection = nullptr;
    moveLength = nullptr;
    physicsMaterialName = nullptr;
}

void GetControllerHitInfo::OnEnter()
{
    StoreTriggerInfo();
    // Finishes whether or not there was a hit to store, so the state is not held up.
    Finish();
}

void GetControllerHitInfo::StoreTriggerInfo()
{
    // The record belongs to the machine and not to this action, so it may stem from a hit received
    // before this state was entered.
    SE::ControllerColliderHit* hit = get_Fsm()->ControllerCollider;
    // The last hit outlives the collider it names; with that collider destroyed its game object
    // and material would raise half-way and leave the state unfinished, so it reads as no hit.
    if (hit == nullptr || !SE::ObjectRef<SE::Collider>(hit->get_collider()))
        return;
    WriteValue(gameObjectHit, hit->get_gameObject());
    WriteValue(contactPoint, hit->get_point());
    WriteValue(contactNormal, hit->get_normal());
    WriteValue(moveDirection, hit->get_moveDirection());
    WriteValue(moveLength, hit->get_moveLength());
    WriteValue(physicsMaterialName, hit->get_collider()->get_material()->get_name());
}

ScriptString* GetControllerHitInfo::ErrorCheck()
{
    // The owner is checked because the action has no target field of its own.
    return ActionHelpers::CheckOwnerPhysicsSetup(get_Owner());
}

// The tables list the parameters in the order of the class declaration. The controller cache is
// working state and is not registered.
SCRIPT_MEMBERS(ControllerIsGrounded)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(trueEvent);
    SCRIPT_FIELD(falseEvent);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(ControllerMove)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(moveVector);
    SCRIPT_FIELD(space);
    SCRIPT_FIELD(perSecond);
}

SCRIPT_MEMBERS(ControllerSettings)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(height);
    SCRIPT_FIELD(radius);
    SCRIPT_FIELD(slopeLimit);
    SCRIPT_FIELD(stepOffset);
    SCRIPT_FIELD(center);
    SCRIPT_FIELD(detectCollisions);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(ControllerSimpleMove)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(moveVector);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(space);
}

SCRIPT_MEMBERS(GetControllerCollisionFlags)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(isGrounded);
    SCRIPT_FIELD(none);
    SCRIPT_FIELD(sides);
    SCRIPT_FIELD(above);
    SCRIPT_FIELD(below);
}

SCRIPT_MEMBERS(GetControllerHitInfo)
{
    SCRIPT_FIELD(gameObjectHit);
    SCRIPT_FIELD(contactPoint);
    SCRIPT_FIELD(contactNormal);
    SCRIPT_FIELD(moveDirection);
    SCRIPT_FIELD(moveLength);
    SCRIPT_FIELD(physicsMaterialName);
}
}
