// The beetle brow: a ground walker that patrols a platform at its sheet speed under gravity and
// turns back at walls and at ledges (never in the air). BeetleBrowMoveAction keeps a facing flag
// and mirrors its velocity across the controller's up axis; NewBeetleBrowMoveAction turns the
// enemy itself and looks only to its right.
//
// Holds BeetleBrowAction, BeetleBrowMoveAction and NewBeetleBrowMoveAction.
#pragma once

#include "Game/Characters/NpcAction.h"

namespace Corvane::Speck
{
// Grounded and, toward the facing, no ground under that edge or a wall.
bool BeetleHitBoundary(NpcAction* action);

class BeetleBrowAction : public NpcAction
{
    SCRIPT_CLASS(BeetleBrowAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "BeetleBrowAction")
public:
    bool HitBoundary() { return BeetleHitBoundary(this); }
};

class BeetleBrowMoveAction : public NpcAction
{
    SCRIPT_CLASS(BeetleBrowMoveAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "BeetleBrowMoveAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void OnFixedUpdate() override;
    void OnExit() override;
    bool HitBoundary() { return BeetleHitBoundary(this); }

    StateWorks::StateKit::FsmString* m_clipName = nullptr;
};

class NewBeetleBrowMoveAction : public NpcAction
{
    SCRIPT_CLASS(NewBeetleBrowMoveAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "NewBeetleBrowMoveAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void OnFixedUpdate() override;
    void OnExit() override;
};
}
