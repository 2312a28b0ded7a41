// The openings of the game's log lines, each a clock's time in brackets in the runtime's default
// single form: the engine time for the framework's diagnostics and the records', the game clock
// for the presentation's and the interface's.
#pragma once

#include <string>

namespace Framework
{
// "[" + the engine time + "]".
std::string TimePrefix();
// "[" + the engine time + "] ", for a line whose text follows at once.
std::string EngineTimePrefix();
// "[" + the game clock's time + "]", given its reading (`GameTime::get_gameTime()`, which finds or
// makes the clock; the clock stands above the framework).
std::string GameTimePrefix(float gameTime);
}
