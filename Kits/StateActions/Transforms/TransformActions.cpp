/*
 * Reads a target's position, rotation or scale into output variables, or writes them from input
 * parameters. Each action resolves its target again on every pass and does nothing to it when
 * there is none. The getters run once on entry and finish, or stay active with everyFrame and
 * repeat from OnUpdate. The setters pick a base value (the given one, else the transform's current
 * one), lay the per-axis parameters over it and write it back; SetPosition and SetRotation leave
 * the timing to TransformSetter, while SetScale brings its own OnEnter.
 */
#include "Kits/StateActions/Transforms/TransformActions.h"

#include "ScriptEngine/Values/Quaternion.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
// An output left null by Reset or set to None is skipped, so the getters can pass their output
// fields on unchecked.
template <class Variable, class Value>
void StoreWherePresent(Variable* variable, Value value)
{
    if (variable != nullptr && !variable->get_IsNone())
        variable->set_Value(value);
}
}

void StoreVector(SE::Vector3 value, FsmVector3* vector, FsmFloat* x, FsmFloat* y, FsmFloat* z)
{
    // The outputs are written one after another, so a variable wired to two of them keeps the
    // later one: (1, 2, 3) with the same variable in x and z leaves 3.
    StoreWherePresent(vector, value);
    StoreWherePresent(x, value.x);
    StoreWherePresent(y, value.y);
    StoreWherePresent(z, value.z);
}

void GetPosition::Reset()
{
    gameObject = nullptr;
    vector = nullptr;
    x = nullptr;
    y = nullptr;
    z = nullptr;
    space = kSpaceWorld;
    everyFrame = false;
}

void GetPosition::OnEnter()
{
    DoGetPosition();
    // Runs even when no target was found: the action then finishes with its outputs as they were.
    if (!everyFrame)
        Finish();
}

void GetPosition::DoGetPosition()
{
    GameObjectRef target = OwnerDefaultTarget(this, gameObject);
    if (!target)
        return;
    SE::Transform* transform = target->get_transform();
    // Only kSpaceWorld selects the world position; every other value of space reads the position
    // relative to the parent.
    StoreVector(space == kSpaceWorld ? transform->get_position() : transform->get_localPosition(), vector, x, y, z);
}

void GetRotation::Reset()
{
    gameObject = nullptr;
    quaternion = nullptr;
    vector = nullptr;
    xAngle = nullptr;
    yAngle = nullptr;
    zAngle = nullptr;
    space = kSpaceWorld;
    everyFrame = false;
}

void GetRotation::OnEnter()
{
    DoGetRotation();
    if (!everyFrame)
        Finish();
}

void GetRotation::DoGetRotation()
{
    GameObjectRef target = OwnerDefaultTarget(this, gameObject);
    if (!target)
        return;
    SE::Transform* transform = target->get_transform();
    SE::Vector3 angles;
    if (space == kSpaceWorld)
    {
        // The quaternion and the angles are read separately from the transform here, so neither
        // depends on a conversion between the two in this code.
        StoreWherePresent(quaternion, transform->get_rotation());
        angles = transform->get_eulerAngles();
    }
    else
    {
        // The angles come first because the quaternion is built from them. It describes the same
        // orientation as the transform's local rotation, though its four components may carry the
        // opposite sign.
        angles = transform->get_localEulerAngles();
        StoreWherePresent(quaternion, SE::Quaternion::Euler(angles));
    }
    StoreVector(angles, vector, xAngle, yAngle, zAngle);
}

void GetScale::Reset()
{
    gameObject = nullptr;
    vector = nullptr;
    xScale = nullptr;
    yScale = nullptr;
    zScale = nullptr;
    space = kSpaceWorld;
    everyFrame = false;
}

void GetScale::OnEnter()
{
    DoGetScale();
    if (!everyFrame)
        Finish();
}

void GetScale::DoGetScale()
{
    GameObjectRef target = OwnerDefaultTarget(this, gameObject);
    if (!target)
        return;
    SE::Transform* transform = target->get_transform();
    // Under an unrotated parent scaled by 2, a local scale of 3 is stored as 6 in world space and
    // as 3 otherwise.
    StoreVector(space == kSpaceWorld ? transform->get_lossyScale() : transform->get_localScale(), vector, xScale,
                yScale, zScale);
}

void SetPosition::Reset()
{
    gameObject = nullptr;
    vector = nullptr;
    // The axes start as None parameters, so a freshly reset action overrides no component of the
    // base position.
    x = NoneParameter<FsmFloat>();
    y = NoneParameter<FsmFloat>();
    z = NoneParameter<FsmFloat>();
    space = kSpaceSelf;
    everyFrame = false;
    lateUpdate = false;
}

