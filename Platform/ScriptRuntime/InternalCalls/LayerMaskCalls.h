// The internal calls of RevazErevav.LayerMask: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::LayerMask
{
DECLARE_INTERNAL_CALL(LayerToName, "RevazErevav.LayerMask::LayerToName(System.Int32)", ScriptString*(int32_t));
DECLARE_INTERNAL_CALL(NameToLayer, "RevazErevav.LayerMask::NameToLayer(System.String)", int32_t(ScriptString*));
}
