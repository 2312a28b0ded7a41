/*
 * Registers the sprite wrapper and its Sprite interface with the script runtime.
 */
#include "Game/Presentation/sk2dSpriteImpl.h"

#include "Game/Presentation/Sprite.h"
#include "ScriptEngine/Textures.h"

SCRIPT_MEMBERS(Corvane::Speck::sk2dSpriteImpl)
{
    builder.Interface<Corvane::Speck::Sprite>();
    SCRIPT_FIELD(m_sprite);
}
