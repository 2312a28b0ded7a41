/*
 * Registers the controller interface with the script runtime, with an empty member list.
 */
#include "Game/Framework/App/AppControllerSpi.h"

#include "Game/Framework/App/AppController.h"
#include "Game/Framework/App/PlaceFaces.h"

using Corvane::App::Place;
using Corvane::App::PlaceController;

SCRIPT_MEMBERS(Corvane::App::AppControllerSpi)
{
}
