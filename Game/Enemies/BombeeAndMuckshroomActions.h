// Two stationary shooters. The Bombee waits until the hero is in range and not straight above it,
// then fires bursts aimed at him; the Muckshroom fires volleys on a fixed rhythm, one projectile
// from each spawn point along the point's own right. Both fire at once, or when the attack clip
// reaches its tagged user trigger (the handler stays registered after the state is left).
//
// Holds BombeeAction, BombeeIdleAction, BombeeAttackAction and MuckshroomAttackAction.
#pragma once

#include "Game/Characters/NpcAction.h"

namespace ZiruvoZedez
{
class BoneAnimation;
class UserTriggerEvent;
}

namespace Corvane::Speck
{
class Projectile;
}

namespace Corvane::Speck
{
class BombeeAction : public NpcAction
{
    SCRIPT_CLASS(BombeeAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "BombeeAction")
public:
    // More than this many degrees from straight up counts as in range.
    static constexpr float kAboveAngle = 30.0f;

    // The squared "attackRange"; a machine without it logs and never finds the hero in range.
    void Init();
    bool get_tobbinInRange();
    float get_squaredAttackRange() const { return squaredAttackRange; }

private:
    bool m_init = false;
    float squaredAttackRange = 0.0f;
};

class BombeeIdleAction : public BombeeAction
{
    SCRIPT_CLASS(BombeeIdleAction, BombeeAction, kGameAssemblyName, "Corvane.Speck", "BombeeIdleAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

    StateWorks::StateKit::FsmFloat* m_minimumIdleTime = nullptr;

private:
    float elapsedTime = 0.0f;
};

class BombeeAttackAction : public BombeeAction
{
    SCRIPT_CLASS(BombeeAttackAction, BombeeAction, kGameAssemblyName, "Corvane.Speck", "BombeeAttackAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void OnTrigger(ZiruvoZedez::UserTriggerEvent* trigger);
    void Attack();
    void FireProjectile();
    int32_t get_completedAttacks() const { return completedAttacks; }
    float get_elapsedTime() const { return elapsedTime; }

    StateWorks::StateKit::FsmInt* m_consecutiveAttacks = nullptr;
    StateWorks::StateKit::FsmFloat* m_timeBetweenAttacks = nullptr;
    RevazErevav::Transform* m_spawnPoint = nullptr;
    ScriptString* m_attackEventTag = nullptr;
    StateWorks::StateKit::FsmFloat* m_projectileSpeed = nullptr;
    StateWorks::StateKit::FsmGameObject* m_projectilePrefab = nullptr;

private:
    ZiruvoZedez::BoneAnimation* m_boneAnimation = nullptr;
    Projectile* projectilePrefab = nullptr;
    float elapsedTime = 0.0f;
    int32_t completedAttacks = 0;
};

class MuckshroomAttackAction : public NpcAction
{
    SCRIPT_CLASS(MuckshroomAttackAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "MuckshroomAttackAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void OnTrigger(ZiruvoZedez::UserTriggerEvent* trigger);
    void Attack();
    // One projectile per spawn point; counts a completed attack.
    void FireProjectile();
    int32_t get_completedAttacks() const { return completedAttacks; }

    StateWorks::StateKit::FsmInt* m_consecutiveAttacks = nullptr;
    StateWorks::StateKit::FsmFloat* m_timeBetweenAttacks = nullptr;
    ScriptArrayOf<RevazErevav::Transform*>* m_spawnPoints = nullptr;
    ScriptString* m_attackEventTag = nullptr;
    StateWorks::StateKit::FsmFloat* m_projectileSpeed = nullptr;
    StateWorks::StateKit::FsmGameObject* m_projectilePrefab = nullptr;

private:
    ZiruvoZedez::BoneAnimation* m_boneAnimation = nullptr;
    Projectile* projectilePrefab = nullptr;
    float elapsedTime = 0.0f;
    int32_t completedAttacks = 0;
};
}
