/*
 * Registers the class with the script runtime, adding no members.
 */
#include "Game/Characters/NpcStatServiceRegistration.h"

SCRIPT_MEMBERS(Corvane::Speck::NpcStatServiceRegistration)
{
}
