// The bodies of the script GUI's internal calls the GUI engine leaves to its script side: the
// script Event's own record (its life, fields and the input queue popped into it) and the GUI
// copy buffer. Uses the GUI state, the input event queue, the process copy buffer and the
// scripting bridge.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetIMGUIScriptBindingGroups();
