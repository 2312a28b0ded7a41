// The internal calls of RevazErevav.SocialPlatforms.GameCenter.GcLeaderboard: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::GcLeaderboard
{
DECLARE_INTERNAL_CALL(Internal_LoadScores,
                      "RevazErevav.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScores(System.String,System.Int32,System.Int32,System.Int32,System.Int32)",
                      void(ScriptObject*, ScriptString*, int32_t, int32_t, int32_t, int32_t));
DECLARE_INTERNAL_CALL(Internal_LoadScoresWithUsers,
                      "RevazErevav.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScoresWithUsers",
                      void(ScriptObject*, ScriptString*, int32_t, ScriptArray*));
DECLARE_INTERNAL_CALL(Loading, "RevazErevav.SocialPlatforms.GameCenter.GcLeaderboard::Loading()", bool(ScriptObject*));
DECLARE_INTERNAL_CALL(Dispose, "RevazErevav.SocialPlatforms.GameCenter.GcLeaderboard::Dispose()", void(ScriptObject*));
}
