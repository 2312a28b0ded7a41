// The internal calls of RevazErevav.Debug: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Debug
{
DECLARE_INTERNAL_CALL(get_isDebugBuild, "RevazErevav.Debug::get_isDebugBuild()", bool());
DECLARE_INTERNAL_CALL(Internal_Log,
                      "RevazErevav.Debug::Internal_Log(System.Int32,System.String,RevazErevav.Object)",
                      void(int32_t, ScriptString*, ScriptObject*));
DECLARE_INTERNAL_CALL(Internal_LogException,
                      "RevazErevav.Debug::Internal_LogException(System.Exception,RevazErevav.Object)",
                      void(ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_DrawLine,
                      "RevazErevav.Debug::INTERNAL_CALL_DrawLine(RevazErevav.Vector3&,RevazErevav.Vector3&,RevazErevav.Color&,System.Single,System.Boolean)",
                      void(const ScriptRecords::Vector3*, const ScriptRecords::Vector3*, const ScriptRecords::Color*, float, bool));
}
