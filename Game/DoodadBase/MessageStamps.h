// The three openings of the hero's and the placed objects' messages: "{" real time since start-up
// "} ", "[" engine time "] ", and real time since start-up followed by a blank.
#pragma once

#include <string>

namespace Corvane::Speck::MessageStamps
{
std::string RealTimeInBraces();
std::string EngineTimeInBrackets();
std::string RealTimeAndBlank();
}
