/*
 * Registers the IWeight interface with the script runtime, without members.
 */
#include "Game/World/IWeight.h"

SCRIPT_MEMBERS(Corvane::Speck::IWeight)
{
}
