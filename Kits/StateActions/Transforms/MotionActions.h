// Actions that rotate, translate, look at and move towards targets, turn at random, measure the
// angle and distance to a target, and convert points and directions between spaces.
#pragma once

#include "Kits/StateActions/Transforms/TransformActions.h"

namespace StateWorks::StateKit::Actions
{
// Rotate and Translate: one scheme (the update, the late update or the fixed step), a different
// last call on the transform.
template <class Traits>
class TransformMotion : public FsmStateAction
{
    STATE_ACTION_TEMPLATE_CLASS(TransformMotion, Traits)
public:
    FsmOwnerDefault* gameObject;
    // Base amount of the motion; when it is none, the three axis values are used instead.
    FsmVector3* vector;
    FsmFloat* xAxis;
    FsmFloat* yAxis;
    FsmFloat* zAxis;
    // Held as a plain integer and cast to the engine's Space on each motion, so it must be one of
    // that enum's values.
    int32_t space;
    // True multiplies the amount by the frame time, which keeps the speed independent of the frame
    // rate.
    bool perSecond;
    bool everyFrame;
    // With this and fixedUpdate both false, the motion runs in the plain update.
    bool lateUpdate;
    bool fixedUpdate;

    void Reset() override;
    // Requested for every instance, whatever fixedUpdate says; OnFixedUpdate itself returns at
    // once when the flag is off.
    void Awake() override { get_Fsm()->set_HandleFixedUpdate(true); }
    void OnEnter() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFixedUpdate() override;

private:
    void DoMotion();
};

// The amount is a set of Euler angles in degrees. The traits give TransformMotion its registered
// names, its perSecond default and the final call.
struct RotateTraits
{
    static constexpr const char* kClassName = "Rotate";
    static constexpr const char* kAxisNames[3] = {"xAngle", "yAngle", "zAngle"};
    static constexpr bool kPerSecond = false;
    static void Apply(RevazErevav::Transform* transform, RevazErevav::Vector3 amount, RevazErevav::Space space)
    {
        transform->Rotate(amount, space);
    }
};

// The amount is a displacement in units, along the object's own axes or the world's according to
// space.
struct TranslateTraits
{
    static constexpr const char* kClassName = "Translate";
    static constexpr const char* kAxisNames[3] = {"x", "y", "z"};
    static constexpr bool kPerSecond = true;
    static void Apply(RevazErevav::Transform* transform, RevazErevav::Vector3 amount, RevazErevav::Space space)
    {
        transform->Translate(amount, space);
    }
};

using Rotate = TransformMotion<RotateTraits>;
using Translate = TransformMotion<TranslateTraits>;

// Turns in the late update, after the frame's movement.
class LookAt : public FsmStateAction
{
    STATE_ACTION_CLASS(LookAt)
public:
    FsmOwnerDefault* gameObject;
    FsmGameObject* targetObject;
    // An offset in the target's local space when targetObject is set, otherwise a world position;
    // none means the target's own position.
    FsmVector3* targetPosition;
    FsmVector3* upVector;
    // When true, the look point is brought to the object's height, so it turns without tilting up
    // or down.
    FsmBool* keepVertical;
    FsmBool* debug;
    FsmColor* debugLineColor;
    bool everyFrame = true;

    void Reset() override;
    void OnEnter() override;
    void OnLateUpdate() override;
    // Public so that the look point can be refreshed and read through the getters without turning
    // the object; check the result, as false leaves old positions in place.
    bool UpdateLookAtPosition();
    // The point as last used for turning, levelled if keepVertical was on; (0, 0, 0) until an
    // update first succeeds.
    RevazErevav::Vector3 GetLookAtPosition() const { return lookAtPos; }
    RevazErevav::Vector3 GetLookAtPositionWithVertical() const { return lookAtPosWithVertical; }

private:
    void DoLookAt();

    // Resolved again by each UpdateLookAtPosition; DoLookAt may use it only after that call has
    // returned true.
    GameObjectRef go;
    GameObjectRef goTarget;
    RevazErevav::Vector3 lookAtPos{0.0f, 0.0f, 0.0f};
    RevazErevav::Vector3 lookAtPosWithVertical{0.0f, 0.0f, 0.0f};
};

// Finishes only when strictly nearer than finishDistance, so a distance of 0 never finishes.
class MoveTowards : public FsmStateAction
{
    STATE_ACTION_CLASS(MoveTowards)
public:
    FsmOwnerDefault* gameObject;
    FsmGameObject* targetObject;
    FsmVector3* targetPosition;
    // When true, the goal takes the object's current height, so the motion and the arrival test
    // are both horizontal.
    FsmBool* ignoreVertical;
    // Units per second, and an upper limit, since the last step is cut short at the goal.
    FsmFloat* maxSpeed;
    FsmFloat* finishDistance;
    FsmEvent* finishEvent;

