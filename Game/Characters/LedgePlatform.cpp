/*
 * Registers the ILedgePlatform interface with the script runtime, listing no members.
 */
#include "Game/Characters/LedgePlatform.h"

SCRIPT_MEMBERS(Corvane::Speck::ILedgePlatform)
{
}
