/*
 * Registers the service initialisation interface with an empty member list.
 */
#include "Game/Framework/AutoInitService.h"

#include "Game/Framework/ServiceLocator.h"

SCRIPT_MEMBERS(AutoInitService)
{
}
