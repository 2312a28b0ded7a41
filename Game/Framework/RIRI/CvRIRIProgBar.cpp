/*
 * Builds the progress bar adapter from the object's UISlider and the background widget on first
 * request, then reuses it.
 */
#include "Game/Framework/RIRI/CvRIRIProgBar.h"

#include "Kits/InterfaceToolkit/Controls/UISlider.h"

Corvane::UI::UIProgBar* CvRIRIProgBar::get_progBar()
{
    if (m_progBar == nullptr)
        m_progBar = ScriptNew<RIRIProgBar>(GetComponent<UISlider>(), m_backgroundWidget);
    return m_progBar;
}

SCRIPT_MEMBERS(CvRIRIProgBar)
{
    SCRIPT_FIELD(m_backgroundWidget);
    SCRIPT_FIELD(m_progBar).NotSerialized();
}
