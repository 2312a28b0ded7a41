// A self-running scenery animation: scrolls a texture of its renderer's own material (by real time
// unless told otherwise, so it keeps moving under any time scale); it can be paused and reset.
#pragma once

#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

class AnimatedUVs : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AnimatedUVs, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "AnimatedUVs")
public:
    AnimatedUVs() : textureName1(Framework::Text("_MainTex")) {}
    void Awake() { m_isPaused = false; }
    void LateUpdate();

    void Pause() { m_isPaused = true; }
    void UnPause() { m_isPaused = false; }
    bool get_IsPaused() const { return m_isPaused; }
    void set_IsPaused(bool value) { m_isPaused = value; }
    // The offset goes back to (0, 0); the material keeps its offset until the next frame writes it.
    void Reset() { uvOffset = RevazErevav::Vector2(0.0f, 0.0f); }

    int32_t materialIndex = 0;
    RevazErevav::Vector2 uvAnimationRate{1.0f, 0.0f};
    ScriptString* textureName1 = nullptr;
    bool m_ignoreTimeScale = true;
    RevazErevav::Vector2 uvOffset{};
    float m_lastRealTime = -1.0f;

private:
    bool m_isPaused = false;
};
