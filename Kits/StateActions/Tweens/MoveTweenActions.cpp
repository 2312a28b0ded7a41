/*
 * Starts single iTween moves (to a point or along a path, from a point, or by an amount) and steps
 * a damped move in every frame. Each single move resolves its target, fills a new Hashtable in
 * DoiTween and hands both to iTween; the moves to and from a point share MovePoint, and all the
 * single moves share AddMoveLooking for the look keys. iTweenMoveUpdate keeps one table from
 * OnEnter on and rewrites only its position before each later step, so its other settings stay as
 * they were on entry.
 */
#include "Kits/StateActions/Tweens/MoveTweenActions.h"

#include "Kits/StateActions/Tweens/TweenActionSupport.h"

namespace SE = RevazErevav;
using System::Collections::Hashtable;

namespace StateWorks::StateKit::Actions
{
namespace
{
// The look keys of a single move: a look target when either look parameter is set (the object's
// position plus the vector, or the vector alone), with its time.
void AddMoveLooking(Hashtable* table, FsmBool* orientToPath, FsmGameObject* lookAtObject, FsmVector3* lookAtVector,
                    FsmFloat* lookTime)
{
    // A None parameter leaves the key out, so iTween falls back on its own default instead of
    // receiving false.
    if (!IsNone(orientToPath))
        TweenArguments::Set(table, "orienttopath", ReadValue(orientToPath));
    // These flags tell whether a parameter is in use, not whether the object it names exists; that
    // is tested separately below.
    const bool objectSet = !IsNone(lookAtObject);
    const bool vectorSet = !IsNone(lookAtVector);
    if (!objectSet && !vectorSet)
        return;
    // A missing vector counts as zero, so an object alone gives its own position. An object at (5,
    // 0, 0) with the vector (0, 2, 0) gives the look target (5, 2, 0), taken once as a point and
    // not followed afterwards.
    const SE::Vector3 offset = vectorSet ? ReadValue(lookAtVector) : SE::Vector3::get_zero();
    if (SE::ObjectRef<SE::GameObject> object = objectSet ? ReadValue(lookAtObject) : nullptr)
        TweenArguments::Set(table, "looktarget", object->get_transform()->get_position() + offset);
    else if (vectorSet)
        TweenArguments::Set(table, "looktarget", offset);
    // Written only after the early return above, so a move without look parameters carries no look
    // time at all.
    TweenArguments::Set(table, "looktime", IsNone(lookTime) ? 0.0f : ReadValue(lookTime));
}

// The point a move goes to or comes from: the vector, plus the object's position, in world
// coordinates or, in Self space, in those of the target's parent.
SE::Vector3 MovePoint(SE::GameObject* target, FsmGameObject* transformPosition, FsmVector3* vectorPosition,
                      int32_t space)
{
    // With neither vector nor object the result is zero, which is the world origin or, in Self
    // space, the parent's origin.
    SE::Vector3 point = IsNone(vectorPosition) ? SE::Vector3::get_zero() : ReadValue(vectorPosition);
    SE::ObjectRef<SE::GameObject> object = IsNone(transformPosition) ? nullptr : ReadValue(transformPosition);
    // A vector on its own is returned without conversion: it is taken to be in the coordinates
    // that space names already.
    if (!object)
        return point;
    // The vector is added after the conversion, so in Self space it counts along the parent's
    // axes. With an unrotated, unscaled parent at (10, 0, 0), an object at (12, 0, 0) and the
    // vector (0, 1, 0), Self gives (2, 1, 0) and World gives (12, 1, 0).
    return PositionInParentSpace(target, object->get_transform()->get_position(), space) + point;
}

// The path entry's offset; one beyond the offsets given is zero.
SE::Vector3 PathOffset(ScriptArrayOf<FsmVector3*>* vectors, int32_t index)
{
    // The two lists may differ in length: with three objects and one offset, entry 0 uses its
    // offset and entries 1 and 2 get zero.
    FsmVector3* offset = index < KitArrayLength(vectors) ? (*vectors)[index] : nullptr;
    return offset == nullptr || IsNone(offset) ? SE::Vector3::get_zero() : ReadValue(offset);
}

// The path entry's object, none for an entry that is none or empty.
SE::ObjectRef<SE::GameObject> PathObject(ScriptArrayOf<FsmGameObject*>* transforms, int32_t index)
{
    // There is no range check here, so index must lie below the length of transforms; both callers
    // loop over exactly that length.
    FsmGameObject* entry = (*transforms)[index];
    return entry == nullptr || IsNone(entry) ? nullptr : ReadValue(entry);
}
}

void iTweenMoveTo::Reset()
{
    // Resets the inherited fields before this class sets its own. The ease type is not among the
    // fields assigned below.
    iTweenFsmAction::Reset();
    gameObject = nullptr;
    id = NoneParameter<FsmString>();
    transformPosition = NoneParameter<FsmGameObject>();
    vectorPosition = NoneParameter<FsmVector3>();
    time = FsmFloat::op_Implicit(1.0f);
    delay = FsmFloat::op_Implicit(0.0f);
    speed = NoneParameter<FsmFloat>();
    space = StoredEnum(SE::Space::World);
    loopType = StoredEnum(iTween::LoopType::none);
    orientToPath = FsmBool::op_Implicit(true);
    lookAtObject = NoneParameter<FsmGameObject>();
    lookAtVector = NoneParameter<FsmVector3>();
    // None and the 0 that iTweenMoveFrom uses come to the same thing, since AddMoveLooking reads
    // None as a look time of 0.
    lookTime = NoneParameter<FsmFloat>();
    axis = StoredEnum(AxisRestriction::none);
    moveToPath = FsmBool::op_Implicit(true);
    lookAhead = NoneParameter<FsmFloat>();
    // Empty lists mean no path, so after a reset the action makes a plain move to the point.
    transforms = ScriptNewArray<FsmGameObject*>(0);
    vectors = ScriptNewArray<FsmVector3*>(0);
    reverse = FsmBool::op_Implicit(false);
    tempVct3 = ScriptNewArray<SE::Vector3>(0);
}

void iTweenMoveTo::DoiTween()
{
    SE::ObjectRef<SE::GameObject> target = get_Fsm()->GetOwnerDefaultTarget(gameObject);
    if (!target)
        return;
    // Worked out once, when the tween starts; an object that moves during the tween does not shift
    // the goal.
    const SE::Vector3 point = MovePoint(target.Get(), transformPosition, vectorPosition, space);
    itweenType = KitString("move");
    Hashtable* table = TweenArguments::NewTable();
    TweenArguments::Set(table, "position", point);
    AddTimeOrSpeed(table, time, speed);
    AddDelay(table, delay);
    AddEaseType(table, easeType);
    AddLoopType(table, loopType);
    AddCallbacks(table);
    AddName(table, id);
    // Has to agree with the space given to MovePoint: the point is in parent coordinates exactly
    // when this is true, and a mismatch would send the object to the wrong place.
    TweenArguments::Set(table, "islocal", space == StoredEnum(SE::Space::Self));
    AddAxis(table, axis);
    AddMoveLooking(table, orientToPath, lookAtObject, lookAtVector, lookTime);

    const int32_t count = KitArrayLength(transforms);
    // A path needs at least two points. With fewer, the path keys stay out of the table and the
    // single position decides the move.
    if (count >= 2)
    {
        const bool reversed = !IsNone(reverse) && ReadValue(reverse);
        // The table handed to iTween holds this array, so each start allocates its own instead of
        // refilling one that an earlier tween may still be using.
        tempVct3 = ScriptNewArray<SE::Vector3>(count);
        // Entry i lands in slot i or, when reversed, in slot count - 1 - i: with three entries, 0,
        // 1 and 2 go to slots 2, 1 and 0. Each offset travels with its own object, so reversing
        // changes the order of the points and not their pairing.
        for (int32_t i = 0; i < count; ++i)
        {
            const SE::Vector3 offset = PathOffset(vectors, i);
            SE::ObjectRef<SE::GameObject> object = PathObject(transforms, i);
            // An entry without an object still gives a point, namely its offset alone, so the path
            // has as many points as the transforms list has entries.
            SE::Vector3 pathPoint = offset;
            if (object && space != StoredEnum(SE::Space::Self))
                pathPoint = object->get_transform()->get_position() + offset;
            else if (object && !reversed)
                pathPoint = PositionInParentSpace(target.Get(), object->get_transform()->get_position(), space) + offset;
            else if (object)
                pathPoint = object->get_transform()->get_localPosition() + offset;
            (*tempVct3)[reversed ? count - 1 - i : i] = pathPoint;
        }
        TweenArguments::Set(table, "path", tempVct3);
        // Both keys are written whenever there is a path, with true and 1 standing in for None
        // parameters.
        TweenArguments::Set(table, "movetopath", IsNone(moveToPath) ? true : ReadValue(moveToPath));
        TweenArguments::Set(table, "lookahead", IsNone(lookAhead) ? 1.0f : ReadValue(lookAhead));
    }
    iTween::MoveTo(target.Get(), table);
}

void iTweenMoveTo::OnDrawGizmos()
{
    // The same minimum of two points as in DoiTween, so a path is drawn only where one would be
    // followed.
    const int32_t count = KitArrayLength(transforms);
    if (count < 2)
        return;
    // Replaces the array in the field and does not write into the old one, which a started tween
    // may still hold as its path.
    tempVct3 = ScriptNewArray<SE::Vector3>(count);
    for (int32_t i = 0; i < count; ++i)
    {
        // The preview takes the objects' world positions in list order, whatever space and reverse
        // say. The line looks the same in either direction, and an entry without an object is
        // drawn at its offset.
        const SE::Vector3 offset = PathOffset(vectors, i);
        SE::ObjectRef<SE::GameObject> object = PathObject(transforms, i);
        (*tempVct3)[i] = object ? object->get_transform()->get_position() + offset : offset;
    }
    iTween::DrawPathGizmos(tempVct3, SE::Color::get_yellow());
}

void iTweenMoveFrom::Reset()
{
    iTweenFsmAction::Reset();
    gameObject = nullptr;
    id = NoneParameter<FsmString>();
    transformPosition = NoneParameter<FsmGameObject>();
    vectorPosition = NoneParameter<FsmVector3>();
    time = FsmFloat::op_Implicit(1.0f);
    delay = FsmFloat::op_Implicit(0.0f);
    speed = NoneParameter<FsmFloat>();
    loopType = StoredEnum(iTween::LoopType::none);
    space = StoredEnum(SE::Space::World);
    // Facing along the path is on by default here and in the other moves to a point, but off in
    // MoveByAmount.
    orientToPath = FsmBool::op_Implicit(true);
    lookAtObject = NoneParameter<FsmGameObject>();
    lookAtVector = NoneParameter<FsmVector3>();
    lookTime = FsmFloat::op_Implicit(0.0f);
    axis = StoredEnum(AxisRestriction::none);
}

void iTweenMoveFrom::DoiTween()
{
    SE::ObjectRef<SE::GameObject> target = get_Fsm()->GetOwnerDefaultTarget(gameObject);
    if (!target)
        return;
    // This is where the object starts: iTween's MoveFrom puts it at the point and moves it back to
    // where it was.
    const SE::Vector3 point = MovePoint(target.Get(), transformPosition, vectorPosition, space);
    itweenType = KitString("move");
    Hashtable* table = TweenArguments::NewTable();
    TweenArguments::Set(table, "position", point);
    AddTimeOrSpeed(table, time, speed);
    AddDelay(table, delay);
    AddEaseType(table, easeType);
    AddLoopType(table, loopType);
    AddCallbacks(table);
    AddName(table, id);
    // Tells iTween that the position is in parent coordinates, matching what MovePoint returned
    // for the same space.
    TweenArguments::Set(table, "islocal", space == StoredEnum(SE::Space::Self));
    AddAxis(table, axis);
    AddMoveLooking(table, orientToPath, lookAtObject, lookAtVector, lookTime);
    iTween::MoveFrom(target.Get(), table);
}

template <class Traits>
void MoveByAmount<Traits>::Reset()
{
    iTweenFsmAction::Reset();
    gameObject = nullptr;
    id = NoneParameter<FsmString>();
    // A None vector is read as a zero amount in DoiTween, so a freshly reset action asks for no
    // displacement.
    vector = NoneParameter<FsmVector3>();
    time = FsmFloat::op_Implicit(1.0f);
    delay = FsmFloat::op_Implicit(0.0f);
    speed = NoneParameter<FsmFloat>();
    loopType = StoredEnum(iTween::LoopType::none);
    space = StoredEnum(SE::Space::World);
    orientToPath = FsmBool::op_Implicit(false);
    lookAtObject = NoneParameter<FsmGameObject>();
    lookAtVector = NoneParameter<FsmVector3>();
    lookTime = FsmFloat::op_Implicit(0.0f);
    axis = StoredEnum(AxisRestriction::none);
}

// Serves both kinds of relative move; they differ only in the tween type and the iTween call that
// Traits supplies. Without a target nothing is started and itweenType keeps its earlier value.
template <class Traits>
void MoveByAmount<Traits>::DoiTween()
{
    SE::ObjectRef<SE::GameObject> target = this->get_Fsm()->GetOwnerDefaultTarget(gameObject);
    if (!target)
        return;
    this->itweenType = KitString(Traits::kTweenType);
    Hashtable* table = TweenArguments::NewTable();
    // An amount is a displacement and not a place, so it is passed on without looking up an object
    // or converting it to the parent's coordinates.
    TweenArguments::Set(table, "amount", IsNone(vector) ? SE::Vector3::get_zero() : ReadValue(vector));
    this->AddTimeOrSpeed(table, time, speed);
    this->AddDelay(table, delay);
    this->AddEaseType(table, easeType);
    this->AddLoopType(table, loopType);
    this->AddCallbacks(table);
    // The relative moves take the space itself where the moves to a point take the islocal flag.
    // The field is stored as an integer, so it is cast back for the table to hold a Space value.
    TweenArguments::Set(table, "space", static_cast<SE::Space>(space));
    this->AddName(table, id);
    this->AddAxis(table, axis);
    AddMoveLooking(table, orientToPath, lookAtObject, lookAtVector, lookTime);
    Traits::Start(target.Get(), table);
}

template <class Traits>
void MoveByAmount<Traits>::DeclareScriptMembers(ScriptClassBuilder<MoveByAmount<Traits>>& builder)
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
    ACTION_FIELD_NAMED(orientToPath, "orientToPath");
    ACTION_FIELD_NAMED(lookAtObject, "lookAtObject");
    ACTION_FIELD_NAMED(lookAtVector, "lookAtVector");
    ACTION_FIELD_NAMED(lookTime, "lookTime");
    ACTION_FIELD_NAMED(axis, "axis");
}

