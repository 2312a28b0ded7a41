// The progress bar component over a radially filled sprite, between its empty and full fill values.
#pragma once

#include "Game/Framework/RIRI/RIRIRadialBar.h"
#include "Game/Framework/UI/CvUIProgBar.h"
#include "Game/Framework/UI/SpriteFaces.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"

class CvRIRIRadialBar : public CvUIProgBar
{
    SCRIPT_CLASS(CvRIRIRadialBar, CvUIProgBar, kGameAssemblyName, "", "CvRIRIRadialBar")
public:
    ::UISprite* m_radialBarSprite = nullptr;
    float m_emptyValue = 0.0f;
    float m_fullValue = 0.0f;
    RIRIRadialBar* m_progBar = nullptr;

protected:
    Corvane::UI::UIProgBar* get_progBar() override;
};
