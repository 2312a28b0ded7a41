/*
 * Gives the registration class an empty member list, as it declares none itself.
 */
#include "Game/Progress/SaveServiceRegistration.h"

SCRIPT_MEMBERS(Corvane::Speck::SaveServiceRegistration)
{
}
