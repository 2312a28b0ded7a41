// ParticleLog: the particles demo's script. It counts its frames; at frame 10 it sets the text of
// the "Label" text mesh to "Hi" and logs what the text mesh holds; at frame 40 it logs how many
// particles "Fountain" holds and whether it plays, how many of them lie on its cone's unit disc
// (read back as particle records) and whether "Sparks" has live particles; at frame 45 it stops
// and clears the fountain and logs it again. At its first frame it simulates "Drift" one second
// ahead (which leaves it paused there) and "Looping" a billion seconds (which cannot be stepped
// and is reported); at frame 50 it logs how many particles the death child "Shards" holds.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class ParticleLog : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ParticleLog, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "ParticleLog")
public:
    void Update();

private:
    int32_t m_Frames;
};
