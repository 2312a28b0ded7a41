// The gameplay HUD: the model that feeds the hearts, coins and villager displays from the
// inventory, the level statistics and the hero's health; the view that holds the displays; and the
// presenter that brings the HUD up when the game moves to the gameplay place (once the hero
// exists), hides it in every other place and at the level's end, swaps it for the black bars while
// a cut scene plays and hides the pause button while the item shop or blacksmith menu is open. The
// HUD lives under the service locator's object and serves every level; started directly in the
// gameplay scene it listens for nothing.
#pragma once

#include "Game/Framework/App/PlaceChangedEvent.h"
#include "Game/Framework/FrameworkSupport.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/MBView.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Interface/CurrencyHud.h"
#include "Game/Interface/HudContracts.h"
#include "Game/Interface/HudFades.h"
#include "Game/Interface/LifeHearts.h"
#include "Game/Interface/MobilePauseButton.h"
#include "Game/Interface/ScreenTransitions.h"
#include "Game/Interface/VillagerCounter.h"
#include "Game/Loot/VaderLoot.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "ScriptEngine/Transform.h"

class GuiEvent;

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
    int32_t get_totalVillagers() override { return kTotalVillagers; }
    // True (and logged) until the current level is known; false in a town.
    bool get_showVillagers() override;
    // Forwarded to the hero's health controller; nothing without a hero.
    void add_HealthChangedEvent(CvCallback* callback) override;
    void remove_HealthChangedEvent(CvCallback* callback) override;
    float get_currentHealth() override;
    float get_maxHealth() override;

    // Villagers hidden in a level, whatever the level holds.
    static constexpr int32_t kTotalVillagers = 3;

    InventoryService* m_inventory = nullptr;
    LevelStatistics* m_levelStats = nullptr;
};

class GameplayHUDView : public MBView
{
    SCRIPT_CLASS(GameplayHUDView, MBView, kGameAssemblyName, "Corvane.Speck", "GameplayHUDView")
public:
    LifePresenter* get_lifePresenter() const { return m_lifePresenter; }
    CurrencyHudPresenter* get_currencyPresenter() const { return m_currencyPresenter; }
    // Where collected coins fly to on screen.
    RevazErevav::Transform* get_lootChestTarget() const { return m_lootChestTarget; }

    LifePresenter* m_lifePresenter = nullptr;
    CurrencyHudPresenter* m_currencyPresenter = nullptr;
    RevazErevav::Transform* m_lootChestTarget = nullptr;
};

class GameplayHUDPresenter
    : public PresenterTypes<MBGenericViewComponentPresenter, GameplayHUDModel, GameplayHUDView>,
      public virtual ILootChestTarget
{
    SCRIPT_CLASS(GameplayHUDPresenter, MBGenericViewComponentPresenter, kGameAssemblyName, "Corvane.Speck",
                 "GameplayHUDPresenter")
public:
    // Outside the gameplay scene: hides the displays and listens for place changes, the level's end
    // and GUI events for the life of the object.
    void Start();
    // The listening ends with the object.
    void OnDestroy() override;
    void OnLevelWasLoaded(int32_t level);
    void OnPlaceChanged(PlaceChangedEvent* placeChangedEvent);
    void OnLevelEndReached();
    void OnGuiEvent(GuiEvent* guiEvent);
    // Waits a frame at a time for the hero, then goes with a new model.
    HudRoutine WaitThenInit();
    // The gameplay scene's cut-scene flag: the bars replace the displays, and the displays come back
    // as they were when the bars went.
    void ShowBlackBars(bool show);
    void Hide(bool /*hide*/) override {}
    void Go() override;
    void DoBind() override;
    void DoUnbind() override;
    // Collected coins fly toward the view's loot chest as this object's camera draws it.
    RevazErevav::Camera* get_hudCamera() override;
    RevazErevav::Transform* get_lootChestTarget() override;

    VillagerCounter* m_villagers = nullptr;
    BlackBarManager* m_blackBarManager = nullptr;
    UISprite* m_mobilePauseButtonSprite = nullptr;
    MobilePauseButton* m_mobilePauseButton = nullptr;
    bool m_heartsShown = false;
    bool m_villagersShown = false;
    bool m_pixelsShown = false;
    bool m_bound = false;

private:
    // Hearts, villagers and coins fade out, in that order.
    void HideDisplays();
    void SetBarsVisible(bool visible);
    void SetPauseButtonAlpha(float alpha);
    void SetPauseButtonTouchable(bool touchable);
};
}
