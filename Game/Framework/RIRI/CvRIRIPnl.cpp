/*
 * Wraps the object's UIPanel in an adapter on the first request and returns the same adapter
 * afterwards.
 */
#include "Game/Framework/RIRI/CvRIRIPnl.h"

#include "Game/Framework/UI/PanelFaces.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"

Corvane::UI::UIPnl* CvRIRIPnl::get_pnl()
{
    if (m_ririPanel == nullptr)
        m_ririPanel = ScriptNew<Corvane::UI::RIRI::RIRIPnl>(get_gameObject()->GetComponent<UIPanel>());
    return m_ririPanel;
}

SCRIPT_MEMBERS(CvRIRIPnl)
{
    SCRIPT_FIELD(m_ririPanel).NotSerialized();
}
