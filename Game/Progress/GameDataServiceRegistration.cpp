/*
 * Registers GameDataServiceRegistration with the script runtime, with no members of its own.
 */
#include "Game/Progress/GameDataServiceRegistration.h"

SCRIPT_MEMBERS(Corvane::Speck::GameDataServiceRegistration)
{
}
