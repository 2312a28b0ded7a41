// The panel contract over a toolkit panel, through the plain panel over its transform.
#pragma once

#include "Game/Framework/UI/UIPnlTransform.h"

namespace Corvane::UI::RIRI
{
class RIRIPnl : public UIPnlTransform
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(RIRIPnl, UIPnlTransform, kGameAssemblyName, "Corvane.UI.RIRI", "RIRIPnl")
public:
    explicit RIRIPnl(RevazErevav::Component* panel) : UIPnlTransform(panel->get_transform()), uiPanel(panel) {}
    RIRIPnl() = default;

    RevazErevav::Component* get_uiPanel() const { return uiPanel; }

    RevazErevav::Component* uiPanel = nullptr;
};
}
