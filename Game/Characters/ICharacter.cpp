/*
 * Registers the ICharacter interface with the script runtime, listing no members.
 */
#include "Game/Characters/ICharacter.h"

SCRIPT_MEMBERS(Corvane::Speck::ICharacter)
{
}
