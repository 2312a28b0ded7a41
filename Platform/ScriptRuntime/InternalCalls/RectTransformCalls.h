// The internal calls of RevazErevav.RectTransform: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::RectTransform
{
// The rectangle can be read but has no setter among these calls. It is written into the caller's
// record, since the call itself returns nothing.
DECLARE_INTERNAL_CALL(INTERNAL_get_rect, "RevazErevav.RectTransform::INTERNAL_get_rect(RevazErevav.Rect&)",
                      void(ScriptObject*, ScriptRecords::Rect*));
// The getters and setters of the Vector2 properties say Vector2& alike in their lookup names. The
// const on the C++ pointer is what marks the input.
DECLARE_INTERNAL_CALL(INTERNAL_get_anchorMin, "RevazErevav.RectTransform::INTERNAL_get_anchorMin(RevazErevav.Vector2&)",
                      void(ScriptObject*, ScriptRecords::Vector2*));
// Both components are set at once. To move x alone from 0 to 0.5 while y is 1, read (0, 1) and
// pass back (0.5, 1).
DECLARE_INTERNAL_CALL(INTERNAL_set_anchorMin, "RevazErevav.RectTransform::INTERNAL_set_anchorMin(RevazErevav.Vector2&)",
                      void(ScriptObject*, const ScriptRecords::Vector2*));
DECLARE_INTERNAL_CALL(INTERNAL_get_anchorMax, "RevazErevav.RectTransform::INTERNAL_get_anchorMax(RevazErevav.Vector2&)",
                      void(ScriptObject*, ScriptRecords::Vector2*));
// Separate from anchorMin, so changing both corners takes two calls, with the new minimum beside
// the old maximum in between.
DECLARE_INTERNAL_CALL(INTERNAL_set_anchorMax, "RevazErevav.RectTransform::INTERNAL_set_anchorMax(RevazErevav.Vector2&)",
                      void(ScriptObject*, const ScriptRecords::Vector2*));
DECLARE_INTERNAL_CALL(INTERNAL_get_anchoredPosition,
                      "RevazErevav.RectTransform::INTERNAL_get_anchoredPosition(RevazErevav.Vector2&)",
                      void(ScriptObject*, ScriptRecords::Vector2*));
// Has the same signature as the setters of the anchors, size and pivot, so the compiler does not
// notice a vector sent to the wrong property.
DECLARE_INTERNAL_CALL(INTERNAL_set_anchoredPosition,
                      "RevazErevav.RectTransform::INTERNAL_set_anchoredPosition(RevazErevav.Vector2&)",
                      void(ScriptObject*, const ScriptRecords::Vector2*));
DECLARE_INTERNAL_CALL(INTERNAL_get_sizeDelta, "RevazErevav.RectTransform::INTERNAL_get_sizeDelta(RevazErevav.Vector2&)",
                      void(ScriptObject*, ScriptRecords::Vector2*));
DECLARE_INTERNAL_CALL(INTERNAL_set_sizeDelta, "RevazErevav.RectTransform::INTERNAL_set_sizeDelta(RevazErevav.Vector2&)",
                      void(ScriptObject*, const ScriptRecords::Vector2*));
// Read into the caller's record like the anchors; the record has to outlive the call.
DECLARE_INTERNAL_CALL(INTERNAL_get_pivot, "RevazErevav.RectTransform::INTERNAL_get_pivot(RevazErevav.Vector2&)",
                      void(ScriptObject*, ScriptRecords::Vector2*));
DECLARE_INTERNAL_CALL(INTERNAL_set_pivot, "RevazErevav.RectTransform::INTERNAL_set_pivot(RevazErevav.Vector2&)",
                      void(ScriptObject*, const ScriptRecords::Vector2*));
}
