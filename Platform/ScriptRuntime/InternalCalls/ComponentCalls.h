// The internal calls of RevazErevav.Component: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::Component
{
DECLARE_INTERNAL_CALL(BroadcastMessage,
                      "RevazErevav.Component::BroadcastMessage(System.String,System.Object,RevazErevav.SendMessageOptions)",
                      void(ScriptObject*, ScriptString*, ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(GetComponent,
                      "RevazErevav.Component::GetComponent(System.Type)",
                      ScriptObject*(ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(GetComponents,
                      "RevazErevav.Component::GetComponents(System.Type)",
                      ScriptArray*(ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(GetComponentsForListInternal,
                      "RevazErevav.Component::GetComponentsForListInternal(System.Type,System.Type,System.Boolean,System.Boolean,System.Object)",
                      void(ScriptObject*, ScriptObject*, ScriptObject*, bool, bool, ScriptObject*));
DECLARE_INTERNAL_CALL(GetComponentsWithCorrectReturnType,
                      "RevazErevav.Component::GetComponentsWithCorrectReturnType(System.Type)",
                      ScriptArray*(ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(InternalGetGameObject,
                      "RevazErevav.Component::InternalGetGameObject()",
                      ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(InternalGetTransform,
                      "RevazErevav.Component::InternalGetTransform()",
                      ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(SendMessage,
                      "RevazErevav.Component::SendMessage(System.String,System.Object,RevazErevav.SendMessageOptions)",
                      void(ScriptObject*, ScriptString*, ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(get_tag, "RevazErevav.Component::get_tag()", ScriptString*(ScriptObject*));
DECLARE_INTERNAL_CALL(set_tag, "RevazErevav.Component::set_tag(System.String)", void(ScriptObject*, ScriptString*));
DECLARE_INTERNAL_CALL(get_animation, "RevazErevav.Component::get_animation()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_audio, "RevazErevav.Component::get_audio()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_camera, "RevazErevav.Component::get_camera()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_collider, "RevazErevav.Component::get_collider()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_collider2D, "RevazErevav.Component::get_collider2D()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_guiText, "RevazErevav.Component::get_guiText()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_guiTexture, "RevazErevav.Component::get_guiTexture()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_light, "RevazErevav.Component::get_light()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_particleSystem, "RevazErevav.Component::get_particleSystem()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_renderer, "RevazErevav.Component::get_renderer()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_rigidbody, "RevazErevav.Component::get_rigidbody()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_rigidbody2D, "RevazErevav.Component::get_rigidbody2D()", ScriptObject*(ScriptObject*));
}
