// The internal calls of RevazErevav.Handheld: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::Handheld
{
DECLARE_INTERNAL_CALL(INTERNAL_CALL_PlayFullScreenMovie,
                      "RevazErevav.Handheld::INTERNAL_CALL_PlayFullScreenMovie(System.String,RevazErevav.Color&,RevazErevav.FullScreenMovieControlMode,RevazErevav.FullScreenMovieScalingMode)",
                      bool(ScriptString*, const float*, int32_t, int32_t));
DECLARE_INTERNAL_CALL(Vibrate, "RevazErevav.Handheld::Vibrate()", void());
}
