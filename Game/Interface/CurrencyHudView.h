// The view of the coin counter: its label and the pictures it fades.
#pragma once

#include "Game/Framework/MBView.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Presentation/CvSprite.h"

namespace Corvane::Speck
{
class CurrencyHudView : public MBView
{
    SCRIPT_CLASS(CurrencyHudView, MBView, kGameAssemblyName, "Corvane.Speck", "CurrencyHudView")
public:
    CvUITxt* get_coinQuantity() const { return m_coinQuantity; }
    ScriptArrayOf<CvSprite*>* get_spritesToFade() const { return m_spritesToFade; }

    CvUITxt* m_coinQuantity = nullptr;
    ScriptArrayOf<CvSprite*>* m_spritesToFade = nullptr;
};
}
