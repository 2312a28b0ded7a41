/*
 * Eases objects towards a position or a facing over many frames, instead of setting it at once.
 * Each step covers a fraction of what remains, namely a rate times the frame time, so motion is
 * quick at first and slows near the goal. The follower starts each step from its transform's
 * current yaw and height. The two look actions instead carry their own last and desired rotation
 * from frame to frame, and start again from the transform when the object they turn changes.
 */
#include "Kits/StateActions/Transforms/SmoothActions.h"

#include <cmath>

#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Values/Color.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
SE::Vector3 UpOrWorldUpOf(FsmVector3* upVector)
{
    return IsNone(upVector) ? SE::Vector3::get_up() : ReadValue(upVector);
}
}

void SmoothFollowAction::Reset()
{
    gameObject = nullptr;
    targetObject = nullptr;
    distance = FsmFloat::op_Implicit(10.0f);
    height = FsmFloat::op_Implicit(5.0f);
    heightDamping = FsmFloat::op_Implicit(2.0f);
    rotationDamping = FsmFloat::op_Implicit(3.0f);
}

void SmoothFollowAction::OnLateUpdate()
{
    if (!ReadValue(targetObject))
        return;
    GameObjectRef follower = OwnerDefaultTarget(this, gameObject);
    if (!follower)
        return;
    if (!(follower == cachedObect))
    {
        cachedObect = follower;
        myTransform = follower->get_transform();
        targetTransform = ReadValue(targetObject)->get_transform();
    }
    // Everything eased is read before the position is overwritten further down; read later, the
    // follower's height would already be the target's.
    const float deltaTime = SE::Time::get_deltaTime();
    const float wantedYaw = targetTransform->get_eulerAngles().y;
    const float wantedHeight = targetTransform->get_position().y + ReadValue(height);
    float yaw = myTransform->get_eulerAngles().y;
    float currentHeight = myTransform->get_position().y;
    // LerpAngle takes the short way round: from 350 to 10 degrees it passes through 0, not 180. A
    // damping of 3 with a 0.02 s frame closes 6 percent of the gap, and the fraction is capped at
    // 1, so a long frame cannot overshoot.
    yaw = SE::Mathf::LerpAngle(yaw, wantedYaw, ReadValue(rotationDamping) * deltaTime);
    currentHeight = SE::Mathf::Lerp(currentHeight, wantedHeight, ReadValue(heightDamping) * deltaTime);
    const SE::Quaternion rotation = SE::Quaternion::Euler(0.0f, yaw, 0.0f);
    // Starts at the target and steps back along the eased yaw. With yaw 0, distance 10 and the
    // target at the origin, the follower lands at z = -10.
    myTransform->set_position(targetTransform->get_position());
    myTransform->set_position(myTransform->get_position() - rotation * SE::Vector3::get_forward() * ReadValue(distance));
    SE::Vector3 placed = myTransform->get_position();
    // The step back was level and left the follower at the target's height, so the eased height is
    // put in here.
    placed.y = currentHeight;
    myTransform->set_position(placed);
    // Has to come last, since the aim depends on the final position. It also adds the pitch, which
    // the next frame ignores by reading only the yaw.
    myTransform->LookAt(targetTransform.Get());
}

void SmoothLookAt::Reset()
{
    gameObject = nullptr;
    targetObject = nullptr;
    targetPosition = NoneParameter<FsmVector3>();
    upVector = NoneParameter<FsmVector3>();
    keepVertical = FsmBool::op_Implicit(true);
    speed = FsmFloat::op_Implicit(5.0f);
    debug = FsmBool::op_Implicit(false);
    finishTolerance = FsmFloat::op_Implicit(1.0f);
    finishEvent = nullptr;
}

