/*
 * Turns a log entry into a call of the log type hook and a console print. LogMessage first lets
 * the stack trace hook fill in the traces, then hands everything to WriteLogMessage. The mode bits
 * are read twice through separate masks, once for the type given to the hook and once for the
 * console level.
 */
#include "Runtime/core/logging/Log.h"

#include <cstdarg>
#include <cstring>

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/sync/CurrentThread.h"

namespace
{
LogTypeHook gLogTypeHook = nullptr;
bool gLogTypeHookAnyThread = false;
StackTraceHook gStackTraceHook = nullptr;

// Set while this thread is inside WriteLogMessage: entries raised from a hook or the
// printer on the same thread are dropped instead of recursing.
thread_local bool tWritingLogMessage = false;

// Clears the flag however the entry ends: a hook that throws (a script callback, or the
// console text failing to allocate during an out-of-memory report) would otherwise leave
// every later entry of the thread dropped.
struct WritingLogMessageScope
{
    WritingLogMessageScope() { tWritingLogMessage = true; }
    ~WritingLogMessageScope() { tWritingLogMessage = false; }
    WritingLogMessageScope(const WritingLogMessageScope&) = delete;
    WritingLogMessageScope& operator=(const WritingLogMessageScope&) = delete;
};

void PrintAtLevel(int level, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    PrintConsoleV(level, format, arguments);
    va_end(arguments);
}
}

LogType LogTypeFromMode(LogMode mode)
{
    // The first matching mask wins, so the order ranks the types: mode 0x3 has a bit of the error
    // mask and the assert bit 0x2, and comes out as Error.
    if (mode & 0x20000)
        return LogType::Exception;
    if (mode & 0x102951)
        return LogType::Error;
    if (mode & 0x2)
        return LogType::Assert;
    if (mode & 0x1280)
        return LogType::Warning;
    return LogType::Log;
}

int ConsoleLevelFromMode(LogMode mode)
{
    // These masks differ from those of LogTypeFromMode, so type and level need not agree: mode
    // 0x200 is a Warning at level 2, but 0x1000 is a Warning at level 0.
    if (mode & 0x404)
        return 3;
    if (mode & 0x280)
        return 2;
    if (mode & 0x2)
        return 1;
    return 0;
}

void SetLogTypeHook(LogTypeHook hook, bool mayRunOnAnyThread)
{
    gLogTypeHook = hook;
    gLogTypeHookAnyThread = mayRunOnAnyThread;
}

void SetStackTraceHook(StackTraceHook hook)
{
    gStackTraceHook = hook;
}

StackTraceHook GetStackTraceHook()
{
    return gStackTraceHook;
}

void LogMessage(const std::string& message, int errorNum, const char* file, int line, LogMode mode, int instanceID,
                int identifier)
{
    std::string strippedStackTrace;
    std::string stackTrace;
    // A std::string cannot be built from null, hence the empty text. The hook receives these
    // copies and the same variables are passed on, so a position it rewrites is the one reported.
    std::string fileCopy = file != nullptr ? file : "";
    int lineCopy = line;
    if (gStackTraceHook != nullptr)
        gStackTraceHook(message, strippedStackTrace, stackTrace, errorNum, fileCopy, lineCopy, mode, instanceID);
    WriteLogMessage(message, strippedStackTrace.c_str(), stackTrace.c_str(), errorNum, fileCopy.c_str(), lineCopy, mode,
                    instanceID, identifier);
}

void WriteLogMessage(const std::string& message, const char* strippedStackTrace, const char* stackTrace, int errorNum,
                     const char* file, int line, LogMode mode, int /*instanceID*/, int /*identifier*/)
{
    const LogType type = LogTypeFromMode(mode);
    // Has to precede the scope object: a nested call that created one would clear the flag on
    // return while the outer entry is still being written.
    if (tWritingLogMessage)
        return;
    const WritingLogMessageScope writing;

    // A hook not registered for any thread is skipped off the main thread, but the entry still
    // reaches the console.
    if (gLogTypeHook != nullptr && (gLogTypeHookAnyThread || IsMainThread()))
        gLogTypeHook(message, strippedStackTrace != nullptr ? strippedStackTrace : "", type);

    std::string consoleText = message;
    // Only a null trace adds nothing. An empty one still appends the line break, so entries from
    // LogMessage, which never passes null, take the multi-line layout.
    if (stackTrace != nullptr)
    {
        consoleText += "\n";
        consoleText += stackTrace;
    }
    const bool multiLine = consoleText.find('\n') != std::string::npos;
    const char* fileText = file != nullptr ? file : "";
    // The formats read this with %li, which needs a long in the variable arguments.
    const long lineNumber = line;
    const int level = ConsoleLevelFromMode(mode);
    if (errorNum != 0)
    {
        const char* format = multiLine ? "%s \n(Error: %li Filename: %s Line: %li)\n\n"
                                       : "%s (Error: %li Filename: %s Line: %li)\n";
        PrintAtLevel(level, format, consoleText.c_str(), static_cast<long>(errorNum), fileText, lineNumber);
    }
    else
    {
        const char* format = multiLine ? "%s \n(Filename: %s Line: %li)\n\n" : "%s (Filename: %s Line: %li)\n";
        PrintAtLevel(level, format, consoleText.c_str(), fileText, lineNumber);
    }
}
