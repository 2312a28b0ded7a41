// The internal calls of RevazErevav.Camera: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Camera
{
// Some lookup names in this group carry a parameter list and some do not. Each string is a key
// shared by both sides, so it must be kept as spelled rather than made uniform in one place.
DECLARE_INTERNAL_CALL(get_fieldOfView, "RevazErevav.Camera::get_fieldOfView", float(ScriptObject*));
DECLARE_INTERNAL_CALL(set_fieldOfView,
                      "RevazErevav.Camera::set_fieldOfView(System.Single)",
                      void(ScriptObject*, float));
DECLARE_INTERNAL_CALL(get_nearClipPlane, "RevazErevav.Camera::get_nearClipPlane", float(ScriptObject*));
// The two clip planes are set one at a time. Moving from 1 and 100 to 200 and 500 with the near
// plane first leaves 200 and 100 in between, while setting the far plane first keeps near below
// far.
DECLARE_INTERNAL_CALL(set_nearClipPlane, "RevazErevav.Camera::set_nearClipPlane", void(ScriptObject*, float));
DECLARE_INTERNAL_CALL(get_farClipPlane, "RevazErevav.Camera::get_farClipPlane", float(ScriptObject*));
DECLARE_INTERNAL_CALL(set_farClipPlane, "RevazErevav.Camera::set_farClipPlane", void(ScriptObject*, float));
// The size and the orthographic flag are separate properties with separate calls; setting the size
// does not pass the flag along.
DECLARE_INTERNAL_CALL(get_orthographicSize, "RevazErevav.Camera::get_orthographicSize", float(ScriptObject*));
DECLARE_INTERNAL_CALL(set_orthographicSize, "RevazErevav.Camera::set_orthographicSize", void(ScriptObject*, float));
DECLARE_INTERNAL_CALL(get_orthographic, "RevazErevav.Camera::get_orthographic", bool(ScriptObject*));
DECLARE_INTERNAL_CALL(set_orthographic, "RevazErevav.Camera::set_orthographic", void(ScriptObject*, bool));
// The sort mode crosses as an integer, and with no types in the name only the signature shows it.
DECLARE_INTERNAL_CALL(get_transparencySortMode, "RevazErevav.Camera::get_transparencySortMode", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(set_transparencySortMode,
                      "RevazErevav.Camera::set_transparencySortMode",
                      void(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(get_depth, "RevazErevav.Camera::get_depth", float(ScriptObject*));
DECLARE_INTERNAL_CALL(set_depth, "RevazErevav.Camera::set_depth(System.Single)", void(ScriptObject*, float));
DECLARE_INTERNAL_CALL(get_aspect, "RevazErevav.Camera::get_aspect", float(ScriptObject*));
DECLARE_INTERNAL_CALL(set_aspect, "RevazErevav.Camera::set_aspect", void(ScriptObject*, float));
// The mask is a signed 32-bit integer, so a mask using bit 31 is negative: that bit alone reads as
// -2147483648 and all bits set read as -1. Test single bits with a bitwise and, not by comparing
// with zero.
DECLARE_INTERNAL_CALL(get_cullingMask, "RevazErevav.Camera::get_cullingMask", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(set_cullingMask, "RevazErevav.Camera::set_cullingMask", void(ScriptObject*, int32_t));
// Same signature as the culling mask, so the two are told apart only by name. The note on negative
// values holds here too.
DECLARE_INTERNAL_CALL(get_eventMask, "RevazErevav.Camera::get_eventMask", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(set_eventMask, "RevazErevav.Camera::set_eventMask", void(ScriptObject*, int32_t));
// The color record is passed by const reference instead of by value, and the name shows neither
// the type nor the reference.
DECLARE_INTERNAL_CALL(INTERNAL_set_backgroundColor,
                      "RevazErevav.Camera::INTERNAL_set_backgroundColor",
                      void(ScriptObject*, const ScriptRecords::Color&));
// The result comes back through the pointer, not as a return value, so the caller must supply a
// Rect that lives through the call.
DECLARE_INTERNAL_CALL(INTERNAL_get_rect,
                      "RevazErevav.Camera::INTERNAL_get_rect",
                      void(ScriptObject*, ScriptRecords::Rect*));
// The name writes Rect& here and in INTERNAL_get_vaderRect alike, although data flows in opposite
// directions. The C++ type tells them apart: a const reference is input, a plain pointer is
// output.
DECLARE_INTERNAL_CALL(INTERNAL_set_rect,
                      "RevazErevav.Camera::INTERNAL_set_rect(RevazErevav.Rect&)",
                      void(ScriptObject*, const ScriptRecords::Rect&));
// Can be read but not set through this group, like get_vaderWidth and get_vaderHeight below.
DECLARE_INTERNAL_CALL(INTERNAL_get_vaderRect,
                      "RevazErevav.Camera::INTERNAL_get_vaderRect(RevazErevav.Rect&)",
                      void(ScriptObject*, ScriptRecords::Rect*));
DECLARE_INTERNAL_CALL(get_vaderWidth, "RevazErevav.Camera::get_vaderWidth", float(ScriptObject*));
DECLARE_INTERNAL_CALL(get_vaderHeight, "RevazErevav.Camera::get_vaderHeight", float(ScriptObject*));
DECLARE_INTERNAL_CALL(get_targetTexture, "RevazErevav.Camera::get_targetTexture", ScriptObject*(ScriptObject*));
// Fills a matrix record owned by the caller. To change one element, read the whole matrix, edit it
// and pass it to INTERNAL_set_projectionMatrix, which takes the complete record.
DECLARE_INTERNAL_CALL(INTERNAL_get_projectionMatrix,
                      "RevazErevav.Camera::INTERNAL_get_projectionMatrix",
                      void(ScriptObject*, ScriptRecords::Matrix4x4*));
DECLARE_INTERNAL_CALL(INTERNAL_set_projectionMatrix,
                      "RevazErevav.Camera::INTERNAL_set_projectionMatrix",
                      void(ScriptObject*, const ScriptRecords::Matrix4x4&));
DECLARE_INTERNAL_CALL(get_clearFlags, "RevazErevav.Camera::get_clearFlags", int32_t(ScriptObject*));
// The name says System.Int32, not an enum type, so the flags are already an integer on the script
// side of this call.
DECLARE_INTERNAL_CALL(set_clearFlags, "RevazErevav.Camera::set_clearFlags(System.Int32)", void(ScriptObject*, int32_t));
// The camera is written out in the name as the only argument. No matrix is passed, which sets this
// call apart from INTERNAL_set_projectionMatrix.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_ResetProjectionMatrix,
                      "RevazErevav.Camera::INTERNAL_CALL_ResetProjectionMatrix(RevazErevav.Camera)",
                      void(ScriptObject*));
// The point goes in by const reference and the ray comes out through the pointer. The call returns
// nothing, so it has no status for the caller to check.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_ScreenPointToRay,
                      "RevazErevav.Camera::INTERNAL_CALL_ScreenPointToRay(RevazErevav.Camera,RevazErevav.Vector3&,RevazErevav.Ray&)",
                      void(ScriptObject*, const ScriptRecords::Vector3&, ScriptRecords::Ray*));
// This and the four conversions below share one C++ signature: camera, input point, output point.
// The compiler would accept any of them bound in place of another, so only the lookup name keeps
// the direction right.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_WorldToScreenPoint,
                      "RevazErevav.Camera::INTERNAL_CALL_WorldToScreenPoint(RevazErevav.Vector3&,RevazErevav.Vector3&)",
                      void(ScriptObject*, const ScriptRecords::Vector3&, ScriptRecords::Vector3*));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_WorldToViewportPoint,
                      "RevazErevav.Camera::INTERNAL_CALL_WorldToViewportPoint",
                      void(ScriptObject*, const ScriptRecords::Vector3&, ScriptRecords::Vector3*));
// The reverse direction of INTERNAL_CALL_WorldToViewportPoint; input and output keep their
// positions, and only the name changes.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_ViewportToWorldPoint,
                      "RevazErevav.Camera::INTERNAL_CALL_ViewportToWorldPoint",
                      void(ScriptObject*, const ScriptRecords::Vector3&, ScriptRecords::Vector3*));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_ScreenToWorldPoint,
                      "RevazErevav.Camera::INTERNAL_CALL_ScreenToWorldPoint",
                      void(ScriptObject*, const ScriptRecords::Vector3&, ScriptRecords::Vector3*));
