// The internal calls of RevazErevav.Transform: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Transform
{
// An instance method: the transform comes first in the C++ signature but is absent from the lookup
// name, whose parentheses hold only the declared script parameters.
DECLARE_INTERNAL_CALL(DetachChildren, "RevazErevav.Transform::DetachChildren()", void(ScriptObject*));
// The result is a plain ScriptObject*, and the lookup name carries no return type, so this
// signature is the one place that tells both sides what comes back.
DECLARE_INTERNAL_CALL(Find, "RevazErevav.Transform::Find(System.String)", ScriptObject*(ScriptObject*, ScriptString*));
DECLARE_INTERNAL_CALL(GetChild, "RevazErevav.Transform::GetChild(System.Int32)", ScriptObject*(ScriptObject*, int32_t));
// The INTERNAL_CALL_ names list the transform as an explicit first parameter, so here name and C++
// signature have the same number of parameters. The vector goes in through a const pointer and the
// result comes back by value, unlike the INTERNAL_get_ calls below, which write through a pointer.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_InverseTransformDirection,
                      "RevazErevav.Transform::INTERNAL_CALL_InverseTransformDirection(RevazErevav.Transform,RevazErevav.Vector3&)",
                      ScriptRecords::Vector3(ScriptObject*, const ScriptRecords::Vector3*));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_InverseTransformPoint,
                      "RevazErevav.Transform::INTERNAL_CALL_InverseTransformPoint(RevazErevav.Transform,RevazErevav.Vector3&)",
                      ScriptRecords::Vector3(ScriptObject*, const ScriptRecords::Vector3*));
// Both vectors have the same type, so swapping them still compiles; their order has to agree
// between the binding and the call site.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_LookAt,
                      "RevazErevav.Transform::INTERNAL_CALL_LookAt(RevazErevav.Transform,RevazErevav.Vector3&,RevazErevav.Vector3&)",
                      void(ScriptObject*, const ScriptRecords::Vector3*, const ScriptRecords::Vector3*));
// One vector and one float cross the boundary, so there is no parameter for a second vector such
// as a pivot point.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_RotateAroundInternal,
                      "RevazErevav.Transform::INTERNAL_CALL_RotateAroundInternal(RevazErevav.Transform,RevazErevav.Vector3&,System.Single)",
                      void(ScriptObject*, const ScriptRecords::Vector3*, float));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_TransformDirection,
                      "RevazErevav.Transform::INTERNAL_CALL_TransformDirection(RevazErevav.Transform,RevazErevav.Vector3&)",
                      ScriptRecords::Vector3(ScriptObject*, const ScriptRecords::Vector3*));
// Shares its signature with the direction variant and the two inverse calls; only the lookup name
// tells the four apart, so a mistaken name is not caught at compile time.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_TransformPoint,
                      "RevazErevav.Transform::INTERNAL_CALL_TransformPoint(RevazErevav.Transform,RevazErevav.Vector3&)",
                      ScriptRecords::Vector3(ScriptObject*, const ScriptRecords::Vector3*));
// The INTERNAL_get_ calls return void and write the result through the last pointer, which matches
// the & in the lookup name. The caller supplies the storage, and the transform is again left out
// of the name because these are instance methods.
DECLARE_INTERNAL_CALL(INTERNAL_get_localEulerAngles,
                      "RevazErevav.Transform::INTERNAL_get_localEulerAngles(RevazErevav.Vector3&)",
                      void(ScriptObject*, ScriptRecords::Vector3*));
DECLARE_INTERNAL_CALL(INTERNAL_get_localPosition,
                      "RevazErevav.Transform::INTERNAL_get_localPosition(RevazErevav.Vector3&)",
                      void(ScriptObject*, ScriptRecords::Vector3*));
// The output record is a Quaternion here, not the Vector3 of the Euler angle getter; the callee
// writes a whole record, so the storage must be of exactly this type.
DECLARE_INTERNAL_CALL(INTERNAL_get_localRotation,
                      "RevazErevav.Transform::INTERNAL_get_localRotation(RevazErevav.Quaternion&)",
                      void(ScriptObject*, ScriptRecords::Quaternion*));
DECLARE_INTERNAL_CALL(INTERNAL_get_localScale,
                      "RevazErevav.Transform::INTERNAL_get_localScale(RevazErevav.Vector3&)",
                      void(ScriptObject*, ScriptRecords::Vector3*));
// The matrix is also written into the caller's storage. Its counterpart worldToLocalMatrix has an
// identical signature, so only the name separates the two directions.
DECLARE_INTERNAL_CALL(INTERNAL_get_localToWorldMatrix,
                      "RevazErevav.Transform::INTERNAL_get_localToWorldMatrix(RevazErevav.Matrix4x4&)",
                      void(ScriptObject*, ScriptRecords::Matrix4x4*));
