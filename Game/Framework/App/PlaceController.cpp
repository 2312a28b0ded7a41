/*
 * Registers the place controller contract with the script runtime as an extension of Presenter.
 */
#include "Game/Framework/App/PlaceController.h"

#include "Game/Framework/App/PlaceFaces.h"
#include "Game/Framework/Presenter.h"

using Corvane::App::Place;
using Corvane::App::PlaceController;

SCRIPT_MEMBERS(Corvane::App::PlaceController)
{
    builder.Interface<Presenter>();
}
