// The dark queen, the final boss: her phases are counted in damage taken (three hits bring phase
// 2, nine phase 3), her later form only takes the devolution blast, and she surrounds herself with
// rings of orbiting projectiles that she shatters ring by ring outwards or hurls one by one at the
// hero. Her orbs are the OrbitingProjectiles on her object and below it (active ones only). Uses
// the enemy core, the projectiles, the presentation's material swap and the toolkit's scale tween.
//
// Holds DarkQueenOrbFinder, DarkQueenPhaseCheck, DarkQueenChangeForms, CheckForOrbitingProjectiles,
// DarkQueenOrbitingRingShatterAction and OrbitingProjectileShatterAction.
#pragma once

#include "Game/Characters/NpcAction.h"

namespace RevazErevav
{
class AudioClip;
class Material;
}

namespace StateWorks::StateKit
{
class FsmEvent;
}

namespace Corvane::Speck
{
class OrbitingProjectile;
}

namespace Corvane::Speck
{
class DarkQueenOrbFinder
{
public:
    // Her orbs at this moment, in the engine's component order.
    static ScriptArrayOf<OrbitingProjectile*>* Orbs(Npc* queen);
};

// Sends the event of her phase by her health h and maximum M: above M - 3 phase 1, exactly M - 3
// the start of phase 2, above M - 9 phase 2, exactly M - 9 the start of phase 3, else phase 3.
class DarkQueenPhaseCheck : public NpcAction
{
    SCRIPT_CLASS(DarkQueenPhaseCheck, NpcAction, kGameAssemblyName, "Corvane.Speck", "DarkQueenPhaseCheck")
public:
    void OnEnter() override;
    void RepeatPhase1();
    void StartPhase2();
    void RepeatPhase2();
    void StartPhase3();
    void RepeatPhase3();

    StateWorks::StateKit::FsmEvent* phase1RepeatedEvent = nullptr;
    StateWorks::StateKit::FsmEvent* phase2RepeatedEvent = nullptr;
    StateWorks::StateKit::FsmEvent* phase3RepeatedEvent = nullptr;
    StateWorks::StateKit::FsmEvent* startPhase2Event = nullptr;
    StateWorks::StateKit::FsmEvent* startPhase3Event = nullptr;
};

// Her later form: only the devolution blast hurts her, and her bones take the other material.
class DarkQueenChangeForms : public NpcAction
{
    SCRIPT_CLASS(DarkQueenChangeForms, NpcAction, kGameAssemblyName, "Corvane.Speck", "DarkQueenChangeForms")
public:
    void OnEnter() override;

    RevazErevav::Material* m_toMaterial = nullptr;
    RevazErevav::Material* m_fromMaterial = nullptr;
};

class CheckForOrbitingProjectiles : public NpcAction
{
    SCRIPT_CLASS(CheckForOrbitingProjectiles, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "CheckForOrbitingProjectiles")
public:
    void OnEnter() override;
};

// Rings `numRings` down to 1 in turn: each stops orbiting `interval` seconds after the last throw
// and flies outwards `ringStopDelay` seconds later; a ring without orbs ends the action.
class DarkQueenOrbitingRingShatterAction : public NpcAction
{
    SCRIPT_CLASS(DarkQueenOrbitingRingShatterAction, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "DarkQueenOrbitingRingShatterAction")
public:
    using OrbList = System::Collections::Generic::List<OrbitingProjectile*>;

    void OnEnter() override;
    void DoUpdate() override;

    float interval = 0.0f;
    float ringStopDelay = 0.0f;
    int32_t numRings = 0;
    RevazErevav::AudioClip* m_fireSfx = nullptr;
    float ringStopTime = 0.0f;
    float intervalTime = 0.0f;
    int32_t currentRing = 0;
    float safetyCheck = 0.0f;
    bool ringStopped = false;
    OrbList* orbs = nullptr;

private:
    // Stops the ring's orbs; false when it has none.
    bool StopRing();
    void ThrowRing();
};

// Stops her orbs and throws one at the hero each `m_fireInterval` seconds (one a frame at 0),
// finishing 1.5 seconds after the last throw.
class OrbitingProjectileShatterAction : public NpcAction
{
    SCRIPT_CLASS(OrbitingProjectileShatterAction, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "OrbitingProjectileShatterAction")
public:
    static constexpr float kFinishDelay = 1.5f;
    static constexpr float kThrowScale = 4.0f;
    static constexpr float kThrowScaleSeconds = 0.25f;

    void OnEnter() override;
    void DoUpdate() override;

    float m_fireInterval = 0.0f;
    RevazErevav::AudioClip* m_fireSfx = nullptr;
    float currentTime = 0.0f;
    int32_t projectileIndex = 0;
    ScriptArrayOf<OrbitingProjectile*>* m_projectiles = nullptr;
    float m_delay = 0.0f;

private:
    void Throw(OrbitingProjectile* orb);
};
}
