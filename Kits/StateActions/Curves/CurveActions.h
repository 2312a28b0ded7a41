// Variables moved along a straight ramp from fromValue by the distance to toValue (always
// rising: the ramp uses the absolute difference), each component's ramp deformed by its curve
// and calculation. The timing and curve bookkeeping are those of the animate family; evaluation
// stops once every curve has reached its end, and the action finishes a frame later unless a
// curve loops.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"
#include "Kits/StateActions/Curves/CurveComponents.h"
#include "Kits/StateActions/Curves/CurveDrivenAction.h"

namespace StateWorks::StateKit::Actions
{
class CurveFsmAction : public CurveDrivenAction
{
    STATE_ACTION_CLASS(CurveFsmAction)
public:
    // How a component's curve value v deforms its ramp; not the animate family's numbering.
    enum class Calculation : int32_t
    {
        None = 0,
        AddToValue = 1,
        SubtractFromValue = 2,
        SubtractValueFromCurve = 3,
        MultiplyValue = 4,
        DivideValue = 5,
        DivideCurveByValue = 6
    };

    void OnUpdate() override;
    using FsmStateAction::Init;

protected:
    // Called by a subclass at the end of its entry, once curves, calculations and the start and
    // end values are filled.
    void Init(int count, FsmAnimationCurve* const* curveParameters);

    std::array<float, CurveTimeline::kMaxComponents> toFloats{};
    std::array<float, CurveTimeline::kMaxComponents> distances{};
};

#define CURVE_ACTION_TEMPLATE_CLASS(Self, Traits)                                                                 \
    SCRIPT_CLASS(Self, ::StateWorks::StateKit::Actions::CurveFsmAction, kStateKitAssemblyName,                    \
                 kStateActionsNamespace, Traits::kClassName)

template <class Kind>
class CurveValue : public CurveComponentsAction<CurveFsmAction>
{
    CURVE_ACTION_TEMPLATE_CLASS(CurveValue, Kind)
public:
    using Variable = typename Kind::Variable;

    Variable* variable;
    Variable* fromValue;
    Variable* toValue;

    void Reset() override
    {
        CurveFsmAction::Reset();
        variable = NoneParameter<Variable>();
        fromValue = NoneParameter<Variable>();
        toValue = NoneParameter<Variable>();
        ResetComponents();
    }

    void OnEnter() override
    {
        CurveFsmAction::OnEnter();
        fromFloats.fill(0.0f);
        toFloats.fill(0.0f);
        resultFloats.fill(0.0f);
        if (!IsNone(fromValue))
            Kind::Split(ReadValue(fromValue), fromFloats.data());
        if (!IsNone(toValue))
            Kind::Split(ReadValue(toValue), toFloats.data());
        InitComponents(Kind::kComponents);
    }

    void OnUpdate() override
    {
        CurveFsmAction::OnUpdate();
        WriteResultsAndFinish(variable, &Kind::Build);
    }
};

template <class Kind>
void CurveValue<Kind>::DeclareScriptMembers(ScriptClassBuilder<CurveValue<Kind>>& builder)
{
    ACTION_FIELD_NAMED(variable, Kind::kVariableName);
    ACTION_FIELD_NAMED(fromValue, "fromValue");
    ACTION_FIELD_NAMED(toValue, "toValue");
    CURVE_COMPONENT_FIELDS(Kind);
}

#define STATE_ACTIONS_CURVE_KIND(Name, Fields)                                                                   \
    struct Name##Kind : Fields                                                                                    \
    {                                                                                                             \
        static constexpr const char* kClassName = #Name;                                                          \
    };                                                                                                            \
    using Name = CurveValue<Name##Kind>

STATE_ACTIONS_CURVE_KIND(CurveFloat, CurveFloatFields);
STATE_ACTIONS_CURVE_KIND(CurveVector3, CurveVector3Fields);
STATE_ACTIONS_CURVE_KIND(CurveRect, CurveRectFields);
STATE_ACTIONS_CURVE_KIND(CurveColor, CurveColorFields);
#undef STATE_ACTIONS_CURVE_KIND
}
