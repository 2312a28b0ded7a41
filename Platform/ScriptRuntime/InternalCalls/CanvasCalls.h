// The internal calls of RevazErevav.Canvas: lookup names and signatures, shared by the engine's
// bindings and the script side's call sites. The render mode crosses as its int.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::Canvas
{
// Of the canvas properties in this group, only scaleFactor and referencePixelsPerUnit can be set;
// the others, the render mode included, are read-only here.
DECLARE_INTERNAL_CALL(get_renderMode, "RevazErevav.Canvas::get_renderMode()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(get_isRootCanvas, "RevazErevav.Canvas::get_isRootCanvas()", bool(ScriptObject*));
// The camera comes back as an untyped ScriptObject pointer, so the caller has to know what it
// holds.
DECLARE_INTERNAL_CALL(get_worldCamera, "RevazErevav.Canvas::get_worldCamera()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_scaleFactor, "RevazErevav.Canvas::get_scaleFactor()", float(ScriptObject*));
DECLARE_INTERNAL_CALL(set_scaleFactor, "RevazErevav.Canvas::set_scaleFactor(System.Single)", void(ScriptObject*, float));
DECLARE_INTERNAL_CALL(get_referencePixelsPerUnit, "RevazErevav.Canvas::get_referencePixelsPerUnit()",
                      float(ScriptObject*));
// Has the same signature as set_scaleFactor, so the compiler will not notice a value sent to the
// wrong one.
DECLARE_INTERNAL_CALL(set_referencePixelsPerUnit, "RevazErevav.Canvas::set_referencePixelsPerUnit(System.Single)",
                      void(ScriptObject*, float));
DECLARE_INTERNAL_CALL(get_vaderPerfect, "RevazErevav.Canvas::get_vaderPerfect()", bool(ScriptObject*));
// The render order, the sorting order and the cached sorting layer value are all int32_t. They are
// different numbers, and mixing them in a comparison compiles without a warning.
DECLARE_INTERNAL_CALL(get_renderOrder, "RevazErevav.Canvas::get_renderOrder()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(get_sortingOrder, "RevazErevav.Canvas::get_sortingOrder()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(get_cachedSortingLayerValue, "RevazErevav.Canvas::get_cachedSortingLayerValue()",
                      int32_t(ScriptObject*));
// Takes no canvas: the default material is not asked of a particular instance. Text has its own
// call below.
DECLARE_INTERNAL_CALL(GetDefaultCanvasMaterial, "RevazErevav.Canvas::GetDefaultCanvasMaterial()", ScriptObject*());
DECLARE_INTERNAL_CALL(GetDefaultCanvasTextMaterial, "RevazErevav.Canvas::GetDefaultCanvasTextMaterial()",
                      ScriptObject*());
}
