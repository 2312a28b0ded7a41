// LevelStarter: the demo's start of a level until the gameplay scene's presenter exists. At its
// Start it initialises the universe of the level, the game camera and the hero, as the presenter
// does once the level's scene is in.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

class LevelStarter : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(LevelStarter, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "LevelStarter")
public:
    void Start();
};
