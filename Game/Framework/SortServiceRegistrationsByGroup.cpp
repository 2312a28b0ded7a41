/*
 * Supplies an empty script member table; the comparison itself is in the header.
 */
#include "Game/Framework/SortServiceRegistrationsByGroup.h"

SCRIPT_MEMBERS(SortServiceRegistrationsByGroup)
{
}
