// The internal calls of RevazErevav.LineRenderer (its point count and points): lookup names and
// signatures, shared by the engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::LineRenderer
{
DECLARE_INTERNAL_CALL(INTERNAL_CALL_SetVertexCount,
                      "RevazErevav.LineRenderer::INTERNAL_CALL_SetVertexCount(RevazErevav.LineRenderer,System.Int32)",
                      void(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(
    INTERNAL_CALL_SetPosition,
    "RevazErevav.LineRenderer::INTERNAL_CALL_SetPosition(RevazErevav.LineRenderer,System.Int32,RevazErevav.Vector3&)",
    void(ScriptObject*, int32_t, ScriptRecords::Vector3*));
}
