/*
 * Resets, starts and declares the script fields of six jolt actions built from three templates,
 * one each for position, rotation and scale. A start resolves the target object, fills a new
 * argument table from the action's parameters and hands both to Traits::Start, so the traits alone
 * decide between a punch and a shake. The header's OnEnter goes through the base's EnterTween, and
 * OnExit through OnExitiTween. No table is kept in the action, so nothing built for one start
 * carries over to the next.
 */
#include "Kits/StateActions/Tweens/PunchShakeActions.h"

namespace SE = RevazErevav;
using System::Collections::Hashtable;

namespace StateWorks::StateKit::Actions
{
namespace
{
// A new table holding the jolt's amount (zero when None).
Hashtable* JoltTable(FsmVector3* vector)
{
    Hashtable* table = TweenArguments::NewTable();
    // None is tested before the read, so ReadValue is not called on a None parameter; the key is
    // present either way.
    TweenArguments::Set(table, "amount", IsNone(vector) ? SE::Vector3::get_zero() : ReadValue(vector));
    return table;
}

// The three templates declare these fields separately, so the fields come in by reference. Passed
// by value, the new parameter objects would land in local copies and the action would keep its old
// ones. The id and amount start as None, while time and delay start as real values, 1 and 0.
void ResetJolt(FsmOwnerDefault*& gameObject, FsmString*& id, FsmVector3*& vector, FsmFloat*& time, FsmFloat*& delay,
               int32_t& loopType)
{
    gameObject = nullptr;
    id = NoneParameter<FsmString>();
    vector = NoneParameter<FsmVector3>();
    time = FsmFloat::op_Implicit(1.0f);
    delay = FsmFloat::op_Implicit(0.0f);
    loopType = StoredEnum(iTween::LoopType::none);
}
}

template <class Traits>
void PositionJolt<Traits>::Reset()
{
    // Base settings are reset first, then the six fields shared by the jolts, then the two that
    // only this template has.
    iTweenFsmAction::Reset();
    ResetJolt(gameObject, id, vector, time, delay, loopType);
    space = StoredEnum(SE::Space::World);
    axis = StoredEnum(AxisRestriction::none);
}

// Without a target this returns before itweenType or a table is touched, so nothing is started.
template <class Traits>
void PositionJolt<Traits>::DoiTween()
{
    SE::ObjectRef<SE::GameObject> target = this->get_Fsm()->GetOwnerDefaultTarget(gameObject);
    if (!target)
        return;
    // Set before the start because this is the kind stopped when the state is left: "punch" or
    // "shake", as the traits say.
    this->itweenType = KitString(Traits::kTweenType);
    Hashtable* table = JoltTable(vector);
    this->AddName(table, id);
    this->AddTime(table, time);
    this->AddDelay(table, delay);
    this->AddLoopType(table, loopType);
    this->AddCallbacks(table);
    // The field is a plain int32_t; the cast puts an SE::Space into the table instead of a number.
    TweenArguments::Set(table, "space", static_cast<SE::Space>(space));
    this->AddAxis(table, axis);
    Traits::Start(target.Get(), table);
}

// Lists the eight public fields in the order of the header. A field added there needs its own line
// here as well.
template <class Traits>
void PositionJolt<Traits>::DeclareScriptMembers(ScriptClassBuilder<PositionJolt<Traits>>& builder)
{
    ACTION_FIELD_NAMED(gameObject, "gameObject");
    ACTION_FIELD_NAMED(id, "id");
    ACTION_FIELD_NAMED(vector, "vector");
    ACTION_FIELD_NAMED(time, "time");
    ACTION_FIELD_NAMED(delay, "delay");
    ACTION_FIELD_NAMED(loopType, "loopType");
    ACTION_FIELD_NAMED(space, "space");
    ACTION_FIELD_NAMED(axis, "axis");
}

template <class Traits>
void RotationJolt<Traits>::Reset()
{
    iTweenFsmAction::Reset();
    ResetJolt(gameObject, id, vector, time, delay, loopType);
    space = StoredEnum(SE::Space::World);
}

// Same steps as the position jolt, but there is no axis field and so no axis restriction is
// passed.
template <class Traits>
void RotationJolt<Traits>::DoiTween()
{
    SE::ObjectRef<SE::GameObject> target = this->get_Fsm()->GetOwnerDefaultTarget(gameObject);
    if (!target)
        return;
    this->itweenType = KitString(Traits::kTweenType);
    Hashtable* table = JoltTable(vector);
    this->AddName(table, id);
    this->AddTime(table, time);
    this->AddDelay(table, delay);
    this->AddLoopType(table, loopType);
    this->AddCallbacks(table);
    TweenArguments::Set(table, "space", static_cast<SE::Space>(space));
    Traits::Start(target.Get(), table);
}

template <class Traits>
void RotationJolt<Traits>::DeclareScriptMembers(ScriptClassBuilder<RotationJolt<Traits>>& builder)
{
    ACTION_FIELD_NAMED(gameObject, "gameObject");
    ACTION_FIELD_NAMED(id, "id");
    ACTION_FIELD_NAMED(vector, "vector");
    ACTION_FIELD_NAMED(time, "time");
    ACTION_FIELD_NAMED(delay, "delay");
    ACTION_FIELD_NAMED(loopType, "loopType");
    ACTION_FIELD_NAMED(space, "space");
}

template <class Traits>
void ScaleJolt<Traits>::Reset()
{
    iTweenFsmAction::Reset();
    ResetJolt(gameObject, id, vector, time, delay, loopType);
}

// The shortest of the three tables: a scale jolt carries neither a space nor an axis.
template <class Traits>
void ScaleJolt<Traits>::DoiTween()
{
    SE::ObjectRef<SE::GameObject> target = this->get_Fsm()->GetOwnerDefaultTarget(gameObject);
    if (!target)
        return;
    this->itweenType = KitString(Traits::kTweenType);
    Hashtable* table = JoltTable(vector);
    this->AddName(table, id);
    this->AddTime(table, time);
    this->AddDelay(table, delay);
    this->AddLoopType(table, loopType);
    this->AddCallbacks(table);
    Traits::Start(target.Get(), table);
}

template <class Traits>
void ScaleJolt<Traits>::DeclareScriptMembers(ScriptClassBuilder<ScaleJolt<Traits>>& builder)
{
    ACTION_FIELD_NAMED(gameObject, "gameObject");
    ACTION_FIELD_NAMED(id, "id");
    ACTION_FIELD_NAMED(vector, "vector");
    ACTION_FIELD_NAMED(time, "time");
    ACTION_FIELD_NAMED(delay, "delay");
    ACTION_FIELD_NAMED(loopType, "loopType");
}

// The member bodies above exist only in this .cpp, and the header declares these instantiations
// extern. A new kind needs a line in both places, or code using it will not link.
template class PositionJolt<PunchPositionKind>;
template class RotationJolt<PunchRotationKind>;
template class ScaleJolt<PunchScaleKind>;
template class PositionJolt<ShakePositionKind>;
template class RotationJolt<ShakeRotationKind>;
template class ScaleJolt<ShakeScaleKind>;
STATE_ACTION_INSTANCE(iTweenPunchPosition);
STATE_ACTION_INSTANCE(iTweenPunchRotation);
STATE_ACTION_INSTANCE(iTweenPunchScale);
STATE_ACTION_INSTANCE(iTweenShakePosition);
STATE_ACTION_INSTANCE(iTweenShakeRotation);
STATE_ACTION_INSTANCE(iTweenShakeScale);
}
