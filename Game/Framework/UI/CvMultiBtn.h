// The multi-button component: one click however many of the buttons at and below its object report
// one in a frame.
#pragma once

#include "Game/Framework/UI/ControlFaces.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/Framework/UI/MultiBtn.h"

class CvMultiBtn : public CvUIBtn
{
    SCRIPT_CLASS(CvMultiBtn, CvUIBtn, kGameAssemblyName, "", "CvMultiBtn")
public:
    Corvane::UI::MultiBtn* m_button = nullptr;

protected:
    // Built on first read from the buttons at and below this object.
    Corvane::UI::UIBtn* get_button() override;
};
