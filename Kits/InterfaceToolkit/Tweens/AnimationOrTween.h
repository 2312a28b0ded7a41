// AnimationOrTween: the small enumerations that tweens and the components playing animations or
// tweens share. Disable conditions compare directly with directions: `DisableAfterForward` applies
// after playing `Forward`, `DisableAfterReverse` after `Reverse`.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace AnimationOrTween
{
enum class Direction : int32_t
{
    Reverse = -1,
    Toggle = 0,
    Forward = 1,
};

enum class Trigger : int32_t
{
    OnClick = 0,
    OnHover = 1,
    OnPress = 2,
    OnHoverTrue = 3,
    OnHoverFalse = 4,
    OnPressTrue = 5,
    OnPressFalse = 6,
    OnActivate = 7,
    OnActivateTrue = 8,
    OnActivateFalse = 9,
    OnDoubleClick = 10,
    OnSelect = 11,
    OnSelectTrue = 12,
    OnSelectFalse = 13,
};

enum class EnableCondition : int32_t
{
    DoNothing = 0,
    EnableThenPlay = 1,
    IgnoreDisabledState = 2,
};

enum class DisableCondition : int32_t
{
    DisableAfterReverse = -1,
    DoNotDisable = 0,
    DisableAfterForward = 1,
};
}
SCRIPT_ENUM(AnimationOrTween::Direction, kInterfaceToolkitAssemblyName, "AnimationOrTween", "Direction");
SCRIPT_ENUM(AnimationOrTween::Trigger, kInterfaceToolkitAssemblyName, "AnimationOrTween", "Trigger");
SCRIPT_ENUM(AnimationOrTween::EnableCondition, kInterfaceToolkitAssemblyName, "AnimationOrTween", "EnableCondition");
SCRIPT_ENUM(AnimationOrTween::DisableCondition, kInterfaceToolkitAssemblyName, "AnimationOrTween", "DisableCondition");
