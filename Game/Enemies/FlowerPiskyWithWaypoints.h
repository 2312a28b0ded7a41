// The flower pisky that flies the closed circuit its placement gives, waiting at each point.
#pragma once

#include "Game/Characters/Npc.h"

namespace Corvane::Speck
{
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
}
