/*
 * Registers IPushBlock with the script system, with an empty member list.
 */
#include "Game/Characters/DoodadFaces.h"

SCRIPT_MEMBERS(Corvane::Speck::IPushBlock)
{
}
