/*
 * Registers the holder of the notification names, which are compile-time constants.
 */
#include "Game/Framework/App/AppNotifications.h"

SCRIPT_MEMBERS(AppNotifications)
{
}
