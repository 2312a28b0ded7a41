/*
 * Registers the clip name class with an empty member list.
 */
#include "Game/Characters/CharacterAnimations.h"

SCRIPT_MEMBERS(Corvane::Speck::CharacterAnimations)
{
}
