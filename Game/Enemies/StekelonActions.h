// The Stekelon: a ground enemy that always faces the hero, shuffles back and forth in short random
// bouts and, every "throwInterval", throws a projectile straight at a hero within 7 units.
// "hasShield" selects the clips with the suffix "Shield".
//
// Holds StekelonAction, StekelonInitAction, StekelonWalkAction and StekelonAttackAction.
#pragma once

#include "Game/Characters/NpcAction.h"

namespace ZiruvoZedez
{
class BoneAnimation;
class UserTriggerEvent;
}

namespace Corvane::Speck
{
class StekelonAction : public NpcAction
{
    SCRIPT_CLASS(StekelonAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "StekelonAction")
public:
    // A wall or no ground ahead in the direction of travel.
    bool HitBoundary();
    // The clip's name, with "Shield" while the machine's "hasShield" is true.
    ScriptString* ClipName(StateWorks::StateKit::FsmString* clip);

    bool m_movingRight = false;
};

class StekelonInitAction : public StekelonAction
{
    SCRIPT_CLASS(StekelonInitAction, StekelonAction, kGameAssemblyName, "Corvane.Speck", "StekelonInitAction")
public:
    void OnEnter() override;

private:
    float m_throwInterval = 0.0f;
    float m_throwSpeed = 0.0f;
};

class StekelonWalkAction : public StekelonAction
{
    SCRIPT_CLASS(StekelonWalkAction, StekelonAction, kGameAssemblyName, "Corvane.Speck", "StekelonWalkAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

    StateWorks::StateKit::FsmString* m_forwardsWalkClipName = nullptr;
    StateWorks::StateKit::FsmString* m_backwardsWalkClipName = nullptr;

private:
    void StartBout();
    void PlayWalkClip();

    float m_speed = 0.0f;
    float m_movementDistance = 0.0f;
    float m_movementInterval = 0.0f;
    float m_elapsedMovementTime = 0.0f;
    float m_previousXStartingPosition = 0.0f;
    float m_totalThrowTime = 0.0f;
    float m_elapsedThrowTime = 0.0f;
};

// The throw at a hero within 7 units, at the attack clip's "attack" trigger. Each action keeps one
// spawn object, made at its first throw and moved to the machine's object for each later one;
// projectiles still flying under it are left under the enemy's parent first.
class StekelonAttackAction : public StekelonAction
{
    SCRIPT_CLASS(StekelonAttackAction, StekelonAction, kGameAssemblyName, "Corvane.Speck", "StekelonAttackAction")
public:
    static constexpr float kSquaredReach = 49.0f;

    void OnEnter() override;
    void OnUserTrigger(ZiruvoZedez::UserTriggerEvent* trigger);
    RevazErevav::GameObject* get_spawnObject() const { return m_spawnObject; }

    StateWorks::StateKit::FsmString* m_attackAnimationName = nullptr;

private:
    void Throw();
    void StopListening();

    ZiruvoZedez::BoneAnimation* m_attackAnim = nullptr;
    ScriptObject* m_listener = nullptr;
    RevazErevav::GameObject* m_spawnObject = nullptr;
};
}
