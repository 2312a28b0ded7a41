/*
 * Registers a character paired with a float as runtime-only state, left out of serialization.
 */
#include "Game/Characters/CharacterValueFloatKey.h"

SCRIPT_MEMBERS(Corvane::Speck::CharacterValueFloatKey)
{
    SCRIPT_FIELD(character).Private().NotSerialized();
    SCRIPT_FIELD(flt).Private().NotSerialized();
    SCRIPT_METHOD(get_character);
    SCRIPT_METHOD(get_flt);
}
