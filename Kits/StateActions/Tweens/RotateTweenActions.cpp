/*
 * Turns objects to or from given angles, by an amount, or step by step toward a goal. The two
 * templates work once per start: they resolve the target, build a local table and pass it to
 * Traits::Start. iTweenRotateUpdate instead keeps its target and table as members between frames;
 * OnEnter must fill them before OnUpdate can use them, and only the "rotation" key is rewritten
 * each frame. All goal angles taken from a reference object go through AnglesOf, which keeps them
 * in the same space as the "islocal" flag.
 */
#include "Kits/StateActions/Tweens/RotateTweenActions.h"

#include "Kits/StateActions/Tweens/TweenActionSupport.h"

namespace SE = RevazErevav;
using System::Collections::Hashtable;

namespace StateWorks::StateKit::Actions
{
namespace
{
SE::Vector3 AnglesOf(SE::GameObject* object, int32_t space)
{
    SE::Transform* transform = object->get_transform();
    // Local angles for Self alone, as "islocal" says: a stored value of no member turns in World.
    return space == StoredEnum(SE::Space::Self) ? transform->get_localEulerAngles() : transform->get_eulerAngles();
}
}

// easeType is left alone: the constructor gives it linear, and a value chosen later survives a
// reset.
template <class Traits>
void RotateToward<Traits>::Reset()
{
    iTweenFsmAction::Reset();
    gameObject = nullptr;
    id = NoneParameter<FsmString>();
    transformRotation = NoneParameter<FsmGameObject>();
    vectorRotation = NoneParameter<FsmVector3>();
    time = FsmFloat::op_Implicit(1.0f);
    delay = FsmFloat::op_Implicit(0.0f);
    speed = NoneParameter<FsmFloat>();
    loopType = StoredEnum(iTween::LoopType::none);
    space = StoredEnum(SE::Space::World);
}

// The to and from turns build the same table; only Traits::Start tells them apart.
template <class Traits>
void RotateToward<Traits>::DoiTween()
{
    SE::ObjectRef<SE::GameObject> target = this->get_Fsm()->GetOwnerDefaultTarget(gameObject);
    if (!target)
        return;
    // The goal is a sum, with zero for whichever part is absent. A vector of (0, 10, 0) and a
    // reference object at (0, 90, 0) give (0, 100, 0); with neither set the goal is (0, 0, 0).
    SE::Vector3 angles = IsNone(vectorRotation) ? SE::Vector3::get_zero() : ReadValue(vectorRotation);
    // The condition also covers a parameter that is set but holds no object: the vector then
    // stands alone. The angles are read once here, so the table holds a fixed goal even if the
    // reference object turns later.
    if (SE::ObjectRef<SE::GameObject> object = IsNone(transformRotation) ? nullptr : ReadValue(transformRotation))
        angles = angles + AnglesOf(object.Get(), space);
    this->itweenType = KitString(Traits::kTweenType);
    Hashtable* table = TweenArguments::NewTable();
    TweenArguments::Set(table, "rotation", angles);
    this->AddName(table, id);
    this->AddTimeOrSpeed(table, time, speed);
    this->AddDelay(table, delay);
    this->AddEaseType(table, easeType);
    this->AddLoopType(table, loopType);
    this->AddCallbacks(table);
    // Must use the same test as AnglesOf. If the two disagreed, local angles would be taken as
    // world angles or the reverse.
    TweenArguments::Set(table, "islocal", space == StoredEnum(SE::Space::Self));
    Traits::Start(target.Get(), table);
}

template <class Traits>
void RotateToward<Traits>::DeclareScriptMembers(ScriptClassBuilder<RotateToward<Traits>>& builder)
{
    ACTION_FIELD_NAMED(gameObject, "gameObject");
    ACTION_FIELD_NAMED(id, "id");
    ACTION_FIELD_NAMED(transformRotation, "transformRotation");
    ACTION_FIELD_NAMED(vectorRotation, "vectorRotation");
    ACTION_FIELD_NAMED(time, "time");
    ACTION_FIELD_NAMED(delay, "delay");
    ACTION_FIELD_NAMED(speed, "speed");
    ACTION_FIELD_NAMED(easeType, "easeType");
    ACTION_FIELD_NAMED(loopType, "loopType");
    ACTION_FIELD_NAMED(space, "space");
}

template <class Traits>
void RotateByAmount<Traits>::Reset()
{
    iTweenFsmAction::Reset();
    gameObject = nullptr;
    id = NoneParameter<FsmString>();
    vector = NoneParameter<FsmVector3>();
    time = FsmFloat::op_Implicit(1.0f);
    delay = FsmFloat::op_Implicit(0.0f);
    speed = NoneParameter<FsmFloat>();
    loopType = StoredEnum(iTween::LoopType::none);
    space = StoredEnum(SE::Space::World);
}

// The amount is used as given, with no reference object added, and a None vector gives a zero
// amount.
template <class Traits>
void RotateByAmount<Traits>::DoiTween()
{
    SE::ObjectRef<SE::GameObject> target = this->get_Fsm()->GetOwnerDefaultTarget(gameObject);
    if (!target)
        return;
    this->itweenType = KitString(Traits::kTweenType);
    Hashtable* table = TweenArguments::NewTable();
    TweenArguments::Set(table, "amount", IsNone(vector) ? SE::Vector3::get_zero() : ReadValue(vector));
    this->AddName(table, id);
    this->AddTimeOrSpeed(table, time, speed);
    this->AddDelay(table, delay);
    this->AddEaseType(table, easeType);
    this->AddLoopType(table, loopType);
    this->AddCallbacks(table);
    // These turns pass the chosen space itself, where RotateToward passes a yes or no under
    // "islocal".
    TweenArguments::Set(table, "space", static_cast<SE::Space>(space));
    Traits::Start(target.Get(), table);
}

template <class Traits>
void RotateByAmount<Traits>::DeclareScriptMembers(ScriptClassBuilder<RotateByAmount<Traits>>& builder)
{
    ACTION_FIELD_NAMED(gameObject, "gameObject");
    ACTION_FIELD_NAMED(id, "id");
    ACTION_FIELD_NAMED(vector, "vector");
    ACTION_FIELD_NAMED(time, "time");
    ACTION_FIELD_NAMED(delay, "delay");
    ACTION_FIELD_NAMED(speed, "speed");
    ACTION_FIELD_NAMED(easeType, "easeType");
    ACTION_FIELD_NAMED(loopType, "loopType");
    ACTION_FIELD_NAMED(space, "space");
}

// Each line matches an extern template declaration in the header and emits the members defined
// here; the aliases named below refer to these same classes.
template class RotateToward<RotateToKind>;
template class RotateToward<RotateFromKind>;
template class RotateByAmount<RotateAddKind>;
template class RotateByAmount<RotateByKind>;
STATE_ACTION_INSTANCE(iTweenRotateTo);
STATE_ACTION_INSTANCE(iTweenRotateFrom);
STATE_ACTION_INSTANCE(iTweenRotateAdd);
STATE_ACTION_INSTANCE(iTweenRotateBy);

void iTweenRotateUpdate::Reset()
{
    gameObject = nullptr;
    transformRotation = NoneParameter<FsmGameObject>();
    vectorRotation = NoneParameter<FsmVector3>();
    time = FsmFloat::op_Implicit(1.0f);
    space = StoredEnum(SE::Space::World);
}

// Takes the first step itself, so the turn begins on entry and does not wait for the first
// OnUpdate.
void iTweenRotateUpdate::OnEnter()
{
    hash = TweenArguments::NewTable();
    // The target is looked up once per entry. A change to the owner parameter during the state has
    // no effect until the next entry.
    go = get_Fsm()->GetOwnerDefaultTarget(gameObject);
    if (!go)
    {
        Finish();
        return;
    }
    SetRotationKey();
    // Time and "islocal" are written only on entry and stay in the table for the later steps; a
    // None time counts as 1.
    TweenArguments::Set(hash, "time", IsNone(time) ? 1.0f : ReadValue(time));
    TweenArguments::Set(hash, "islocal", space == StoredEnum(SE::Space::Self));
    DoiTween();
}

void iTweenRotateUpdate::OnUpdate()
{
    // A target destroyed while the state runs leaves nothing to step: the action finishes as it
    // does when entered without one, instead of failing on every frame from then on.
    if (!go)
    {
        Finish();
        return;
    }
    // The goal is chosen again before each step, so changes to the vector or the reference object
    // are followed.
    SetRotationKey();
    DoiTween();
}

// The key can hold two kinds of value. A chosen object goes in as its transform; an object with an
// offset goes in as summed angles, for example (0, 90, 0) plus (0, 15, 0) gives (0, 105, 0);
// otherwise the vector goes in alone.
void iTweenRotateUpdate::SetRotationKey()
{
    const UpdateTarget target = ChooseUpdateTarget(transformRotation, vectorRotation);
    if (target.object)
        TweenArguments::Set(hash, "rotation", target.object->get_transform());
    else if (target.withObject)
        TweenArguments::Set(hash, "rotation", AnglesOf(target.withObject.Get(), space) + target.vector);
    else
        TweenArguments::Set(hash, "rotation", target.vector);
}

// Needs a live target and a filled table, which both callers make sure of first.
void iTweenRotateUpdate::DoiTween()
{
    iTween::RotateUpdate(go.Get(), hash);
}

// The table and the resolved target are not declared here; OnEnter sets both anew.
SCRIPT_MEMBERS(iTweenRotateUpdate)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(transformRotation);
    SCRIPT_FIELD(vectorRotation);
    SCRIPT_FIELD(time);
    SCRIPT_FIELD(space);
}
}
