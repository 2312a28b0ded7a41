// The internal calls of RevazErevav.Random: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::Random
{
DECLARE_INTERNAL_CALL(Range, "RevazErevav.Random::Range(System.Single,System.Single)", float(float, float));
DECLARE_INTERNAL_CALL(RandomRangeInt,
                      "RevazErevav.Random::RandomRangeInt(System.Int32,System.Int32)",
                      int32_t(int32_t, int32_t));
DECLARE_INTERNAL_CALL(get_value, "RevazErevav.Random::get_value()", float());
}
