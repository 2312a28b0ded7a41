// The internal calls of RevazErevav.GameObject: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::GameObject
{
DECLARE_INTERNAL_CALL(GetComponentsForListInternal,
                      "RevazErevav.GameObject::GetComponentsForListInternal(System.Type,System.Type,System.Boolean,System.Boolean,System.Boolean,System.Object)",
                      void(ScriptObject*, ScriptObject*, ScriptObject*, bool, bool, bool, ScriptObject*));
DECLARE_INTERNAL_CALL(GetComponentsInternal,
                      "RevazErevav.GameObject::GetComponentsInternal(System.Type,System.Boolean,System.Boolean,System.Boolean,System.Boolean)",
                      ScriptArray*(ScriptObject*, ScriptObject*, bool, bool, bool, bool));
DECLARE_INTERNAL_CALL(AddComponent,
                      "RevazErevav.GameObject::AddComponent(System.String)",
                      ScriptObject*(ScriptObject*, ScriptString*));
DECLARE_INTERNAL_CALL(BroadcastMessage,
                      "RevazErevav.GameObject::BroadcastMessage(System.String,System.Object,RevazErevav.SendMessageOptions)",
                      void(ScriptObject*, ScriptString*, ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(CompareTag,
                      "RevazErevav.GameObject::CompareTag(System.String)",
                      bool(ScriptObject*, ScriptString*));
DECLARE_INTERNAL_CALL(CreatePrimitive,
                      "RevazErevav.GameObject::CreatePrimitive(RevazErevav.PrimitiveType)",
                      ScriptObject*(int32_t));
DECLARE_INTERNAL_CALL(Find, "RevazErevav.GameObject::Find(System.String)", ScriptObject*(ScriptString*));
DECLARE_INTERNAL_CALL(FindGameObjectWithTag,
                      "RevazErevav.GameObject::FindGameObjectWithTag(System.String)",
                      ScriptObject*(ScriptString*));
DECLARE_INTERNAL_CALL(FindGameObjectsWithTag,
                      "RevazErevav.GameObject::FindGameObjectsWithTag(System.String)",
                      ScriptArray*(ScriptString*));
DECLARE_INTERNAL_CALL(GetComponent,
                      "RevazErevav.GameObject::GetComponent(System.Type)",
                      ScriptObject*(ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(GetComponentByName,
                      "RevazErevav.GameObject::GetComponentByName(System.String)",
                      ScriptObject*(ScriptObject*, ScriptString*));
DECLARE_INTERNAL_CALL(Internal_AddComponentWithType,
                      "RevazErevav.GameObject::Internal_AddComponentWithType(System.Type)",
                      ScriptObject*(ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(Internal_CreateGameObject,
                      "RevazErevav.GameObject::Internal_CreateGameObject(RevazErevav.GameObject,System.String)",
                      void(ScriptObject*, ScriptString*));
DECLARE_INTERNAL_CALL(SendMessage,
                      "RevazErevav.GameObject::SendMessage(System.String,System.Object,RevazErevav.SendMessageOptions)",
                      void(ScriptObject*, ScriptString*, ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(SendMessageUpwards,
                      "RevazErevav.GameObject::SendMessageUpwards(System.String,System.Object,RevazErevav.SendMessageOptions)",
                      void(ScriptObject*, ScriptString*, ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(SetActive, "RevazErevav.GameObject::SetActive(System.Boolean)", void(ScriptObject*, bool));
DECLARE_INTERNAL_CALL(get_active, "RevazErevav.GameObject::get_active()", bool(ScriptObject*));
DECLARE_INTERNAL_CALL(get_activeInHierarchy, "RevazErevav.GameObject::get_activeInHierarchy()", bool(ScriptObject*));
DECLARE_INTERNAL_CALL(get_activeSelf, "RevazErevav.GameObject::get_activeSelf()", bool(ScriptObject*));
DECLARE_INTERNAL_CALL(get_layer, "RevazErevav.GameObject::get_layer()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(get_tag, "RevazErevav.GameObject::get_tag()", ScriptString*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_transform, "RevazErevav.GameObject::get_transform()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(set_active, "RevazErevav.GameObject::set_active(System.Boolean)", void(ScriptObject*, bool));
DECLARE_INTERNAL_CALL(set_isStatic, "RevazErevav.GameObject::set_isStatic(System.Boolean)", void(ScriptObject*, bool));
DECLARE_INTERNAL_CALL(set_layer, "RevazErevav.GameObject::set_layer(System.Int32)", void(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(set_tag, "RevazErevav.GameObject::set_tag(System.String)", void(ScriptObject*, ScriptString*));
DECLARE_INTERNAL_CALL(get_animation, "RevazErevav.GameObject::get_animation()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_audio, "RevazErevav.GameObject::get_audio()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_camera, "RevazErevav.GameObject::get_camera()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_collider, "RevazErevav.GameObject::get_collider()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_guiText, "RevazErevav.GameObject::get_guiText()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_guiTexture, "RevazErevav.GameObject::get_guiTexture()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_light, "RevazErevav.GameObject::get_light()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_renderer, "RevazErevav.GameObject::get_renderer()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_rigidbody, "RevazErevav.GameObject::get_rigidbody()", ScriptObject*(ScriptObject*));
}
