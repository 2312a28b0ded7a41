// The internal calls of RevazErevav.Object: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Object
{
// The lookup name lists the object as a parameter, so this is a static method on the script side
// and the one ScriptObject* is its argument. ToString below has an empty list, and there the same
// pointer is the instance.
DECLARE_INTERNAL_CALL(DontDestroyOnLoad,
                      "RevazErevav.Object::DontDestroyOnLoad(RevazErevav.Object)",
                      void(ScriptObject*));
DECLARE_INTERNAL_CALL(CompareBaseObjectsInternal,
                      "RevazErevav.Object::CompareBaseObjectsInternal(RevazErevav.Object,RevazErevav.Object)",
                      bool(ScriptObject*, ScriptObject*));
// A function type carries no default arguments, so a caller has to pass the float on every call,
// even when it is 0.
DECLARE_INTERNAL_CALL(Destroy,
                      "RevazErevav.Object::Destroy(RevazErevav.Object,System.Single)",
                      void(ScriptObject*, float));
DECLARE_INTERNAL_CALL(DestroyImmediate,
                      "RevazErevav.Object::DestroyImmediate(RevazErevav.Object,System.Boolean)",
                      void(ScriptObject*, bool));
// The System.Type crosses as a plain ScriptObject*, so the compiler cannot tell it from an engine
// object passed by mistake.
DECLARE_INTERNAL_CALL(FindObjectsOfType,
                      "RevazErevav.Object::FindObjectsOfType(System.Type)",
                      ScriptArray*(ScriptObject*));
// Position and rotation cross as const references, so a call site must have real records to bind;
// there is no null to stand for "not given". Internal_CloneSingle is the form without them.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Internal_InstantiateSingle,
                      "RevazErevav.Object::INTERNAL_CALL_Internal_InstantiateSingle(RevazErevav.Object,RevazErevav.Vector3&,RevazErevav.Quaternion&)",
                      ScriptObject*(ScriptObject*, const ScriptRecords::Vector3&, const ScriptRecords::Quaternion&));
DECLARE_INTERNAL_CALL(Internal_CloneSingle,
                      "RevazErevav.Object::Internal_CloneSingle(RevazErevav.Object)",
                      ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(ToString, "RevazErevav.Object::ToString()", ScriptString*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_name, "RevazErevav.Object::get_name()", ScriptString*(ScriptObject*));
// The HideFlags enum crosses as its int32_t value.
DECLARE_INTERNAL_CALL(set_hideFlags,
                      "RevazErevav.Object::set_hideFlags(RevazErevav.HideFlags)",
                      void(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(set_name, "RevazErevav.Object::set_name(System.String)", void(ScriptObject*, ScriptString*));
}
