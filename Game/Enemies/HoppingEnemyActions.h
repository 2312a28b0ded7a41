// The hopping enemies, the slime blobble and the small frawg: a cycle of states (idle, jump
// anticipation, jump, apex, fall, land), each an action that finishes when its part of the hop is
// done, handing the flight velocity on through "jumpVelocity". The slime blobble's start derives
// the take-off from the jump parameters and arms its body parts as attack colliders; its puddle
// goes when it dies. The small frawg turns at a wall while idle and reports "falling" when the
// ground goes.
//
// Holds HopClipTimer, SlimeBlobbleAction, SlimeBlobbleInitAction, SlimeBlobbleIdleAction,
// SlimeBlobbleJumpAnticipationAction, SlimeBlobbleJumpAction, SlimeBlobbleJumpApexAction,
// SlimeBlobbleFallAction, SlimeBlobbleLandAction, SlimeBlobbleDeathAction, SmallFrawgIdleAction,
// SmallFrawgJumpAnticipationAction, SmallFrawgJumpAction, SmallFrawgJumpApexAction,
// SmallFrawgFallAction, SmallFrawgLandAction and SmallFrawgDeathAction.
#pragma once

#include "Game/Characters/NpcAction.h"

namespace Corvane::Speck
{
// Clip timers of the cycle: the clip's length, and the time counted toward it.
struct HopClipTimer
{
    float m_totalTime = 0.0f;
    float m_elapsedTime = 0.0f;

    // Plays the clip and times it; false without art.
    bool Start(NpcAction* action, const char* clip);
    // Counts the time; true once the clip's length is reached.
    bool Count(float dt);
};

class SlimeBlobbleAction : public NpcAction
{
    SCRIPT_CLASS(SlimeBlobbleAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "SlimeBlobbleAction")
public:
    // The last "SlimePuddle" under the enemy's parent, found once and kept there with z 0.
    RevazErevav::Transform* get_slimePuddle();

    RevazErevav::Transform* m_slimePuddle = nullptr;

protected:
    // The take-off speeds for a leap of that height and horizontal distance: up, then across (0
    // when there is no rise to time the flight by).
    static RevazErevav::Vector2 InitialJumpVelocity(float jumpHeight, float jumpHorizontalDistance);
    void WriteJumpValues(float jumpHeight, float jumpDelay, float jumpInterval, float jumpHorizontalDistance);
    // The init actions' step: a JumpingNpc's own values replace the action's, which then go to
    // the machine.
    void TakeAndWriteJumpValues(float& jumpHeight, float& jumpDelay, float& jumpInterval,
                                float& jumpHorizontalDistance);
};

class SlimeBlobbleInitAction : public SlimeBlobbleAction
{
    SCRIPT_CLASS(SlimeBlobbleInitAction, SlimeBlobbleAction, kGameAssemblyName, "Corvane.Speck",
                 "SlimeBlobbleInitAction")
public:
    void OnEnter() override;

    float jumpHeight = 6.0f;
    float jumpDelay = 1.0f;
    float jumpInterval = 1.0f;
    float jumpHorizontalDistance = 0.0f;
};

class SlimeBlobbleIdleAction : public SlimeBlobbleAction
{
    SCRIPT_CLASS(SlimeBlobbleIdleAction, SlimeBlobbleAction, kGameAssemblyName, "Corvane.Speck",
                 "SlimeBlobbleIdleAction")
public:
    void Reset() override;
    void OnEnter() override;
    void DoUpdate() override;

    ScriptString* m_description = nullptr;
    StateWorks::StateKit::FsmEvent* m_transition = nullptr;

private:
    HopClipTimer m_timer;
};

class SlimeBlobbleJumpAnticipationAction : public SlimeBlobbleAction
{
    SCRIPT_CLASS(SlimeBlobbleJumpAnticipationAction, SlimeBlobbleAction, kGameAssemblyName, "Corvane.Speck",
                 "SlimeBlobbleJumpAnticipationAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

private:
    HopClipTimer m_timer;
};

class SlimeBlobbleJumpAction : public SlimeBlobbleAction
{
    SCRIPT_CLASS(SlimeBlobbleJumpAction, SlimeBlobbleAction, kGameAssemblyName, "Corvane.Speck",
                 "SlimeBlobbleJumpAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

private:
    RevazErevav::Vector2 m_velocity;
};

class SlimeBlobbleJumpApexAction : public SlimeBlobbleAction
{
    SCRIPT_CLASS(SlimeBlobbleJumpApexAction, SlimeBlobbleAction, kGameAssemblyName, "Corvane.Speck",
                 "SlimeBlobbleJumpApexAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

private:
    HopClipTimer m_timer;
    RevazErevav::Vector2 m_velocity;
};

class SlimeBlobbleFallAction : public SlimeBlobbleAction
{
    SCRIPT_CLASS(SlimeBlobbleFallAction, SlimeBlobbleAction, kGameAssemblyName, "Corvane.Speck",
                 "SlimeBlobbleFallAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void OnExit() override;

private:
    RevazErevav::Vector2 m_velocity;
};

class SlimeBlobbleLandAction : public SlimeBlobbleAction
{
    SCRIPT_CLASS(SlimeBlobbleLandAction, SlimeBlobbleAction, kGameAssemblyName, "Corvane.Speck",
                 "SlimeBlobbleLandAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

private:
    HopClipTimer m_timer;
};

class SlimeBlobbleDeathAction : public SlimeBlobbleAction
{
    SCRIPT_CLASS(SlimeBlobbleDeathAction, SlimeBlobbleAction, kGameAssemblyName, "Corvane.Speck",
                 "SlimeBlobbleDeathAction")
public:
    void OnEnter() override;
    void OnExit() override;
};

class SmallFrawgIdleAction : public NpcAction
{
    SCRIPT_CLASS(SmallFrawgIdleAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "SmallFrawgIdleAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

private:
    HopClipTimer m_timer;
};

class SmallFrawgJumpAnticipationAction : public NpcAction
{
    SCRIPT_CLASS(SmallFrawgJumpAnticipationAction, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "SmallFrawgJumpAnticipationAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

private:
    HopClipTimer m_timer;
};

// Leaps the way the frawg faces.
class SmallFrawgJumpAction : public NpcAction
{
    SCRIPT_CLASS(SmallFrawgJumpAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "SmallFrawgJumpAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

private:
    RevazErevav::Vector3 m_velocity;
};

class SmallFrawgJumpApexAction : public NpcAction
{
    SCRIPT_CLASS(SmallFrawgJumpApexAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "SmallFrawgJumpApexAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

private:
    HopClipTimer m_timer;
    RevazErevav::Vector3 m_velocity;
};

class SmallFrawgFallAction : public NpcAction
{
    SCRIPT_CLASS(SmallFrawgFallAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "SmallFrawgFallAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

private:
    RevazErevav::Vector3 m_velocity;
};

class SmallFrawgLandAction : public NpcAction
{
    SCRIPT_CLASS(SmallFrawgLandAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "SmallFrawgLandAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

private:
    HopClipTimer m_timer;
};

class SmallFrawgDeathAction : public NpcAction
{
    SCRIPT_CLASS(SmallFrawgDeathAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "SmallFrawgDeathAction")
public:
    void OnEnter() override;
    void OnExit() override;

    // Not read.
    StateWorks::StateKit::FsmString* m_clipName = nullptr;
};
}
