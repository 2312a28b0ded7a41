/*
 * Turns the placement's waypoint transforms into a plain array of 2D points at init, which the
 * waypoint action then reads. The positions are copied once, so a transform moved later does not
 * change the circuit.
 */
#include "Game/Enemies/FlowerPiskyWithWaypoints.h"

#include "Game/Characters/Npc.h"
#include "Game/Enemies/FlowerPiskyWithWaypointsParameters.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

ScriptArrayOf<System::Type*>* FlowerPiskyWithWaypoints::get_doodadParameterTypes()
{
    return DoodadParameters::CombineTypes(Npc::get_doodadParameterTypes(),
                                          ScriptSystemTypeOf<FlowerPiskyWithWaypointsParameters>());
}

void FlowerPiskyWithWaypoints::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    // The base goes first: GetParameter below is not handed the parameters and relies on the base
    // having taken them.
    Npc::OnInit(doodadParams);
    FlowerPiskyWithWaypointsParameters* parameters = GetParameter<FlowerPiskyWithWaypointsParameters>();
    if (parameters == nullptr)
    {
        Framework::LogWarning(Framework::RealTimeInBraces() + Framework::Utf8(get_gameObject()->get_name()) +
                              " could not find any waypoints.");
        return;
    }
    std::vector<SE::Vector2> points;
    for (int32_t i = 0; parameters->waypoints != nullptr && i < parameters->waypoints->GetLength(); ++i)
        if (SE::Transform* point = (*parameters->waypoints)[i]; Framework::IsAlive(point))
            points.emplace_back(point->get_position().x, point->get_position().y);
    // Dead entries leave no gap: three entries with the middle one empty give two points. With no
    // live entry the array is empty, not null.
    m_waypoints = ScriptNewArray<SE::Vector2>(static_cast<int32_t>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        (*m_waypoints)[static_cast<int32_t>(i)] = points[i];
}
}

SCRIPT_MEMBERS(Corvane::Speck::FlowerPiskyWithWaypoints)
{
    // Not serialized, since OnInit builds it from the placement.
    SCRIPT_FIELD(m_waypoints).Private().NotSerialized();
}
