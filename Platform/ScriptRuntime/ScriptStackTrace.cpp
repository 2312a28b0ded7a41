// Stack capture from the per-thread stack of invoked methods, and the frame text shared by
// exception traces and the script side's formatted traces.
#include "Platform/ScriptRuntime/ScriptStackTrace.h"

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/ScriptRuntimeInternal.h"

namespace System::Diagnostics
{
SCRIPT_MEMBERS(StackFrame)
{
    SCRIPT_FIELD(methodBase).Private();
    SCRIPT_FIELD(fileName).Private();
    SCRIPT_FIELD(lineNumber).Private();
    SCRIPT_METHOD(GetFileName);
    SCRIPT_METHOD(GetFileLineNumber);
}

SCRIPT_MEMBERS(StackTrace)
{
    SCRIPT_FIELD(frames).Private();
    SCRIPT_METHOD(get_FrameCount);
    SCRIPT_METHOD(GetFrame);
}

// Walks the thread's stack from the top down. With depth 5 and skipFrames 1, count is 4 and the
// frames come from indices 3, 2, 1 and 0. A negative skipFrames counts as 0.
StackTrace* StackTrace::Capture(int32_t skipFrames)
{
    using namespace ScriptRuntimeInternal;
    const FrameStack& stack = t_Frames;
    const int32_t skip = skipFrames > 0 ? skipFrames : 0;
    // Skipping as many frames as there are, or more, gives an empty trace instead of a negative
    // array length.
    const int32_t count = stack.depth > skip ? stack.depth - skip : 0;
    auto* trace = ScriptNew<StackTrace>();
    trace->frames = ScriptNewArray<StackFrame*>(count);
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t depth = stack.depth - 1 - skip - i;
        auto* frame = ScriptNew<StackFrame>();
        // The depth can run past the slots that hold methods, so frames from kMaxNamedFrames on
        // get a null method instead of a read beyond the array.
        frame->methodBase = depth < kMaxNamedFrames ? stack.frames[depth] : nullptr;
        (*trace->frames)[i] = frame;
    }
    return trace;
}

StackFrame* StackTrace::GetFrame(int32_t index)
{
    // Also covers a trace without a frames array, whose count is 0.
    if (index < 0 || index >= get_FrameCount())
        return nullptr;
    return (*frames)[index];
}
}

namespace ScriptRuntime
{
// Requires a non-null method, so a captured frame whose method is null has to be handled before
// the call.
std::string FormatStackFrameMethod(const ScriptMethod* method)
{
    std::string text;
    const ScriptClass* klass = method->klass;
    // A class without a namespace gets no leading dot.
    if (klass->nameSpace != nullptr && klass->nameSpace[0] != '\0')
    {
        text += klass->nameSpace;
        text += '.';
    }
    text += klass->name;
    text += ':';
    text += method->name;
    text += '(';
    for (std::size_t i = 0; i < method->parameters.size(); ++i)
    {
        if (i != 0)
            text += ", ";
        const ScriptType* parameter = method->parameters[i];
        text += parameter->klass != nullptr ? parameter->klass->name : "?";
        if (parameter->byReference)
            text += '&';
    }
    text += ')';
    return text;
}
}
