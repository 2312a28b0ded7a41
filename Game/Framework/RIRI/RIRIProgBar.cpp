#include "Game/Framework/RIRI/RIRIProgBar.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Kits/InterfaceToolkit/Controls/UISlider.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"

namespace
{
// A toolkit component the framework holds as a widget; an absent one raises the null-reference error.
UIWidget* AsWidget(RevazErevav::Component* component)
{
    return Framework::Required(ScriptViewAs<UIWidget>(component));
}
}

RIRIProgBar::RIRIProgBar(UISlider* owner, RevazErevav::Component* background)
    : m_progBar(Framework::Required(owner)), backgroundWidget(background), foregroundWidget(m_progBar->get_foregroundWidget())
{
    // A hundred intervals: every hundredth is a position, so the bars' fifths (a key's step, a
    // touch's fifth) store exactly 0.2, 0.4, ... rather than the nearest of 99ths.
    m_progBar->numberOfSteps = 101;
}

RevazErevav::Color RIRIProgBar::get_tintColor()
{
    return AsWidget(foregroundWidget)->get_color();
}

void RIRIProgBar::set_tintColor(RevazErevav::Color value)
{
    AsWidget(foregroundWidget)->set_color(value);
    if (backgroundWidget != nullptr)
        AsWidget(backgroundWidget)->set_color(value);
}

SCRIPT_MEMBERS(RIRIProgBar)
{
    Corvane::UI::DeclareProgBarContracts(builder);
    SCRIPT_FIELD(m_progBar).Private();
}
