// The records of a waypoint path: a point (its name, its stop time, the id event it may wait for)
// and an edge (its name and speed).
//
// Holds Waypoint and WaypointEdge.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
class Waypoint : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Waypoint, ScriptObject, kGameAssemblyName, "Corvane.Speck", "Waypoint")
public:
    Waypoint() = default;
    explicit Waypoint(const Waypoint* other);
    bool get_requireEventTrigger() const;

    ScriptString* name = nullptr;
    float stopTime = 0.0f;
    ScriptString* eventTriggerId = nullptr;
};

class WaypointEdge : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(WaypointEdge, ScriptObject, kGameAssemblyName, "Corvane.Speck", "WaypointEdge")
public:
    WaypointEdge() = default;
    explicit WaypointEdge(const WaypointEdge* other);

    ScriptString* name = nullptr;
    float speed = 1.0f;
};
}
