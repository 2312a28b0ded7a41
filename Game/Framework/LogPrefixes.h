// The openings of the game's log lines, each a clock's time in the runtime's default single form:
// the engine time in brackets for the framework's diagnostics and the records', the game clock in
// brackets for the presentation's and the interface's, and the real time since start-up, bare, in
// braces or in brackets, for the warnings of the rooms' actors, the records and the interface.
// This is the one place that writes the real-time stamp.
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
// The real time since start-up, for a line that writes its own marks around it.
std::string RealTimeStamp();
// The real time since start-up + " ", for a line whose text follows at once.
std::string RealTimeAndBlank();
// "{" + the real time since start-up + "} ", for a line whose text follows at once.
std::string RealTimeInBraces();
// "[" + the real time since start-up + "] ", for a line whose text follows at once.
std::string RealTimeInBrackets();
}
