// The internal calls of the script-side RevazErevav.TextGenerator: the engine generator's life,
// its populate and what it laid out, as counts, lists and arrays of the shared records.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetTextGeneratorBindingGroups();
