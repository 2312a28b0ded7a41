// The gameplay HUD: it comes up when the game moves to the gameplay place (once the hero exists),
// hides in every other place and at the level's end, swaps for the black bars while a cut scene
// plays, hides the pause button while the item shop or blacksmith menu is open and clears altogether
// (its panel's alpha) while an item screen is open, which draws its own pixels. The HUD lives
// under the service locator's object and serves every level; started directly in the gameplay scene
// it listens for nothing.
#pragma once

#include "Game/Events/EventTypes.h"
#include "Game/Framework/App/PlaceChangedEvent.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Interface/BlackBarManager.h"
#include "Game/Interface/GameplayHUDModel.h"
#include "Game/Interface/GameplayHUDView.h"
#include "Game/Interface/HudFades.h"
#include "Game/Interface/MobilePauseButton.h"
#include "Game/Interface/VillagerCounter.h"
#include "Game/Loot/ILootChestTarget.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "ScriptEngine/Transform.h"

class GuiEvent;

namespace Corvane::Speck
{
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
    // The panel the HUD draws in, found on this object or above it.
    void SetHudAlpha(float alpha);
    void SetPauseButtonAlpha(float alpha);
    void SetPauseButtonTouchable(bool touchable);
};
}
