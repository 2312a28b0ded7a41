// The notice that a consumable was used: it shows the item and goes away at the okay button.
#pragma once

#include "Game/Framework/PanelPresenter.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Interface/ConsumableModel.h"
#include "Game/Interface/ConsumableUsedView.h"

namespace Corvane::Speck
{
class ConsumableUsedPresenter : public PresenterTypes<PanelPresenter, ConsumableModel, ConsumableUsedView>
{
    SCRIPT_CLASS(ConsumableUsedPresenter, PanelPresenter, kGameAssemblyName, "Corvane.Speck", "ConsumableUsedPresenter")
public:
    void Go() override;
    void DoBind() override;
    void DoUnbind() override;
    // The notice goes away; showing it again is the panel framework's activation.
    void HandleOkayButtonClicked() { get_gameObject()->SetActive(false); }
};
}
