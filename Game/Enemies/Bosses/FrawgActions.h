// The Frawg: a frog boss that crosses its room in evenly spaced hops, turns toward the hero after
// the last hop of a crossing, lashes its tongue toward the room's centre and can be hit on the
// tongue while stunned. One action per state of its machine; they share the hop's machine
// variables ("frawgVelocity", "jumps", "jumpsPerTurn", "movingRight") and read the health
// proportion against "phase2Health" to choose between the jump and the hop clips. Every timer
// here counts the engine's frame time, not the game clock.
//
// Holds FrawgAction, FrawgIdleAction, FrawgJumpAnticipationAction, FrawgJumpUpAction,
// FrawgFallAction, FrawgLandAction, FrawgAttackAction, FrawgAttackSuccessAction,
// FrawgAttackFailAction, FrawgTongueAction, FrawgStunAction, FrawgGetHitAction and
// FrawgDeathAction.
#pragma once

#include "Game/Characters/NpcAction.h"

namespace Corvane::Speck
{
class HitBox;

class FrawgAction : public NpcAction
{
    SCRIPT_CLASS(FrawgAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "FrawgAction")
public:
    // How far inside each side wall of the room the hops stay.
    static constexpr float kJumpAreaInset = 4.0f;
    // The stun's whole length, and the value "stunDurationRemaining" rests at between stuns.
    static constexpr float kStunDuration = 5.0f;

    RevazErevav::Vector2 get_frawgVelocity();
    void set_frawgVelocity(RevazErevav::Vector2 value);
    int32_t get_jumps();
    void set_jumps(int32_t value);
    int32_t get_jumpsPerTurn();
    void set_jumpsPerTurn(int32_t value);
    bool get_movingRight();
    void set_movingRight(bool value);

protected:
    // The Frawg's current ÷ maximum health; 1 without a health controller.
    float HealthProportion();
    // Above "phase2Health" the jump clips play, at or below it the hop clips.
    bool UsesJumpClips();
    float MachineFloat(const char* name);
    void SetMachineFloat(const char* name, float value);
    // Faces the way the current crossing goes and mirrors the art to match.
    void FaceCrossingDirection();
    // One frame of gravity on "frawgVelocity", which also becomes the Frawg's velocity.
    RevazErevav::Vector2 IntegrateHop();
    // Plays the clip and gives the length the art reports for it (0 without art).
    float PlayClip(const char* clip);
    float ClipLength(const char* clip);
    // The first "tongueHitbox" among the art's object and its descendants, kept once found.
    RevazErevav::Transform* FindTongue();
    // Destroys what this action built under the tongue and forgets the tongue. Only that object:
    // the tongue is a bone of the art, whose own objects hang under it too.
    void ClearTongue();

    RevazErevav::Transform* tongueHitbox = nullptr;
    RevazErevav::GameObject* m_tongueObject = nullptr;
    // The timer of the actions that wait out a clip or a spell: the time to wait and the time spent.
    float m_totalTime = 0.0f;
    float m_elapsedTime = 0.0f;
};

class FrawgIdleAction : public FrawgAction
{
    SCRIPT_CLASS(FrawgIdleAction, FrawgAction, kGameAssemblyName, "Corvane.Speck", "FrawgIdleAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

    StateWorks::StateKit::FsmString* m_idleClipName = nullptr;
};

class FrawgJumpAnticipationAction : public FrawgAction
{
    SCRIPT_CLASS(FrawgJumpAnticipationAction, FrawgAction, kGameAssemblyName, "Corvane.Speck",
                 "FrawgJumpAnticipationAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
};

class FrawgJumpUpAction : public FrawgAction
{
    SCRIPT_CLASS(FrawgJumpUpAction, FrawgAction, kGameAssemblyName, "Corvane.Speck", "FrawgJumpUpAction")
public:
    // The slowest hop: a phase speed of 0 or less is raised to it.
    static constexpr float kMinimumSpeed = 0.001f;
    // A landing right under the Frawg still hops this far.
    static constexpr float kMinimumDistance = 0.1f;