void SmoothLookAt::DoSmoothLookAt()
{
    GameObjectRef self = OwnerDefaultTarget(this, gameObject);
    if (!self)
        return;
    GameObjectRef target = ReadValue(targetObject);
    if (!target && IsNone(targetPosition))
        return;
    SE::Transform* transform = self->get_transform();
    // A new object starts from its present rotation, so it does not snap to the former object's.
    // Setting the goal to the same value keeps it still until a direction is known.
    if (!(self == previousGo))
    {
        lastRotation = transform->get_rotation();
        desiredRotation = lastRotation;
        previousGo = self;
    }
    SE::Vector3 lookAt;
    // Same rule as for LookAt: with a target, targetPosition is an offset in its local space;
    // without one, a world position.
    if (target)
        lookAt = IsNone(targetPosition) ? target->get_transform()->get_position()
                                        : target->get_transform()->TransformPoint(ReadValue(targetPosition));
    else
        lookAt = ReadValue(targetPosition);
    const SE::Vector3 position = transform->get_position();
    if (ReadValue(keepVertical))
        lookAt.y = position.y;
    const SE::Vector3 difference = lookAt - position;
    // A zero vector has no direction to look along, so an object standing on its look point keeps
    // its former goal.
    if (difference != SE::Vector3::get_zero() && difference.get_sqrMagnitude() > 0.0f)
        desiredRotation = SE::Quaternion::LookRotation(difference, UpOrWorldUpOf(upVector));
    // Continues from the stored rotation, not the transform's, so changes made to it elsewhere do
    // not build up. Speed 5 with a 0.02 s frame covers a tenth of the remaining turn: 90 degrees
    // off becomes 81, then 72.9.
    lastRotation = SE::Quaternion::Slerp(lastRotation, desiredRotation, ReadValue(speed) * SE::Time::get_deltaTime());
    transform->set_rotation(lastRotation);
    if (ReadValue(debug))
        SE::Debug::DrawLine(position, lookAt, SE::Color(0.5f, 0.5f, 0.5f, 1.0f));
    // Tested after the new rotation is set, so the forward direction is this frame's. Nothing here
    // finishes the action, so the event is sent again on each call that stays within tolerance.
    if (finishEvent != nullptr &&
        std::fabs(SE::Vector3::Angle(lookAt - position, transform->get_forward())) <= ReadValue(finishTolerance))
        SendToOwnMachine(this, finishEvent);
}

void SmoothLookAtDirection::Reset()
{
    gameObject = nullptr;
    targetDirection = NoneParameter<FsmVector3>();
    minMagnitude = FsmFloat::op_Implicit(0.1f);
    upVector = NoneParameter<FsmVector3>();
    keepVertical = FsmBool::op_Implicit(true);
    speed = FsmFloat::op_Implicit(5.0f);
    lateUpdate = true;
}

// OnUpdate and OnLateUpdate test the same flag in opposite ways, so a frame turns the object in
// one of them, not both.
void SmoothLookAtDirection::OnUpdate()
{
    if (!lateUpdate)
        DoSmoothLookAtDirection();
}

void SmoothLookAtDirection::OnLateUpdate()
{
    if (lateUpdate)
        DoSmoothLookAtDirection();
}

void SmoothLookAtDirection::DoSmoothLookAtDirection()
{
    // No direction means no write at all, which leaves the rotation free for others to set.
    if (IsNone(targetDirection))
        return;
    GameObjectRef self = OwnerDefaultTarget(this, gameObject);
    if (!self)
        return;
    SE::Transform* transform = self->get_transform();
    if (!(self == previousGo))
    {
        lastRotation = transform->get_rotation();
        desiredRotation = lastRotation;
        previousGo = self;
    }
    SE::Vector3 direction = ReadValue(targetDirection);
    // Dropping the height part keeps the turn level: (3, 4, 0) becomes (3, 0, 0).
    if (ReadValue(keepVertical))
        direction.y = 0.0f;
    if (direction.get_sqrMagnitude() > ReadValue(minMagnitude))
        desiredRotation = SE::Quaternion::LookRotation(direction, UpOrWorldUpOf(upVector));
    // Runs even when no new goal was taken above, so a turn already begun carries on to its last
    // goal.
    lastRotation = SE::Quaternion::Slerp(lastRotation, desiredRotation, ReadValue(speed) * SE::Time::get_deltaTime());
    transform->set_rotation(lastRotation);
}

SCRIPT_MEMBERS(SmoothFollowAction)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(targetObject);
    SCRIPT_FIELD(distance);
    SCRIPT_FIELD(height);
    SCRIPT_FIELD(heightDamping);
    SCRIPT_FIELD(rotationDamping);
}

SCRIPT_MEMBERS(SmoothLookAt)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(targetObject);
    SCRIPT_FIELD(targetPosition);
    SCRIPT_FIELD(upVector);
    SCRIPT_FIELD(keepVertical);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(debug);
    SCRIPT_FIELD(finishTolerance);
    SCRIPT_FIELD(finishEvent);
}

SCRIPT_MEMBERS(SmoothLookAtDirection)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(targetDirection);
    SCRIPT_FIELD(minMagnitude);
    SCRIPT_FIELD(upVector);
    SCRIPT_FIELD(keepVertical);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(lateUpdate);
}
}
