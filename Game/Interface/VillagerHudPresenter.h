// The HUD's villager counter: it shows rescued villagers as "r/total", counting one a frame toward
// the model's count, and fades its label and pictures by the coroutines "ShowSequence" and
// "HideSequence" on the game clock.
#pragma once

#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Interface/HudFaces.h"
#include "Game/Interface/HudFades.h"
#include "Game/Interface/VillagerHudView.h"

namespace Corvane::Speck
{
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
