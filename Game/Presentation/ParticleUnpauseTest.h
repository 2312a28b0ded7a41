// Space pauses the system, keypad Enter stops or plays it.
#pragma once

#include "ScriptEngine/ObjectModel.h"

class ParticleUnpauseTest : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ParticleUnpauseTest, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "ParticleUnpauseTest")
public:
    void Update();

private:
    bool m_isPlaying = false;
    bool m_isPaused = false;
};
