#include "Game/Characters/BaseCharacter.h"
#include "Game/Characters/ICharacter.h"

#include "Game/DoodadBase/Doodad.h"

SCRIPT_MEMBERS(Corvane::Speck::BaseCharacter)
{
    builder.Interface<Corvane::Speck::ICharacter>();
}
