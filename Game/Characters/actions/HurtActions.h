// The hero hurt on land and dying: GetHitAction is the short knockback hop that lasts the "getHit"
// clip, guarded against tunnelling through what the hero's box collides with; DeathAction plays
// "die" and the death sound, lets the hero fall with its box switched off and reports the death
// complete 1.5 s after the clip. BitStreamAction stops the hero, plays its dissolve and takes the
// player's control away.
#pragma once

#include "Game/Characters/actions/TobbinMovementAction.h"

namespace RevazErevav
{
class AudioClip;
}

namespace Corvane::Speck
{
class GetHitAction : public TobbinMovementAction
{
    SCRIPT_CLASS(GetHitAction, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck", "GetHitAction")
public:
    static constexpr float kDefaultTime = 0.25f;
    static constexpr float kKnockbackX = 11.71875f;
    static constexpr float kKnockbackY = 5.859375f;

    void OnEnter() override;
    void DoUpdate() override;
    void DoFixedUpdate() override;
    void OnExit() override;
    // Puts the hero back in front of what it passed through since the last check.
    void CheckForCollisionMiss();

    RevazErevav::Vector2 m_previousPosition{};
    float m_sqrMinimumExtent = 0.0f;
    float m_partialExtent = 0.0f;
    float m_minimumExtent = 0.0f;
    float m_elapsedTime = 0.0f;
    float m_totalTime = 0.0f;
    int32_t m_direction = 1;
    RevazErevav::Vector2 m_initialVelocity{};
    RevazErevav::Vector2 m_damageDirection{};
};

class DeathAction : public TobbinMovementAction
{
    SCRIPT_CLASS(DeathAction, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck", "DeathAction")
public:
    static constexpr float _extraDeathTime = 1.5f;

    void OnEnter() override;
    void DoUpdate() override;
    void OnExit() override;

    float m_deathTotalTime = 0.0f;
    float m_elapsedTime = 0.0f;
};

class BitStreamAction : public TobbinMovementAction
{
    SCRIPT_CLASS(BitStreamAction, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck", "BitStreamAction")
public:
    static constexpr const char* _bitStreamDeactivateInputKey = "__bitStreamInputKey";

    void Reset() override;
    void OnEnter() override;

    ScriptString* m_description = nullptr;
    StateWorks::StateKit::FsmString* m_depixelingClipName = nullptr;
    RevazErevav::AudioClip* m_depixelingSfx = nullptr;
};
}
