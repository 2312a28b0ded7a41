// The internal calls of RevazErevav.RectTransformUtility: lookup names and signatures, shared by
// the engine's bindings and the script side's call sites.
#pragma once

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::RectTransformUtility
{
// The rectangle's transform and the camera are both ScriptObject*, one on each side of the point,
// so swapping them compiles.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_RectangleContainsScreenPoint,
                      "RevazErevav.RectTransformUtility::INTERNAL_CALL_RectangleContainsScreenPoint("
                      "RevazErevav.RectTransform,RevazErevav.Vector2&,RevazErevav.Camera)",
                      bool(ScriptObject*, const ScriptRecords::Vector2*, ScriptObject*));
// The input point comes first and the adjusted point last, through a separate writable pointer.
// Between them stand the Transform and then the Canvas.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_VaderAdjustPoint,
                      "RevazErevav.RectTransformUtility::INTERNAL_CALL_VaderAdjustPoint("
                      "RevazErevav.Vector2&,RevazErevav.Transform,RevazErevav.Canvas,RevazErevav.Vector2&)",
                      void(const ScriptRecords::Vector2*, ScriptObject*, ScriptObject*, ScriptRecords::Vector2*));
// Returns its Rect by value, unlike VaderAdjustPoint, which writes through a pointer.
DECLARE_INTERNAL_CALL(VaderAdjustRect,
                      "RevazErevav.RectTransformUtility::VaderAdjustRect(RevazErevav.RectTransform,RevazErevav.Canvas)",
                      ScriptRecords::Rect(ScriptObject*, ScriptObject*));
}
