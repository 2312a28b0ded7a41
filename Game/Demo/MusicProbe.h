// MusicProbe: the game bundle's ear on the music. Kept across scene loads, it logs every 60th frame
// what the music service's source holds: "Music at frame <n>: <clip> volume <v> playing True|False"
// (the clip "none" without one), so a run's log shows the volume a player hears.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class MusicProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MusicProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "MusicProbe")
public:
    void Awake();
    void Update();
};
