/*
 * Formats a printf-style message and raises it as a script exception. The variadic functions share
 * a macro that does the formatting and a helper that builds the exception by name from an image
 * and raises it. They differ in the class they name and in the image it is looked up in.
 */
#include "Runtime/scripting/ScriptingExceptions.h"

#include <cstdarg>
#include <cstdio>

#include "Runtime/scripting/ScriptingManager.h"

namespace
{
// Nothing after a call to this runs, so va_end has to come before it.
[[noreturn]] void RaiseWithMessage(const ScriptImage* image, const char* nameSpace, const char* name,
                                   const char* message)
{
    ScriptRuntime::Raise(ScriptRuntime::ExceptionFromName(image, nameSpace, name, message));
}

// The message lives in a fixed buffer on the raising function's stack.
#define RAISE_WITH_FORMAT(image, nameSpace, name, format)                                                          \
    char message[kScriptingExceptionMessageSize];                                                                \
    va_list arguments;                                                                                           \
    va_start(arguments, format);                                                                                 \
    std::vsnprintf(message, sizeof(message), format, arguments);                                                 \
    va_end(arguments);                                                                                           \
    RaiseWithMessage(image, nameSpace, name, message)
}

// Text that does not fit the buffer is cut to kScriptingExceptionMessageSize - 1 characters and a
// terminator. Text that may hold a percent sign belongs in an argument for %s, not in the format.
void RaiseManagedException(const char* nameSpace, const char* name, const char* format, ...)
{
    // A macro, because va_start must be used in the variadic function itself and name its last
    // fixed parameter.
    RAISE_WITH_FORMAT(ScriptRuntime::GetCoreLibraryImage(), nameSpace, name, format);
}

void RaiseDarevException(const char* format, ...)
{
    ScriptingManager* manager = GetScriptingManagerIfExists();
    // Without a manager the image is null and is handed on to the lookup as it is.
    const ScriptImage* image = manager != nullptr ? manager->GetAssemblyImage(0) : nullptr;
    RAISE_WITH_FORMAT(image, kScriptingEngineNamespace, "DarevException", format);
}

void RaiseNullReferenceException(const char* format, ...)
{
    RAISE_WITH_FORMAT(ScriptRuntime::GetCoreLibraryImage(), "System", "NullReferenceException", format);
}

void RaiseArgumentException(const char* format, ...)
{
    RAISE_WITH_FORMAT(ScriptRuntime::GetCoreLibraryImage(), "System", "ArgumentException", format);
}

void RaiseSecurityException(const char* format, ...)
{
    RAISE_WITH_FORMAT(ScriptRuntime::GetCoreLibraryImage(), "System.Security", "SecurityException", format);
}

void RaiseNullReferenceForObject(ScriptingObjectPtr)
{
    // There is nothing to format, so the macro is bypassed and the message is empty whichever
    // object was passed.
    ScriptRuntime::RaiseNew("System", "NullReferenceException", "");
}
