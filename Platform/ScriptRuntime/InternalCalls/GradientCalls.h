// The internal calls of RevazErevav.Gradient: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::Gradient
{
DECLARE_INTERNAL_CALL(Init, "RevazErevav.Gradient::Init()", void(ScriptObject*));
DECLARE_INTERNAL_CALL(Cleanup, "RevazErevav.Gradient::Cleanup()", void(ScriptObject*));
}
