/*
 * Registers the start strategy interface with an empty member list.
 */
#include "Game/Framework/AppStarter.h"

SCRIPT_MEMBERS(AppStarter)
{
}
