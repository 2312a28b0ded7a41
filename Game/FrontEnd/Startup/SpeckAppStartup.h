// The game's start-up pieces: SpeckAppStartup (the start-up scene's AppStartup, its delay from
// the scene), SpeckServiceLoader (every service comes from a registration component of the scene;
// it logs the services registered and when all are initialised, so a run shows the start-up order)
// and RIRILocalizationInit (the interface always speaks English). They add to the framework's
// start-up, loader and places (Game/Framework) and the toolkit's localization.
#pragma once

#include "Game/Framework/AppStartup.h"

namespace Corvane::Speck
{
class SpeckAppStartup : public AppStartup
{
    SCRIPT_CLASS(SpeckAppStartup, AppStartup, kGameAssemblyName, "Corvane.Speck", "SpeckAppStartup")
};
}
