// The hero's timed powers, 15 game seconds each and ended by his death: FireOrbs circle him with
// five orbiting shots that survive hits and room changes (their last 3 seconds fading away), and
// BitForce makes him invulnerable and solid against lava (the warning effect in its last 3).
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class OrbitingProjectile;

class FireOrbs : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FireOrbs, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "FireOrbs")
public:
    static constexpr float kFadeSeconds = 3.0f;

    // Five more orbs and the countdown (re)started for all of them.
    void AttachFireOrbs();
    void RemoveFireOrbs();
    void HandleTobbinDeath(ScriptObject* e);
    void FadeOrbs();

    OrbitingProjectile* m_fireOrbPrefab = nullptr;
    float m_gameTimeToDestruct = 0.0f;
};

class BitForce : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(BitForce, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "BitForce")
public:
    static constexpr int32_t kLavaLayerBit = 0x8000000;

    static void AttachBitForce(RevazErevav::Transform* parent);
    // The hero's controller mask is saved only when none is saved, so a second use while one
    // runs still restores the mask from before the first.
    void Init();
    void WarnEnding();
    void RemoveBitForce();
    void HandleTobbinDeath(ScriptObject* e);

    bool m_activated = false;
    bool m_layerMaskSaved = false;
    int32_t m_savedLayerMask = 0;
    float m_gameTimeToDestruct = 0.0f;
};
}
