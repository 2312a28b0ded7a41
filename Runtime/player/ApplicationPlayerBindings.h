// Internal calls of RevazErevav.Application and RevazErevav.Debug over the player and the
// host: screenshot requests, running in the background, the target frame rate, network
// reachability and the build's debug flag.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetApplicationPlayerBindingGroups();
