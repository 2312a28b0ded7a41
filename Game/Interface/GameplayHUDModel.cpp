/*
 * Gathers the numbers the gameplay HUD shows behind the interfaces its displays read. Coins come
 * from the inventory and villager counts from the level statistics, both located once in the
 * constructor, while the hero's health is looked up on each call. Change events are passed
 * straight on to their sources, so the model keeps no listeners of its own.
 */
#include "Game/Interface/GameplayHUDModel.h"

#include "Game/Characters/HealthController.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Interface/HudFaces.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Progress/LevelStatistics.h"

namespace Corvane::Speck
{
namespace
{
// Looked up anew each time, so a new hero is followed. A health callback is therefore removed from
// the controller it was added to only while the same hero is current.
HealthController* HudHeroHealth()
{
    Tobbin* hero = Tobbin::get_instance();
    return Framework::IsAlive(hero) ? hero->get_healthController() : nullptr;
}
}

// Either member may end up null here; the inventory is checked when it is used, not at
// construction.
GameplayHUDModel::GameplayHUDModel()
    : m_inventory(ServiceLocator::get_Get() != nullptr ? ServiceLocator::get_Get()->GetService<InventoryService>()
                                                       : nullptr),
      m_levelStats(CvUtils::FindObjectOfType<LevelStatistics>())
{
}

// The count is the quantity held of the item whose id is "coin".
int32_t GameplayHUDModel::get_currentVaderQuantity()
{
    return Framework::Required(m_inventory)->GetQuantity(Framework::Text("coin"));
}

// Subscribing requires the level statistics, whereas get_rescuedVillagers accepts their absence.
void GameplayHUDModel::add_RescuedVillagerCountChanged(CvCallback* callback)
{
    Framework::Required(m_levelStats)->add_RescuedVillagersChanged(callback);
}

void GameplayHUDModel::remove_RescuedVillagerCountChanged(CvCallback* callback)
{
    Framework::Required(m_levelStats)->remove_RescuedVillagersChanged(callback);
}

int32_t GameplayHUDModel::get_rescuedVillagers()
{
    if (!Framework::IsAlive(m_levelStats))
        return 0;
    return m_levelStats->GetFoundVillagers()->Count();
}

int32_t GameplayHUDModel::get_totalVillagers()
{
    return LevelStatistics::get_villagersInLevel();
}

// Asks the static statistics rather than m_levelStats, so the answer can change from the default
// once the level is known. A level with three villagers gives true; a town gives false whatever
// its count.
bool GameplayHUDModel::get_showVillagers()
{
    if (Framework::IsAlive(LevelStatistics::get_instance()))
        if (LevelData* level = LevelStatistics::get_currentLevel())
            return !level->get_isTown() && LevelStatistics::get_villagersInLevel() > 0;
    Framework::LogInfo("Showing villagers because we can't get current level data yet.");
    return true;
}

// Without a living hero the callback is dropped without a message, which is why the presenter
// waits for the hero before it binds this model.
void GameplayHUDModel::add_HealthChangedEvent(CvCallback* callback)
{
    if (HealthController* health = HudHeroHealth(); Framework::IsAlive(health))
        health->add_HealthChangedEvent(callback);
}

void GameplayHUDModel::remove_HealthChangedEvent(CvCallback* callback)
{
    if (HealthController* health = HudHeroHealth(); Framework::IsAlive(health))
        health->remove_HealthChangedEvent(callback);
}

// Unlike the events, reading health requires a hero.
float GameplayHUDModel::get_currentHealth()
{
    return Framework::Required(HudHeroHealth())->get_currentHealth();
}

float GameplayHUDModel::get_maxHealth()
{
    return Framework::Required(HudHeroHealth())->get_maxHealth();
}
}

SCRIPT_MEMBERS(Corvane::Speck::GameplayHUDModel)
{
    builder.Interface<Corvane::Speck::IAlwaysDisplay>();
    builder.Interface<Corvane::Speck::ICurrencyHudModel>();
    builder.Interface<Corvane::Speck::IVillagerHudModel>();
    builder.Interface<Corvane::Speck::ILifeModel>();
    SCRIPT_FIELD(m_inventory).NotSerialized();
    SCRIPT_FIELD(m_levelStats).NotSerialized();
    SCRIPT_METHOD(get_rescuedVillagers);
    SCRIPT_METHOD(get_showVillagers);
}
