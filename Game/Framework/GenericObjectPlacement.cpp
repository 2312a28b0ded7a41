/*
 * Registers the placement interface with the script runtime, without listing members.
 */
#include "Game/Framework/GenericObjectPlacement.h"

SCRIPT_MEMBERS(GenericObjectPlacement)
{
}
