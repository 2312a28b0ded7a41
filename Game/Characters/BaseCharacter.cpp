/*
 * Registers the character base with the script type system, along with its ICharacter interface.
 */
#include "Game/Characters/BaseCharacter.h"
#include "Game/Characters/ICharacter.h"

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"

SCRIPT_MEMBERS(Corvane::Speck::BaseCharacter)
{
    builder.Interface<Corvane::Speck::ICharacter>();
}
