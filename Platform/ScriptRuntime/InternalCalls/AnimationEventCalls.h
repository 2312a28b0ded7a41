// The internal calls of RevazErevav.AnimationEvent, the script handle of one engine event record
// (m_Ptr): lookup names and signatures, shared by the engine's bindings and the script side's
// call sites. Message options cross as their integer value.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::AnimationEvent
{
// The signature returns nothing, so the new record can reach the script only through the object
// passed in, whose m_Ptr then stands for it. The accessors below work on that record, so this call
// comes first.
DECLARE_INTERNAL_CALL(Create, "RevazErevav.AnimationEvent::Create()", void(ScriptObject*));
// Takes the same single argument as Create and ends the life of the record behind it. Reads and
// writes through this handle have to come before this call.
DECLARE_INTERNAL_CALL(Destroy, "RevazErevav.AnimationEvent::Destroy()", void(ScriptObject*));
// Has the same C++ signature as get_stringParameter but its own lookup name. Lookup goes by name,
// so each of the two needs its own binding.
DECLARE_INTERNAL_CALL(get_data, "RevazErevav.AnimationEvent::get_data()", ScriptString*(ScriptObject*));
DECLARE_INTERNAL_CALL(set_data, "RevazErevav.AnimationEvent::set_data(System.String)",
                      void(ScriptObject*, ScriptString*));
DECLARE_INTERNAL_CALL(get_stringParameter, "RevazErevav.AnimationEvent::get_stringParameter()",
                      ScriptString*(ScriptObject*));
DECLARE_INTERNAL_CALL(set_stringParameter, "RevazErevav.AnimationEvent::set_stringParameter(System.String)",
                      void(ScriptObject*, ScriptString*));
DECLARE_INTERNAL_CALL(get_floatParameter, "RevazErevav.AnimationEvent::get_floatParameter()", float(ScriptObject*));
DECLARE_INTERNAL_CALL(set_floatParameter, "RevazErevav.AnimationEvent::set_floatParameter(System.Single)",
                      void(ScriptObject*, float));
DECLARE_INTERNAL_CALL(get_intParameter, "RevazErevav.AnimationEvent::get_intParameter()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(set_intParameter, "RevazErevav.AnimationEvent::set_intParameter(System.Int32)",
                      void(ScriptObject*, int32_t));
// Both the receiver and the result are plain ScriptObject pointers. The C++ type does not say what
// kind of object comes back.
DECLARE_INTERNAL_CALL(get_objectReferenceParameter, "RevazErevav.AnimationEvent::get_objectReferenceParameter()",
                      ScriptObject*(ScriptObject*));
// The receiver comes first and the referenced object second. Both have the same C++ type, so the
// compiler accepts them swapped.
DECLARE_INTERNAL_CALL(set_objectReferenceParameter,
                      "RevazErevav.AnimationEvent::set_objectReferenceParameter(RevazErevav.Object)",
                      void(ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(get_functionName, "RevazErevav.AnimationEvent::get_functionName()", ScriptString*(ScriptObject*));
DECLARE_INTERNAL_CALL(set_functionName, "RevazErevav.AnimationEvent::set_functionName(System.String)",
                      void(ScriptObject*, ScriptString*));
DECLARE_INTERNAL_CALL(get_time, "RevazErevav.AnimationEvent::get_time()", float(ScriptObject*));
DECLARE_INTERNAL_CALL(set_time, "RevazErevav.AnimationEvent::set_time(System.Single)", void(ScriptObject*, float));
DECLARE_INTERNAL_CALL(get_messageOptions, "RevazErevav.AnimationEvent::get_messageOptions()", int32_t(ScriptObject*));
// The lookup name spells the script enum type while the C++ side uses int32_t. Writing
// System.Int32 in the name would make it a different lookup key.
DECLARE_INTERNAL_CALL(set_messageOptions,
                      "RevazErevav.AnimationEvent::set_messageOptions(RevazErevav.SendMessageOptions)",
                      void(ScriptObject*, int32_t));
// Read-only through this header: the state is handed out, and no call here assigns it.
DECLARE_INTERNAL_CALL(get_animationState, "RevazErevav.AnimationEvent::get_animationState()",
                      ScriptObject*(ScriptObject*));
}
