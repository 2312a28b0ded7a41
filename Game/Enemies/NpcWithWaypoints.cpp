/*
 * Lets a placement hand its enemy a waypoint path: the path's parameter type is added to those of
 * the base enemy, and initialisation looks that parameter up and makes this enemy the object the
 * path moves.
 */
#include "Game/Enemies/NpcWithWaypoints.h"

#include "Game/Doodads/WaypointManager.h"
#include "Game/Doodads/WaypointParameter.h"
#include "Game/Framework/FrameworkObjects.h"

namespace Corvane::Speck
{
ScriptArrayOf<System::Type*>* NpcWithWaypoints::get_doodadParameterTypes()
{
    return DoodadParameters::CombineTypes(Npc::get_doodadParameterTypes(), ScriptSystemTypeOf<WaypointParameter>());
}

void NpcWithWaypoints::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Npc::OnInit(doodadParams);
    WaypointParameter* parameter = GetParameter<WaypointParameter>();
    // Without a live path, m_waypointSystem stays as it was.
    if (parameter == nullptr || !Framework::IsAlive(parameter->get_waypointSystem()))
        return;
    m_waypointSystem = parameter->get_waypointSystem();
    m_waypointSystem->movingObject = get_transform();
}
}

SCRIPT_MEMBERS(Corvane::Speck::NpcWithWaypoints)
{
    SCRIPT_FIELD(m_waypointSystem).Private().NotSerialized();
}
