// The flower pisky's actions: they feed the machine's generic flight states with the circuit
// ("speed", "waypointWaitTime", "nextWaypointPosition", "waypointCounter") and the direction
// ("movementDirection"); a hit flashes the pisky red and plays its clip. One kind patrols left and
// right, turning at walls; the other (`FlowerPiskyWithWaypoints`) flies the closed circuit its
// placement gives, waiting at each point.
//
// Holds FlowerPiskyWithWaypointsInitAction, FlowerPiskyUpdateWaypointAction,
// FlowerPiskyMovementAction and FlowerPiskyGetHitAction.
#pragma once

#include "Game/Characters/NpcAction.h"

namespace Corvane::Speck
{
// Hands the placement's speed, wait and first target to the machine, once the enemy has them.
class FlowerPiskyWithWaypointsInitAction : public NpcAction
{
    SCRIPT_CLASS(FlowerPiskyWithWaypointsInitAction, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "FlowerPiskyWithWaypointsInitAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

private:
    void LoadParameters();
};

// The next target of the circuit, the counter wrapping to 0; without a circuit the pisky waits
// for ever.
class FlowerPiskyUpdateWaypointAction : public NpcAction
{
    SCRIPT_CLASS(FlowerPiskyUpdateWaypointAction, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "FlowerPiskyUpdateWaypointAction")
public:
    void OnEnter() override;
};

class FlowerPiskyMovementAction : public NpcAction
{
    SCRIPT_CLASS(FlowerPiskyMovementAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "FlowerPiskyMovementAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

    ScriptArrayOf<StateWorks::StateKit::FsmString*>* m_clipNames = nullptr;

private:
    RevazErevav::Vector3 m_movementDirection;
};

// Ends when its clip completes; the completion handler is removed at exit, so handlers of
// earlier entries never pile up.
class FlowerPiskyGetHitAction : public NpcAction
{
    SCRIPT_CLASS(FlowerPiskyGetHitAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "FlowerPiskyGetHitAction")
public:
    void OnEnter() override;
    void OnExit() override;
    void OnGetHitClipCompleted();

    StateWorks::StateKit::FsmString* m_getHitClipName = nullptr;

private:
    Anim* m_listenedArt = nullptr;
};
}
