/*
 * Scales objects to or from a given size, by an amount, or step by step toward a goal. The
 * templates gather their parameters into a local table on each start and leave the choice of
 * operation to Traits::Start. iTweenScaleUpdate derives directly from FsmStateAction and reuses
 * one table and one resolved target from entry on, rewriting the "scale" key before each step.
 * Reference objects are read through their local scale where a sum is needed, and no action here
 * has a space setting.
 */
#include "Kits/StateActions/Tweens/ScaleTweenActions.h"

#include "Kits/StateActions/Tweens/TweenActionSupport.h"

namespace SE = RevazErevav;
using System::Collections::Hashtable;

namespace StateWorks::StateKit::Actions
{
// A reset action has a time of 1, no delay and no speed, name or goal. easeType keeps its value,
// which the constructor first sets to linear.
template <class Traits>
void ScaleToward<Traits>::Reset()
{
    iTweenFsmAction::Reset();
    gameObject = nullptr;
    id = NoneParameter<FsmString>();
    transformScale = NoneParameter<FsmGameObject>();
    vectorScale = NoneParameter<FsmVector3>();
    time = FsmFloat::op_Implicit(1.0f);
    delay = FsmFloat::op_Implicit(0.0f);
    speed = NoneParameter<FsmFloat>();
    loopType = StoredEnum(iTween::LoopType::none);
}

// A missing target ends the start before itweenType changes or a table is made.
template <class Traits>
void ScaleToward<Traits>::DoiTween()
{
    SE::ObjectRef<SE::GameObject> target = this->get_Fsm()->GetOwnerDefaultTarget(gameObject);
    if (!target)
        return;
    // Zero is the neutral start for the addition below. It is also the whole goal when neither
    // parameter is set, so the goal is then a scale of (0, 0, 0), not the object's present size.
    SE::Vector3 scale = IsNone(vectorScale) ? SE::Vector3::get_zero() : ReadValue(vectorScale);
    // The reference scale is added, not multiplied: a vector of (1, 0, 0) and an object at (2, 2,
    // 2) give (3, 2, 2). To match the object exactly, leave the vector None. A parameter that is
    // set but holds no object adds nothing.
    if (SE::ObjectRef<SE::GameObject> object = IsNone(transformScale) ? nullptr : ReadValue(transformScale))
        scale = scale + object->get_transform()->get_localScale();
    // Records the kind that belongs to this tween before it is started, as the other tween actions
    // do.
    this->itweenType = KitString(Traits::kTweenType);
    Hashtable* table = TweenArguments::NewTable();
    TweenArguments::Set(table, "scale", scale);
    this->AddName(table, id);
    this->AddTimeOrSpeed(table, time, speed);
    this->AddDelay(table, delay);
    this->AddEaseType(table, easeType);
    this->AddLoopType(table, loopType);
    this->AddCallbacks(table);
    Traits::Start(target.Get(), table);
}

// Each name is given as a string next to its field, so renaming a C++ field does not by itself
// change the declared name.
template <class Traits>
void ScaleToward<Traits>::DeclareScriptMembers(ScriptClassBuilder<ScaleToward<Traits>>& builder)
{
    ACTION_FIELD_NAMED(gameObject, "gameObject");
    ACTION_FIELD_NAMED(id, "id");
    ACTION_FIELD_NAMED(transformScale, "transformScale");
    ACTION_FIELD_NAMED(vectorScale, "vectorScale");
    ACTION_FIELD_NAMED(time, "time");
    ACTION_FIELD_NAMED(delay, "delay");
    ACTION_FIELD_NAMED(speed, "speed");
    ACTION_FIELD_NAMED(easeType, "easeType");
    ACTION_FIELD_NAMED(loopType, "loopType");
}

template <class Traits>
void ScaleByAmount<Traits>::Reset()
{
    iTweenFsmAction::Reset();
    gameObject = nullptr;
    id = NoneParameter<FsmString>();
    vector = NoneParameter<FsmVector3>();
    time = FsmFloat::op_Implicit(1.0f);
    delay = FsmFloat::op_Implicit(0.0f);
    speed = NoneParameter<FsmFloat>();
    loopType = StoredEnum(iTween::LoopType::none);
}

// Differs from ScaleToward in its key, "amount", and in having no reference object. The add and by
// variants fill the table alike, so the meaning of the amount rests with Traits::Start.
template <class Traits>
void ScaleByAmount<Traits>::DoiTween()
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
    Traits::Start(target.Get(), table);
}

