// The internal calls of RevazErevav.TextAsset: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::TextAsset
{
DECLARE_INTERNAL_CALL(get_text, "RevazErevav.TextAsset::get_text()", ScriptString*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_bytes, "RevazErevav.TextAsset::get_bytes()", ScriptArray*(ScriptObject*));
}
