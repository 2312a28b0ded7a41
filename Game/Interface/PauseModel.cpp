/*
 * Answers the pause menu's questions about coins, villagers, health and music by reading the live
 * game objects. Only the level statistics are held, found once at construction; the rest is looked
 * up on each read, so values follow the game without any refresh. The villager and music getters
 * put up with missing objects, whereas the coin and health getters require theirs.
 */
#include "Game/Interface/PauseModel.h"

#include "Game/Characters/HealthController.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Presentation/Audio/MusicService.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Progress/LevelData.h"
#include "Game/Progress/LevelStatistics.h"

namespace Corvane::Speck
{
namespace
{
// Null both without a living hero and when the hero has no health controller; the two health
// getters pass it through Required.
HealthController* PauseHeroHealth()
{
    Tobbin* hero = Tobbin::get_instance();
    return Framework::IsAlive(hero) ? hero->get_healthController() : nullptr;
}
}

PauseModel::PauseModel() : m_levelStats(CvUtils::FindObjectOfType<LevelStatistics>())
{
}

int32_t PauseModel::get_currentVaderQuantity()
{
    ServiceLocator* locator = Framework::Required(ServiceLocator::get_Get());
    return Framework::Required(locator->GetService<InventoryService>())->GetQuantity(Framework::Text("coin"));
}

int32_t PauseModel::get_rescuedVillagers()
{
    // The pointer was taken at construction and the object may have been destroyed since, so it is
    // checked on each read.
    if (!Framework::IsAlive(m_levelStats))
        return 0;
    return m_levelStats->GetFoundVillagers()->Count();
}

int32_t PauseModel::get_totalVillagers()
{
    // Read from the statics, not from m_levelStats, so the total can be above 0 while the rescued
    // count falls back to 0.
    return LevelStatistics::get_villagersInLevel();
}

bool PauseModel::get_showVillagers()
{
    // Without an instance or a current level both ifs fall through to true. A level outside town
    // with 3 villagers gives true, one with 0 gives false.
    if (Framework::IsAlive(LevelStatistics::get_instance()))
        if (LevelData* level = LevelStatistics::get_currentLevel())
            return !level->get_isTown() && LevelStatistics::get_villagersInLevel() > 0;
    return true;
}

float PauseModel::get_currentHealth()
{
    return Framework::Required(PauseHeroHealth())->get_currentHealth();
}

float PauseModel::get_maxHealth()
{
    return Framework::Required(PauseHeroHealth())->get_maxHealth();
}

Corvane::Audio::MusicService* PauseModel::get_music()
{
    ServiceLocator* locator = ServiceLocator::get_Get();
    return locator != nullptr ? locator->GetService<Corvane::Audio::MusicService>() : nullptr;
}

bool PauseModel::get_musicIsEnabled()
{
    Corvane::Audio::MusicService* music = get_music();
    // A missing or destroyed service reads as music off.
    return Framework::IsAlive(music) && music->get_Enabled();
}
}

SCRIPT_MEMBERS(Corvane::Speck::PauseModel)
{
    builder.Interface<Corvane::Speck::IPauseModel>();
    SCRIPT_FIELD(m_levelStats).Private().NotSerialized();
    SCRIPT_METHOD(get_alwaysDisplay);
    SCRIPT_METHOD(get_currentVaderQuantity);
    SCRIPT_METHOD(get_rescuedVillagers);
    SCRIPT_METHOD(get_totalVillagers);
    SCRIPT_METHOD(get_showVillagers);
    SCRIPT_METHOD(get_currentHealth);
    SCRIPT_METHOD(get_maxHealth);
    SCRIPT_METHOD(get_musicIsEnabled);
}
