// The presenter of a whole screen, a place controller: asks the application controller to go to a
// place.
#pragma once

#include "Game/Framework/App/PlaceController.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"

class ScreenPresenter : public MBGenericViewComponentPresenter, public virtual Corvane::App::PlaceController
{
    SCRIPT_CLASS(ScreenPresenter, MBGenericViewComponentPresenter, kGameAssemblyName, "", "ScreenPresenter`2")
public:
    // Asks the application controller to go to the place.
    bool GoToPlace(Corvane::App::Place* place) override;
};