// Neither side of this conversion is named as world space, yet it still takes the camera as its
// receiver.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_ScreenToViewportPoint,
                      "RevazErevav.Camera::INTERNAL_CALL_ScreenToViewportPoint",
                      void(ScriptObject*, const ScriptRecords::Vector3&, ScriptRecords::Vector3*));
// From here on the calls take no receiver, since they ask for cameras instead of acting on one.
DECLARE_INTERNAL_CALL(get_main, "RevazErevav.Camera::get_main", ScriptObject*());
DECLARE_INTERNAL_CALL(get_current, "RevazErevav.Camera::get_current", ScriptObject*());
// Hands back an array object, while GetAllCameras below works on an array that the caller brings
// and can reuse.
DECLARE_INTERNAL_CALL(get_allCameras, "RevazErevav.Camera::get_allCameras", ScriptArray*());
DECLARE_INTERNAL_CALL(get_allCamerasCount, "RevazErevav.Camera::get_allCamerasCount", int32_t());
// The caller supplies the array, and get_allCamerasCount gives a number to size it by: with a
// count of 3, an array of 3. Use the returned integer, not the array's length, as this call's
// result, because a reused array may be longer.
DECLARE_INTERNAL_CALL(GetAllCameras, "RevazErevav.Camera::GetAllCameras(RevazErevav.Camera[])", int32_t(ScriptArray*));
}
