/*
 * Registers the speed modifier interface with the script runtime, listing no members.
 */
#include "Game/Doodads/IModifySpeed.h"

SCRIPT_MEMBERS(Corvane::Speck::IModifySpeed)
{
}
