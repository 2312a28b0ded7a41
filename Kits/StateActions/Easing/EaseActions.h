// The four easing actions: a float, vector, rectangle or colour variable eased from fromValue to
// toValue by the base's timing and curve. Start and end are split into components on entry; the
// eased components are written back every running frame, the exact end value on the frame the
// ease completes, and the action finishes (then sends finishEvent) one frame later.
#pragma once

#include "Kits/StateActions/Easing/EaseFsmAction.h"
#include "Kits/StateActions/ValueComponents.h"

namespace StateWorks::StateKit::Actions
{
template <class Kind>
class EaseValue : public EaseFsmAction
{
    EASE_ACTION_TEMPLATE_CLASS(EaseValue, Kind)
public:
    using Variable = typename Kind::Variable;

    Variable* fromValue;
    Variable* toValue;
    Variable* variable;

    void Reset() override
    {
        EaseFsmAction::Reset();
        fromValue = nullptr;
        toValue = nullptr;
        variable = nullptr;
        finishInNextStep = false;
    }

    void OnEnter() override
    {
        EaseFsmAction::OnEnter();
        componentCount = Kind::kComponents;
        Kind::Split(ReadValue(fromValue), fromFloats.data());
        Kind::Split(ReadValue(toValue), toFloats.data());
        resultFloats.fill(0.0f);
        finishInNextStep = false;
    }

    void OnUpdate() override
    {
        EaseFsmAction::OnUpdate();
        if (!IsNone(variable) && isRunning)
            WriteValue(variable, Kind::Build(resultFloats.data()));
        if (finishInNextStep)
        {
            Finish();
            if (finishEvent != nullptr)
                get_Fsm()->Event(finishEvent);
        }
        if (finishAction && !finishInNextStep)
        {
            if (!IsNone(variable))
                WriteValue(variable, ReadValue(IsReversed() ? fromValue : toValue));
            finishInNextStep = true;
        }
    }

private:
    bool finishInNextStep = false;
};

template <class Kind>
void EaseValue<Kind>::DeclareScriptMembers(ScriptClassBuilder<EaseValue<Kind>>& builder)
{
    ACTION_FIELD_NAMED(fromValue, "fromValue");
    ACTION_FIELD_NAMED(toValue, "toValue");
    ACTION_FIELD_NAMED(variable, Kind::kVariableName);
}

struct EaseFloatKind : FloatComponents
{
    static constexpr const char* kClassName = "EaseFloat";
    static constexpr const char* kVariableName = "floatVariable";
};

struct EaseVector3Kind : Vector3Components
{
    static constexpr const char* kClassName = "EaseVector3";
    static constexpr const char* kVariableName = "vector3Variable";
};

struct EaseRectKind : RectComponents
{
    static constexpr const char* kClassName = "EaseRect";
    static constexpr const char* kVariableName = "rectVariable";
};

struct EaseColorKind : ColorComponents
{
    static constexpr const char* kClassName = "EaseColor";
    static constexpr const char* kVariableName = "colorVariable";
};

using EaseFloat = EaseValue<EaseFloatKind>;
using EaseVector3 = EaseValue<EaseVector3Kind>;
using EaseRect = EaseValue<EaseRectKind>;
using EaseColor = EaseValue<EaseColorKind>;
}
