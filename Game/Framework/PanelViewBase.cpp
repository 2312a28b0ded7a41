/*
 * Searches the view's own game object for a panel on first read and keeps the result, repeating
 * the search while none was found.
 */
#include "Game/Framework/PanelViewBase.h"

#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/UI/PanelFaces.h"

Corvane::UI::UIPnl* PanelViewBase::get_panel()
{
    if (m_panel == nullptr)
        m_panel = FrameworkInterfaceOf<Corvane::UI::UIPnl>(
            CvUtils::GetComponent(this, ScriptClassOf<Corvane::UI::UIPnl>()));
    return m_panel;
}

SCRIPT_MEMBERS(PanelViewBase)
{
    builder.Interface<HasPanelView>();
}
