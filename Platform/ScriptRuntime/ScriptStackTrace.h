// Stack capture as frames: the calling thread's invoked script methods, innermost first,
// each with its method (name, declaring type, parameter types) and, where the runtime knows
// it, a file name and line. The runtime records no source positions, so captured frames
// carry none; frames made by hand may.
#pragma once

#include <cstdint>
#include <string>

#include "Platform/ScriptRuntime/CoreLibrary.h"

namespace System::Diagnostics
{
class StackFrame : public ScriptObject
{
    SCRIPT_CLASS(StackFrame, ScriptObject, kCoreLibraryName, "System.Diagnostics", "StackFrame")
public:
    // Null for a frame too deep to be named.
    const ScriptMethod* GetMethod() const { return methodBase; }
    // Null when the frame has no file name.
    ScriptString* GetFileName() { return fileName; }
    int32_t GetFileLineNumber() { return lineNumber; }

    const ScriptMethod* methodBase;
    ScriptString* fileName;
    int32_t lineNumber;
};

class StackTrace : public ScriptObject
{
    SCRIPT_CLASS(StackTrace, ScriptObject, kCoreLibraryName, "System.Diagnostics", "StackTrace")
public:
    // The calling thread's frames without the `skipFrames` innermost ones.
    static StackTrace* Capture(int32_t skipFrames);

    int32_t get_FrameCount() { return frames != nullptr ? frames->GetLength() : 0; }
    // Null outside 0 .. FrameCount - 1.
    StackFrame* GetFrame(int32_t index);

    ScriptArrayOf<StackFrame*>* frames;
};
}

namespace ScriptRuntime
{
// "Ns.Type:Method(Int32, String)": the declaring type with its namespace, the method and the
// parameter types' short names ("Int32[]" for arrays, "Int32&" by reference).
std::string FormatStackFrameMethod(const ScriptMethod* method);
}
