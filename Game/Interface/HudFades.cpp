/*
 * Registers the fade state's two fields as runtime values, kept out of serialization.
 */
#include "Game/Interface/HudFades.h"

SCRIPT_MEMBERS(Corvane::Speck::HudFadeState)
{
    SCRIPT_FIELD(elapsed).NotSerialized();
    SCRIPT_FIELD(startAlpha).NotSerialized();
}
