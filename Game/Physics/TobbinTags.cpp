/*
 * Registers TobbinTags without members, as it holds only constants.
 */
#include "Game/Physics/TobbinTags.h"

SCRIPT_MEMBERS(Corvane::Speck::TobbinTags)
{
}
