// DevHeroRun: moves its object along +x at a fixed speed while the game's Right button is held and
// the hero is not frozen by a pause; the demo's hero walks with it until he has movement of his own.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

class DevHeroRun : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(DevHeroRun, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "DevHeroRun")
public:
    DevHeroRun() = default;
    void Update();

    // World units per second.
    float m_speed = 10.0f;
};
