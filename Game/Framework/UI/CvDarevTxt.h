// The text component over the engine's 3D text mesh of its own object.
#pragma once

#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Framework/UI/DarevTxt.h"

class CvDarevTxt : public CvUITxt
{
    SCRIPT_CLASS(CvDarevTxt, CvUITxt, kGameAssemblyName, "", "CvDarevTxt")
public:
    DarevTxt* m_text = nullptr;

protected:
    Corvane::UI::UIText* get_uiText() override;
};
