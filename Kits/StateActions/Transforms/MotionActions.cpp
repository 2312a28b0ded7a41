/*
 * Moves, turns and measures scene objects for the states of a state machine. Each action's work
 * method resolves its object first and returns without touching a transform or a result when there
 * is none. The look, move and angle actions then take their goal from the shared TargetPoint, so a
 * target object and an offset combine by one rule. Apart from MoveTowards, which finishes on
 * arrival, the callbacks decide when the work runs and when Finish is called, and a single run
 * finishes even if it found nothing to work on. The two templates leave the differing engine call
 * to a traits type.
 */
#include "Kits/StateActions/Transforms/MotionActions.h"

#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Values/Color.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
// The look or move point: the target's position, or targetPosition as an offset in its local
// space, or targetPosition in the world without a target; false with neither.
bool TargetPoint(GameObjectRef target, FsmVector3* targetPosition, SE::Vector3& point)
{
    // Returning before any write leaves the caller's point as it was; LookAt and MoveTowards pass
    // fields here that their getters return.
    if (!target && IsNone(targetPosition))
        return false;
    // With an unrotated, unscaled target at (10, 0, 0), a targetPosition of (0, 2, 0) gives (10,
    // 2, 0); without a target the same value is the world point (0, 2, 0).
    if (target)
        point = IsNone(targetPosition) ? target->get_transform()->get_position()
                                       : target->get_transform()->TransformPoint(ReadValue(targetPosition));
    else
        point = ReadValue(targetPosition);
    return true;
}

// The up vector settles the roll about the line of sight, which the look point alone leaves open;
// none falls back to world up.
SE::Vector3 UpOrWorldUp(FsmVector3* upVector)
{
    return IsNone(upVector) ? SE::Vector3::get_up() : ReadValue(upVector);
}
}

template <class Traits>
void TransformMotion<Traits>::Reset()
{
    gameObject = nullptr;
    vector = nullptr;
    xAxis = NoneParameter<FsmFloat>();
    yAxis = NoneParameter<FsmFloat>();
    zAxis = NoneParameter<FsmFloat>();
    space = kSpaceSelf;
    // The one default that differs between the instantiations: Rotate starts with an amount per
    // call, Translate with an amount per second.
    perSecond = Traits::kPerSecond;
    everyFrame = true;
    lateUpdate = false;
    fixedUpdate = false;
}

// Handles just the single motion of the plain update. With everyFrame set the first motion waits
// for OnUpdate, and a late or fixed motion waits for its own step, so nothing moves at entry in
// those cases.
template <class Traits>
void TransformMotion<Traits>::OnEnter()
{
    if (!everyFrame && !lateUpdate && !fixedUpdate)
    {
        DoMotion();
        Finish();
    }
}

template <class Traits>
void TransformMotion<Traits>::OnUpdate()
{
    // No test of everyFrame is needed: a single plain motion has already finished in OnEnter.
    if (!lateUpdate && !fixedUpdate)
        DoMotion();
}

// Only the chosen step finishes a single motion: the machine always runs the fixed step (Awake
// asks for it), so a fixed step that finished regardless would end a late-update motion before
// it moved, and a late update would end a fixed-step one in a frame without a fixed step.
template <class Traits>
void TransformMotion<Traits>::OnLateUpdate()
{
    if (!lateUpdate)
        return;
    DoMotion();
    if (!everyFrame)
        Finish();
}

template <class Traits>
void TransformMotion<Traits>::OnFixedUpdate()
{
    // lateUpdate is not looked at, so with both flags set the late and the fixed step each apply
    // the motion.
    if (!fixedUpdate)
        return;
    DoMotion();
    if (!everyFrame)
        Finish();
}

template <class Traits>
void TransformMotion<Traits>::DoMotion()
{
    GameObjectRef target = OwnerDefaultTarget(this, gameObject);
    if (!target)
        return;
    // The three axes supply the whole amount when the vector is none. WithAxes receives them in
    // both cases, after the vector has been read.
    SE::Vector3 amount = IsNone(vector) ? SE::Vector3(ReadValue(xAxis), ReadValue(yAxis), ReadValue(zAxis))
                                        : ReadValue(vector);
    amount = WithAxes(amount, xAxis, yAxis, zAxis);
    // Scaling follows WithAxes so that it covers the final x, y and z alike: 2 units per second
    // over a 0.02 s frame gives a step of 0.04 units. With perSecond off, the full amount is
    // applied at each call.
    if (perSecond)
        amount = amount * SE::Time::get_deltaTime();
    Traits::Apply(target->get_transform(), amount, static_cast<SE::Space>(space));
}