// The template's member bodies are defined in this source file, so other sources can link only to
// the kinds instantiated here; a new kind needs its own line.
template class MoveByAmount<MoveAddKind>;
template class MoveByAmount<MoveByKind>;
STATE_ACTION_INSTANCE(iTweenMoveAdd);
STATE_ACTION_INSTANCE(iTweenMoveBy);

// The table and the resolved target are not cleared here; OnEnter assigns both before anything
// uses them.
void iTweenMoveUpdate::Reset()
{
    gameObject = nullptr;
    transformPosition = NoneParameter<FsmGameObject>();
    vectorPosition = NoneParameter<FsmVector3>();
    time = FsmFloat::op_Implicit(1.0f);
    space = StoredEnum(SE::Space::World);
    orientToPath = FsmBool::op_Implicit(true);
    lookAtObject = NoneParameter<FsmGameObject>();
    lookAtVector = NoneParameter<FsmVector3>();
    lookTime = FsmFloat::op_Implicit(0.0f);
    axis = StoredEnum(iTweenFsmAction::AxisRestriction::none);
}

void iTweenMoveUpdate::OnEnter()
{
    // Starting from an empty table matters because some keys below are set only under a condition;
    // a look target from an earlier entry would otherwise remain.
    hash = TweenArguments::NewTable();
    go = get_Fsm()->GetOwnerDefaultTarget(gameObject);
    if (!go)
    {
        Finish();
        return;
    }
    // An object with no vector is followed as it moves; with both, the point is taken now.
    const UpdateTarget target = ChooseUpdateTarget(transformPosition, vectorPosition);
    if (target.object)
        TweenArguments::Set(hash, "position", target.object->get_transform());
    else if (target.withObject)
        TweenArguments::Set(hash, "position", MovePoint(go.Get(), transformPosition, vectorPosition, space));
    else
        TweenArguments::Set(hash, "position", target.vector);
    TweenArguments::Set(hash, "time", IsNone(time) ? 1.0f : ReadValue(time));
    // Set once, so a change of space while the state runs does not reach this key until the next
    // entry.
    TweenArguments::Set(hash, "islocal", space == StoredEnum(SE::Space::Self));
    TweenArguments::Set(hash, "axis", TweenAxisName(axis));
    if (!IsNone(orientToPath))
        TweenArguments::Set(hash, "orienttopath", ReadValue(orientToPath));
    // The look target: the object itself, followed as it moves, else the vector.
    const bool objectSet = !IsNone(lookAtObject);
    const bool vectorSet = !IsNone(lookAtVector);
    // The look keys are written on entry only. A transform in the table still tracks its object,
    // while a vector stays at the value read here. When both are given the object wins and the
    // vector is not added, unlike in AddMoveLooking.
    SE::ObjectRef<SE::GameObject> lookObject = objectSet ? ReadValue(lookAtObject) : nullptr;
    if (lookObject)
        TweenArguments::Set(hash, "looktarget", lookObject->get_transform());
    else if (vectorSet)
        TweenArguments::Set(hash, "looktarget", ReadValue(lookAtVector));
    // Depends on the parameters and not on the object found, so the look time is also set when the
    // object parameter is in use but holds no object.
    if (objectSet || vectorSet)
        TweenArguments::Set(hash, "looktime", IsNone(lookTime) ? 0.0f : ReadValue(lookTime));
    // The first step happens on entry, without waiting for the next update.
    DoiTween();
}