template <class Traits>
void ScaleByAmount<Traits>::DeclareScriptMembers(ScriptClassBuilder<ScaleByAmount<Traits>>& builder)
{
    ACTION_FIELD_NAMED(gameObject, "gameObject");
    ACTION_FIELD_NAMED(id, "id");
    ACTION_FIELD_NAMED(vector, "vector");
    ACTION_FIELD_NAMED(time, "time");
    ACTION_FIELD_NAMED(delay, "delay");
    ACTION_FIELD_NAMED(speed, "speed");
    ACTION_FIELD_NAMED(easeType, "easeType");
    ACTION_FIELD_NAMED(loopType, "loopType");
}

// The template bodies are visible only here, so these four lines supply the code that the header's
// extern declarations promise to other units.
template class ScaleToward<ScaleToKind>;
template class ScaleToward<ScaleFromKind>;
template class ScaleByAmount<ScaleAddKind>;
template class ScaleByAmount<ScaleByKind>;
STATE_ACTION_INSTANCE(iTweenScaleTo);
STATE_ACTION_INSTANCE(iTweenScaleFrom);
STATE_ACTION_INSTANCE(iTweenScaleAdd);
STATE_ACTION_INSTANCE(iTweenScaleBy);

void iTweenScaleUpdate::Reset()
{
    gameObject = nullptr;
    transformScale = NoneParameter<FsmGameObject>();
    vectorScale = NoneParameter<FsmVector3>();
    time = FsmFloat::op_Implicit(1.0f);
}

// Order matters: the table must exist before the keys are set, and the target must be known to
// exist before the first step uses it. Without a target the action finishes at once and takes no
// step.
void iTweenScaleUpdate::OnEnter()
{
    hash = TweenArguments::NewTable();
    go = get_Fsm()->GetOwnerDefaultTarget(gameObject);
    if (!go)
    {
        Finish();
        return;
    }
    SetScaleKey();
    // Read on entry only; a time changed during the state counts from the next entry. None is
    // taken as 1, the same value Reset gives.
    TweenArguments::Set(hash, "time", IsNone(time) ? 1.0f : ReadValue(time));
    DoiTween();
}

void iTweenScaleUpdate::OnUpdate()
{
    // A target destroyed while the state runs leaves nothing to step: the action finishes as it
    // does when entered without one, instead of failing on every frame from then on.
    if (!go)
    {
        Finish();
        return;
    }
    // Replaces the goal left by the previous frame, while the "time" key stays as OnEnter wrote
    // it.
    SetScaleKey();
    DoiTween();
}

// Tries the plain object first and stores its transform, not a size. With an offset it stores a
// sum, so (2, 2, 2) and an offset of (0, 1, 0) give (2, 3, 2). The last case stores the vector by
// itself. Both callers run this before DoiTween, which reads nothing but the table and the target.
void iTweenScaleUpdate::SetScaleKey()
{
    const UpdateTarget target = ChooseUpdateTarget(transformScale, vectorScale);
    if (target.object)
        TweenArguments::Set(hash, "scale", target.object->get_transform());
    else if (target.withObject)
        TweenArguments::Set(hash, "scale", target.withObject->get_transform()->get_localScale() + target.vector);
    else
        TweenArguments::Set(hash, "scale", target.vector);
}

void iTweenScaleUpdate::DoiTween()
{
    iTween::ScaleUpdate(go.Get(), hash);
}

// Only the parameters are declared; hash and go are working state that OnEnter replaces.
SCRIPT_MEMBERS(iTweenScaleUpdate)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(transformScale);
    SCRIPT_FIELD(vectorScale);
    SCRIPT_FIELD(time);
}
}