    void OnEnter() override;
    void DoUpdate() override;
    // Where the current hop lands: the jump area's near edge plus a share of its width per hop.
    float GetLandingPosition(RevazErevav::Bounds jumpArea, int32_t jumpsPerTurn);

    StateWorks::StateKit::FsmInt* m_jumpsPhase1 = nullptr;
    StateWorks::StateKit::FsmInt* m_jumpsPhase2 = nullptr;
    StateWorks::StateKit::FsmInt* m_jumpsPhase3 = nullptr;
    StateWorks::StateKit::FsmFloat* m_speedPhase1 = nullptr;
    StateWorks::StateKit::FsmFloat* m_speedPhase2 = nullptr;
    StateWorks::StateKit::FsmFloat* m_speedPhase3 = nullptr;
    StateWorks::StateKit::FsmFloat* m_phase2Health = nullptr;
    StateWorks::StateKit::FsmFloat* m_phase3Health = nullptr;
    StateWorks::StateKit::FsmFloat* m_vertVelocityPhase1 = nullptr;
    StateWorks::StateKit::FsmFloat* m_vertVelocityPhase2 = nullptr;
    StateWorks::StateKit::FsmFloat* m_vertVelocityPhase3 = nullptr;
};

class FrawgFallAction : public FrawgAction
{
    SCRIPT_CLASS(FrawgFallAction, FrawgAction, kGameAssemblyName, "Corvane.Speck", "FrawgFallAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
};

class FrawgLandAction : public FrawgAction
{
    SCRIPT_CLASS(FrawgLandAction, FrawgAction, kGameAssemblyName, "Corvane.Speck", "FrawgLandAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
};

class FrawgAttackAction : public FrawgAction
{
    SCRIPT_CLASS(FrawgAttackAction, FrawgAction, kGameAssemblyName, "Corvane.Speck", "FrawgAttackAction")
public:
    // The tongue's reach around its bone.
    static constexpr float kTongueRadius = 0.75f;

    void OnEnter() override;
    void DoUpdate() override;
    void OnExit() override;
    void OnHitTobbinWithTongue();

private:
    void AttachWeaponHitDetectorToBoss();
};

class FrawgAttackSuccessAction : public FrawgAction
{
    SCRIPT_CLASS(FrawgAttackSuccessAction, FrawgAction, kGameAssemblyName, "Corvane.Speck",
                 "FrawgAttackSuccessAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

    StateWorks::StateKit::FsmString* attackSuccessClipName = nullptr;
};

class FrawgAttackFailAction : public FrawgAction
{
    SCRIPT_CLASS(FrawgAttackFailAction, FrawgAction, kGameAssemblyName, "Corvane.Speck", "FrawgAttackFailAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
};

class FrawgTongueAction : public FrawgAction
{
    SCRIPT_CLASS(FrawgTongueAction, FrawgAction, kGameAssemblyName, "Corvane.Speck", "FrawgTongueAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
};

class FrawgStunAction : public FrawgAction
{
    SCRIPT_CLASS(FrawgStunAction, FrawgAction, kGameAssemblyName, "Corvane.Speck", "FrawgStunAction")
public:
    // The tongue's hit box around its bone.
    static constexpr float kTongueHitBoxRadius = 1.0f;

    void OnEnter() override;
    void DoUpdate() override;
    void OnExit() override;
    // The tongue's hit box passes the hit on to the Frawg.
    void FrawgGotHit(IDoodad* thingThatHit, float damage);
    // The tongue's hit box while one is built.
    HitBox* get_tongueHitBox() const { return m_tongueHitBox; }

    StateWorks::StateKit::FsmString* getHitClipName = nullptr;

private:
    void AttachHitBoxToBoss();

    HitBox* m_tongueHitBox = nullptr;
};

class FrawgGetHitAction : public NpcAction
{
    SCRIPT_CLASS(FrawgGetHitAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "FrawgGetHitAction")
public:
    void OnEnter() override;
};

class FrawgDeathAction : public NpcAction
{
    SCRIPT_CLASS(FrawgDeathAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "FrawgDeathAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void OnExit() override;

    StateWorks::StateKit::FsmString* deathClipName = nullptr;

private:
    float m_elapsedTime = 0.0f;
    float m_totalTime = 0.0f;
};
}
