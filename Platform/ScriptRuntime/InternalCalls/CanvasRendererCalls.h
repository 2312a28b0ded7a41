// The internal calls of RevazErevav.CanvasRenderer: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites. Vertices cross as UIVertex records: a
// List`1 of them (its items array and count) or an array and a size.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::CanvasRenderer
{
DECLARE_INTERNAL_CALL(INTERNAL_CALL_SetColor,
                      "RevazErevav.CanvasRenderer::INTERNAL_CALL_SetColor(RevazErevav.CanvasRenderer,RevazErevav.Color&)",
                      void(ScriptObject*, const ScriptRecords::Color*));
DECLARE_INTERNAL_CALL(GetColor, "RevazErevav.CanvasRenderer::GetColor()", ScriptRecords::Color(ScriptObject*));
DECLARE_INTERNAL_CALL(set_isMask, "RevazErevav.CanvasRenderer::set_isMask(System.Boolean)", void(ScriptObject*, bool));
DECLARE_INTERNAL_CALL(SetMaterial, "RevazErevav.CanvasRenderer::SetMaterial(RevazErevav.Material,RevazErevav.Texture)",
                      void(ScriptObject*, ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(SetVerticesInternal, "RevazErevav.CanvasRenderer::SetVerticesInternal(System.Object)",
                      void(ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(SetVerticesInternalArray,
                      "RevazErevav.CanvasRenderer::SetVerticesInternalArray(RevazErevav.UIVertex[],System.Int32)",
                      void(ScriptObject*, ScriptArray*, int32_t));
DECLARE_INTERNAL_CALL(Clear, "RevazErevav.CanvasRenderer::Clear()", void(ScriptObject*));
DECLARE_INTERNAL_CALL(get_absoluteDepth, "RevazErevav.CanvasRenderer::get_absoluteDepth()", int32_t(ScriptObject*));
}
