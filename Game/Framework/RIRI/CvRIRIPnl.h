// The panel component over a toolkit panel.
#pragma once

#include "Game/Framework/RIRI/RIRIPnl.h"
#include "Game/Framework/UI/CvUIPnl.h"
#include "Game/Framework/UI/PanelFaces.h"

// Supplies the base panel component with its adapter through get_pnl().
class CvRIRIPnl : public CvUIPnl
{
    SCRIPT_CLASS(CvRIRIPnl, CvUIPnl, kGameAssemblyName, "", "CvRIRIPnl")
public:
    // Null until the first get_pnl() call; not serialized.
    Corvane::UI::RIRI::RIRIPnl* m_ririPanel = nullptr;

protected:
    Corvane::UI::UIPnl* get_pnl() override;
};