// The axis fields are shared C++ members but are registered under the names from the traits, so
// xAxis is xAngle for Rotate and x for Translate.
template <class Traits>
void TransformMotion<Traits>::DeclareScriptMembers(ScriptClassBuilder<TransformMotion<Traits>>& builder)
{
    ACTION_FIELD_NAMED(gameObject, "gameObject");
    ACTION_FIELD_NAMED(vector, "vector");
    ACTION_FIELD_NAMED(xAxis, Traits::kAxisNames[0]);
    ACTION_FIELD_NAMED(yAxis, Traits::kAxisNames[1]);
    ACTION_FIELD_NAMED(zAxis, Traits::kAxisNames[2]);
    ACTION_FIELD_NAMED(space, "space");
    ACTION_FIELD_NAMED(perSecond, "perSecond");
    ACTION_FIELD_NAMED(everyFrame, "everyFrame");
    ACTION_FIELD_NAMED(lateUpdate, "lateUpdate");
    ACTION_FIELD_NAMED(fixedUpdate, "fixedUpdate");
}

// The template bodies live in this source file, so other sources can link only against the
// instantiations made here; a new traits type needs its own line.
template class TransformMotion<RotateTraits>;
template class TransformMotion<TranslateTraits>;
STATE_ACTION_INSTANCE(Rotate);
STATE_ACTION_INSTANCE(Translate);

void LookAt::Reset()
{
    gameObject = nullptr;
    targetObject = nullptr;
    targetPosition = NoneParameter<FsmVector3>();
    upVector = NoneParameter<FsmVector3>();
    keepVertical = FsmBool::op_Implicit(true);
    debug = FsmBool::op_Implicit(false);
    debugLineColor = FsmColor::op_Implicit(SE::Color(1.0f, 0.921568632f, 0.0156862754f, 1.0f));
    everyFrame = true;
}

// The first turn is made at entry, without waiting for a late update, so a single run can finish
// here.
void LookAt::OnEnter()
{
    DoLookAt();
    if (!everyFrame)
        Finish();
}

void LookAt::OnLateUpdate()
{
    DoLookAt();
}

// Recomputes the look point without turning anything. False means no object or no point, and the
// two stored positions then keep their last values.
bool LookAt::UpdateLookAtPosition()
{
    go = OwnerDefaultTarget(this, gameObject);
    if (!go)
        return false;
    goTarget = ReadValue(targetObject);
    if (!TargetPoint(goTarget, targetPosition, lookAtPos))
        return false;
    // Saved before the levelling below. With the object at height 2 and a target at (5, 9, 0),
    // this keeps (5, 9, 0) while lookAtPos becomes (5, 2, 0), which turns the object without
    // pitching it.
    lookAtPosWithVertical = lookAtPos;
    if (ReadValue(keepVertical))
        lookAtPos.y = go->get_transform()->get_position().y;
    return true;
}

void LookAt::DoLookAt()
{
    if (!UpdateLookAtPosition())
        return;
    go->get_transform()->LookAt(lookAtPos, UpOrWorldUp(upVector));
    if (ReadValue(debug))
        SE::Debug::DrawLine(go->get_transform()->get_position(), lookAtPos, ReadValue(debugLineColor));
}

void MoveTowards::Reset()
{
    gameObject = nullptr;
    targetObject = nullptr;
    maxSpeed = FsmFloat::op_Implicit(10.0f);
    finishDistance = FsmFloat::op_Implicit(1.0f);
    finishEvent = nullptr;
}

// Works as LookAt::UpdateLookAtPosition does, with ignoreVertical choosing whether the goal is
// brought to the object's own height.
bool MoveTowards::UpdateTargetPos()
{
    go = OwnerDefaultTarget(this, gameObject);
    if (!go)
        return false;
    goTarget = ReadValue(targetObject);
    if (!TargetPoint(goTarget, targetPosition, targetPos))
        return false;
    targetPosWithVertical = targetPos;
    if (ReadValue(ignoreVertical))
        targetPos.y = go->get_transform()->get_position().y;
    return true;
}

void MoveTowards::DoMoveTowards()
{
    if (!UpdateTargetPos())
        return;
    SE::Transform* transform = go->get_transform();
    // maxSpeed is in units per second: 10 with a 0.02 s frame allows a step of 0.2 units. The
    // engine's MoveTowards stops at the goal instead of passing it.
    const SE::Vector3 moved = SE::Vector3::MoveTowards(transform->get_position(), targetPos,
                                                       ReadValue(maxSpeed) * SE::Time::get_deltaTime());
    transform->set_position(moved);
    // Measured after the step, from the new position to the possibly levelled goal, so arrival is
    // noticed in the same frame and an ignored height difference does not count.
    if ((moved - targetPos).get_magnitude() < ReadValue(finishDistance))
    {
        SendToOwnMachine(this, finishEvent);
        Finish();
    }
}

void SetRandomRotation::Reset()
{
    gameObject = nullptr;
    x = FsmBool::op_Implicit(true);
    y = FsmBool::op_Implicit(true);
    z = FsmBool::op_Implicit(true);
}

void SetRandomRotation::OnEnter()
{
    DoRandomRotation();
    Finish();
}

void SetRandomRotation::DoRandomRotation()
{
    GameObjectRef target = OwnerDefaultTarget(this, gameObject);
    if (!target)
        return;
    SE::Transform* transform = target->get_transform();
    // All three angles are read first because they are written back together; an axis that is not
    // chosen keeps the value read here.
    SE::Vector3 angles = transform->get_localEulerAngles();
    // Integer arguments select the integer Range, whose upper bound is excluded, so 360 cannot
    // come up beside its equal, 0.
    if (ReadValue(x))
        angles.x = static_cast<float>(SE::Random::Range(0, 360));
    if (ReadValue(y))
        angles.y = static_cast<float>(SE::Random::Range(0, 360));
    if (ReadValue(z))
        angles.z = static_cast<float>(SE::Random::Range(0, 360));
    transform->set_localEulerAngles(angles);
}

