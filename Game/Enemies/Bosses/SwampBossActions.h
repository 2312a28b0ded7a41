// The actions of the swamp boss's first phase: they test or change its state (the eye's wounds,
// whether it hit the hero, the direction of its spin, the last phase).
//
// Holds SwampBossPhase1Action, DidSwampBossHitTobbinAction, ResetSwampBossHitTobbinAction,
// SpawmBossPhase1DidSpinClockwiseAction, SwampBossEyeTakeDamageAction,
// SwampBossIsEyeHealthCompareAction and IsLastSwampBossPhase3Action.
#pragma once

#include "Game/Characters/NpcAction.h"
#include "Game/Enemies/Bosses/SwampBossPhase1Npc.h"

namespace StateWorks::StateKit
{
class FsmEvent;
}

namespace Corvane::Speck
{
// The phase-1 boss running the action, or null (the action then ends at once).
class SwampBossPhase1Action : public NpcAction
{
    SCRIPT_CLASS(SwampBossPhase1Action, NpcAction, kGameAssemblyName, "Corvane.Speck", "SwampBossPhase1Action")
public:
    SwampBossPhase1Npc* get_boss();
};

class DidSwampBossHitTobbinAction : public SwampBossPhase1Action
{
    SCRIPT_CLASS(DidSwampBossHitTobbinAction, SwampBossPhase1Action, kGameAssemblyName, "Corvane.Speck",
                 "DidSwampBossHitTobbinAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmEvent* yesEvent = nullptr;
    StateWorks::StateKit::FsmEvent* noEvent = nullptr;
};

class ResetSwampBossHitTobbinAction : public SwampBossPhase1Action
{
    SCRIPT_CLASS(ResetSwampBossHitTobbinAction, SwampBossPhase1Action, kGameAssemblyName, "Corvane.Speck",
                 "ResetSwampBossHitTobbinAction")
public:
    void OnEnter() override;
};

class SpawmBossPhase1DidSpinClockwiseAction : public SwampBossPhase1Action
{
    SCRIPT_CLASS(SpawmBossPhase1DidSpinClockwiseAction, SwampBossPhase1Action, kGameAssemblyName, "Corvane.Speck",
                 "SpawmBossPhase1DidSpinClockwiseAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmEvent* yesEvent = nullptr;
    StateWorks::StateKit::FsmEvent* noEvent = nullptr;
};

// Takes one wound off the eye; the death starts only when the eye had exactly one left.
class SwampBossEyeTakeDamageAction : public SwampBossPhase1Action
{
    SCRIPT_CLASS(SwampBossEyeTakeDamageAction, SwampBossPhase1Action, kGameAssemblyName, "Corvane.Speck",
                 "SwampBossEyeTakeDamageAction")
public:
    void OnEnter() override;
};

// Sends the event of the eye's health (3 for anything but 1 and 2) and does not finish.
class SwampBossIsEyeHealthCompareAction : public SwampBossPhase1Action
{
    SCRIPT_CLASS(SwampBossIsEyeHealthCompareAction, SwampBossPhase1Action, kGameAssemblyName, "Corvane.Speck",
                 "SwampBossIsEyeHealthCompareAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmEvent* health1Event = nullptr;
    StateWorks::StateKit::FsmEvent* health2Event = nullptr;
    StateWorks::StateKit::FsmEvent* health3Event = nullptr;
};

// Yes when exactly one phase-3 or phase-2A enemy (together) is present on an active object.
class IsLastSwampBossPhase3Action : public NpcAction
{
    SCRIPT_CLASS(IsLastSwampBossPhase3Action, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "IsLastSwampBossPhase3Action")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmEvent* yesEvent = nullptr;
    StateWorks::StateKit::FsmEvent* noEvent = nullptr;
};
}
