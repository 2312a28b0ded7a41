// The engine's one logging routine. LogMessage lets the scripting side add a stack
// trace, tells the script-side log callback and prints one formatted console entry.
#pragma once

#include <cstdint>
#include <string>

#include "Runtime/core/logging/FormatString.h"

using LogMode = uint32_t;

enum LogModeBits : LogMode
{
    kLogError = 0x1,
    kLogAssert = 0x2,
    kLogNotice = 0x4,
    kLogWarning = 0x200,
    kLogNoLocationLine = 0x4000,
    kLogScriptException = 0x20000,
    kLogNoStackTrace = 0x40000,
};

// Modes in common use.
constexpr LogMode kLogModeError = 0x1;
constexpr LogMode kLogModeCorruptFile = 0x11;
constexpr LogMode kLogModeWarning = 0x200;
constexpr LogMode kLogModeScriptSignature = 0x804;
constexpr LogMode kLogModeFatal = 0x8011;
constexpr LogMode kLogModeScriptException = 0x20104;

// The script-side log type; its values are what the script log callback receives.
enum class LogType : int
{
    Error = 0,
    Assert = 1,
    Warning = 2,
    Log = 3,
    Exception = 4,
};

LogType LogTypeFromMode(LogMode mode);
int ConsoleLevelFromMode(LogMode mode);

using LogTypeHook = void (*)(const std::string& message, const std::string& strippedStackTrace, LogType type);
// May fill both stack traces and rewrite file and line.
using StackTraceHook = void (*)(const std::string& message, std::string& strippedStackTrace, std::string& stackTrace,
                                int errorNum, std::string& file, int& line, LogMode mode, int instanceID);

void LogMessage(const std::string& message, int errorNum, const char* file, int line, LogMode mode, int instanceID,
                int identifier);
// A null stack trace means "none"; the script-exception report calls this directly.
void WriteLogMessage(const std::string& message, const char* strippedStackTrace, const char* stackTrace, int errorNum,
                     const char* file, int line, LogMode mode, int instanceID, int identifier);

void SetLogTypeHook(LogTypeHook hook, bool mayRunOnAnyThread);
void SetStackTraceHook(StackTraceHook hook);
// So that whoever puts a hook in place for a while can put the previous one back.
StackTraceHook GetStackTraceHook();

// The common case: an error about an object (or none), attributed to this source line.
inline void LogError(const std::string& message, int instanceID = 0, int line = 0)
{
    LogMessage(message, 0, "", line, kLogModeError, instanceID, 0);
}

inline void LogWarning(const std::string& message, int instanceID = 0, int line = 0)
{
    LogMessage(message, 0, "", line, kLogModeWarning, instanceID, 0);
}
