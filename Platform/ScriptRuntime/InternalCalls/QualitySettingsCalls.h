// The internal calls of RevazErevav.QualitySettings: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::QualitySettings
{
// ColorSpace codes: 0 gamma, 1 linear.
DECLARE_INTERNAL_CALL(get_activeColorSpace, "RevazErevav.QualitySettings::get_activeColorSpace()", int32_t());
}
