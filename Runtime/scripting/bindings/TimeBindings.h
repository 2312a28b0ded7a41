// Internal calls of RevazErevav.Time: the time manager's clocks, the fixed and maximum steps
// and the time scale, read and written as the manager keeps them.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetTimeBindingGroups();
