// The HUD's counters. CurrencyHudPresenter shows the player's coins ("N0": thousands separators)
// and rolls to a new total over a third of a second, never by less than one a frame; any
// inventory change on the event bus makes it look again. VillagerHudPresenter shows rescued
// villagers as "r/total", counting one a frame toward the model's count. Both fade their label and
// pictures by the coroutines "ShowSequence" and "HideSequence": the coins on the game clock in the
// gameplay scene (halting while paused) and on the frame time elsewhere, the villagers always on
// the game clock.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/MBView.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Interface/HudContracts.h"
#include "Game/Interface/HudFades.h"
#include "Game/Presentation/CvSprite.h"

namespace Corvane::Speck
{
class CurrencyHudView : public MBView
{
    SCRIPT_CLASS(CurrencyHudView, MBView, kGameAssemblyName, "Corvane.Speck", "CurrencyHudView")
public:
    CvUITxt* get_coinQuantity() const { return m_coinQuantity; }
    ScriptArrayOf<CvSprite*>* get_spritesToFade() const { return m_spritesToFade; }

    CvUITxt* m_coinQuantity = nullptr;
    ScriptArrayOf<CvSprite*>* m_spritesToFade = nullptr;
};

class CurrencyHudPresenter : public PresenterTypes<MBGenericViewComponentPresenter, ICurrencyHudModel, CurrencyHudView>
{
    SCRIPT_CLASS(CurrencyHudPresenter, MBGenericViewComponentPresenter, kGameAssemblyName, "Corvane.Speck",
                 "CurrencyHudPresenter")
public:
    void DoBind() override;
    void DoUnbind() override;
    void Go() override;
    void Hide(bool hide) override;
    void Update() { UpdateCoinQuantityLabel(); }
    void HandleInventoryChange(ScriptObject* inventoryEvent);
    void UpdateCoinQuantityLabel();
    void Show();
    void Hide();
    HudRoutine ShowSequence();
    HudRoutine HideSequence();
    float GetAlpha();
    void SetAlpha(float alpha);
    void SetSpritesActive(bool active);
    bool get_isHidden() const { return isHidden; }
    int32_t get_displayedCoinQuantity() const { return displayedCoinQuantity; }

    float m_quantityUpdateTime = 0.33333334f;
    int32_t newCoinQuantity = 0;
    bool m_bound = false;
    float m_lastQuantityChangeTime = 0.0f;
    int32_t m_originalQuantity = 0;
    bool isHidden = false;
    int32_t displayedCoinQuantity = 0;
};

class VillagerHudView : public MBView
{
    SCRIPT_CLASS(VillagerHudView, MBView, kGameAssemblyName, "Corvane.Speck", "VillagerHudView")
public:
    CvUITxt* get_villagerHudLabel() const { return m_villagerHudLabel; }
    ScriptArrayOf<CvSprite*>* get_spritesToFade() const { return m_spritesToFade; }

    CvUITxt* m_villagerHudLabel = nullptr;
    ScriptArrayOf<CvSprite*>* m_spritesToFade = nullptr;
};

class VillagerHudPresenter : public PresenterTypes<MBGenericViewComponentPresenter, IVillagerHudModel, VillagerHudView>
{
    SCRIPT_CLASS(VillagerHudPresenter, MBGenericViewComponentPresenter, kGameAssemblyName, "Corvane.Speck",
                 "VillagerHudPresenter")
public:
    void DoBind() override;
    void DoUnbind() override;
    void Go() override;
    void Hide(bool hide) override;
    void Update() { UpdateQuantityLabel(); }
    void HandleVillagerRescued(int32_t count) { newVillagerQuantity = count; }
    void UpdateQuantityLabel();
    void Show();
    void Hide();
    HudRoutine ShowSequence();
    HudRoutine HideSequence();
    float GetAlpha();
    void SetAlpha(float alpha);
    float get_lastQuantityChangeTime() const { return lastQuantityChangeTime; }
    void set_lastQuantityChangeTime(float value) { lastQuantityChangeTime = value; }
    int32_t get_displayedVillagerQuantity() const { return displayedVillagerQuantity; }
    void set_displayedVillagerQuantity(int32_t value) { displayedVillagerQuantity = value; }

    int32_t newVillagerQuantity = 0;
    bool m_bound = false;
    float lastQuantityChangeTime = 0.0f;
    int32_t displayedVillagerQuantity = 0;

private:
    void ShowCount();
};
}