void SetPosition::DoSetPosition()
{
    GameObjectRef target = OwnerDefaultTarget(this, gameObject);
    if (!target)
        return;
    SE::Transform* transform = target->get_transform();
    const bool world = space == kSpaceWorld;
    // The fallback is read in the same space the result is written in; mixing the two would shift
    // the object by its parent's placement. With no vector, a current position of (1, 2, 3) and y
    // set to 5, the write is (1, 5, 3).
    SE::Vector3 base = !IsNone(vector) ? ReadValue(vector)
                       : world         ? transform->get_position()
                                       : transform->get_localPosition();
    base = WithAxes(base, x, y, z);
    if (world)
        transform->set_position(base);
    else
        transform->set_localPosition(base);
}

void SetRotation::Reset()
{
    gameObject = nullptr;
    quaternion = nullptr;
    vector = nullptr;
    xAngle = NoneParameter<FsmFloat>();
    yAngle = NoneParameter<FsmFloat>();
    zAngle = NoneParameter<FsmFloat>();
    space = kSpaceWorld;
    everyFrame = false;
    lateUpdate = false;
}

void SetRotation::DoSetRotation()
{
    GameObjectRef target = OwnerDefaultTarget(this, gameObject);
    if (!target)
        return;
    SE::Transform* transform = target->get_transform();
    const bool world = space == kSpaceWorld;
    // A quaternion is turned into Euler angles so that single axes can still replace its
    // components: a turn of 90 degrees about y with xAngle at 30 is written as (30, 90, 0). The
    // angles are then taken as world or local according to space, whichever source they came from.
    SE::Vector3 angles = !IsNone(quaternion) ? ReadValue(quaternion).get_eulerAngles()
                         : !IsNone(vector)   ? ReadValue(vector)
                         : world             ? transform->get_eulerAngles()
                                             : transform->get_localEulerAngles();
    angles = WithAxes(angles, xAngle, yAngle, zAngle);
    if (world)
        transform->set_eulerAngles(angles);
    else
        transform->set_localEulerAngles(angles);
}

void SetScale::Reset()
{
    gameObject = nullptr;
    vector = nullptr;
    x = NoneParameter<FsmFloat>();
    y = NoneParameter<FsmFloat>();
    z = NoneParameter<FsmFloat>();
    everyFrame = false;
    lateUpdate = false;
}

// Takes the place of TransformSetter's OnEnter, so there is a write here even with lateUpdate.
// With everyFrame the inherited update or late update then repeats it; without it the action
// finishes at once.
void SetScale::OnEnter()
{
    DoSetScale();
    if (!everyFrame)
        Finish();
}

void SetScale::DoSetScale()
{
    GameObjectRef target = OwnerDefaultTarget(this, gameObject);
    if (!target)
        return;
    SE::Transform* transform = target->get_transform();
    // The current scale is read only when no vector is given, and keeps the components whose axes
    // are None.
    transform->set_localScale(WithAxes(!IsNone(vector) ? ReadValue(vector) : transform->get_localScale(), x, y, z));
}

SCRIPT_MEMBERS(GetPosition)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(vector);
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(z);
    SCRIPT_FIELD(space);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(GetRotation)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(quaternion);
    SCRIPT_FIELD(vector);
    SCRIPT_FIELD(xAngle);
    SCRIPT_FIELD(yAngle);
    SCRIPT_FIELD(zAngle);
    SCRIPT_FIELD(space);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(GetScale)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(vector);
    SCRIPT_FIELD(xScale);
    SCRIPT_FIELD(yScale);
    SCRIPT_FIELD(zScale);
    SCRIPT_FIELD(space);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(SetPosition)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(vector);
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(z);
    SCRIPT_FIELD(space);
    // Declared in TransformSetter rather than in this class, hence registered here by each setter;
    // a new setter has to list both as well.
    ACTION_FIELD_NAMED(everyFrame, "everyFrame");
    ACTION_FIELD_NAMED(lateUpdate, "lateUpdate");
}

SCRIPT_MEMBERS(SetRotation)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(quaternion);
    SCRIPT_FIELD(vector);
    SCRIPT_FIELD(xAngle);
    SCRIPT_FIELD(yAngle);
    SCRIPT_FIELD(zAngle);
    SCRIPT_FIELD(space);
    ACTION_FIELD_NAMED(everyFrame, "everyFrame");
    ACTION_FIELD_NAMED(lateUpdate, "lateUpdate");
}

SCRIPT_MEMBERS(SetScale)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(vector);
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(z);
    ACTION_FIELD_NAMED(everyFrame, "everyFrame");
    ACTION_FIELD_NAMED(lateUpdate, "lateUpdate");
}
}
