// BruiserTobbinWater: the heaviest form does not swim but sinks through water, slowed. While the
// hero in form 3 overlaps the water's box, keyed "h2o" modifiers lower his gravity, jump and speed
// and his sinking is capped; the first frame inside sets the sink and plays a splash, at most one
// a second.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Speck
{
class BruiserTobbinWater : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(BruiserTobbinWater, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "BruiserTobbinWater")
public:
    static constexpr float splashSfxPlayInterval = 1.0f;
    static constexpr const char* _modifierKey = "h2o";
    static constexpr float kGravityModifier = -0.4f;
    static constexpr float kJumpSpeedModifier = -0.5f;
    static constexpr float kMovementSpeedModifier = -0.25f;

    void Update();
    void OnDestroy();

    float splashSfxLastPlayed = 0.0f;
    bool m_isPreviouslyTriggering = false;
    float m_minVerticalVelocity = -6.0f;

private:
    void SetModifiers();
    void RemoveModifiers();
    void PlaySfx();
};
}
