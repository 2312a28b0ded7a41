// The hero in water, one way per form. The Agile form (2) swims: it sinks slowly, strokes up with
// Jump, steers towards a target speed, punches and leaps out at the surface. The Block form (1)
// floats on a negative gravity modifier, bobs at the surface and hops out where the water is
// shallow. The Bruiser (3) does not swim: its water states hand it back with "waterExit".
//
// Holds AgileTobbinWaterBaseAction, AgileTobbinWaterGetHitAction, AgileTobbinWaterIdle,
// AgileTobbinWaterPunch, AgileTobbinWaterSwim, BlockTobbinWaterBaseAction, TobbinWaterBobAction,
// TobbinWaterIdleAction and TobbinWaterWalkAction.
#pragma once

#include "Game/Characters/actions/AttackActions.h"
#include "Game/Events/EventTypes.h"

namespace RevazErevav
{
class AudioClip;
}

namespace ZiruvoZedez
{
class BoneAnimation;
}

namespace Corvane::Speck
{
class AgileTobbinWaterBaseAction : public TobbinAttackAction
{
    SCRIPT_CLASS(AgileTobbinWaterBaseAction, TobbinAttackAction, kGameAssemblyName, "Corvane.Speck",
                 "AgileTobbinWaterBaseAction")
public:
    static constexpr float _accelerationConstant = 25.0f;
    static constexpr float _speedModifier = 0.66f;
    static constexpr float _jumpAcceleration = 8.0f;
    // The bounce out of the water at the surface.
    static constexpr float kSurfaceJump = 1.5f;

    void OnEnter() override;
    void OnExit() override;
    // False (with "waterExit" for the Bruiser, "level" for the Block form) outside the Agile form.
    bool LevelCheck();
    void HandleTobbinLevelChange(TobbinLevelChangeEvent* e);
    // The horizontal speed towards the desired one by at most 25 per game second.
    void MoveTowardsVelocity(RevazErevav::Vector2 desiredVelocity);
    RevazErevav::Vector2 get_targetVelocity();
    bool get_atWaterLine();
    bool get_canJump();
    void Jump();
    // A quarter of gravity (half with Down), sinking at most 3.5 (6 with Down), rising at most 8.
    void ApplyWaterGravity();
    // Jump away from the surface: the wade sound, the fast clip restarted unless it has just
    // begun, and 8 more upward speed.
    void Stroke(RevazErevav::AudioClip* wadeSfx, StateWorks::StateKit::FsmString* fastClip, float& nextAnimGameTime,
                bool& playSwimFastAnim);
    // The buttons while swimming, first that applies: Action interacts (or attacks), a jump out of
    // the water when one is possible, Jump a stroke. False when none of them acted.
    bool HandleSwimButtons(RevazErevav::AudioClip* wadeSfx, StateWorks::StateKit::FsmString* fastClip,
                           float& nextAnimGameTime, bool& playSwimFastAnim);
};

class AgileTobbinWaterGetHitAction : public AgileTobbinWaterBaseAction
{
    SCRIPT_CLASS(AgileTobbinWaterGetHitAction, AgileTobbinWaterBaseAction, kGameAssemblyName, "Corvane.Speck",
                 "AgileTobbinWaterGetHitAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void DoFixedUpdate() override;

    float m_elapsedTime = 0.0f;
    float m_totalTime = 0.0f;
    int32_t m_direction = 1;
    RevazErevav::Vector2 m_initialVelocity{};
    RevazErevav::Vector2 m_damageDirection{};
};

class AgileTobbinWaterIdle : public AgileTobbinWaterBaseAction
{
    SCRIPT_CLASS(AgileTobbinWaterIdle, AgileTobbinWaterBaseAction, kGameAssemblyName, "Corvane.Speck",
                 "AgileTobbinWaterIdle")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void OnExit() override;

