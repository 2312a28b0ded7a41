// Actions that gate or branch an enemy's or a level script's machine: a wait on the game clock,
// a coin flip, a collider switched off, and waits for the active room, the ground, the owning
// enemy, the hero's distance and the hero's landing, and a waypoint path run to its end.
//
// Holds GenericWaitAction, RandomAction, RemoveColliderAction, WaitForRoomInitializationAction,
// WaitForIsGroundedAction, WaitForParentInitAction, WaitForTobbinToBeWithinRangeAction,
// WaitForTobbinGrounded and PlayWaypointManagerAction.
#pragma once

#include "Game/Characters/NpcAction.h"
#include "Game/Characters/ScriptedAction.h"
#include "Kits/StateKit/FsmEvent.h"

namespace Corvane::Speck
{
// The game clock's wait that skips the pause; with preserveTimeUntilCompleted the time of earlier
// visits counts until one wait completes.
class GenericWaitAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(GenericWaitAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "GenericWaitAction")
public:
    void OnEnter() override;
    void OnUpdate() override;
    float get_elapsedTime() const { return m_elapsedTime; }

    StateWorks::StateKit::FsmFloat* m_waitSeconds = nullptr;
    StateWorks::StateKit::FsmEvent* m_finishedEvent = nullptr;
    bool preserveTimeUntilCompleted = false;

private:
    void EndWait();
    float m_elapsedTime = 0.0f;
};

class RandomAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(RandomAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "RandomAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmEvent* random1Event = nullptr;
    StateWorks::StateKit::FsmEvent* random2Event = nullptr;
};

// On entry the first collider of the owner's hierarchy goes off; then it finishes.
class RemoveColliderAction : public ScriptedAction
{
    SCRIPT_CLASS(RemoveColliderAction, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "RemoveColliderAction")
public:
    void OnEnter() override;
};

class WaitForRoomInitializationAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(WaitForRoomInitializationAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName,
                 "Corvane.Speck", "WaitForRoomInitializationAction")
public:
    void OnUpdate() override;
};

// Gravity every fixed step; "grounded" or "wait" every frame.
class WaitForIsGroundedAction : public NpcAction
{
    SCRIPT_CLASS(WaitForIsGroundedAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "WaitForIsGroundedAction")
public:
    void OnFixedUpdate() override;
    void DoUpdate() override;
};

class WaitForParentInitAction : public NpcAction
{
    SCRIPT_CLASS(WaitForParentInitAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "WaitForParentInitAction")
public:
    void DoUpdate() override;
};

class WaitForTobbinToBeWithinRangeAction : public NpcAction
{
    SCRIPT_CLASS(WaitForTobbinToBeWithinRangeAction, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "WaitForTobbinToBeWithinRangeAction")
public:
    void DoUpdate() override;

    StateWorks::StateKit::FsmBool* m_requiresLineOfSight = nullptr;
    StateWorks::StateKit::FsmFloat* m_squaredDistance = nullptr;
};

class WaitForTobbinGrounded : public NpcAction
{
    SCRIPT_CLASS(WaitForTobbinGrounded, NpcAction, kGameAssemblyName, "Corvane.Speck", "WaitForTobbinGrounded")
public:
    void DoUpdate() override;
};

class WaypointManager;

// Runs a waypoint path at one speed to its end: resumed when already started, else started.
class PlayWaypointManagerAction : public NpcAction
{
    SCRIPT_CLASS(PlayWaypointManagerAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "PlayWaypointManagerAction")
public:
    void OnEnter() override;
    void OnExit() override;
    void OnPathFinished();

    WaypointManager* waypointManager = nullptr;
    float speed = 10.0f;
    StateWorks::StateKit::FsmEvent* finishedEvent = nullptr;
};
}
