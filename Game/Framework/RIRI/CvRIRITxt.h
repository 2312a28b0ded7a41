// The text component over a toolkit label.
#pragma once

#include "Game/Framework/RIRI/RIRITxt.h"
#include "Game/Framework/UI/CvUITxt.h"

// Supplies the base text component with its adapter through get_uiText().
class CvRIRITxt : public CvUITxt
{
    SCRIPT_CLASS(CvRIRITxt, CvUITxt, kGameAssemblyName, "", "CvRIRITxt")
public:
    // Handed to the adapter's constructor, so it has to be set before the first get_uiText() call.
    bool m_enableLogging = false;
    Corvane::UI::RIRI::RIRITxt* m_text = nullptr;

protected:
    Corvane::UI::UIText* get_uiText() override;
};
