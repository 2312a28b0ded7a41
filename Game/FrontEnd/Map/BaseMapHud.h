// The world map's HUD: the current level's name cross-faded between two labels, the villagers
// rescued there, the hero's hearts, the coin count and three animated bars (top bar, bottom
// buttons, zoom buttons) as animator bools. Over the gameplay interface's hearts and villager
// figures (Game/Interface).
#pragma once

#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Presentation/Scrim.h"
#include "ScriptEngine/AnimatorTypes.h"

class UITweener;

namespace Corvane::Speck
{
class LifePresenter;
class VillagerCounter;

class BaseMapHud : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(BaseMapHud, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "BaseMapHud")
public:
    static constexpr const char* _topBarParameter = "topBarVisible";
    static constexpr const char* _bottomButtonsParameter = "bottomButtonsVisible";
    static constexpr const char* _zoomButtonsParameter = "zoomButtonsVisible";

    // The hearts as a full life of that many, the coins with thousands separators.
    void Init(int32_t hearts, int32_t coins);
    // The name (cross-fading only when it changes) without the villager counter.
    void Display(ScriptString* levelName);
    void SetLevelName(ScriptString* name);

    bool get_topBarVisible();
    void set_topBarVisible(bool value);
    bool get_bottomButtonsVisible();
    void set_bottomButtonsVisible(bool value);
    bool get_zoomButtonsVisible();
    void set_zoomButtonsVisible(bool value);

    CvUITxt* m_levelLabelA = nullptr;
    CvUITxt* m_levelLabelB = nullptr;
    UITweener* m_levelLabelTweenerA = nullptr;
    UITweener* m_levelLabelTweenerB = nullptr;
    VillagerCounter* m_villagerCounter = nullptr;
    LifePresenter* m_hearts = nullptr;
    CvUITxt* m_pixelsLabel = nullptr;
    Scrim* m_behindOptionsScrim = nullptr;
    RevazErevav::Animator* m_hudAnimator = nullptr;

private:
    bool m_currentlyShowingA = false;
};
}
