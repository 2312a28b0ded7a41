/*
 * Registers the reacting base as abstract, with HandleHit callable by scripts.
 */
#include "Game/DoodadBase/CharacterControllerHitDoodad.h"

SCRIPT_MEMBERS(Corvane::Speck::CharacterControllerHitDoodad)
{
    builder.Abstract();
    SCRIPT_METHOD(HandleHit);
}
