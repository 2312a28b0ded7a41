/*
 * Registers the save marker interface with an empty member list.
 */
#include "Game/Progress/ISaveable.h"

#include <gc/gc_allocator.h>

SCRIPT_MEMBERS(Corvane::Speck::ISaveable)
{
}
