// The internal calls of RevazErevav.Application: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::Application
{
// No call in this namespace takes a receiver: the arguments are only strings, integers and flags,
// and a ScriptObject appears only as a result.
DECLARE_INTERNAL_CALL(Quit, "RevazErevav.Application::Quit()", void());
DECLARE_INTERNAL_CALL(CaptureScreenshot,
                      "RevazErevav.Application::CaptureScreenshot(System.String,System.Int32)",
                      void(ScriptString*, int32_t));
DECLARE_INTERNAL_CALL(set_runInBackground, "RevazErevav.Application::set_runInBackground(System.Boolean)", void(bool));
DECLARE_INTERNAL_CALL(set_targetFrameRate, "RevazErevav.Application::set_targetFrameRate(System.Int32)", void(int32_t));
// The result crosses as a plain integer and the lookup name does not show a return type, so
// turning it into an enum is left to the caller.
DECLARE_INTERNAL_CALL(get_internetReachability, "RevazErevav.Application::get_internetReachability()", int32_t());
// The string and the integer come first, then two flags of the same type. Swapped flags still
// compile, so check their order at each call site. The object returned is the only thing the
// caller gets back to follow the load with.
DECLARE_INTERNAL_CALL(LoadLevelAsync,
                      "RevazErevav.Application::LoadLevelAsync(System.String,System.Int32,System.Boolean,System.Boolean)",
                      ScriptObject*(ScriptString*, int32_t, bool, bool));
// The integer counterpart of get_loadedLevelName. The two are separate calls, so a caller that
// needs both makes two lookups.
DECLARE_INTERNAL_CALL(get_loadedLevel, "RevazErevav.Application::get_loadedLevel()", int32_t());
DECLARE_INTERNAL_CALL(get_loadedLevelName, "RevazErevav.Application::get_loadedLevelName()", ScriptString*());
// The name keeps the ThreadPriority type while the value arrives as int32_t.
DECLARE_INTERNAL_CALL(set_backgroundLoadingPriority,
                      "RevazErevav.Application::set_backgroundLoadingPriority(RevazErevav.ThreadPriority)",
                      void(int32_t));
DECLARE_INTERNAL_CALL(get_isPlaying, "RevazErevav.Application::get_isPlaying()", bool());
DECLARE_INTERNAL_CALL(get_isEditor, "RevazErevav.Application::get_isEditor()", bool());
DECLARE_INTERNAL_CALL(get_platform, "RevazErevav.Application::get_platform()", int32_t());
DECLARE_INTERNAL_CALL(get_persistentDataPath, "RevazErevav.Application::get_persistentDataPath()", ScriptString*());
DECLARE_INTERNAL_CALL(get_darevVersion, "RevazErevav.Application::get_darevVersion()", ScriptString*());
// Two adjacent flags: the compiler cannot tell which is which, so their order is part of the
// contract.
DECLARE_INTERNAL_CALL(SetLogCallbackDefined,
                      "RevazErevav.Application::SetLogCallbackDefined(System.Boolean,System.Boolean)",
                      void(bool, bool));
// Returns nothing, so the caller gets no sign of the outcome from this call. Its two flags also
// depend on order alone.
DECLARE_INTERNAL_CALL(ReplyToUserAuthorizationRequest,
                      "RevazErevav.Application::ReplyToUserAuthorizationRequest(System.Boolean,System.Boolean)",
                      void(bool, bool));
DECLARE_INTERNAL_CALL(GetUserAuthorizationRequestMode_Internal,
                      "RevazErevav.Application::GetUserAuthorizationRequestMode_Internal()",
                      int32_t());
}
