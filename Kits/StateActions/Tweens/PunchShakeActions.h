// Punches (a jolt by the amount that returns, on the kit's punch curve) and shakes (random
// offsets within the amount) of position, rotation and scale. A punch and the shake of the same
// property differ only by the kit operation and the kind stopped when the state is left; none of
// them has an ease or a speed.
#pragma once

#include "Kits/StateActions/Tweens/iTweenFsmAction.h"

namespace StateWorks::StateKit::Actions
{
template <class Traits>
class PositionJolt : public iTweenFsmAction
{
    TWEEN_ACTION_TEMPLATE_CLASS(PositionJolt, Traits)
public:
    FsmOwnerDefault* gameObject;
    FsmString* id;
    FsmVector3* vector;
    FsmFloat* time;
    FsmFloat* delay;
    int32_t loopType;
    int32_t space;
    int32_t axis;

    void Reset() override;
    void OnEnter() override { EnterTween(gameObject, loopType); }
    void OnExit() override { OnExitiTween(gameObject); }

protected:
    void DoiTween() override;
};

template <class Traits>
class RotationJolt : public iTweenFsmAction
{
    TWEEN_ACTION_TEMPLATE_CLASS(RotationJolt, Traits)
public:
    FsmOwnerDefault* gameObject;
    FsmString* id;
    FsmVector3* vector;
    FsmFloat* time;
    FsmFloat* delay;
    int32_t loopType;
    int32_t space;

    void Reset() override;
    void OnEnter() override { EnterTween(gameObject, loopType); }
    void OnExit() override { OnExitiTween(gameObject); }

protected:
    void DoiTween() override;
};

template <class Traits>
class ScaleJolt : public iTweenFsmAction
{
    TWEEN_ACTION_TEMPLATE_CLASS(ScaleJolt, Traits)
public:
    FsmOwnerDefault* gameObject;
    FsmString* id;
    FsmVector3* vector;
    FsmFloat* time;
    FsmFloat* delay;
    int32_t loopType;

    void Reset() override;
    void OnEnter() override { EnterTween(gameObject, loopType); }
    void OnExit() override { OnExitiTween(gameObject); }

protected:
    void DoiTween() override;
};

TWEEN_ACTION_KIND(PunchPositionKind, "iTweenPunchPosition", PunchPosition, "punch");
TWEEN_ACTION_KIND(PunchRotationKind, "iTweenPunchRotation", PunchRotation, "punch");
TWEEN_ACTION_KIND(PunchScaleKind, "iTweenPunchScale", PunchScale, "punch");
TWEEN_ACTION_KIND(ShakePositionKind, "iTweenShakePosition", ShakePosition, "shake");
TWEEN_ACTION_KIND(ShakeRotationKind, "iTweenShakeRotation", ShakeRotation, "shake");
TWEEN_ACTION_KIND(ShakeScaleKind, "iTweenShakeScale", ShakeScale, "shake");

extern template class PositionJolt<PunchPositionKind>;
extern template class RotationJolt<PunchRotationKind>;
extern template class ScaleJolt<PunchScaleKind>;
extern template class PositionJolt<ShakePositionKind>;
extern template class RotationJolt<ShakeRotationKind>;
extern template class ScaleJolt<ShakeScaleKind>;
using iTweenPunchPosition = PositionJolt<PunchPositionKind>;
using iTweenPunchRotation = RotationJolt<PunchRotationKind>;
using iTweenPunchScale = ScaleJolt<PunchScaleKind>;
using iTweenShakePosition = PositionJolt<ShakePositionKind>;
using iTweenShakeRotation = RotationJolt<ShakeRotationKind>;
using iTweenShakeScale = ScaleJolt<ShakeScaleKind>;
}
