// The view of the villager counter: its label and the pictures it fades.
#pragma once

#include "Game/Framework/MBView.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Presentation/CvSprite.h"

namespace Corvane::Speck
{
class VillagerHudView : public MBView
{
    SCRIPT_CLASS(VillagerHudView, MBView, kGameAssemblyName, "Corvane.Speck", "VillagerHudView")
public:
    CvUITxt* get_villagerHudLabel() const { return m_villagerHudLabel; }
    ScriptArrayOf<CvSprite*>* get_spritesToFade() const { return m_spritesToFade; }

    CvUITxt* m_villagerHudLabel = nullptr;
    ScriptArrayOf<CvSprite*>* m_spritesToFade = nullptr;
};
}
