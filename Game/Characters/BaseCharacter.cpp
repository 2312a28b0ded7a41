#include "Game/Characters/BaseCharacter.h"

SCRIPT_MEMBERS(Corvane::Speck::ICharacter)
{
}

SCRIPT_MEMBERS(Corvane::Speck::BaseCharacter)
{
    builder.Interface<Corvane::Speck::ICharacter>();
}
