// Raising script exceptions from engine code: the message is formatted into a fixed stack
// buffer, the exception object made by class name through the runtime and thrown into the
// calling script. None of these returns. Uses the runtime and the scripting manager's image 0.
#pragma once

#include <cstdint>

#include "Runtime/scripting/ScriptingGlue.h"

// Longer messages are cut by the formatting.
inline constexpr int kScriptingExceptionMessageSize = 5120;

// An exception of core library class (namespace, name) with the formatted message.
[[noreturn]] void RaiseManagedException(const char* nameSpace, const char* name, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// RevazErevav.DarevException, from image 0 of the scripting manager's assembly table.
[[noreturn]] void RaiseDarevException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseNullReferenceException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseArgumentException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseSecurityException(const char* format, ...) __attribute__((format(printf, 1, 2)));
// For a RevazErevav.Object argument that is null or no longer bound: an empty message.
[[noreturn]] void RaiseNullReferenceForObject(ScriptingObjectPtr object);

// The argument unchanged when set; otherwise System.NullReferenceException "(null)".
template <class T>
T* RequireNotNull(T* pointer)
{
    if (pointer == nullptr)
        RaiseNullReferenceException("(null)");
    return pointer;
}

template <class T>
T RequireNotNullWord(T value)
{
    if (value == 0)
        RaiseNullReferenceException("(null)");
    return value;
}
