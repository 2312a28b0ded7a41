// The slime boss keeps a swarm of bouncing spores in its arena: while fewer than its limit exist (3
// above half health, 6 at or below) it plays its attack clip and releases the missing ones from the
// machine's spawn points ("spore0", "spore1", ...) at the clip's "attack" trigger; each spore flies
// straight from its spawn point's forward axis and bounces off walls, floor and ceiling. The vomit
// sprays a projectile a frame for three seconds at a rising speed. Uses the enemy core, the
// projectiles and the bone animation kit's user triggers.
//
// Holds SlimeBossRules, SlimeBossInitAction, SlimeBossIdleAction, SlimeBossFireSporesAction,
// SlimeBossVomitAction, SlimeBossGetHitAction, SlimeBossSporeMovementAction and
// SlimeBossSporeDeathAction.
#pragma once

#include "Game/Characters/NpcAction.h"
#include "Game/Enemies/NpcLifeActions.h"

namespace ZiruvoZedez
{
class BoneAnimation;
class UserTriggerEvent;
}

namespace Corvane::Speck
{
class SlimeBossRules
{
public:
    // The tag every spore carries.
    static constexpr const char* kSporeTag = "SlimeBossSpore";
    // How many spores the boss keeps: 3 while its health is above half its sheet's maximum (the
    // half rounded down), else 6.
    static int32_t SporeLimit(Npc* boss);
    // Above half health, by the same half.
    static bool AboveHalfHealth(Npc* boss);
};

class SlimeBossInitAction : public NpcAction
{
    SCRIPT_CLASS(SlimeBossInitAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "SlimeBossInitAction")
public:
    void OnEnter() override;
};

// Plays the idle clip and, every frame the game runs, asks for the spores missing below the limit.
class SlimeBossIdleAction : public NpcAction
{
    SCRIPT_CLASS(SlimeBossIdleAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "SlimeBossIdleAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

    StateWorks::StateKit::FsmString* m_idleClipName = nullptr;
};

// Releases "sporesToFire" spores at the attack clip's "attack" trigger, then finishes. The trigger
// handler goes at the first "attack" or when the state is left, so a later clip never releases
// spores outside this state.
class SlimeBossFireSporesAction : public NpcAction
{
    SCRIPT_CLASS(SlimeBossFireSporesAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "SlimeBossFireSporesAction")
public:
    void OnEnter() override;
    void OnExit() override;
    void OnUserTrigger(ZiruvoZedez::UserTriggerEvent* trigger);

    StateWorks::StateKit::FsmString* m_attackClipName = nullptr;
    ZiruvoZedez::BoneAnimation* m_attackAnim = nullptr;

private:
    void StopListening();
    void ReleaseSpores();
    ScriptObject* m_listener = nullptr;
};

// One projectile a frame from "vomitSpawnPoint" along its forward axis, the speed rising from 1 to
// 30 over the three seconds (1.15 times that at or below half health).
class SlimeBossVomitAction : public NpcAction
{
    SCRIPT_CLASS(SlimeBossVomitAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "SlimeBossVomitAction")
public:
    static constexpr float kLowHealthSpeedFactor = 1.15f;

    void OnEnter() override;
    void DoUpdate() override;

    float m_time = 0.0f;
    float m_elapsedTime = 0.0f;
    float m_totalTime = 0.0f;
};

class SlimeBossGetHitAction : public NpcAction
{
    SCRIPT_CLASS(SlimeBossGetHitAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "SlimeBossGetHitAction")
public:
    void OnEnter() override;
};

// A spore's flight along its spawn point's forward axis at its sheet's speed; each side it touches
// turns that axis away, and a bounce plays its clip once before an idle clip again.
class SlimeBossSporeMovementAction : public NpcAction
{
    SCRIPT_CLASS(SlimeBossSporeMovementAction, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "SlimeBossSporeMovementAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void OnExit() override;
    void OnBounceClipCompleted();

    ScriptArrayOf<StateWorks::StateKit::FsmString*>* m_idleClipNames = nullptr;
    StateWorks::StateKit::FsmString* m_bounceClipName = nullptr;
    RevazErevav::Vector3 m_direction;
    float m_speed = 0.0f;

private:
    void PlayIdleClip();
    void StopListening();
    Anim* m_listenedArt = nullptr;
};

class SlimeBossSporeDeathAction : public NpcDeathAction
{
    SCRIPT_CLASS(SlimeBossSporeDeathAction, NpcDeathAction, kGameAssemblyName, "Corvane.Speck",
                 "SlimeBossSporeDeathAction")
};
}
