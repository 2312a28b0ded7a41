/*
 * Registers the binding interface with an empty member list.
 */
#include "Game/Framework/Binding.h"

SCRIPT_MEMBERS(Binding)
{
}
