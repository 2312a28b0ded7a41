// The gameplay HUD's model: it feeds the hearts, coins and villager displays from the inventory,
// the level statistics and the hero's health.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Interface/HudFaces.h"

namespace Corvane::Speck
{
class InventoryService;
class LevelStatistics;

class GameplayHUDModel : public ScriptObject,
                         public virtual IAlwaysDisplay,
                         public virtual ICurrencyHudModel,
                         public virtual IVillagerHudModel,
                         public virtual ILifeModel
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(GameplayHUDModel, ScriptObject, kGameAssemblyName, "Corvane.Speck",
                                   "GameplayHUDModel")
public:
    // The located inventory and the first level statistics of the loaded scenes.
    GameplayHUDModel();

    bool get_alwaysDisplay() override { return false; }
    int32_t get_currentVaderQuantity() override;
    // Forwarded to the level statistics' RescuedVillagersChanged.
    void add_RescuedVillagerCountChanged(CvCallback* callback) override;
    void remove_RescuedVillagerCountChanged(CvCallback* callback) override;
    // 0 without level statistics.
    int32_t get_rescuedVillagers() override;
    // The villagers the current level holds.
    int32_t get_totalVillagers() override;
    // True (and logged) until the current level is known; false in a town or a level that holds
    // no villagers.
    bool get_showVillagers() override;
    // Forwarded to the hero's health controller; nothing without a hero.
    void add_HealthChangedEvent(CvCallback* callback) override;
    void remove_HealthChangedEvent(CvCallback* callback) override;
    float get_currentHealth() override;
    float get_maxHealth() override;

    InventoryService* m_inventory = nullptr;
    LevelStatistics* m_levelStats = nullptr;
};
}
