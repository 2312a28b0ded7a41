/*
 * Passes a place request on to the application controller and returns its answer; the class is
 * registered as abstract.
 */
#include "Game/Framework/ScreenPresenter.h"

#include "Game/Framework/App/AppController.h"
#include "Game/Framework/App/PlaceController.h"

bool ScreenPresenter::GoToPlace(Corvane::App::Place* place)
{
    return Corvane::App::AppController::GoToPlace(place);
}

SCRIPT_MEMBERS(ScreenPresenter)
{
    builder.Abstract();
    builder.Interface<Corvane::App::PlaceController>();
}
