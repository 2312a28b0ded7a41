/*
 * Registers the event marker with the script runtime, with no members.
 */
#include "Game/Events/SpeckEvent.h"

#include <gc/gc_allocator.h>

SCRIPT_MEMBERS(SpeckEvent)
{
}
