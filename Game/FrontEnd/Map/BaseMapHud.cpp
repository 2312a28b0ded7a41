/*
 * Fills and animates the world map's HUD as its callers ask. The three bars keep their state in
 * bools of one animator, which the properties read and write directly. The level name alternates
 * between two labels: m_currentlyShowingA tells which one is in front, and SetLevelName tweens
 * that one out, brings the other in and flips the flag.
 */
#include "Game/FrontEnd/Map/BaseMapHud.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Interface/LifePresenter.h"
#include "Game/Interface/MapHudLifeModel.h"
#include "Game/Interface/VillagerCounter.h"
#include "Game/Presentation/Scrim.h"
#include "Kits/InterfaceToolkit/Tweens/UITweener.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"

namespace Corvane::Speck
{
void BaseMapHud::Init(int32_t hearts, int32_t coins)
{
    Framework::Required(m_hearts)->GoWith(ScriptNew<MapHudLifeModel>(hearts));
    // N0 groups the digits without decimals: 12500 coins read 12,500 where the separator is a
    // comma.
    Framework::Required(m_pixelsLabel)->set_text(Framework::Text(ScriptRuntime::FormatInt64(coins, "N0")));
    Framework::Required(m_behindOptionsScrim)->SetAlphaNow(0.0f);
}

void BaseMapHud::SetLevelName(ScriptString* name)
{
    // The flag starts false, so the first name is compared with label B, written into label A and
    // shown there.
    CvUITxt* shown = Framework::Required(m_currentlyShowingA ? m_levelLabelA : m_levelLabelB);
    CvUITxt* other = Framework::Required(m_currentlyShowingA ? m_levelLabelB : m_levelLabelA);
    // The same name again leaves the tweens and the flag alone; otherwise a label would fade into
    // its own copy.
    if (ScriptRuntime::StringEqualsOrdinal(shown->get_text(), name))
        return;
    Framework::Required(m_currentlyShowingA ? m_levelLabelTweenerA : m_levelLabelTweenerB)->PlayReverse();
    // The new text goes to the label that is coming in, so the one going out keeps the old name
    // while it fades.
    other->set_text(name);
    Framework::Required(m_currentlyShowingA ? m_levelLabelTweenerB : m_levelLabelTweenerA)->PlayForward();
    // Flipped last, because the choice of tweeners above depends on the old value.
    m_currentlyShowingA = !m_currentlyShowingA;
}

void BaseMapHud::Display(ScriptString* levelName)
{
    SetLevelName(levelName);
    Framework::Required(m_villagerCounter)->Hide(true);
}

bool BaseMapHud::get_topBarVisible()
{
    return Framework::Required(m_hudAnimator)->GetBool(Framework::Text(_topBarParameter));
}

void BaseMapHud::set_topBarVisible(bool value)
{
    Framework::Required(m_hudAnimator)->SetBool(Framework::Text(_topBarParameter), value);
}

bool BaseMapHud::get_bottomButtonsVisible()
{
    return Framework::Required(m_hudAnimator)->GetBool(Framework::Text(_bottomButtonsParameter));
}

void BaseMapHud::set_bottomButtonsVisible(bool value)
{
    Framework::Required(m_hudAnimator)->SetBool(Framework::Text(_bottomButtonsParameter), value);
}

bool BaseMapHud::get_zoomButtonsVisible()
{
    return Framework::Required(m_hudAnimator)->GetBool(Framework::Text(_zoomButtonsParameter));
}

void BaseMapHud::set_zoomButtonsVisible(bool value)
{
    Framework::Required(m_hudAnimator)->SetBool(Framework::Text(_zoomButtonsParameter), value);
}
}

SCRIPT_MEMBERS(Corvane::Speck::BaseMapHud)
{
    SCRIPT_FIELD(m_levelLabelA);
    SCRIPT_FIELD(m_levelLabelB);
    SCRIPT_FIELD(m_levelLabelTweenerA);
    SCRIPT_FIELD(m_levelLabelTweenerB);
    SCRIPT_FIELD(m_villagerCounter);
    SCRIPT_FIELD(m_hearts);
    SCRIPT_FIELD(m_pixelsLabel);
    SCRIPT_FIELD(m_behindOptionsScrim);
    SCRIPT_FIELD(m_hudAnimator);
    SCRIPT_FIELD(m_currentlyShowingA).Private().NotSerialized();
}
