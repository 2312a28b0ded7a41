// Script stack traces in the engine log: the hook LogMessage calls to add the script stack
// of the moment, the clean-up of a raw trace for display, and the text of a script
// exception. All three go through the script side's StackTraceUtility entry points.
// Uses the scripting manager's common entry points and the logging routine.
#pragma once

#include <string>

#include "Runtime/core/logging/Log.h"

// Installed with SetStackTraceHook while a scripting manager is awake. Only on the main
// thread, attached to the runtime, and for entries without kLogNoStackTrace; the trace ends
// in "[file line N]" unless the entry has kLogNoLocationLine. Its own failures go to the
// console only (logging them would come back here).
void ScriptingStackTraceHook(const std::string& message, std::string& strippedStackTrace, std::string& stackTrace,
                             int errorNum, std::string& file, int& line, LogMode mode, int instanceID);

// The raw trace cleaned for display into `out`; `out` is left as it is when the script side
// cannot do it. The first call of the process also hands the script side its project
// folder.
void PostprocessScriptingStackTrace(const std::string& rawStackTrace, std::string& out);

// The project folder the script side strips from file paths in traces.
inline constexpr const char* kScriptingProjectFolder = "ZI2DEVTOBEIMPLEMENTED";