// Declared with a getter only, whereas localScale has both a getter and a setter.
DECLARE_INTERNAL_CALL(INTERNAL_get_lossyScale,
                      "RevazErevav.Transform::INTERNAL_get_lossyScale(RevazErevav.Vector3&)",
                      void(ScriptObject*, ScriptRecords::Vector3*));
DECLARE_INTERNAL_CALL(INTERNAL_get_position,
                      "RevazErevav.Transform::INTERNAL_get_position(RevazErevav.Vector3&)",
                      void(ScriptObject*, ScriptRecords::Vector3*));
DECLARE_INTERNAL_CALL(INTERNAL_get_rotation,
                      "RevazErevav.Transform::INTERNAL_get_rotation(RevazErevav.Quaternion&)",
                      void(ScriptObject*, ScriptRecords::Quaternion*));
DECLARE_INTERNAL_CALL(INTERNAL_get_worldToLocalMatrix,
                      "RevazErevav.Transform::INTERNAL_get_worldToLocalMatrix(RevazErevav.Matrix4x4&)",
                      void(ScriptObject*, ScriptRecords::Matrix4x4*));
// The INTERNAL_set_ names carry the same & as the getters, but the C++ pointer is const: the value
// is only read. The & in a name therefore does not tell whether a parameter is input or output;
// the constness here does.
DECLARE_INTERNAL_CALL(INTERNAL_set_localEulerAngles,
                      "RevazErevav.Transform::INTERNAL_set_localEulerAngles(RevazErevav.Vector3&)",
                      void(ScriptObject*, const ScriptRecords::Vector3*));
DECLARE_INTERNAL_CALL(INTERNAL_set_localPosition,
                      "RevazErevav.Transform::INTERNAL_set_localPosition(RevazErevav.Vector3&)",
                      void(ScriptObject*, const ScriptRecords::Vector3*));
DECLARE_INTERNAL_CALL(INTERNAL_set_localRotation,
                      "RevazErevav.Transform::INTERNAL_set_localRotation(RevazErevav.Quaternion&)",
                      void(ScriptObject*, const ScriptRecords::Quaternion*));
DECLARE_INTERNAL_CALL(INTERNAL_set_localScale,
                      "RevazErevav.Transform::INTERNAL_set_localScale(RevazErevav.Vector3&)",
                      void(ScriptObject*, const ScriptRecords::Vector3*));
DECLARE_INTERNAL_CALL(INTERNAL_set_position,
                      "RevazErevav.Transform::INTERNAL_set_position(RevazErevav.Vector3&)",
                      void(ScriptObject*, const ScriptRecords::Vector3*));
DECLARE_INTERNAL_CALL(INTERNAL_set_rotation,
                      "RevazErevav.Transform::INTERNAL_set_rotation(RevazErevav.Quaternion&)",
                      void(ScriptObject*, const ScriptRecords::Quaternion*));
// The first object is the transform being asked about and the second is the possible ancestor, the
// one parameter in the name. Both are ScriptObject*, so reversing them compiles and asks the
// opposite question.
DECLARE_INTERNAL_CALL(IsChildOf,
                      "RevazErevav.Transform::IsChildOf(RevazErevav.Transform)",
                      bool(ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(SetAsFirstSibling, "RevazErevav.Transform::SetAsFirstSibling()", void(ScriptObject*));
// The first object is the child and the second its parent. The extra bool sets this call apart
// from set_parentInternal below, which takes the parent alone.
DECLARE_INTERNAL_CALL(SetParent,
                      "RevazErevav.Transform::SetParent(RevazErevav.Transform,System.Boolean)",
                      void(ScriptObject*, ScriptObject*, bool));
// Uses int32_t, the C++ counterpart of System.Int32, as the index of GetChild does.
DECLARE_INTERNAL_CALL(get_childCount, "RevazErevav.Transform::get_childCount()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(get_hasChanged, "RevazErevav.Transform::get_hasChanged()", bool(ScriptObject*));
// The script type is Transform but the C++ type is the base ScriptObject*, so a caller wanting a
// typed pointer has to convert it.
DECLARE_INTERNAL_CALL(get_parentInternal, "RevazErevav.Transform::get_parentInternal()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_root, "RevazErevav.Transform::get_root()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(set_hasChanged,
                      "RevazErevav.Transform::set_hasChanged(System.Boolean)",
                      void(ScriptObject*, bool));
DECLARE_INTERNAL_CALL(set_parentInternal,
                      "RevazErevav.Transform::set_parentInternal(RevazErevav.Transform)",
                      void(ScriptObject*, ScriptObject*));
}
