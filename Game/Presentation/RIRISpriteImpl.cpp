/*
 * Answers the two size queries that the UISprite wrapper does not serve: each logs an error
 * stamped with the game time and returns -1, so callers carry on but must not lay anything out by
 * the result.
 */
#include "Game/Presentation/RIRISpriteImpl.h"

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Sprite.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/Textures.h"

namespace Corvane::Speck
{
float RIRISpriteImpl::get_width()
{
    Framework::LogError(Framework::GameTimePrefix(Corvane::Speck::GameTime::get_gameTime()) +
                        " width needs to be implemented if you need it.");
    return -1.0f;
}

float RIRISpriteImpl::get_height()
{
    Framework::LogError(Framework::GameTimePrefix(Corvane::Speck::GameTime::get_gameTime()) +
                        " height needs to be implemented if you need it.");
    return -1.0f;
}
}

SCRIPT_MEMBERS(Corvane::Speck::RIRISpriteImpl)
{
    // Declares the facade interface to the script runtime alongside the wrapped sprite field.
    builder.Interface<Corvane::Speck::Sprite>();
    SCRIPT_FIELD(m_sprite);
}
