/*
 * Logs each requested place and returns true without loading anything itself.
 */
#include "Game/Demo/DemoScenePresenter.h"

bool DemoScenePresenter::DoGoTo(Corvane::App::Place* place)
{
    Framework::LogInfo("Place: " + Corvane::App::PlaceText(place));
    return true;
}

SCRIPT_MEMBERS(DemoScenePresenter)
{
}
