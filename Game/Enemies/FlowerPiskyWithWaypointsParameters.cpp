/*
 * Registers the circuit, speed and wait with the script runtime.
 */
#include "Game/Enemies/FlowerPiskyWithWaypointsParameters.h"

SCRIPT_MEMBERS(Corvane::Speck::FlowerPiskyWithWaypointsParameters)
{
    SCRIPT_FIELD(waypoints);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(waypointWaitTime);
}
