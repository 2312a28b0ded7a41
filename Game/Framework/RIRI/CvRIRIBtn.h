// The button component over a toolkit button: makes the adapter over the button and its label on
// first need.
#pragma once

#include "Game/Framework/RIRI/CvRIRIButtonBase.h"
#include "Game/Framework/RIRI/RIRIBtn.h"
#include "Game/Framework/UI/CvUITxt.h"

class CvRIRIBtn : public CvRIRIButtonBase
{
    SCRIPT_CLASS(CvRIRIBtn, CvRIRIButtonBase, kGameAssemblyName, "", "CvRIRIBtn")
public:
    CvUITxt* m_label = nullptr;
    RIRIBtn* m_button = nullptr;

protected:
    Corvane::UI::UIBtn* get_button() override;
    void SetControlState(Corvane::UI::UIClickableControlState state) override;
    void InternalClick() override;

private:
    RIRIBtn* Made();
};
