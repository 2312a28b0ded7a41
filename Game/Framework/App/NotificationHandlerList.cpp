/*
 * Registers the handler list with the script runtime, listing no members.
 */
#include "Game/Framework/App/NotificationHandlerList.h"

SCRIPT_MEMBERS(Corvane::App::NotificationHandlerList)
{
}
