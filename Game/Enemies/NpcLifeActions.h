// The enemies' life, damage and toggle actions: the death state and the ways to start or skip a
// death, one point of damage from the hero, loot, a frozen art, and switches of the enemy's
// parts for the length of a state (attack detector, hit box, art, a harmless touch, bounceable,
// spiky).
//
// Holds NpcStartDeathAction, DestroyNpcAction, DamageNpcAction, NpcGenerateLootAction,
// NpcStunnedAction, NpcActivateCharacterAnimation, NpcAddAttackColliderAction, NpcBounceableAction,
// NpcEnableAttackAction, NpcEnableHitboxAction, NpcSetSpikey, NpcDeathAction, KillThisNpcAction,
// NpcGetHitAction and NpcDisableAttack.
#pragma once

#include "Game/Characters/NpcAction.h"
#include "Kits/StateKit/FsmEvent.h"

namespace Corvane::Speck
{
class NpcStartDeathAction : public NpcAction
{
    SCRIPT_CLASS(NpcStartDeathAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "NpcStartDeathAction")
public:
    // The death with the hero's rewards unless m_awardLoot is false.
    void OnEnter() override;

    StateWorks::StateKit::FsmBool* m_awardLoot = nullptr;
};

class DestroyNpcAction : public NpcAction
{
    SCRIPT_CLASS(DestroyNpcAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "DestroyNpcAction")
public:
    void OnEnter() override;
};

// One point from the hero's position through the enemy's own damage step, so the hit sounds,
// bleeds, raises its event and knocks back or kills exactly as a blow does.
class DamageNpcAction : public NpcAction
{
    SCRIPT_CLASS(DamageNpcAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "DamageNpcAction")
public:
    void OnEnter() override;
};

class NpcGenerateLootAction : public NpcAction
{
    SCRIPT_CLASS(NpcGenerateLootAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "NpcGenerateLootAction")
public:
    // Without a spawn point the parent of the enemy's root becomes it (and stays).
    void OnEnter() override;

    ScriptString* lootId = nullptr;
    RevazErevav::Transform* spawnPoint = nullptr;
};

class NpcStunnedAction : public NpcAction
{
    SCRIPT_CLASS(NpcStunnedAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "NpcStunnedAction")
public:
    void OnEnter() override;
    void OnExit() override;
};

class NpcActivateCharacterAnimation : public NpcAction
{
    SCRIPT_CLASS(NpcActivateCharacterAnimation, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "NpcActivateCharacterAnimation")
public:
    void OnEnter() override;

    bool enable = true;
};

class NpcAddAttackColliderAction : public NpcAction
{
    SCRIPT_CLASS(NpcAddAttackColliderAction, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "NpcAddAttackColliderAction")
public:
    // An enemy-side attack collider of 1 point on the first descendant of the name, depth first.
    void OnEnter() override;

    ScriptString* transformName = nullptr;
};

class NpcBounceableAction : public NpcAction
{
    SCRIPT_CLASS(NpcBounceableAction, NpcAction, kGameAssemblyName, "Corvane.Speck.Gameplay.Character.Npc.Ai",
                 "NpcBounceableAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmBool* m_setBounceable = nullptr;
};

class NpcEnableAttackAction : public NpcAction
{
    SCRIPT_CLASS(NpcEnableAttackAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "NpcEnableAttackAction")
public:
    void OnEnter() override;
    void OnExit() override;

    bool enable = true;
    bool resetOnExit = false;
    bool originalValue = false;
};

class NpcEnableHitboxAction : public NpcAction
{
    SCRIPT_CLASS(NpcEnableHitboxAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "NpcEnableHitboxAction")
public:
    void OnEnter() override;
    void OnExit() override;

    bool enable = true;
    bool resetOnExit = false;
    bool originalValue = false;
};

// Sets the flag on the sheet every enemy of the id shares.
class NpcSetSpikey : public NpcAction
{
    SCRIPT_CLASS(NpcSetSpikey, NpcAction, kGameAssemblyName, "Corvane.Speck.Gameplay.Character.Npc.Ai", "NpcSetSpikey")
public:
    void OnEnter() override;

    bool isSpikey = true;
};
}

// The death state: the enemy stops and flashes, the death clip plays for at least 0.35 s of game
// time, and the death completes once per entry: when the time is up in a state without
// transitions, else when the state is left.
class NpcDeathAction : public Corvane::Speck::NpcAction
{
    SCRIPT_CLASS(NpcDeathAction, Corvane::Speck::NpcAction, kGameAssemblyName, "", "NpcDeathAction")
public:
    static constexpr float _minDeathTime = 0.35f;

    void OnEnter() override;
    void DoUpdate() override;
    void OnExit() override;
    float get_endTime() const { return m_endTime; }

    StateWorks::StateKit::FsmString* m_deathAnimClipName = nullptr;

private:
    void CompleteDeath();
    bool m_completedDeath = false;
    float m_endTime = 0.0f;
};

// The death with the hero's rewards.
class KillThisNpcAction : public Corvane::Speck::NpcAction
{
    SCRIPT_CLASS(KillThisNpcAction, Corvane::Speck::NpcAction, kGameAssemblyName, "", "KillThisNpcAction")
public:
    void OnEnter() override;
};

// Marks an enemy's hit state; it does nothing.
class NpcGetHitAction : public Corvane::Speck::NpcAction
{
    SCRIPT_CLASS(NpcGetHitAction, Corvane::Speck::NpcAction, kGameAssemblyName, "", "NpcGetHitAction")
};

// The enemy's touch is harmless while its state runs.
class NpcDisableAttack : public Corvane::Speck::NpcAction
{
    SCRIPT_CLASS(NpcDisableAttack, Corvane::Speck::NpcAction, kGameAssemblyName, "", "NpcDisableAttack")
public:
    void OnEnter() override;
    void OnExit() override;
};
