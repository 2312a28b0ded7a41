// Look tweens: turn to face a point (or an object), start facing it and turn back, and a damped
// turn toward it redone every frame. Both single tweens count as rotate tweens when their state
// is left; the kit files a look-to tween as "look", so that one runs on.
#pragma once

#include "Kits/StateActions/Tweens/iTweenFsmAction.h"

namespace StateWorks::StateKit::Actions
{
// iTweenLookTo and iTweenLookFrom.
template <class Traits>
class LookToward : public iTweenFsmAction
{
    TWEEN_ACTION_TEMPLATE_CLASS_WITH_CONSTRUCTORS(LookToward, Traits)
public:
    LookToward() { easeType = StoredEnum(iTween::EaseType::linear); }

    FsmOwnerDefault* gameObject;
    FsmString* id;
    FsmGameObject* transformTarget;
    FsmVector3* vectorTarget;
    FsmFloat* time;
    FsmFloat* delay;
    FsmFloat* speed;
    int32_t easeType;
    int32_t loopType;
    int32_t axis;

    void Reset() override;
    void OnEnter() override { EnterTween(gameObject, loopType); }
    void OnExit() override { OnExitiTween(gameObject); }

protected:
    void DoiTween() override;
};

TWEEN_ACTION_KIND(LookToKind, "iTweenLookTo", LookTo, "rotate");
TWEEN_ACTION_KIND(LookFromKind, "iTweenLookFrom", LookFrom, "rotate");

extern template class LookToward<LookToKind>;
extern template class LookToward<LookFromKind>;
using iTweenLookTo = LookToward<LookToKind>;
using iTweenLookFrom = LookToward<LookFromKind>;

// Every frame one damped turn of the kit toward the point; never finishes.
class iTweenLookUpdate : public FsmStateAction
{
    STATE_ACTION_CLASS(iTweenLookUpdate)
public:
    FsmOwnerDefault* gameObject;
    FsmGameObject* transformTarget;
    FsmVector3* vectorTarget;
    FsmFloat* time;
    int32_t axis;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    void SetLookTargetKey();
    void DoiTween();

    System::Collections::Hashtable* hash;
    RevazErevav::ObjectRef<RevazErevav::GameObject> go;
};
}
