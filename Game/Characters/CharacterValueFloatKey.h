// A character with the game time of its last contact with the hero.
#pragma once

#include "Game/Characters/ICharacter.h"

namespace Corvane::Speck
{
class CharacterValueFloatKey : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(CharacterValueFloatKey, ScriptObject, kGameAssemblyName, "Corvane.Speck",
                                   "CharacterValueFloatKey")
public:
    CharacterValueFloatKey() = default;
    CharacterValueFloatKey(ICharacter* c, float f) : character(c), flt(f) {}
    ICharacter* get_character() const { return character; }
    float get_flt() const { return flt; }

    ICharacter* character = nullptr;
    float flt = 0.0f;
};
}
