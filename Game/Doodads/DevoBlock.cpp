/*
 * Registers the block with the script runtime; its behaviour comes from SmashBlock.
 */
#include "Game/Doodads/DevoBlock.h"

SCRIPT_MEMBERS(Corvane::Speck::DevoBlock)
{
}
