/*
 * Registers the class with no script members of its own.
 */
#include "Game/Characters/BasicCombatController.h"

SCRIPT_MEMBERS(Corvane::Speck::BasicCombatController)
{
}
