/*
 * Registers the sprite facade as an abstract script class that implements the Sprite interface.
 */
#include "Game/Presentation/CvSprite.h"
#include "Game/Presentation/Sprite.h"

#include <string>

#include "Game/Time/GameTime.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Textures.h"

SCRIPT_MEMBERS(Corvane::Speck::CvSprite)
{
    builder.Abstract();
    builder.Interface<Corvane::Speck::Sprite>();
}
