// Move tweens: to a point (or along a path of points), from a point back to where the object is,
// by an amount (the kit's "add" and "by" moves), and a damped approach redone every frame.
#pragma once

#include "Kits/StateActions/Tweens/iTweenFsmAction.h"

namespace StateWorks::StateKit::Actions
{
class iTweenMoveTo : public iTweenFsmAction
{
    STATE_ACTION_CLASS_OF_WITH_CONSTRUCTORS(iTweenMoveTo, iTweenFsmAction)
public:
    iTweenMoveTo() { easeType = StoredEnum(iTween::EaseType::linear); }

    FsmOwnerDefault* gameObject;
    FsmString* id;
    FsmGameObject* transformPosition;
    FsmVector3* vectorPosition;
    FsmFloat* time;
    FsmFloat* delay;
    FsmFloat* speed;
    int32_t space;
    int32_t easeType;
    int32_t loopType;
    FsmBool* orientToPath;
    FsmGameObject* lookAtObject;
    FsmVector3* lookAtVector;
    FsmFloat* lookTime;
    int32_t axis;
    FsmBool* moveToPath;
    FsmFloat* lookAhead;
    // Parallel: entry i of each describes path point i.
    ScriptArrayOf<FsmGameObject*>* transforms;
    ScriptArrayOf<FsmVector3*>* vectors;
    FsmBool* reverse;

    void Reset() override;
    void OnEnter() override { EnterTween(gameObject, loopType); }
    void OnExit() override { OnExitiTween(gameObject); }
    void OnDrawGizmos() override;

protected:
    void DoiTween() override;

private:
    // The path points of the last start.
    ScriptArrayOf<RevazErevav::Vector3>* tempVct3;
};

class iTweenMoveFrom : public iTweenFsmAction
{
    STATE_ACTION_CLASS_OF_WITH_CONSTRUCTORS(iTweenMoveFrom, iTweenFsmAction)
public:
    iTweenMoveFrom() { easeType = StoredEnum(iTween::EaseType::linear); }

    FsmOwnerDefault* gameObject;
    FsmString* id;
    FsmGameObject* transformPosition;
    FsmVector3* vectorPosition;
    FsmFloat* time;
    FsmFloat* delay;
    FsmFloat* speed;
    int32_t easeType;
    int32_t loopType;
    int32_t space;
    FsmBool* orientToPath;
    FsmGameObject* lookAtObject;
    FsmVector3* lookAtVector;
    FsmFloat* lookTime;
    int32_t axis;

    void Reset() override;
    void OnEnter() override { EnterTween(gameObject, loopType); }
    void OnExit() override { OnExitiTween(gameObject); }

protected:
    void DoiTween() override;
};

// iTweenMoveAdd and iTweenMoveBy: the same parameters, the kit's add or by move.
template <class Traits>
class MoveByAmount : public iTweenFsmAction
{
    TWEEN_ACTION_TEMPLATE_CLASS_WITH_CONSTRUCTORS(MoveByAmount, Traits)
public:
    MoveByAmount() { easeType = StoredEnum(iTween::EaseType::linear); }

    FsmOwnerDefault* gameObject;
    FsmString* id;
    FsmVector3* vector;
    FsmFloat* time;
    FsmFloat* delay;
    FsmFloat* speed;
    int32_t easeType;
    int32_t loopType;
    int32_t space;
    FsmBool* orientToPath;
    FsmGameObject* lookAtObject;
    FsmVector3* lookAtVector;
    FsmFloat* lookTime;
    int32_t axis;

    void Reset() override;
    void OnEnter() override { EnterTween(gameObject, loopType); }
    void OnExit() override { OnExitiTween(gameObject); }

protected:
    void DoiTween() override;
};

TWEEN_ACTION_KIND(MoveAddKind, "iTweenMoveAdd", MoveAdd, "move");
TWEEN_ACTION_KIND(MoveByKind, "iTweenMoveBy", MoveBy, "move");

extern template class MoveByAmount<MoveAddKind>;
extern template class MoveByAmount<MoveByKind>;
using iTweenMoveAdd = MoveByAmount<MoveAddKind>;
using iTweenMoveBy = MoveByAmount<MoveByKind>;

// Every frame one damped step of the kit toward the point; never finishes.
class iTweenMoveUpdate : public FsmStateAction
{
    STATE_ACTION_CLASS(iTweenMoveUpdate)
public:
    FsmOwnerDefault* gameObject;
    FsmGameObject* transformPosition;
    FsmVector3* vectorPosition;
    FsmFloat* time;
    int32_t space;
    FsmBool* orientToPath;
    FsmGameObject* lookAtObject;
    FsmVector3* lookAtVector;
    FsmFloat* lookTime;
    int32_t axis;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    void DoiTween();

    System::Collections::Hashtable* hash;
    RevazErevav::ObjectRef<RevazErevav::GameObject> go;
};
}
