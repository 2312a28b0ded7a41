// The pause menu's model over the inventory, the level's statistics and the hero.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Interface/IPauseModel.h"

namespace Corvane::Audio
{
class MusicService;
}

namespace Corvane::Speck
{
class LevelStatistics;

class PauseModel : public ScriptObject, public virtual IPauseModel
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(PauseModel, ScriptObject, kGameAssemblyName, "Corvane.Speck", "PauseModel")
public:
    // The first level statistics of the loaded scenes.
    PauseModel();

    bool get_alwaysDisplay() override { return true; }
    // The located inventory's coins, looked up on every read.
    int32_t get_currentVaderQuantity() override;
    // The model's own events: nothing raises them while the menu shows.
    void add_RescuedVillagerCountChanged(CvCallback* callback) override { RescuedVillagerCountChanged.push_back(callback); }
    void remove_RescuedVillagerCountChanged(CvCallback* callback) override
    {
        RemoveLastSame(RescuedVillagerCountChanged, callback);
    }
    void add_HealthChangedEvent(CvCallback* callback) override { HealthChangedEvent.push_back(callback); }
    void remove_HealthChangedEvent(CvCallback* callback) override { RemoveLastSame(HealthChangedEvent, callback); }
    // 0 without level statistics.
    int32_t get_rescuedVillagers() override;
    // The villagers the current level holds.
    int32_t get_totalVillagers() override;
    // True until the current level is known; false in a town or a level that holds no villagers.
    bool get_showVillagers() override;
    float get_currentHealth() override;
    float get_maxHealth() override;
    // The located music service; none without a locator.
    Corvane::Audio::MusicService* get_music();
    bool get_musicIsEnabled();

    LevelStatistics* m_levelStats = nullptr;
    CvCallbackList HealthChangedEvent;
    CvCallbackList RescuedVillagerCountChanged;
};
}
