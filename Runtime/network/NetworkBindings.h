// Internal calls of RevazErevav.Network: instantiation on every peer through the network
// manager in slot 13, as a group of the player's internal-call list.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetNetworkBindingGroups();