void iTweenMoveUpdate::OnUpdate()
{
    // A target destroyed while the state runs leaves nothing to step: the action finishes as it
    // does when entered without one, instead of failing on every frame from then on.
    if (!go)
    {
        Finish();
        return;
    }
    // The parameters are read again in every frame, so a changed vector or another object takes
    // effect at the next step. Setting the key again overwrites the old position in the same
    // table.
    const UpdateTarget target = ChooseUpdateTarget(transformPosition, vectorPosition);
    if (target.object)
        TweenArguments::Set(hash, "position", target.object->get_transform());
    else if (target.withObject)
    {
        SE::Transform* from = target.withObject->get_transform();
        const SE::Vector3 position = space == StoredEnum(SE::Space::Self) ? from->get_localPosition() : from->get_position();
        TweenArguments::Set(hash, "position", position + target.vector);
    }
    else
        TweenArguments::Set(hash, "position", target.vector);
    DoiTween();
}

void iTweenMoveUpdate::DoiTween()
{
    // Moves the object one damped step toward the stored position. Both callers return early when
    // go is gone, so it is present here.
    iTween::MoveUpdate(go.Get(), hash);
}

// The path array tempVct3 is not registered, as DoiTween and OnDrawGizmos rebuild it from
// transforms and vectors whenever they need it.
SCRIPT_MEMBERS(iTweenMoveTo)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(id);
    SCRIPT_FIELD(transformPosition);
    SCRIPT_FIELD(vectorPosition);
    SCRIPT_FIELD(time);
    SCRIPT_FIELD(delay);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(space);
    SCRIPT_FIELD(easeType);
    SCRIPT_FIELD(loopType);
    SCRIPT_FIELD(orientToPath);
    SCRIPT_FIELD(lookAtObject);
    SCRIPT_FIELD(lookAtVector);
    SCRIPT_FIELD(lookTime);
    SCRIPT_FIELD(axis);
    SCRIPT_FIELD(moveToPath);
    SCRIPT_FIELD(lookAhead);
    SCRIPT_FIELD(transforms);
    SCRIPT_FIELD(vectors);
    SCRIPT_FIELD(reverse);
}

SCRIPT_MEMBERS(iTweenMoveFrom)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(id);
    SCRIPT_FIELD(transformPosition);
    SCRIPT_FIELD(vectorPosition);
    SCRIPT_FIELD(time);
    SCRIPT_FIELD(delay);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(easeType);
    SCRIPT_FIELD(loopType);
    SCRIPT_FIELD(space);
    SCRIPT_FIELD(orientToPath);
    SCRIPT_FIELD(lookAtObject);
    SCRIPT_FIELD(lookAtVector);
    SCRIPT_FIELD(lookTime);
    SCRIPT_FIELD(axis);
}

// Only the parameters are registered; hash and go belong to a single stay in the state and are
// made anew in OnEnter.
SCRIPT_MEMBERS(iTweenMoveUpdate)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(transformPosition);
    SCRIPT_FIELD(vectorPosition);
    SCRIPT_FIELD(time);
    SCRIPT_FIELD(space);
    SCRIPT_FIELD(orientToPath);
    SCRIPT_FIELD(lookAtObject);
    SCRIPT_FIELD(lookAtVector);
    SCRIPT_FIELD(lookTime);
    SCRIPT_FIELD(axis);
}
}
