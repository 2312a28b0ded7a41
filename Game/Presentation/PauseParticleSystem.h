// Pauses or plays its particle system whenever `isPaused` changed since the last frame.
#pragma once

#include "ScriptEngine/ObjectModel.h"

class PauseParticleSystem : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(PauseParticleSystem, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "PauseParticleSystem")
public:
    void Update();

    bool isPaused = false;
    bool pauseChildrenParticleSystem = true;

private:
    bool m_wasPaused = false;
};
