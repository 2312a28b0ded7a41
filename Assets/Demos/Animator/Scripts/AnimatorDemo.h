// AnimatorDemo: the animator demo's script. Its game object's Animator is disabled, so the script
// drives it: every Update steps it by a tenth of a second, the fifth sets the trigger "Go", and
// the script logs the state it sees when the base layer's state changes.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class AnimatorDemo : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AnimatorDemo, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "AnimatorDemo")
public:
    static constexpr int32_t kTriggerFrame = 5;
    static constexpr float kStep = 0.1f;

    void Update();

private:
    int32_t m_Frames;
    int32_t m_StateHash;  // the base layer's state name hash at the last Update, 0 before the first
};