    void Reset() override;
    // Work starts with the first update, not at entry, and repeats until arrival.
    void OnUpdate() override { DoMoveTowards(); }
    // Must return true before DoMoveTowards uses go or targetPos; it moves nothing itself.
    bool UpdateTargetPos();
    RevazErevav::Vector3 GetTargetPos() const { return targetPos; }
    RevazErevav::Vector3 GetTargetPosWithVertical() const { return targetPosWithVertical; }

private:
    void DoMoveTowards();

    GameObjectRef go;
    GameObjectRef goTarget;
    RevazErevav::Vector3 targetPos{0.0f, 0.0f, 0.0f};
    // The goal before levelling, kept so that its real height is still available when
    // ignoreVertical is on.
    RevazErevav::Vector3 targetPosWithVertical{0.0f, 0.0f, 0.0f};
};

// Whole degrees from 0 to 359 on the chosen local axes.
class SetRandomRotation : public FsmStateAction
{
    STATE_ACTION_CLASS(SetRandomRotation)
public:
    FsmOwnerDefault* gameObject;
    // Each flag only says whether its axis gets a random angle; it carries no angle itself.
    FsmBool* x;
    FsmBool* y;
    FsmBool* z;

    void Reset() override;
    void OnEnter() override;

private:
    void DoRandomRotation();
};

// The unsigned angle between the forward direction and the target, in the late update.
class GetAngleToTarget : public FsmStateAction
{
    STATE_ACTION_CLASS(GetAngleToTarget)
public:
    FsmOwnerDefault* gameObject;
    FsmGameObject* targetObject;
    FsmVector3* targetPosition;
    FsmBool* ignoreHeight;
    // Receives degrees from 0 to 180, so it cannot tell a target on the left from one on the
    // right.
    FsmFloat* storeAngle;
    bool everyFrame;

    void Reset() override;
    void OnLateUpdate() override;

private:
    void DoGetAngleToTarget();
};

// Straight-line distance between two objects' world positions, height included, measured at entry
// and then in each update while the action runs.
class GetDistance : public FsmStateAction
{
    STATE_ACTION_CLASS(GetDistance)
public:
    FsmOwnerDefault* gameObject;
    FsmGameObject* target;
    FsmFloat* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetDistance(); }

private:
    void DoGetDistance();
};

// The four converters: one transform operation on one vector parameter.
template <class Traits>
class TransformConversion : public FsmStateAction
{
    STATE_ACTION_TEMPLATE_CLASS(TransformConversion, Traits)
public:
    FsmOwnerDefault* gameObject;
    FsmVector3* input;
    FsmVector3* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoConversion(); }

private:
    void DoConversion();
};

// Rotates a local direction into world space. Position and scale play no part, so the length is
// kept.
struct TransformDirectionTraits
{
    static constexpr const char* kClassName = "TransformDirection";
    static constexpr const char* kInputName = "localDirection";
    static RevazErevav::Vector3 Apply(RevazErevav::Transform* transform, RevazErevav::Vector3 value)
    {
        return transform->TransformDirection(value);
    }
};

// Unlike a direction, a point takes on position and scale as well: for an unrotated, unscaled
// object at (10, 0, 0), local (1, 0, 0) becomes (11, 0, 0).
struct TransformPointTraits
{
    static constexpr const char* kClassName = "TransformPoint";
    static constexpr const char* kInputName = "localPosition";
    static RevazErevav::Vector3 Apply(RevazErevav::Transform* transform, RevazErevav::Vector3 value)
    {
        return transform->TransformPoint(value);
    }
};

// Undoes TransformDirection: a world direction expressed along the object's own axes.
struct InverseTransformDirectionTraits
{
    static constexpr const char* kClassName = "InverseTransformDirection";
    static constexpr const char* kInputName = "worldDirection";
    static RevazErevav::Vector3 Apply(RevazErevav::Transform* transform, RevazErevav::Vector3 value)
    {
        return transform->InverseTransformDirection(value);
    }
};

// Undoes TransformPoint: for the same object at (10, 0, 0), world (11, 0, 0) becomes (1, 0, 0).
struct InverseTransformPointTraits
{
    static constexpr const char* kClassName = "InverseTransformPoint";
    static constexpr const char* kInputName = "worldPosition";
    static RevazErevav::Vector3 Apply(RevazErevav::Transform* transform, RevazErevav::Vector3 value)
    {
        return transform->InverseTransformPoint(value);
    }
};

using TransformDirection = TransformConversion<TransformDirectionTraits>;
using TransformPoint = TransformConversion<TransformPointTraits>;
using InverseTransformDirection = TransformConversion<InverseTransformDirectionTraits>;
using InverseTransformPoint = TransformConversion<InverseTransformPointTraits>;
}
