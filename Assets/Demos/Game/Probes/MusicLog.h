// MusicLog: what the music service's source plays, as a run's log shows it. It survives scene
// loads and logs "MusicSource: <clip> playing <True|False> volume <v>" (v with two decimals)
// whenever the clip or its playing state changes, and once the volume holds a new value over two
// frames, so a fade logs where it ends rather than each of its steps.
#pragma once

#include "ScriptEngine/Audio.h"

class MusicLog : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MusicLog, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "MusicLog")
public:
    void Awake();
    void Update();

private:
    RevazErevav::AudioClip* m_clip = nullptr;
    bool m_playing = false;
    float m_loggedVolume = -1.0f;
    float m_lastVolume = -1.0f;
};
