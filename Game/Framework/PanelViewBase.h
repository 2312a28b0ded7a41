// A view whose panel is the first one on its own game object, found on first read (and
// searched again while there is none).
#pragma once

#include "Game/Framework/HasPanelView.h"
#include "Game/Framework/MBView.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::UI
{
struct UIPnl;
}

class PanelViewBase : public MBView, public virtual HasPanelView
{
    SCRIPT_CLASS(PanelViewBase, MBView, kGameAssemblyName, "", "PanelViewBase")
public:
    Corvane::UI::UIPnl* get_panel() override;

    Corvane::UI::UIPnl* m_panel = nullptr;
};
