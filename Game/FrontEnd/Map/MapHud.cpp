/*
 * Switches the map HUD between its normal bars and the options menu, and fills or clears the level
 * name and villager counter. ShowOptions keeps the caller's callback and gives the menu one that
 * leads through CallOptionsClosed to HandleOptionsClosed. That method restores the HUD before it
 * passes the news on.
 */
#include "Game/FrontEnd/Map/MapHud.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/FrontEnd/Map/BaseMapHud.h"

#include "Game/FrontEnd/Map/MapOptionsManager.h"
#include "Game/Interface/LifePresenter.h"
#include "Game/Interface/MapHudLifeModel.h"
#include "Game/Interface/VillagerCounter.h"
#include "Game/Presentation/Scrim.h"
#include "Kits/InterfaceToolkit/Tweens/UITweener.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"

namespace Corvane::Speck
{
namespace
{
// A plain function for the callback; the target is the MapHud that ShowOptions passed to Make.
void CallOptionsClosed(const CvCallback& callback)
{
    static_cast<MapHud*>(callback.target)->HandleOptionsClosed();
}
}

void MapHud::ShowOptions(CvCallback* closedCallback)
{
    Framework::Required(m_behindOptionsScrim)->SetAlpha(0.5f, 2.0f);
    optionsClosedCallback = closedCallback;
    Framework::Required(m_mapOptionsManager)->Show(CvCallback::Make(&CallOptionsClosed, this));
    set_topBarVisible(false);
    set_bottomButtonsVisible(false);
}

void MapHud::HandleOptionsClosed()
{
    Framework::Required(m_behindOptionsScrim)->SetAlpha(0.0f, 2.0f);
    set_topBarVisible(true);
    set_bottomButtonsVisible(true);
    // Called last, so the caller finds the bars already back; null means nobody asked to be told.
    if (optionsClosedCallback != nullptr)
        optionsClosedCallback->Call<void>();
}

void MapHud::Display(ScriptString* levelName, int32_t rescuedVillagers, int32_t villagersInLevel)
{
    SetLevelName(levelName);
    VillagerCounter* counter = Framework::Required(m_villagerCounter);
    // The counter is initialized before it gets its total and its rescued count.
    counter->Init();
    counter->set_villagersInLevel(villagersInLevel);
    counter->Hide(false);
    counter->UpdateVillagerAnimators(rescuedVillagers);
}

void MapHud::Hide()
{
    SetLevelName(Framework::Text(""));
    Framework::Required(m_villagerCounter)->Hide(true);
}
}

SCRIPT_MEMBERS(Corvane::Speck::MapHud)
{
    SCRIPT_FIELD(m_mapOptionsManager);
    SCRIPT_FIELD(optionsClosedCallback).Private().NotSerialized();
}
