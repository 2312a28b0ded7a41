// Internal calls of RevazErevav.Debug: script log messages and exceptions into the engine's
// log, attributed to the context object. Uses the logging routine and the script link. The
// build's debug flag is bound by the player (Runtime/player/ApplicationPlayerBindings).
#pragma once

#include <cstdint>
#include <span>

#include "Runtime/core/logging/Log.h"
#include "Runtime/scripting/InternalCallGroups.h"

// The engine's mode bits for a script log level: 0 message, 1 warning, anything else error;
// script messages carry no source location.
LogMode ScriptLogLevelToMode(int32_t level);

std::span<const InternalCallGroup> GetDebugBindingGroups();
void RegisterDebugBindings();
