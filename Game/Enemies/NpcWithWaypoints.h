// NpcWithWaypoints: an enemy that its placement's waypoint path moves.
#pragma once

#include "Game/Characters/Npc.h"

namespace Corvane::Speck
{
class WaypointManager;

class NpcWithWaypoints : public Npc
{
    SCRIPT_CLASS(NpcWithWaypoints, Npc, kGameAssemblyName, "Corvane.Speck", "NpcWithWaypoints")
public:
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    // The placement's path, when it has one, moves this enemy.
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    WaypointManager* get_waypointSystem() const { return m_waypointSystem; }
    void set_waypointSystem(WaypointManager* value) { m_waypointSystem = value; }

    WaypointManager* m_waypointSystem = nullptr;
};
}
