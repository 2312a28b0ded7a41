/*
 * Turns a stored option kind and two variables, one float and one bool, into a GUILayout option.
 * The kind decides which of the two is read: the six sizes take floatParam, the two expansions
 * boolParam. The value is read on each GetGUILayoutOption call, so a changed variable shows in the
 * next option built.
 */
#include "Kits/StateKit/LayoutOption.h"

#include "ScriptEngine/IMGUI/GUILayout.h"

namespace StateWorks::StateKit
{
LayoutOption::LayoutOption() : option(LayoutOptionType::Width)
{
    ResetParameters();
}

LayoutOption::LayoutOption(LayoutOption* source) : option(source->option)
{
    // A missing parameter becomes a fresh 0 or false, so the copy holds both even where the source
    // does not.
    floatParam = source->floatParam != nullptr ? ScriptNew<FsmFloat>(source->floatParam) : FsmFloat::op_Implicit(0.0f);
    boolParam = source->boolParam != nullptr ? ScriptNew<FsmBool>(source->boolParam) : FsmBool::op_Implicit(false);
}

void LayoutOption::ResetParameters()
{
    floatParam = FsmFloat::op_Implicit(0.0f);
    boolParam = FsmBool::op_Implicit(false);
}

namespace
{
// A parameter replaced by none has no value to build the option from.
template <class Variable>
auto ValueOf(const Variable* parameter)
{
    // Only the parameter the option needs passes through here: Width with boolParam none still
    // works, Width with floatParam none raises.
    if (parameter == nullptr)
        ScriptRuntime::RaiseNullReference();
    return parameter->get_Value();
}
}

RevazErevav::GUILayoutOption* LayoutOption::GetGUILayoutOption()
{
    using RevazErevav::GUILayout;
    switch (option)
    {
    case LayoutOptionType::Width:
        return GUILayout::Width(ValueOf(floatParam));
    case LayoutOptionType::Height:
        return GUILayout::Height(ValueOf(floatParam));
    case LayoutOptionType::MinWidth:
        return GUILayout::MinWidth(ValueOf(floatParam));
    case LayoutOptionType::MaxWidth:
        return GUILayout::MaxWidth(ValueOf(floatParam));
    case LayoutOptionType::MinHeight:
        return GUILayout::MinHeight(ValueOf(floatParam));
    case LayoutOptionType::MaxHeight:
        return GUILayout::MaxHeight(ValueOf(floatParam));
    case LayoutOptionType::ExpandWidth:
        return GUILayout::ExpandWidth(ValueOf(boolParam));
    case LayoutOptionType::ExpandHeight:
        return GUILayout::ExpandHeight(ValueOf(boolParam));
    }
    // Reached by a number outside the enumeration, such as 8, as the switch has no default.
    return nullptr;
}

SCRIPT_MEMBERS(LayoutOption)
{
    builder.Serializable();
    SCRIPT_FIELD(option);
    SCRIPT_FIELD(floatParam);
    SCRIPT_FIELD(boolParam);
    SCRIPT_METHOD(ResetParameters);
    SCRIPT_METHOD(GetGUILayoutOption);
}
}

// Members by name, for enumeration parameters and property writes.
SCRIPT_ENUM_MEMBERS(StateWorks::StateKit::LayoutOptionType)
{
    SCRIPT_ENUM_MEMBER(Width);
    SCRIPT_ENUM_MEMBER(Height);
    SCRIPT_ENUM_MEMBER(MinWidth);
    SCRIPT_ENUM_MEMBER(MaxWidth);
    SCRIPT_ENUM_MEMBER(MinHeight);
    SCRIPT_ENUM_MEMBER(MaxHeight);
    SCRIPT_ENUM_MEMBER(ExpandWidth);
    SCRIPT_ENUM_MEMBER(ExpandHeight);
}
