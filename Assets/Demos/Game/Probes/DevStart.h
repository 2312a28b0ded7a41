// DevStart: the developer's start strategy of the game bundle's start-up scene, which the scene's
// SpeckAppStartup finds as its AppStarter. It starts like the default strategy (the scene's
// service loader registers and initialises the services, then the application controller goes to
// its first place), except that a run naming a scene in the player preference "DevStartScene"
// goes straight to that scene instead. It logs "Start-up: the application starts" before the
// services load and "Start-up: going to the first place" before the controller leaves.
#pragma once

#include "Game/Framework/AppStarter.h"
#include "ScriptEngine/ObjectModel.h"

class DevStart : public RevazErevav::ScriptBehaviour, public virtual AppStarter
{
    SCRIPT_CLASS(DevStart, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "DevStart")
public:
    void StartApp() override;
};
