// Variables driven by animation curves, one per component: each component's curve sampled at the
// animation time and combined with the component's value at entry by its calculation. The base
// keeps the timing (delay, speed, real or scaled time, curves stretched to a duration, the lead-in
// skipped) and completes once every curve has reached its end unless one loops; the action then
// finishes and sends its event a frame later. AnimateFloat is the older form without a base.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"
#include "Kits/StateActions/Curves/CurveComponents.h"
#include "Kits/StateActions/Curves/CurveDrivenAction.h"

namespace StateWorks::StateKit::Actions
{
class AnimateFsmAction : public CurveDrivenAction
{
    STATE_ACTION_CLASS(AnimateFsmAction)
public:
    // How a component's curve value v meets its entry value f.
    enum class Calculation : int32_t
    {
        None = 0,
        SetValue = 1,
        AddToValue = 2,
        SubtractFromValue = 3,
        SubtractValueFromCurve = 4,
        MultiplyValue = 5,
        DivideValue = 6,
        DivideCurveByValue = 7
    };

    void OnUpdate() override;
    using FsmStateAction::Init;

protected:
    // Called by a subclass at the end of its entry, once the curves, calculations and entry
    // values are filled.
    void Init(int count, FsmAnimationCurve* const* curveParameters);
};

#define ANIMATE_ACTION_TEMPLATE_CLASS(Self, Traits)                                                               \
    SCRIPT_CLASS(Self, ::StateWorks::StateKit::Actions::AnimateFsmAction, kStateKitAssemblyName,                  \
                 kStateActionsNamespace, Traits::kClassName)

template <class Kind>
class AnimateValue : public CurveComponentsAction<AnimateFsmAction>
{
    ANIMATE_ACTION_TEMPLATE_CLASS(AnimateValue, Kind)
public:
    using Variable = typename Kind::Variable;

    Variable* variable;

    void Reset() override
    {
        AnimateFsmAction::Reset();
        variable = NoneParameter<Variable>();
        ResetComponents();
    }

    void OnEnter() override
    {
        AnimateFsmAction::OnEnter();
        fromFloats.fill(0.0f);
        resultFloats.fill(0.0f);
        if (!IsNone(variable))
            Kind::Split(ReadValue(variable), fromFloats.data());
        InitComponents(Kind::kComponents);
    }

    void OnUpdate() override
    {
        AnimateFsmAction::OnUpdate();
        WriteResultsAndFinish(variable, &Kind::Build);
    }
};

template <class Kind>
void AnimateValue<Kind>::DeclareScriptMembers(ScriptClassBuilder<AnimateValue<Kind>>& builder)
{
    ACTION_FIELD_NAMED(variable, Kind::kVariableName);
    CURVE_COMPONENT_FIELDS(Kind);
}

#define STATE_ACTIONS_ANIMATE_KIND(Name, Fields)                                                                 \
    struct Name##Kind : Fields                                                                                    \
    {                                                                                                             \
        static constexpr const char* kClassName = #Name;                                                          \
    };                                                                                                            \
    using Name = AnimateValue<Name##Kind>

STATE_ACTIONS_ANIMATE_KIND(AnimateFloatV2, CurveFloatFields);
STATE_ACTIONS_ANIMATE_KIND(AnimateVector3, CurveVector3Fields);
STATE_ACTIONS_ANIMATE_KIND(AnimateRect, CurveRectFields);
STATE_ACTIONS_ANIMATE_KIND(AnimateColor, CurveColorFields);
#undef STATE_ACTIONS_ANIMATE_KIND

// One curve into a float from the time of entry; a looping curve sends finishEvent on every frame
// from its end time on and never finishes.
class AnimateFloat : public FsmStateAction
{
    STATE_ACTION_CLASS(AnimateFloat)
public:
    FsmAnimationCurve* animCurve;
    FsmFloat* floatVariable;
    FsmEvent* finishEvent;
    bool realTime;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    float startTime = 0.0f;
    float currentTime = 0.0f;
    float endTime = 0.0f;
    bool looping = false;
};
}
