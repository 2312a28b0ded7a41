// The internal calls of RevazErevav.iPhone: lookup names and signatures, shared by the engine's
// bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::iPhone
{
// The script-side iPhoneGeneration of the configured device model.
DECLARE_INTERNAL_CALL(get_generation, "RevazErevav.iPhone::get_generation()", int32_t());
}
