/*
 * Makes the panel on the first request and returns that same one afterwards.
 */
#include "Game/Framework/UI/UIPnlComp.h"

#include "ScriptEngine/ObjectModel.h"

namespace Corvane::UI
{
UIPnl* UIPnlComp::get_pnl()
{
    // Kept because the panel holds the subscribed callbacks and the grouped transitions.
    if (m_panel == nullptr)
        m_panel = ScriptNew<UIPnlTransform>(Component::get_transform());
    return m_panel;
}
}

SCRIPT_MEMBERS(Corvane::UI::UIPnlComp)
{
    SCRIPT_FIELD(m_panel).NotSerialized();
}
