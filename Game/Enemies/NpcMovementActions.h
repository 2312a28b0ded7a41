// The enemies' simplest movement actions: a set velocity, gravity once or every fixed step, the
// root's local transform put back, a box collider reshaped, a walk toward the hero and a glide to
// a world position that stops once close, and the glide to the first point of the enemy's waypoint
// path with the start and stop of that path.
//
// Holds NpcSetVelocity, ApplyNormalGravityAction, NpcResetLocalTransform,
// AdjustBoxColliderBoundsAction, NpcMoveTowardsTobbin, NpcGoToWorldPosition,
// NpcGoToFirstWaypointAction, NpcStartWaypointAction and NpcStopWaypointAction.
#pragma once

#include "Game/Characters/NpcAction.h"

namespace RevazErevav
{
class BoxCollider;
}

namespace Corvane::Speck
{
class NpcSetVelocity : public NpcAction
{
    SCRIPT_CLASS(NpcSetVelocity, NpcAction, kGameAssemblyName, "Corvane.Speck", "NpcSetVelocity")
public:
    void OnEnter() override;

    RevazErevav::Vector2 newVelocity;
};

// One step of gravity on enter, or one every fixed step while it runs.
class ApplyNormalGravityAction : public CharacterAction
{
    SCRIPT_CLASS(ApplyNormalGravityAction, CharacterAction, kGameAssemblyName, "Corvane.Speck",
                 "ApplyNormalGravityAction")
public:
    void OnEnter() override;
    void OnFixedUpdate() override;

    bool executeOnUpdate = false;
};

class NpcResetLocalTransform : public NpcAction
{
    SCRIPT_CLASS(NpcResetLocalTransform, NpcAction, kGameAssemblyName, "Corvane.Speck", "NpcResetLocalTransform")
public:
    void OnEnter() override;
    void OnExit() override;

    bool executeOnEnter = true;
    bool executeOnExit = false;

private:
    void ResetRoot();
};

class AdjustBoxColliderBoundsAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(AdjustBoxColliderBoundsAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName,
                 "Corvane.Speck", "AdjustBoxColliderBoundsAction")
public:
    void OnEnter() override;

    RevazErevav::BoxCollider* boxCollider = nullptr;
    RevazErevav::Vector3 center;
    RevazErevav::Vector3 size;
};

// At the sheet's speed toward the hero, facing it; never finishes.
class NpcMoveTowardsTobbin : public NpcAction
{
    SCRIPT_CLASS(NpcMoveTowardsTobbin, NpcAction, kGameAssemblyName, "Corvane.Speck", "NpcMoveTowardsTobbin")
public:
    void DoUpdate() override;
};

// Steered in the fixed step toward the target until close, facing it every frame.
class NpcGoToWorldPosition : public NpcAction
{
    SCRIPT_CLASS(NpcGoToWorldPosition, NpcAction, kGameAssemblyName, "Corvane.Speck", "NpcGoToWorldPosition")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void OnFixedUpdate() override;

    StateWorks::StateKit::FsmFloat* m_speed = nullptr;
    StateWorks::StateKit::FsmVector2* m_targetWorldPosition = nullptr;
};
}

namespace Corvane::Speck
{
class NpcWithWaypoints;

// A glide to the first point of the enemy's path at its first edge's speed. A step never passes
// the point, so a fast glide lands on it instead of circling it.
class NpcGoToFirstWaypointAction : public NpcAction
{
    SCRIPT_CLASS(NpcGoToFirstWaypointAction, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "NpcGoToFirstWaypointAction")
public:
    // Within this squared distance the enemy is placed on the point.
    static constexpr float kArrivalSquaredDistance = 0.01f;

    void OnEnter() override;
    void DoUpdate() override;

    StateWorks::StateKit::FsmEvent* finishedEvent = nullptr;

private:
    RevazErevav::Vector3 firstWaypoint;
    NpcWithWaypoints* npc = nullptr;
    float speed = 0.0f;
};

class NpcStartWaypointAction : public NpcAction
{
    SCRIPT_CLASS(NpcStartWaypointAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "NpcStartWaypointAction")
public:
    void OnEnter() override;

private:
    NpcWithWaypoints* npc = nullptr;
};

class NpcStopWaypointAction : public NpcAction
{
    SCRIPT_CLASS(NpcStopWaypointAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "NpcStopWaypointAction")
public:
    void OnEnter() override;

private:
    NpcWithWaypoints* npc = nullptr;
};
}
