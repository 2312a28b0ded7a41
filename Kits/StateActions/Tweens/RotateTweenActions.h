// Rotate tweens: to given Euler angles, from them back to the current rotation, by an amount
// (the kit's "add" and "by" turns), and a damped approach redone every frame.
#pragma once

#include "Kits/StateActions/Tweens/iTweenFsmAction.h"

namespace StateWorks::StateKit::Actions
{
// iTweenRotateTo and iTweenRotateFrom: the same parameters, the kit's to or from turn.
template <class Traits>
class RotateToward : public iTweenFsmAction
{
    TWEEN_ACTION_TEMPLATE_CLASS_WITH_CONSTRUCTORS(RotateToward, Traits)
public:
    RotateToward() { easeType = StoredEnum(iTween::EaseType::linear); }

    FsmOwnerDefault* gameObject;
    FsmString* id;
    FsmGameObject* transformRotation;
    FsmVector3* vectorRotation;
    FsmFloat* time;
    FsmFloat* delay;
    FsmFloat* speed;
    int32_t easeType;
    int32_t loopType;
    int32_t space;

    void Reset() override;
    void OnEnter() override { EnterTween(gameObject, loopType); }
    void OnExit() override { OnExitiTween(gameObject); }

protected:
    void DoiTween() override;
};

// iTweenRotateAdd and iTweenRotateBy.
template <class Traits>
class RotateByAmount : public iTweenFsmAction
{
    TWEEN_ACTION_TEMPLATE_CLASS_WITH_CONSTRUCTORS(RotateByAmount, Traits)
public:
    RotateByAmount() { easeType = StoredEnum(iTween::EaseType::linear); }

    FsmOwnerDefault* gameObject;
    FsmString* id;
    FsmVector3* vector;
    FsmFloat* time;
    FsmFloat* delay;
    FsmFloat* speed;
    int32_t easeType;
    int32_t loopType;
    int32_t space;

    void Reset() override;
    void OnEnter() override { EnterTween(gameObject, loopType); }
    void OnExit() override { OnExitiTween(gameObject); }

protected:
    void DoiTween() override;
};

TWEEN_ACTION_KIND(RotateToKind, "iTweenRotateTo", RotateTo, "rotate");
TWEEN_ACTION_KIND(RotateFromKind, "iTweenRotateFrom", RotateFrom, "rotate");
TWEEN_ACTION_KIND(RotateAddKind, "iTweenRotateAdd", RotateAdd, "rotate");
TWEEN_ACTION_KIND(RotateByKind, "iTweenRotateBy", RotateBy, "rotate");

extern template class RotateToward<RotateToKind>;
extern template class RotateToward<RotateFromKind>;
extern template class RotateByAmount<RotateAddKind>;
extern template class RotateByAmount<RotateByKind>;
using iTweenRotateTo = RotateToward<RotateToKind>;
using iTweenRotateFrom = RotateToward<RotateFromKind>;
using iTweenRotateAdd = RotateByAmount<RotateAddKind>;
using iTweenRotateBy = RotateByAmount<RotateByKind>;

// Every frame one damped step of the kit toward the angles; never finishes.
class iTweenRotateUpdate : public FsmStateAction
{
    STATE_ACTION_CLASS(iTweenRotateUpdate)
public:
    FsmOwnerDefault* gameObject;
    FsmGameObject* transformRotation;
    FsmVector3* vectorRotation;
    FsmFloat* time;
    int32_t space;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    void SetRotationKey();
    void DoiTween();

    System::Collections::Hashtable* hash;
    RevazErevav::ObjectRef<RevazErevav::GameObject> go;
};
}
