// DevServiceStarter: the start strategy of the game bundle's start-up scene until the real one
// exists. The scene's AppStartup runs it once: it loads the scene's services (save, items, game
// data, inventory) and leaves the scene change to DevStart.
#pragma once

#include "Game/Framework/AppStartup.h"

class DevServiceStarter : public RevazErevav::ScriptBehaviour, public virtual AppStarter
{
    SCRIPT_CLASS(DevServiceStarter, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "DevServiceStarter")
public:
    void StartApp() override;
};
