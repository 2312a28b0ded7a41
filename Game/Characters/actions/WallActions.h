// The hero on a wall: WallSliding clings and slides down (slowly with "slowWallSlide", still while
// held toward the wall), lets go when held away long enough or, a frame after entry, on Down, and
// jumps or attacks off it; WallJumpUpAction is the rise of a wall jump, which leaves the push away
// from the wall fading into the walking speed for 0.7 s however it ends.
//
// Holds WallSlideAction and WallJumpUpAction.
#pragma once

#include "Game/Characters/actions/TobbinMovementAction.h"
#include "Game/Events/EventTypes.h"

namespace Corvane::Audio
{
class CvAudioSource;
}

namespace Corvane::Speck
{
class WallSlideAction : public TobbinMovementAction
{
    SCRIPT_CLASS(WallSlideAction, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck", "WallSlideAction")
public:
    // The push that keeps the hero against the wall, units a second.
    static constexpr float kHugSpeed = 0.0506f;
    // How far a detach moves the hero off the wall.
    static constexpr float kDetachDistance = 0.15f;

    void OnEnter() override;
    void DoUpdate() override;
    void DoFixedUpdate() override;
    void OnExit() override;
    void HandlePauseEvent(PauseEvent* e);

    bool get_audioPlaying();
    void set_audioPlaying(bool value);

    StateWorks::StateKit::FsmString* m_wallSlideAnimClipName = nullptr;
    StateWorks::StateKit::FsmFloat* m_stopSlidingInputLength = nullptr;
    Corvane::Audio::CvAudioSource* m_slideSfx = nullptr;
    int32_t m_firstFrameCount = 0;
    float m_elapsedStopSlidingInput = 0.0f;
    bool m_initialFacingRight = false;
    bool m_detachNextFixedUpdate = false;

private:
    void SetSliding(bool value);
    bool m_listening = false;
};

class WallJumpUpAction : public TobbinMovementAction
{
    SCRIPT_CLASS(WallJumpUpAction, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck", "WallJumpUpAction")
public:
    static constexpr float m_wallJumpDelay = 0.05f;
    static constexpr float _wallJumpEffectTime = 0.7f;
    // The rise without the "wallJump" ability.
    static constexpr float kSmallRise = 0.3f;

    void OnEnter() override;
    void DoUpdate() override;
    void DoFixedUpdate() override;
    void OnExit() override;
    // Leaves the jump's horizontal speed with the movement controller to fade out; once.
    void HandOver();

    StateWorks::StateKit::FsmFloat* m_initialHorizontalVelocity = nullptr;
    StateWorks::StateKit::FsmFloat* m_verticalRiseDistance = nullptr;
    bool m_done = false;
    bool m_jumpHasReleased = false;
    float m_currentWallJumpDelay = 0.0f;
};
}
