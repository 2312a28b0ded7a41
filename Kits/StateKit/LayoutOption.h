// LayoutOption: an immediate-mode layout option as an action parameter (a width, height or
// expansion flag taken from a typed variable), turned into the automatic layout's own option.
#pragma once

#include "Kits/StateKit/NamedVariable.h"
#include "ScriptEngine/IMGUI/GUILayoutEntries.h"

namespace StateWorks::StateKit
{
enum class LayoutOptionType : int32_t
{
    Width = 0,
    Height = 1,
    MinWidth = 2,
    MaxWidth = 3,
    MinHeight = 4,
    MaxHeight = 5,
    ExpandWidth = 6,
    ExpandHeight = 7
};
}
SCRIPT_ENUM(StateWorks::StateKit::LayoutOptionType, kStateKitAssemblyName, "StateWorks.StateKit", "LayoutOptionType");

namespace StateWorks::StateKit
{
class LayoutOption : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(LayoutOption, ScriptObject, kStateKitAssemblyName, "StateWorks.StateKit",
                                   "LayoutOption")
public:
    // Width, with fresh parameters.
    LayoutOption();
    // The option, and copies of both parameters.
    explicit LayoutOption(LayoutOption* source);

    LayoutOptionType option;
    FsmFloat* floatParam;
    FsmBool* boolParam;

    // Fresh parameters; the option stays.
    void ResetParameters();
    // The layout's option with the parameter's current value; null for an option out of range.
    RevazErevav::GUILayoutOption* GetGUILayoutOption();
};
}
