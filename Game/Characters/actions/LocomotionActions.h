// The hero's basic states: standing (IdleAction), walking (WalkAction), a scripted walk over a set
// distance (ForceTobbinToWalk), rising in a target-height jump (JumpUpAction) and falling with late
// jumps, floating, ledge and wall checks and landing (FallAction).
#pragma once

#include "Game/Characters/actions/TobbinMovementAction.h"

namespace RevazErevav
{
class AudioClip;
}

namespace Corvane::Speck
{
class IdleAction : public TobbinMovementAction
{
    SCRIPT_CLASS(IdleAction, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck", "IdleAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void DoFixedUpdate() override;
    void PlayOrQueueIdleAnimation();
    void CheckInput();

    StateWorks::StateKit::FsmString* m_idleClipName = nullptr;
    ScriptArrayOf<StateWorks::StateKit::FsmString*>* m_queueIfPlayingClips = nullptr;
};

class WalkAction : public TobbinMovementAction
{
    SCRIPT_CLASS(WalkAction, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck", "WalkAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void DoFixedUpdate() override;

private:
    void PlayWalkClip();
    void ProcessInput();
};

class ForceTobbinToWalk : public WalkAction
{
    SCRIPT_CLASS(ForceTobbinToWalk, WalkAction, kGameAssemblyName, "Corvane.Speck", "ForceTobbinToWalk")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void DoFixedUpdate() override;
    void OnExit() override;

    StateWorks::StateKit::FsmFloat* m_walkDistance = nullptr;
    StateWorks::StateKit::FsmBool* m_goLeft = nullptr;
    RevazErevav::Vector2 m_savedVelocity{};
    float m_tobbinStartXPosition = 0.0f;
};

class JumpUpAction : public TobbinMovementAction
{
    SCRIPT_CLASS(JumpUpAction, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck", "JumpUpAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void DoFixedUpdate() override;
    void OnExit() override;
    void CalcDeltaY();
    void SetVelocity();
    void PlaySfx();
    void CheckInput();

    float get_startY() const { return startY; }
    float get_targetY() const { return targetY; }
    bool get_releasedJump() const { return releasedJump; }
    float get_distanceLeft() { return targetY - get_position().y; }

    StateWorks::StateKit::FsmFloat* m_minNoInputJumpHeight = nullptr;
    StateWorks::StateKit::FsmFloat* m_minStandingJumpHeight = nullptr;
    StateWorks::StateKit::FsmFloat* m_minMovingJumpHeight = nullptr;
    RevazErevav::AudioClip* m_tobbin1JumpSfx = nullptr;
    RevazErevav::AudioClip* m_tobbin2JumpSfx = nullptr;
    RevazErevav::AudioClip* m_tobbin3JumpSfx = nullptr;
    // Kept between jumps: a jump's first step compares with where the previous one ended.
    float m_yLastFrame = 0.0f;
    int32_t m_framesMovingDown = 0;
    float startY = 0.0f;
    float targetY = 0.0f;
    bool releasedJump = false;
};

class FallAction : public TobbinMovementAction
{
    SCRIPT_CLASS(FallAction, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck", "FallAction")
public:
    static constexpr float kDefaultFloatSpeed = -5.0f;
    // How long after leaving the ground a jump still counts, in game seconds.
    static constexpr float kLateJumpTime = 0.1f;

    void Reset() override;
    void OnEnter() override;
    void DoUpdate() override;
    void DoFixedUpdate() override;
    void PlayOrQueueFallLoop();
    void CheckInput();

    float get_elapsedTime() const { return elapsedTime; }

    StateWorks::StateKit::FsmString* m_fallLoopAnimClipName = nullptr;
    ScriptArrayOf<StateWorks::StateKit::FsmString*>* m_queueAnimationIfPlaying = nullptr;
    ScriptString* m_floatFallDescription = nullptr;
    StateWorks::StateKit::FsmFloat* m_floatFallSpeed = nullptr;
    float m_floatSpeed = kDefaultFloatSpeed;
    // Seconds in the state, summed over every entry.
    float elapsedTime = 0.0f;
};
}
