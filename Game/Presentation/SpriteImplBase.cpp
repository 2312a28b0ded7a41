/*
 * Supplies the shared fallback for sizing and routes alpha through the tint colour.
 */
#include "Game/Presentation/SpriteImplBase.h"

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Time/GameTime.h"

namespace Corvane::Speck
{
void SpriteImplBase::SetSize(float, float)
{
    Framework::LogError(Framework::GameTimePrefix(Corvane::Speck::GameTime::get_gameTime()) +
                        " SetSize needs to be implemented if you need it.");
}

void SpriteImplBase::set_alpha(float value)
{
    RevazErevav::Color color = get_tintColor();
    if (color.a == value)
        return;
    // Only alpha changes; the tint's red, green and blue are written back as read.
    color.a = value;
    set_tintColor(color);
}
}
