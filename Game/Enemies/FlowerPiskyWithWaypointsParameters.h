// The placement parameters of the flower pisky that flies waypoints: its circuit, its speed and its
// wait at each point.
#pragma once

#include "Game/DoodadBase/DoodadParameters.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "ScriptEngine/Transform.h"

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
}
