// "[" + the game clock in the runtime's default single form + "]": the opening of the
// presentation's diagnostics. Asking for the game clock finds or makes its component (Game/Time).
#pragma once

#include <string>

namespace Corvane::Speck
{
std::string GameTimePrefix();
}