    StateWorks::StateKit::FsmString* m_swimIdleClipName = nullptr;
    StateWorks::StateKit::FsmString* m_swimFastClipName = nullptr;
    RevazErevav::AudioClip* m_swimWadeSfx = nullptr;
    float m_nextAnimGameTime = 0.0f;
    bool m_playSwimFastAnim = false;
};

class AgileTobbinWaterPunch : public AgileTobbinWaterBaseAction
{
    SCRIPT_CLASS(AgileTobbinWaterPunch, AgileTobbinWaterBaseAction, kGameAssemblyName, "Corvane.Speck",
                 "AgileTobbinWaterPunch")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void OnExit() override;

    StateWorks::StateKit::FsmString* m_swimPunchClipName = nullptr;
    StateWorks::StateKit::FsmFloat* m_cancelTime = nullptr;
    RevazErevav::AudioClip* m_punchSfx = nullptr;
    float m_cancelGameTime = 0.0f;
    float m_endGameTime = 0.0f;
};

class AgileTobbinWaterSwim : public AgileTobbinWaterBaseAction
{
    SCRIPT_CLASS(AgileTobbinWaterSwim, AgileTobbinWaterBaseAction, kGameAssemblyName, "Corvane.Speck",
                 "AgileTobbinWaterSwim")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void OnExit() override;

    StateWorks::StateKit::FsmString* m_swimFastClipName = nullptr;
    StateWorks::StateKit::FsmString* m_swimSlowClipName = nullptr;
    StateWorks::StateKit::FsmFloat* m_swimUpSpeed = nullptr;
    RevazErevav::AudioClip* m_swimWadeSfx = nullptr;
    ZiruvoZedez::BoneAnimation* m_boneAnim = nullptr;
    bool m_playSwimFastAnim = false;
    float m_nextAnimGameTime = 0.0f;

private:
    // The slow clip's playback speed in the hero's bone animation; nothing without either.
    void SetSlowClipSpeed(float speed);
};

class BlockTobbinWaterBaseAction : public TobbinMovementAction
{
    SCRIPT_CLASS(BlockTobbinWaterBaseAction, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck",
                 "BlockTobbinWaterBaseAction")
public:
    static constexpr const char* _gravityModifierKey = "tobbin1h2o";
    static constexpr float maxVerticalVelocity = 25.0f;
    static constexpr float minVerticalVelocity = -10.0f;
    // The hop out of shallow water.
    static constexpr float kShallowHop = 4.6285715f;

    void OnEnter() override;
    void OnExit() override;
    void DoUpdate() override;
    void DoFixedUpdate() override;
    virtual void CheckInput();
    void HandleTobbinLevelChange(TobbinLevelChangeEvent* e);
    void SetWaterGravityModifier(float value);
};

class TobbinWaterBobAction : public BlockTobbinWaterBaseAction
{
    SCRIPT_CLASS(TobbinWaterBobAction, BlockTobbinWaterBaseAction, kGameAssemblyName, "Corvane.Speck",
                 "TobbinWaterBobAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

    StateWorks::StateKit::FsmEvent* gotCaughtTooDeepEvent = nullptr;
    StateWorks::StateKit::FsmString* preBobClipName = nullptr;
    StateWorks::StateKit::FsmString* bobClipName = nullptr;
    float targetY = 0.0f;
};

class TobbinWaterIdleAction : public BlockTobbinWaterBaseAction
{
    SCRIPT_CLASS(TobbinWaterIdleAction, BlockTobbinWaterBaseAction, kGameAssemblyName, "Corvane.Speck",
                 "TobbinWaterIdleAction")
public:
    void OnEnter() override;
    void CheckInput() override;
    void PlayOrQueueIdleAnimation();

    StateWorks::StateKit::FsmString* m_idleClipName = nullptr;
    ScriptArrayOf<StateWorks::StateKit::FsmString*>* m_queueIfPlayingClips = nullptr;
};

class TobbinWaterWalkAction : public BlockTobbinWaterBaseAction
{
    SCRIPT_CLASS(TobbinWaterWalkAction, BlockTobbinWaterBaseAction, kGameAssemblyName, "Corvane.Speck",
                 "TobbinWaterWalkAction")
public:
    void OnEnter() override;
    void DoFixedUpdate() override;
    void OnBobEvent();

    StateWorks::StateKit::FsmString* m_idleClipName = nullptr;
    StateWorks::StateKit::FsmEvent* bobEvent = nullptr;
};
}
