/*
 * Fills the map's HUD when it is enabled, then follows the map presenter's reached-level event
 * until it is disabled. The event arrives through a static function that casts the callback's
 * target back to this HUD, and the handler gives the world's name to the base class to show.
 * Hearts and coins are read once per enabling, so later changes don't appear until the next one.
 */
#include "Game/FrontEnd/Map/GamepadMapHud.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/FrontEnd/Map/BaseMapHud.h"
#include "Game/FrontEnd/Map/MapPresenter.h"
#include "Game/Interface/LifePresenter.h"
#include "Game/Interface/MapHudLifeModel.h"
#include "Game/Interface/VillagerCounter.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Progress/WorldTypeHelper.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace
{
void CallReachedPlayableLevel(const CvCallback& callback, MapIcon* icon)
{
    static_cast<GamepadMapHud*>(callback.target)->HandleReachedPlayableLevel(icon);
}
}

void GamepadMapHud::OnEnable()
{
    set_topBarVisible(true);
    set_bottomButtonsVisible(false);
    m_mapPresenter = Framework::Required(RevazErevav::Object::FindObjectOfType<MapPresenter>());
    m_mapPresenter->add_ReachedPlayableLevel(CvCallback::Make(&CallReachedPlayableLevel, this));
    Framework::Required(m_hearts)->GoWith(ScriptNew<MapHudLifeModel>(m_mapPresenter->get_heartQuantity()));
    Framework::Required(m_pixelsLabel)->set_text(Framework::Text(ScriptRuntime::FormatInt64(get_vaderQuantity(), "N0")));
    Framework::Required(m_villagerCounter)->Hide(true);
}

void GamepadMapHud::OnDisable()
{
    // The presenter may already be destroyed when the scene goes down. The callback is made from
    // the same function and target as in OnEnable, so that it names the same subscription.
    if (Framework::IsAlive(m_mapPresenter))
        m_mapPresenter->remove_ReachedPlayableLevel(CvCallback::Make(&CallReachedPlayableLevel, this));
}

void GamepadMapHud::HandleReachedPlayableLevel(MapIcon* newLevel)
{
    // A null icon leaves the last world's name showing.
    if (newLevel != nullptr)
        BaseMapHud::Display(WorldTypeHelper::GetName(newLevel->get_world()));
}

int32_t GamepadMapHud::get_vaderQuantity()
{
    InventoryService* inventory = InventoryService::Find();
    return inventory != nullptr ? inventory->GetQuantity(Framework::Text("coin")) : 0;
}
}

SCRIPT_MEMBERS(Corvane::Speck::GamepadMapHud)
{
    SCRIPT_FIELD(m_mapPresenter).NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
}
