// Internal calls of RevazErevav.Application that need only the scripting bridge and the core:
// the log-type hook that hands every log message to Application.CallLogCallback, the player's
// fixed facts, the documents folder and the user-authorization answer. The calls over the
// host and the player (quit, screenshots, frame rate, background running, reachability) are
// bound by the modules that own them.
#pragma once

#include <span>
#include <string>

#include "Runtime/core/logging/Log.h"
#include "Runtime/scripting/InternalCallGroups.h"

// What SetLogCallbackDefined(true, ...) installs: the message, its cleaned stack trace and
// its type to the script side's CallLogCallback; nothing without a scripting manager.
void ApplicationLogCallbackHook(const std::string& message, const std::string& stackTrace, LogType type);

std::span<const InternalCallGroup> GetApplicationBindingGroups();
