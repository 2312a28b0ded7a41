/*
 * Starts a single look tween toward or from a point, or steps a damped turn toward one in every
 * frame. LookToward collects its parameters in a new Hashtable each time it starts and lets Traits
 * choose the iTween call. iTweenLookUpdate instead keeps one table for the whole stay in the
 * state: OnEnter must create it and resolve the target before the first step, and OnUpdate then
 * renews only the look target.
 */
#include "Kits/StateActions/Tweens/LookTweenActions.h"

#include "Kits/StateActions/Tweens/TweenActionSupport.h"

namespace SE = RevazErevav;
using System::Collections::Hashtable;

namespace StateWorks::StateKit::Actions
{
template <class Traits>
void LookToward<Traits>::Reset()
{
    // The base class resets its own fields first. The ease type is not touched here; it keeps the
    // linear value from the constructor or whatever was set since.
    iTweenFsmAction::Reset();
    gameObject = nullptr;
    id = NoneParameter<FsmString>();
    transformTarget = NoneParameter<FsmGameObject>();
    vectorTarget = NoneParameter<FsmVector3>();
    time = FsmFloat::op_Implicit(1.0f);
    delay = FsmFloat::op_Implicit(0.0f);
    speed = NoneParameter<FsmFloat>();
    loopType = StoredEnum(iTween::LoopType::none);
    axis = StoredEnum(AxisRestriction::none);
}

template <class Traits>
void LookToward<Traits>::DoiTween()
{
    SE::ObjectRef<SE::GameObject> target = this->get_Fsm()->GetOwnerDefaultTarget(gameObject);
    if (!target)
        return;
    SE::Vector3 point = IsNone(vectorTarget) ? SE::Vector3::get_zero() : ReadValue(vectorTarget);
    // The point is fixed when the tween starts, so an object that moves later is not followed. An
    // object at (4, 0, 2) with the vector (0, 1, 0) gives (4, 1, 2); with neither, the point is
    // the world origin.
    if (SE::ObjectRef<SE::GameObject> object = IsNone(transformTarget) ? nullptr : ReadValue(transformTarget))
        point = point + object->get_transform()->get_position();
    this->itweenType = KitString(Traits::kTweenType);
    Hashtable* table = TweenArguments::NewTable();
    TweenArguments::Set(table, "looktarget", point);
    this->AddName(table, id);
    this->AddTimeOrSpeed(table, time, speed);
    this->AddDelay(table, delay);
    this->AddEaseType(table, easeType);
    this->AddLoopType(table, loopType);
    this->AddCallbacks(table);
    this->AddAxis(table, axis);
    Traits::Start(target.Get(), table);
}

template <class Traits>
void LookToward<Traits>::DeclareScriptMembers(ScriptClassBuilder<LookToward<Traits>>& builder)
{
    ACTION_FIELD_NAMED(gameObject, "gameObject");
    ACTION_FIELD_NAMED(id, "id");
    ACTION_FIELD_NAMED(transformTarget, "transformTarget");
    ACTION_FIELD_NAMED(vectorTarget, "vectorTarget");
    ACTION_FIELD_NAMED(time, "time");
    ACTION_FIELD_NAMED(delay, "delay");
    ACTION_FIELD_NAMED(speed, "speed");
    ACTION_FIELD_NAMED(easeType, "easeType");
    ACTION_FIELD_NAMED(loopType, "loopType");
    ACTION_FIELD_NAMED(axis, "axis");
}

// The member bodies live in this source file and the header declares these instantiations extern,
// so a further kind needs a line in both places to link.
template class LookToward<LookToKind>;
template class LookToward<LookFromKind>;
STATE_ACTION_INSTANCE(iTweenLookTo);
STATE_ACTION_INSTANCE(iTweenLookFrom);

void iTweenLookUpdate::Reset()
{
    gameObject = nullptr;
    transformTarget = NoneParameter<FsmGameObject>();
    vectorTarget = NoneParameter<FsmVector3>();
    time = FsmFloat::op_Implicit(1.0f);
    axis = StoredEnum(iTweenFsmAction::AxisRestriction::none);
}

void iTweenLookUpdate::OnEnter()
{
    // A new table on each entry keeps keys from an earlier stay in the state from carrying over.
    hash = TweenArguments::NewTable();
    go = get_Fsm()->GetOwnerDefaultTarget(gameObject);
    if (!go)
    {
        Finish();
        return;
    }
    SetLookTargetKey();
    // Time and axis are read only here; a change to either while the state runs takes effect at
    // the next entry.
    TweenArguments::Set(hash, "time", IsNone(time) ? 1.0f : ReadValue(time));
    TweenArguments::Set(hash, "axis", TweenAxisName(axis));
    DoiTween();
}

void iTweenLookUpdate::OnUpdate()
{
    // A target destroyed while the state runs leaves nothing to step: the action finishes as it
    // does when entered without one, instead of failing on every frame from then on.
    if (!go)
    {
        Finish();
        return;
    }
    SetLookTargetKey();
    DoiTween();
}

// An object alone is passed as its transform, an object with a vector as the sum of both, and
// otherwise the vector alone. Since this runs before each step, the sum follows a moving object
// too: (1, 0, 0) plus (0, 2, 0) gives (1, 2, 0), and (3, 2, 0) once the object is at x = 3.
void iTweenLookUpdate::SetLookTargetKey()
{
    const UpdateTarget target = ChooseUpdateTarget(transformTarget, vectorTarget);
    if (target.object)
        TweenArguments::Set(hash, "looktarget", target.object->get_transform());
    else if (target.withObject)
        TweenArguments::Set(hash, "looktarget", target.withObject->get_transform()->get_position() + target.vector);
    else
        TweenArguments::Set(hash, "looktarget", target.vector);
}

// Both callers have checked go and filled the table before this point.
void iTweenLookUpdate::DoiTween()
{
    iTween::LookUpdate(go.Get(), hash);
}

SCRIPT_MEMBERS(iTweenLookUpdate)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(transformTarget);
    SCRIPT_FIELD(vectorTarget);
    SCRIPT_FIELD(time);
    SCRIPT_FIELD(axis);
}
}
