// The internal calls of RevazErevav.Coroutine: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::Coroutine
{
DECLARE_INTERNAL_CALL(ReleaseCoroutine, "RevazErevav.Coroutine::ReleaseCoroutine()", void(ScriptObject*));
}
