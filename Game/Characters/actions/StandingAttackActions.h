// The hero's two attacks on the ground: the ordinary swing or punch (StandingAttackAction), which
// lasts its clip, may be cut short from its cancel time by the next move and runs faster with the
// "fastAttack" ability or the form's speed item, and the strong attack (StandingStrongAttackAction),
// which ends only through its input check. Both hit each owner once per swing through the shared
// hit handler and bat projectiles back in the third form with a "Bat".
#pragma once

#include "Game/Characters/actions/AttackActions.h"

namespace Corvane::Speck
{
class StandingAttackAction : public TobbinAttackAction
{
    SCRIPT_CLASS(StandingAttackAction, TobbinAttackAction, kGameAssemblyName, "Corvane.Speck", "StandingAttackAction")
public:
    // The fast attack's animation speed, 1 / 0.66.
    static constexpr float kFastAttackSpeed = 1.5151515f;

    void Reset() override;
    void OnEnter() override;
    void DoUpdate() override;
    void OnExit() override;
    // From the cancel time: the next attack, a jump or a walk.
    void CheckInput();
    // Seconds from entry after which input may cancel the swing.
    float get_cancelThreshold();

    StateWorks::StateKit::FsmString* m_standingAttackClipName = nullptr;
    StateWorks::StateKit::FsmFloat* m_cancelTime = nullptr;
    ScriptString* m_fastDescription = nullptr;
    StateWorks::StateKit::FsmFloat* m_fastCancelTime = nullptr;
    float elapsedTime = 0.0f;
    float totalTime = 0.0f;
    bool fastCancel = false;
    bool m_fastAttack = false;
};

class StandingStrongAttackAction : public TobbinAttackAction
{
    SCRIPT_CLASS(StandingStrongAttackAction, TobbinAttackAction, kGameAssemblyName, "Corvane.Speck",
                 "StandingStrongAttackAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void DoFixedUpdate() override;
    void OnExit() override;
    void CheckInput();

    StateWorks::StateKit::FsmString* m_strongAttackClipName = nullptr;
    StateWorks::StateKit::FsmFloat* m_cancelTime = nullptr;
    // Stored with the data; nothing reads it.
    StateWorks::StateKit::FsmFloat* m_fastCancelTime = nullptr;
    float totalTime = 0.0f;
    float elapsedTime = 0.0f;
};
}
