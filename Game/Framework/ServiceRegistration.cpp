/*
 * Supplies the script member table of ServiceRegistration, which has no entries.
 */
#include "Game/Framework/ServiceRegistration.h"

#include "Game/Framework/ServiceLoader.h"

SCRIPT_MEMBERS(ServiceRegistration)
{
}
