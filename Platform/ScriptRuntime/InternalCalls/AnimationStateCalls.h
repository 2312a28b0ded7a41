// The internal calls of RevazErevav.AnimationState, the script handle of one engine animation
// state (m_Ptr): lookup names and signatures, shared by the engine's bindings and the script
// side's call sites. Wrap and blend modes cross as their integer values.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::AnimationState
{
// Behaviour and Collider declare a get_enabled too. The namespace and the class in the lookup name
// keep them apart, so a binding for one does not serve the others.
DECLARE_INTERNAL_CALL(get_enabled, "RevazErevav.AnimationState::get_enabled()", bool(ScriptObject*));
DECLARE_INTERNAL_CALL(set_enabled, "RevazErevav.AnimationState::set_enabled(System.Boolean)",
                      void(ScriptObject*, bool));
DECLARE_INTERNAL_CALL(get_weight, "RevazErevav.AnimationState::get_weight()", float(ScriptObject*));
DECLARE_INTERNAL_CALL(set_weight, "RevazErevav.AnimationState::set_weight(System.Single)", void(ScriptObject*, float));
// A lookup name lists parameter types but not the return type, so nothing in this string shows
// that an enum comes back. Only the int32_t in the C++ signature does.
DECLARE_INTERNAL_CALL(get_wrapMode, "RevazErevav.AnimationState::get_wrapMode()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(set_wrapMode, "RevazErevav.AnimationState::set_wrapMode(RevazErevav.WrapMode)",
                      void(ScriptObject*, int32_t));
// time and normalizedTime share the same float signatures. A value meant for one is accepted by
// the other without a complaint, so the name is the only guard.
DECLARE_INTERNAL_CALL(get_time, "RevazErevav.AnimationState::get_time()", float(ScriptObject*));
DECLARE_INTERNAL_CALL(set_time, "RevazErevav.AnimationState::set_time(System.Single)", void(ScriptObject*, float));
DECLARE_INTERNAL_CALL(get_normalizedTime, "RevazErevav.AnimationState::get_normalizedTime()", float(ScriptObject*));
DECLARE_INTERNAL_CALL(set_normalizedTime, "RevazErevav.AnimationState::set_normalizedTime(System.Single)",
                      void(ScriptObject*, float));
// As with the two times, speed and normalizedSpeed differ only in name, not in type.
DECLARE_INTERNAL_CALL(get_speed, "RevazErevav.AnimationState::get_speed()", float(ScriptObject*));
DECLARE_INTERNAL_CALL(set_speed, "RevazErevav.AnimationState::set_speed(System.Single)", void(ScriptObject*, float));
DECLARE_INTERNAL_CALL(get_normalizedSpeed, "RevazErevav.AnimationState::get_normalizedSpeed()", float(ScriptObject*));
DECLARE_INTERNAL_CALL(set_normalizedSpeed, "RevazErevav.AnimationState::set_normalizedSpeed(System.Single)",
                      void(ScriptObject*, float));
// A float here, while AnimationCurve::get_length returns int32_t. The same member name has
// different types in the two namespaces, so a using-directive or a copied call site needs care. It
// has no setter in this group.
DECLARE_INTERNAL_CALL(get_length, "RevazErevav.AnimationState::get_length()", float(ScriptObject*));
DECLARE_INTERNAL_CALL(get_layer, "RevazErevav.AnimationState::get_layer()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(set_layer, "RevazErevav.AnimationState::set_layer(System.Int32)", void(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(get_clip, "RevazErevav.AnimationState::get_clip()", ScriptObject*(ScriptObject*));
// The state comes first, then the transform, both as ScriptObject pointers that the compiler
// cannot tell apart. The flag comes last.
DECLARE_INTERNAL_CALL(AddMixingTransform,
                      "RevazErevav.AnimationState::AddMixingTransform(RevazErevav.Transform,System.Boolean)",
                      void(ScriptObject*, ScriptObject*, bool));
// Takes the transform alone. The flag that AddMixingTransform received is not passed again, so a
// caller need not remember it in order to remove the transform.
DECLARE_INTERNAL_CALL(RemoveMixingTransform, "RevazErevav.AnimationState::RemoveMixingTransform(RevazErevav.Transform)",
                      void(ScriptObject*, ScriptObject*));
// Strings cross as script string objects in both directions, not as character pointers, so native
// text has to be converted on the way in and out.
DECLARE_INTERNAL_CALL(get_name, "RevazErevav.AnimationState::get_name()", ScriptString*(ScriptObject*));
DECLARE_INTERNAL_CALL(set_name, "RevazErevav.AnimationState::set_name(System.String)",
                      void(ScriptObject*, ScriptString*));
DECLARE_INTERNAL_CALL(get_blendMode, "RevazErevav.AnimationState::get_blendMode()", int32_t(ScriptObject*));
// The name carries AnimationBlendMode where set_wrapMode carries WrapMode, yet both arrive as
// int32_t. C++ will not catch a wrap mode passed here.
DECLARE_INTERNAL_CALL(set_blendMode, "RevazErevav.AnimationState::set_blendMode(RevazErevav.AnimationBlendMode)",
                      void(ScriptObject*, int32_t));
}
