// The four easing actions: a float, vector, rectangle or colour variable eased from fromValue to
// toValue by the base's timing and curve. Start and end are split into components on entry; the
// eased components are written back every running frame, the exact end value on the frame the
// ease completes, and the action finishes (then sends finishEvent) one frame later.
#pragma once

#include "Kits/StateActions/Easing/EaseFsmAction.h"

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

struct EaseFloatKind
{
    static constexpr const char* kClassName = "EaseFloat";
    static constexpr const char* kVariableName = "floatVariable";
    static constexpr int kComponents = 1;
    using Variable = FsmFloat;
    static void Split(float value, float* components) { components[0] = value; }
    static float Build(const float* components) { return components[0]; }
};

struct EaseVector3Kind
{
    static constexpr const char* kClassName = "EaseVector3";
    static constexpr const char* kVariableName = "vector3Variable";
    static constexpr int kComponents = 3;
    using Variable = FsmVector3;
    static void Split(RevazErevav::Vector3 value, float* components)
    {
        components[0] = value.x;
        components[1] = value.y;
        components[2] = value.z;
    }
    static RevazErevav::Vector3 Build(const float* components)
    {
        return RevazErevav::Vector3(components[0], components[1], components[2]);
    }
};

struct EaseRectKind
{
    static constexpr const char* kClassName = "EaseRect";
    static constexpr const char* kVariableName = "rectVariable";
    static constexpr int kComponents = 4;
    using Variable = FsmRect;
    static void Split(RevazErevav::Rect value, float* components)
    {
        components[0] = value.get_x();
        components[1] = value.get_y();
        components[2] = value.get_width();
        components[3] = value.get_height();
    }
    static RevazErevav::Rect Build(const float* components)
    {
        return RevazErevav::Rect(components[0], components[1], components[2], components[3]);
    }
};

struct EaseColorKind
{
    static constexpr const char* kClassName = "EaseColor";
    static constexpr const char* kVariableName = "colorVariable";
    static constexpr int kComponents = 4;
    using Variable = FsmColor;
    static void Split(RevazErevav::Color value, float* components)
    {
        components[0] = value.r;
        components[1] = value.g;
        components[2] = value.b;
        components[3] = value.a;
    }
    static RevazErevav::Color Build(const float* components)
    {
        return RevazErevav::Color(components[0], components[1], components[2], components[3]);
    }
};

using EaseFloat = EaseValue<EaseFloatKind>;
using EaseVector3 = EaseValue<EaseVector3Kind>;
using EaseRect = EaseValue<EaseRectKind>;
using EaseColor = EaseValue<EaseColorKind>;
}
