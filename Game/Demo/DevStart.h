// DevStart: the game bundle's start-up scene until the real one exists. At Start it has the scene's
// service loader register and initialise the services, marks the application started (so the scene
// presenter it reaches takes control instead of sending the program back to scene 0), then loads the
// scene named by the player preference "DevStartScene" ("title" when it is not set).
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

class DevStart : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DevStart, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "DevStart")
public:
    void Start();
};
