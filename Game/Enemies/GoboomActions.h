// The Goboom, a walking bomb: it waits until it sees the hero, chases him straight on and explodes
// when its fuse (the sheet's death delay) runs out. A horizontal weapon blow launches it away to
// explode where it lands; any other hit drops it.
//
// Holds GoboomWaitForPlayerAction, GoboomMovementAction, GoboomGetHitAction, GoboomLaunchAction and
// GoboomExplodeAction.
#pragma once

#include "Game/Characters/NpcAction.h"

namespace Corvane::Speck
{
class GoboomWaitForPlayerAction : public NpcAction
{
    SCRIPT_CLASS(GoboomWaitForPlayerAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "GoboomWaitForPlayerAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

    StateWorks::StateKit::FsmString* m_idleClipName = nullptr;
};

class GoboomMovementAction : public NpcAction
{
    SCRIPT_CLASS(GoboomMovementAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "GoboomMovementAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void OnExit() override;

    StateWorks::StateKit::FsmString* m_walkClipName = nullptr;

private:
    float m_elapsedTime = 0.0f;
};

class GoboomGetHitAction : public NpcAction
{
    SCRIPT_CLASS(GoboomGetHitAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "GoboomGetHitAction")
public:
    void OnEnter() override;
};

// Away from the hero at 25 across and 10 up (left when level with him), until it touches anything.
class GoboomLaunchAction : public NpcAction
{
    SCRIPT_CLASS(GoboomLaunchAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "GoboomLaunchAction")
public:
    static constexpr float kAcross = 25.0f;
    static constexpr float kUp = 10.0f;

    void OnEnter() override;
    void DoUpdate() override;
    void OnFixedUpdate() override;
    void OnExit() override;
};

class GoboomExplodeAction : public NpcAction
{
    SCRIPT_CLASS(GoboomExplodeAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "GoboomExplodeAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

    StateWorks::StateKit::FsmGameObject* m_explosionEffectPrefab = nullptr;
};
}
