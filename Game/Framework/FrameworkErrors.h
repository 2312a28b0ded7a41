// The script exceptions the framework raises: the game's runtime errors, the members an
// implementation does not offer, and a null read through a contract. Script code over
// Platform/ScriptRuntime.
#pragma once

#include <string>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Framework
{
// Raises a core library exception with the message (as the game's runtime errors do).
[[noreturn]] void Raise(const char* name, const std::string& message);
// The runtime's errors for members an implementation does not offer; without a message the
// runtime's default text.
[[noreturn]] void RaiseNotSupported(const char* message = "Specified method is not supported.");
[[noreturn]] void RaiseNotImplemented(const char* message = "The method or operation is not implemented.");
// A pointer read through a contract: null raises the runtime's null-reference error.
using ScriptRuntime::Required;
}
