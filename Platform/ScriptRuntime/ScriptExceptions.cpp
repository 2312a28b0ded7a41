// Script exceptions: made by class name with a message, raised as C++ exceptions that
// carry the exception object, with the stack of invoked script methods recorded as text.
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/ScriptRuntimeInternal.h"
#include "Platform/ScriptRuntime/ScriptStackTrace.h"

namespace
{
// Builds exception objects, throws them through C++ and writes runtime errors to a log hook. The
// raise helpers funnel into Raise, which fills in the stack trace and throws a
// ScriptThrownException; a catcher gets the script object back with GetException.
// ExceptionFromName replaces an unusable class name with System.Exception and logs that. The hook
// is atomic because it can be set while another thread is logging.
std::atomic<ScriptRuntime::LogHook> s_LogHook{nullptr};
}

ScriptThrownException::ScriptThrownException(ScriptObject* exception)
    : m_Handle(ScriptRuntime::GCHandleNew(exception, true))
{
}

// Takes a handle of its own, since the destructor frees m_Handle. Sharing one handle would free it
// twice when C++ copies the thrown object.
ScriptThrownException::ScriptThrownException(const ScriptThrownException& other)
    : m_Handle(ScriptRuntime::GCHandleNew(other.GetException(), true))
{
}

ScriptThrownException::~ScriptThrownException()
{
    ScriptRuntime::GCHandleFree(m_Handle);
}

ScriptObject* ScriptThrownException::GetException() const
{
    return ScriptRuntime::GCHandleGetTarget(m_Handle);
}

namespace ScriptRuntimeInternal
{
ScriptObject* MakeCoreException(const char* nameSpace, const char* name, const char* message)
{
    return ScriptRuntime::ExceptionFromName(ScriptRuntime::GetCoreLibraryImage(), nameSpace, name, message);
}
}

namespace ScriptRuntime
{
ScriptObject* ExceptionFromName(const ScriptImage* image, const char* nameSpace, const char* name,
                                const char* message)
{
    ScriptClass* klass = ClassFromName(image, nameSpace, name);
    ScriptClass* exceptionClass = ScriptClassOf<System::Exception>();
    // The cast and the write to _message below need a System.Exception layout, so an unknown class
    // or one outside that hierarchy is replaced here.
    if (klass == nullptr || !ClassIsSubclassOf(klass, exceptionClass, false))
    {
        LogRuntimeError("No exception class %s.%s; raising System.Exception instead", nameSpace, name);
        klass = exceptionClass;
    }
    auto* exception = static_cast<System::Exception*>(ObjectNew(klass));
    exception->_message = StringNewUTF8(message != nullptr ? message : "");
    return exception;
}

void Raise(ScriptObject* exception)
{
    // Raising null becomes a NullReferenceException, so the code below has an object to inspect.
    if (exception == nullptr)
        exception = ExceptionFromName(GetCoreLibraryImage(), "System", "NullReferenceException", "");
    if (ClassIsSubclassOf(exception->GetScriptClass(), ScriptClassOf<System::Exception>(), false))
    {
        auto* typed = static_cast<System::Exception*>(exception);
        // Only an empty trace is filled in. An exception caught from an invoked method and raised
        // again keeps the trace of where it first started.
        if (typed->_stackTraceString == nullptr)
            typed->_stackTraceString = StringNewUTF8(GetStackTrace().c_str());
    }
    throw ScriptThrownException(exception);
}

void RaiseNew(const char* nameSpace, const char* name, const char* message)
{
    Raise(ExceptionFromName(GetCoreLibraryImage(), nameSpace != nullptr ? nameSpace : "System", name, message));
}

void RaiseNullReference()
{
    RaiseNullReference("Object reference not set to an instance of an object");
}

void RaiseNullReference(const char* message)
{
    RaiseNew("System", "NullReferenceException", message);
}

void RaiseIndexOutOfRange()
{
    RaiseNew("System", "IndexOutOfRangeException", "Array index is out of range.");
}

void RaiseMissingInternalCall(const char* lookupName)
{
    std::string message = std::string("The internal call \"") + lookupName + "\" is not registered";
    RaiseNew("System", "MissingMethodException", message.c_str());
}

ScriptString* ExceptionGetMessage(const ScriptObject* exception)
{
    // The type is checked before the cast; null and objects that are not exceptions both give
    // null.
    if (exception == nullptr || !ClassIsSubclassOf(exception->GetScriptClass(), ScriptClassOf<System::Exception>(), false))
        return nullptr;
    return static_cast<const System::Exception*>(exception)->_message;
}

// Walks from the innermost call outwards, one line per frame.
std::string GetStackTrace()
{
    using namespace ScriptRuntimeInternal;
    std::string trace;
    const FrameStack& stack = t_Frames;
    for (int i = stack.depth - 1; i >= 0; --i)
    {
        // Depth can exceed the number of recorded frames, so deeper calls get a placeholder line
        // instead of an index past the named ones.
        if (i >= kMaxNamedFrames)
        {
            trace += "(unnamed frame)\n";
            continue;
        }
        trace += FormatStackFrameMethod(stack.frames[i]);
        trace += '\n';
    }
    return trace;
}

void SetLogHook(LogHook hook)
{
    s_LogHook.store(hook);
}

void LogRuntimeError(const char* format, ...)
{
    char buffer[1024];
    // vsnprintf cuts the message to 1023 characters plus the terminator.
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    va_end(arguments);
    // Loaded once into a local, so a concurrent SetLogHook(nullptr) cannot clear it between the
    // test and the call.
    if (LogHook hook = s_LogHook.load())
        hook(buffer);
    else
        std::fprintf(stderr, "%s\n", buffer);
}
}
