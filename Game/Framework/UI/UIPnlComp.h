// The plain panel over the component's own transform, made on first use.
#pragma once

#include "Game/Framework/UI/CvUIPnl.h"
#include "Game/Framework/UI/PanelFaces.h"
#include "Game/Framework/UI/UIPnlTransform.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::UI
{
class UIPnlComp : public CvUIPnl
{
    SCRIPT_CLASS(UIPnlComp, CvUIPnl, kGameAssemblyName, "Corvane.UI", "UIPnlComp")
public:
    UIPnlTransform* m_panel = nullptr;

protected:
    UIPnl* get_pnl() override;
};
}