void GetAngleToTarget::Reset()
{
    gameObject = nullptr;
    targetObject = nullptr;
    targetPosition = NoneParameter<FsmVector3>();
    ignoreHeight = FsmBool::op_Implicit(true);
    storeAngle = nullptr;
    everyFrame = false;
}

// There is no work at entry, so even a single measurement is taken in the first late update.
void GetAngleToTarget::OnLateUpdate()
{
    DoGetAngleToTarget();
    if (!everyFrame)
        Finish();
}

void GetAngleToTarget::DoGetAngleToTarget()
{
    GameObjectRef self = OwnerDefaultTarget(this, gameObject);
    if (!self)
        return;
    SE::Vector3 point;
    if (!TargetPoint(ReadValue(targetObject), targetPosition, point))
        return;
    SE::Transform* transform = self->get_transform();
    const SE::Vector3 position = transform->get_position();
    // Only the point is levelled, not the forward direction: an object pitched up by 30 degrees
    // reads 30 for a level target straight ahead.
    if (ReadValue(ignoreHeight))
        point.y = position.y;
    WriteValue(storeAngle, SE::Vector3::Angle(point - position, transform->get_forward()));
}

void GetDistance::Reset()
{
    gameObject = nullptr;
    target = nullptr;
    storeResult = nullptr;
    everyFrame = true;
}

void GetDistance::OnEnter()
{
    DoGetDistance();
    if (!everyFrame)
        Finish();
}

// A missing object or result variable leaves the stored value alone. Positions (0, 0, 0) and (3,
// 4, 0) store 5.
void GetDistance::DoGetDistance()
{
    GameObjectRef from = OwnerOptionTarget(this, gameObject);
    // The target is read only once the first object is known to exist.
    GameObjectRef to = from ? ReadValue(target) : GameObjectRef();
    if (!from || !to || storeResult == nullptr)
        return;
    WriteValue(storeResult,
               SE::Vector3::Distance(from->get_transform()->get_position(), to->get_transform()->get_position()));
}

template <class Traits>
void TransformConversion<Traits>::Reset()
{
    gameObject = nullptr;
    input = nullptr;
    storeResult = nullptr;
    everyFrame = false;
}

template <class Traits>
void TransformConversion<Traits>::OnEnter()
{
    DoConversion();
    if (!everyFrame)
        Finish();
}

// Without an object nothing is written, so storeResult keeps the value of the last conversion.
template <class Traits>
void TransformConversion<Traits>::DoConversion()
{
    if (GameObjectRef target = OwnerDefaultTarget(this, gameObject))
        WriteValue(storeResult, Traits::Apply(target->get_transform(), ReadValue(input)));
}

template <class Traits>
void TransformConversion<Traits>::DeclareScriptMembers(ScriptClassBuilder<TransformConversion<Traits>>& builder)
{
    ACTION_FIELD_NAMED(gameObject, "gameObject");
    ACTION_FIELD_NAMED(input, Traits::kInputName);
    ACTION_FIELD_NAMED(storeResult, "storeResult");
    ACTION_FIELD_NAMED(everyFrame, "everyFrame");
}

// As with TransformMotion, each converter must be instantiated here to be linked from elsewhere.
template class TransformConversion<TransformDirectionTraits>;
template class TransformConversion<TransformPointTraits>;
template class TransformConversion<InverseTransformDirectionTraits>;
template class TransformConversion<InverseTransformPointTraits>;
STATE_ACTION_INSTANCE(TransformDirection);
STATE_ACTION_INSTANCE(TransformPoint);
STATE_ACTION_INSTANCE(InverseTransformDirection);
STATE_ACTION_INSTANCE(InverseTransformPoint);

// The lists from here on name the parameter fields only; the objects and points that LookAt and
// MoveTowards work out while running stay unregistered.
SCRIPT_MEMBERS(LookAt)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(targetObject);
    SCRIPT_FIELD(targetPosition);
    SCRIPT_FIELD(upVector);
    SCRIPT_FIELD(keepVertical);
    SCRIPT_FIELD(debug);
    SCRIPT_FIELD(debugLineColor);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(MoveTowards)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(targetObject);
    SCRIPT_FIELD(targetPosition);
    SCRIPT_FIELD(ignoreVertical);
    SCRIPT_FIELD(maxSpeed);
    SCRIPT_FIELD(finishDistance);
    SCRIPT_FIELD(finishEvent);
}

SCRIPT_MEMBERS(SetRandomRotation)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(z);
}

SCRIPT_MEMBERS(GetAngleToTarget)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(targetObject);
    SCRIPT_FIELD(targetPosition);
    SCRIPT_FIELD(ignoreHeight);
    SCRIPT_FIELD(storeAngle);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(GetDistance)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}
}
