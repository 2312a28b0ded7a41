// Stack traces as script code writes them.
#pragma once

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/ScriptStackTrace.h"

namespace RevazErevav
{
// The text of script stack traces: the engine asks for the current trace when it logs
// (ExtractStackTrace), for the text of a script exception (ExtractStringFromExceptionInternal)
// and for a trace cleaned for display (PostprocessStacktrace), and hands over the project
// folder cut from file names (SetProjectFolder).
class StackTraceUtility : public ScriptObject
{
    SCRIPT_CLASS(StackTraceUtility, ScriptObject, kEngineAssemblyName, "RevazErevav", "StackTraceUtility")
public:
    static void SetProjectFolder(ScriptString* folder);
    // The current call stack, without this member's own frame, one line per frame.
    static ScriptString* ExtractStackTrace();
    // "Ns.Type:Method(Int32, String)" per frame, with " (at file:line)" where the frame has a
    // file (never for RevazErevav.Debug); every line ends in "\n".
    static ScriptString* ExtractFormattedStackTrace(System::Diagnostics::StackTrace* stackTrace);
    // Whether the name (a string) starts with the namespace of the system's own code.
    static bool IsSystemStacktraceType(ScriptObject* name);
    // message + "\n" + stack trace of ExtractStringFromExceptionInternal.
    static ScriptString* ExtractStringFromException(ScriptObject* exception);
    // The innermost exception's "Type: message" and the traces of the whole chain, outermost
    // last, joined by "Rethrow as" lines, followed by the current call stack.
    static void ExtractStringFromExceptionInternal(ScriptObject* exceptiono, ScriptString*& message,
                                                   ScriptString*& stackTrace);
    // A raw trace cleaned for display: runtime wrapper frames, offsets and unknown files
    // dropped, the project folder cut, locations as " (at file:line)"; with
    // stripEngineInternalInformation also the system frames that lead into one another.
    static ScriptString* PostprocessStacktrace(ScriptString* oldString, bool stripEngineInternalInformation);

    // Null stands for the empty string until the engine sets it.
    static inline ScriptString* projectFolder = nullptr;
};
}
