// DelayedTone: the audio demo's script. In Start it plays its game object's audio source one
// second late, through the deprecated delay argument of Play (44100 samples at 44.1 kHz).
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class DelayedTone : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DelayedTone, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "DelayedTone")
public:
    void Start();
};
