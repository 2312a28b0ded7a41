// The toolkit's pointer messages on a button component, shared by the two button components.
#pragma once

#include "Game/Framework/RIRI/RIRIButtonTrigger.h"
#include "Game/Framework/UI/ControlFaces.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

class CvRIRIButtonBase : public CvUIBtn
{
    SCRIPT_CLASS(CvRIRIButtonBase, CvUIBtn, kGameAssemblyName, "", "CvRIRIButtonBase")
public:
    void OnPress(bool isPressed);
    void OnHover(bool isHovering);
    void OnClick();
    void OnDoubleClick();

    RIRIButtonTrigger trigger = RIRIButtonTrigger::OnClick;

protected:
    virtual void SetControlState(Corvane::UI::UIClickableControlState state) = 0;
    virtual void InternalClick() = 0;
};
