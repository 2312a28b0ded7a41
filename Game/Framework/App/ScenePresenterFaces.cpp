/*
 * Registers the two scene presenting contracts with empty member lists.
 */
#include "Game/Framework/App/ScenePresenterFaces.h"

SCRIPT_MEMBERS(Corvane::App::PlacePresenterRegistry)
{
}

SCRIPT_MEMBERS(Corvane::App::SceneTransitionPresenterSpi)
{
}
