// The flower pisky, a small flyer in two kinds: one patrols left and right, turning at walls; the
// other (`FlowerPiskyWithWaypoints`) flies the closed circuit its placement gives, waiting at each
// point. The actions feed the machine's generic flight states with the circuit ("speed",
// "waypointWaitTime", "nextWaypointPosition", "waypointCounter") and the direction
// ("movementDirection"); a hit flashes the pisky red and plays its clip.
#pragma once

#include "Game/Characters/Npc.h"
#include "Game/Characters/NpcAction.h"

namespace Corvane::Speck
{
class FlowerPiskyWithWaypointsParameters : public DoodadParameters
{
    SCRIPT_CLASS(FlowerPiskyWithWaypointsParameters, DoodadParameters, kGameAssemblyName, "Corvane.Speck",
                 "FlowerPiskyWithWaypointsParameters")
public:
    ScriptArrayOf<RevazErevav::Transform*>* waypoints = nullptr;
    float speed = 0.0f;
    float waypointWaitTime = 0.0f;
};

class FlowerPiskyWithWaypoints : public Npc
{
    SCRIPT_CLASS(FlowerPiskyWithWaypoints, Npc, kGameAssemblyName, "Corvane.Speck", "FlowerPiskyWithWaypoints")
public:
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    // The circuit from the placement's non-empty waypoints, in order; without the parameters a
    // warning, and the circuit stays as it was.
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    ScriptArrayOf<RevazErevav::Vector2>* get_waypoints() const { return m_waypoints; }
    void set_waypoints(ScriptArrayOf<RevazErevav::Vector2>* value) { m_waypoints = value; }

    ScriptArrayOf<RevazErevav::Vector2>* m_waypoints = nullptr;
};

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
