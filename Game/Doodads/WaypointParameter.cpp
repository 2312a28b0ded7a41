/*
 * Registers the path reference and its getter with the script runtime.
 */
#include "Game/Doodads/WaypointParameter.h"

SCRIPT_MEMBERS(Corvane::Speck::WaypointParameter)
{
    SCRIPT_FIELD(m_waypointSystem);
    SCRIPT_METHOD(get_waypointSystem);
}
