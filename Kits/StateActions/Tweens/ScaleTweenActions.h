// Scale tweens on the local scale: to a given scale, from it back to the current one, by an
// amount (the kit's "add" and "by" scalings), and a damped approach redone every frame.
#pragma once

#include "Kits/StateActions/Tweens/iTweenFsmAction.h"

namespace StateWorks::StateKit::Actions
{
// iTweenScaleTo and iTweenScaleFrom.
template <class Traits>
class ScaleToward : public iTweenFsmAction
{
    TWEEN_ACTION_TEMPLATE_CLASS_WITH_CONSTRUCTORS(ScaleToward, Traits)
public:
    ScaleToward() { easeType = StoredEnum(iTween::EaseType::linear); }

    FsmOwnerDefault* gameObject;
    FsmString* id;
    FsmGameObject* transformScale;
    FsmVector3* vectorScale;
    FsmFloat* time;
    FsmFloat* delay;
    FsmFloat* speed;
    int32_t easeType;
    int32_t loopType;

    void Reset() override;
    void OnEnter() override { EnterTween(gameObject, loopType); }
    void OnExit() override { OnExitiTween(gameObject); }

protected:
    void DoiTween() override;
};

// iTweenScaleAdd and iTweenScaleBy.
template <class Traits>
class ScaleByAmount : public iTweenFsmAction
{
    TWEEN_ACTION_TEMPLATE_CLASS_WITH_CONSTRUCTORS(ScaleByAmount, Traits)
public:
    ScaleByAmount() { easeType = StoredEnum(iTween::EaseType::linear); }

    FsmOwnerDefault* gameObject;
    FsmString* id;
    FsmVector3* vector;
    FsmFloat* time;
    FsmFloat* delay;
    FsmFloat* speed;
    int32_t easeType;
    int32_t loopType;

    void Reset() override;
    void OnEnter() override { EnterTween(gameObject, loopType); }
    void OnExit() override { OnExitiTween(gameObject); }

protected:
    void DoiTween() override;
};

TWEEN_ACTION_KIND(ScaleToKind, "iTweenScaleTo", ScaleTo, "scale");
TWEEN_ACTION_KIND(ScaleFromKind, "iTweenScaleFrom", ScaleFrom, "scale");
TWEEN_ACTION_KIND(ScaleAddKind, "iTweenScaleAdd", ScaleAdd, "scale");
TWEEN_ACTION_KIND(ScaleByKind, "iTweenScaleBy", ScaleBy, "scale");

extern template class ScaleToward<ScaleToKind>;
extern template class ScaleToward<ScaleFromKind>;
extern template class ScaleByAmount<ScaleAddKind>;
extern template class ScaleByAmount<ScaleByKind>;
using iTweenScaleTo = ScaleToward<ScaleToKind>;
using iTweenScaleFrom = ScaleToward<ScaleFromKind>;
using iTweenScaleAdd = ScaleByAmount<ScaleAddKind>;
using iTweenScaleBy = ScaleByAmount<ScaleByKind>;

// Every frame one damped step of the kit toward the scale; never finishes.
class iTweenScaleUpdate : public FsmStateAction
{
    STATE_ACTION_CLASS(iTweenScaleUpdate)
public:
    FsmOwnerDefault* gameObject;
    FsmGameObject* transformScale;
    FsmVector3* vectorScale;
    FsmFloat* time;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    void SetScaleKey();
    void DoiTween();

    System::Collections::Hashtable* hash;
    RevazErevav::ObjectRef<RevazErevav::GameObject> go;
};
}
