/*
 * Puts the current game time in square brackets, so a clock at 12.5 gives "[12.5]".
 */
#include "Game/Presentation/GameTimePrefix.h"

#include "Game/Time/GameTime.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"

namespace Corvane::Speck
{
std::string GameTimePrefix()
{
    return "[" + ScriptRuntime::FormatFloat(GameTime::get_gameTime(), "") + "]";
}
}
