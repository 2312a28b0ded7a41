/*
 * Declares get_newVal to the script runtime; the two values it adds are declared by the base
 * template.
 */
#include "Game/Framework/ValueChangeTypes.h"

#include <cctype>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

SCRIPT_MEMBERS(IntValueChangedEvent)
{
    SCRIPT_METHOD(get_newVal);
}
