// AnimLog: the presentation's program run. At Start it plays the clip "run" of the animation
// facade on its object, starts the run's scrim fading out (Scrim.SetAlpha(0, 2)) and plays the
// resource sound "Jump" twice through the game's audio manager, logging "Jump played <result>"
// and "Jump replay <result>"; when the clip completes it logs "ClipCompleted run after S", S the
// engine's scaled frame times summed over the frames since the play.
#pragma once

#include "Game/Presentation/Scrim.h"
#include "ScriptEngine/EngineAssembly.h"

class AnimLog : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AnimLog, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "AnimLog")
public:
    void Start();
    void Update() { CountFrame(); }
    void OnClipCompleted();

    Corvane::Speck::Scrim* m_scrim = nullptr;

private:
    // Adds this frame's time once, whether the facade's completion or this Update comes first.
    void CountFrame();

    float m_elapsed = 0.0f;
    int32_t m_lastFrameCounted = -1;
};
