// The pivot of a widget's rectangle (script enum "UIWidget/Pivot", used across the toolkit): which
// point of the rectangle stays put when the widget is resized. `RIRIMath::GetPivotOffset` gives
// each member's fraction of the width and height from the bottom-left corner.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

enum class UIWidgetPivot : int32_t
{
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Left = 3,
    Center = 4,
    Right = 5,
    BottomLeft = 6,
    Bottom = 7,
    BottomRight = 8,
};
SCRIPT_ENUM(UIWidgetPivot, kInterfaceToolkitAssemblyName, "", "UIWidget/Pivot");
