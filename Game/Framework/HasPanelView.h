// A view over a panel of the interface toolkit.
#pragma once

#include "Game/Framework/View.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::UI
{
struct UIPnl;
}

struct HasPanelView : virtual View
{
    SCRIPT_VIRTUAL_INTERFACE(HasPanelView, kGameAssemblyName, "", "HasPanelView")
public:
    virtual Corvane::UI::UIPnl* get_panel() = 0;
};
