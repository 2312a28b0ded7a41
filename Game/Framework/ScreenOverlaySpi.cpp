/*
 * Registers the overlay interface with the script runtime, without listing members.
 */
#include "Game/Framework/ScreenOverlaySpi.h"

SCRIPT_MEMBERS(Corvane::ScreenOverlaySpi)
{
}
