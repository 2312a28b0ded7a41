// Ties a placed object (a lava pillar, an enemy) to its waypoint path.
#pragma once

#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Doodads/WaypointManager.h"

namespace Corvane::Speck
{
class WaypointParameter : public DoodadParameters
{
    SCRIPT_CLASS(WaypointParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck", "WaypointParameter")
public:
    WaypointManager* get_waypointSystem() const { return m_waypointSystem; }

    WaypointManager* m_waypointSystem = nullptr;
};
}
