// The internal calls of RevazErevav.AudioClip: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::AudioClip
{
DECLARE_INTERNAL_CALL(get_length, "RevazErevav.AudioClip::get_length()", float(ScriptObject*));
DECLARE_INTERNAL_CALL(get_frequency, "RevazErevav.AudioClip::get_frequency()", int32_t(ScriptObject*));
}
