// SpeckAppStartup: the start-up scene's AppStartup, its delay from the scene. It adds to the
// framework's start-up (Game/Framework). Beside it: SpeckServiceLoader and RIRILocalizationInit
// (their own headers).
#pragma once

#include "Game/Framework/AppStartup.h"

namespace Corvane::Speck
{
class SpeckAppStartup : public AppStartup
{
    SCRIPT_CLASS(SpeckAppStartup, AppStartup, kGameAssemblyName, "Corvane.Speck", "SpeckAppStartup")
};
}
