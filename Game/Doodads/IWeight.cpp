/*
 * Registers the weight interface with the script runtime, listing no members.
 */
#include "Game/Doodads/IWeight.h"

SCRIPT_MEMBERS(Corvane::Speck::IWeight)
{
}
