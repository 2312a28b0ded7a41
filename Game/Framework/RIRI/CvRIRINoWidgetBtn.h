// The button component over a bare collider, for a button with no toolkit widget.
#pragma once

#include "Game/Framework/RIRI/ColliderBtn.h"
#include "Game/Framework/RIRI/CvRIRIButtonBase.h"
#include "Game/Framework/UI/ControlFaces.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

class CvRIRINoWidgetBtn : public CvRIRIButtonBase
{
    SCRIPT_CLASS(CvRIRINoWidgetBtn, CvRIRIButtonBase, kGameAssemblyName, "", "CvRIRINoWidgetBtn")
public:
    ColliderBtn* m_button = nullptr;

protected:
    Corvane::UI::UIBtn* get_button() override;
    void SetControlState(Corvane::UI::UIClickableControlState state) override;
    void InternalClick() override;

private:
    ColliderBtn* Made();
};
