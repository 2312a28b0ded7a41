/*
 * Copies waypoint and edge records field by field and registers both as serializable script types;
 * the source of a copy must not be null.
 */
#include "Game/Doodads/WaypointTypes.h"

#include "Game/Doodads/WaypointSupport.h"

namespace Corvane::Speck
{
Waypoint::Waypoint(const Waypoint* other)
    : name(other->name), stopTime(other->stopTime), eventTriggerId(other->eventTriggerId)
{
}

// The id itself is the switch: a null or empty one means no waiting.
bool Waypoint::get_requireEventTrigger() const
{
    return !IsEmpty(eventTriggerId);
}

WaypointEdge::WaypointEdge(const WaypointEdge* other) : name(other->name), speed(other->speed) {}
}

SCRIPT_MEMBERS(Corvane::Speck::Waypoint)
{
    builder.Serializable();
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(stopTime);
    SCRIPT_FIELD(eventTriggerId);
    SCRIPT_METHOD(get_requireEventTrigger);
}

SCRIPT_MEMBERS(Corvane::Speck::WaypointEdge)
{
    builder.Serializable();
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(speed);
}
