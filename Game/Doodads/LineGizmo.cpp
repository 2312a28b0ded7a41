/*
 * Registers LineGizmo with the script runtime with an empty member list.
 */
#include "Game/Doodads/LineGizmo.h"

SCRIPT_MEMBERS(Corvane::Speck::LineGizmo)
{
}
