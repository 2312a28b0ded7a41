// The HUD's coin counter: it shows the player's coins ("N0": thousands separators) and rolls to a
// new total over a third of a second, never by less than one a frame; any inventory change on the
// event bus makes it look again. It fades its label and pictures by the coroutines "ShowSequence"
// and "HideSequence": on the game clock in the gameplay scene (halting while paused) and on the
// frame time elsewhere.
#pragma once

#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Interface/CurrencyHudView.h"
#include "Game/Interface/HudFaces.h"
#include "Game/Interface/HudFades.h"

namespace Corvane::Speck
{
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
}
