// Stack traces as script code writes them.
#pragma once

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace RevazErevav
{
// Stack traces as script code writes them: the engine asks for the current trace when it
// logs, for the text of a script exception, and for a trace cleaned for display.
class StackTraceUtility : public ScriptObject
{
    SCRIPT_CLASS(StackTraceUtility, ScriptObject, kEngineAssemblyName, "RevazErevav", "StackTraceUtility")
public:
    // The invoked-method stack of the calling thread, without this call itself; empty
    // outside script code.
    static ScriptString* ExtractStackTrace();
    // "Namespace.Class: message" and the trace recorded when the exception was raised.
    static void ExtractStringFromExceptionInternal(ScriptObject* exceptiono, ScriptString*& message,
                                                   ScriptString*& stackTrace);
    // Drops the frames of the stack-trace machinery itself and, when asked, the engine's
    // logging frames; the project folder is cut from the front of file paths.
    static ScriptString* PostprocessStacktrace(ScriptString* oldString, bool stripEngineInternalInformation);
    static void SetProjectFolder(ScriptString* folder);

    static inline ScriptString* projectFolder = nullptr;
};
}
