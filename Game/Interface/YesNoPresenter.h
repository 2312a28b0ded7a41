// The yes/no panel: it reports the answer to its model and opens with "no" selected.
#pragma once

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/PanelPresenter.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Interface/IYesNoModel.h"
#include "Game/Interface/YesNoView.h"

namespace Corvane::Speck
{
class YesNoPresenter : public PresenterTypes<PanelPresenter, IYesNoModel, YesNoView>
{
    SCRIPT_CLASS(YesNoPresenter, PanelPresenter, kGameAssemblyName, "Corvane.Speck", "YesNoPresenter")
public:
    // The texts, and the no button's keys selected: "no" is the default answer.
    void Go() override;
    void DoBind() override;
    void DoUnbind() override;
    void HandleYes() { Framework::Required(TypedModel())->SetResponse(true); }
    void HandleNo() { Framework::Required(TypedModel())->SetResponse(false); }
};
}
