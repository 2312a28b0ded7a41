// The engine bodies of RevazErevav.Object, Component and GameObject's internal calls.
// Receivers and object arguments go through the conversions of BindingSupport (OrThrow unless
// a call tolerates null), strings through ScriptingStringArg, results back as wrappers.
#include "Runtime/scripting/bindings/ObjectBindings.h"

#include <vector>

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/core/cloning/CloneObject.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ClassIDs.h"
#include "Runtime/core/primitives/Primitives.h"
#include "Runtime/core/searches/GameObjectSearches.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/core/tags/TagSearches.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/scripting/ComponentQueries.h"
#include "Runtime/scripting/ScriptComponentAdding.h"
#include "Runtime/scripting/ScriptMessages.h"
#include "Runtime/scripting/ScriptObjectDestruction.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingObjectSearches.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/scripting/bindings/ScriptingTags.h"

namespace
{
// Component properties: the first component of the class, by exact id or by derivation.
struct ComponentPropertyRule
{
    ClassID classID;
    bool exact;
};

constexpr ComponentPropertyRule kRigidbodyRule{ClassIDs::kRigidbody, false};
constexpr ComponentPropertyRule kRigidbody2DRule{ClassIDs::kRigidbody2D, true};
constexpr ComponentPropertyRule kCameraRule{ClassIDs::kCamera, true};
constexpr ComponentPropertyRule kLightRule{108, true};
constexpr ComponentPropertyRule kAnimationRule{ClassIDs::kAnimation, true};
constexpr ComponentPropertyRule kRendererRule{ClassIDs::kRenderer, false};
constexpr ComponentPropertyRule kAudioRule{82, false};
constexpr ComponentPropertyRule kGUITextRule{132, false};
constexpr ComponentPropertyRule kGUITextureRule{131, false};
constexpr ComponentPropertyRule kColliderRule{ClassIDs::kCollider, false};
constexpr ComponentPropertyRule kCollider2DRule{53, false};
constexpr ComponentPropertyRule kParticleSystemRule{198, false};

ScriptingObjectPtr QueryComponentProperty(GameObject& gameObject, const ComponentPropertyRule& rule)
{
    Component* component = rule.exact ? gameObject.QueryComponentExactClassID(rule.classID)
                                      : gameObject.QueryComponentDerivedFrom(rule.classID);
    return GetScriptingWrapper(component);
}

template <const ComponentPropertyRule& kRule>
ScriptingObjectPtr Component_GetProperty(ScriptingObjectPtr self)
{
    return QueryComponentProperty(GetGameObjectOrThrow(ScriptingObjectToComponentOrThrow(self)), kRule);
}

template <const ComponentPropertyRule& kRule>
ScriptingObjectPtr GameObject_GetProperty(ScriptingObjectPtr self)
{
    return QueryComponentProperty(ScriptingObjectToGameObjectOrThrow(self), kRule);
}

GameObject& ComponentGameObjectOrThrow(ScriptingObjectPtr self)
{
    return GetGameObjectOrThrow(ScriptingObjectToComponentOrThrow(self));
}

ScriptString* TagNameOrThrow(const GameObject& gameObject)
{
    const std::string name = TagToString(gameObject.GetTag());
    if (name.empty())
        RaiseDarevException("GameObject has undefined tag!");
    return ScriptingStringNewWithLength(name.data(), name.size());
}

// RevazErevav.Object

bool Object_CompareBaseObjectsInternal(ScriptingObjectPtr lhs, ScriptingObjectPtr rhs)
{
    return CompareBaseObjects(lhs, rhs);
}

ScriptingObjectPtr Object_Internal_CloneSingle(ScriptingObjectPtr data)
{
    return GetScriptingWrapper(CloneObject(ScriptingObjectToObjectOrThrow(data)));
}

ScriptingObjectPtr Object_INTERNAL_CALL_Internal_InstantiateSingle(ScriptingObjectPtr data,
                                                                    const ScriptRecords::Vector3& position,
                                                                    const ScriptRecords::Quaternion& rotation)
{
    Object& source = ScriptingObjectToObjectOrThrow(data);
    const Vector3f enginePosition(position.x, position.y, position.z);
    const Quaternionf engineRotation(rotation.x, rotation.y, rotation.z, rotation.w);
    return GetScriptingWrapper(InstantiateObject(source, enginePosition, engineRotation));
}

void Object_Destroy(ScriptingObjectPtr obj, float t)
{
    DestroyFromScript(ScriptingObjectToInstanceID(obj), t);
}

// allowDestroyingAssets is not used: a player has no asset database to protect.
void Object_DestroyImmediate(ScriptingObjectPtr obj, bool)
{
    DestroyImmediateFromScript(ScriptingObjectToObject(obj));
}

ScriptArray* Object_FindObjectsOfType(ScriptingObjectPtr type)
{
    return FindAllObjectsOfType(type, kFindObjectsInScene);
}

ScriptString* Object_get_name(ScriptingObjectPtr self)
{
    return ScriptingStringNewUTF8(ScriptingObjectToObjectOrThrow(self).GetName());
}

void Object_set_name(ScriptingObjectPtr self, ScriptString* value)
{
    Object& object = ScriptingObjectToObjectOrThrow(self);
    object.SetName(ScriptingStringArg(value).ToUTF8().c_str());
}

void Object_set_hideFlags(ScriptingObjectPtr self, int32_t value)
{
    ScriptingObjectToObjectOrThrow(self).SetHideFlags(static_cast<uint32_t>(value));
}

ScriptString* Object_ToString(ScriptingObjectPtr self)
{
    const std::string description = GetObjectDescription(ScriptingObjectToObject(self));
    return ScriptingStringNewWithLength(description.data(), description.size());
}

// RevazErevav.Component

ScriptingObjectPtr Component_InternalGetTransform(ScriptingObjectPtr self)
{
    return GetScriptingWrapper(ComponentGameObjectOrThrow(self).GetTransformComponent());
}

ScriptingObjectPtr Component_InternalGetGameObject(ScriptingObjectPtr self)
{
    return GetScriptingWrapper(ScriptingObjectToComponentOrThrow(self).GetGameObject());
}

ScriptingObjectPtr Component_GetComponent(ScriptingObjectPtr self, ScriptingObjectPtr type)
{
    return GetComponentOfType(ComponentGameObjectOrThrow(self), type);
}

ScriptArray* Component_GetComponents(ScriptingObjectPtr self, ScriptingObjectPtr type)
{
    return GetComponentsArray(ComponentGameObjectOrThrow(self), type, false, false, true, false);
}

ScriptArray* Component_GetComponentsWithCorrectReturnType(ScriptingObjectPtr self, ScriptingObjectPtr type)
{
    return GetComponentsArray(ComponentGameObjectOrThrow(self), type, true, false, true, false);
}

void Component_GetComponentsForListInternal(ScriptingObjectPtr self, ScriptingObjectPtr searchType,
                                            ScriptingObjectPtr listElementType, bool recursive, bool includeInactive,
                                            ScriptingObjectPtr resultList)
{
    GetComponentsIntoList(ComponentGameObjectOrThrow(self), searchType, listElementType, recursive, includeInactive,
                          false, resultList);
}

ScriptString* Component_get_tag(ScriptingObjectPtr self)
{
    return TagNameOrThrow(ComponentGameObjectOrThrow(self));
}

void Component_set_tag(ScriptingObjectPtr self, ScriptString* value)
{
    GameObject& gameObject = ComponentGameObjectOrThrow(self);
    gameObject.SetTag(static_cast<uint16_t>(ScriptingStringToTag(value)));
}

// The options argument (whether a receiver is required) has no effect.
void Component_SendMessage(ScriptingObjectPtr self, ScriptString* name, ScriptingObjectPtr value, int32_t)
{
    GameObject& gameObject = ComponentGameObjectOrThrow(self);
    SendScriptMessage(gameObject, name, value);
}

void Component_BroadcastMessage(ScriptingObjectPtr self, ScriptString* name, ScriptingObjectPtr parameter, int32_t)
{
    GameObject& gameObject = ComponentGameObjectOrThrow(self);
    BroadcastScriptMessage(gameObject, ScriptMessageName(name), parameter);
}

// RevazErevav.GameObject

// The script-side constructor's call: the new game object is bound to the calling object.
void GameObject_Internal_CreateGameObject(ScriptingObjectPtr self, ScriptString* name)
{
    const std::string text = ScriptingStringArg(name).ToUTF8();
    GameObject* gameObject = CreateGameObjectWithTransform(name != nullptr ? text.c_str() : nullptr);
    BindScriptingWrapper(self, gameObject);
}

ScriptingObjectPtr GameObject_CreatePrimitive(int32_t type)
{
    return GetScriptingWrapper(CreatePrimitive(type));
}

ScriptingObjectPtr GameObject_GetComponent(ScriptingObjectPtr self, ScriptingObjectPtr type)
{
    // The header's inline conversion: one call fewer on a path scripts take every frame.
    return GetComponentOfType(ScriptingObjectToObjectOrThrow<GameObject>(self), type);
}

ScriptingObjectPtr GameObject_GetComponentByName(ScriptingObjectPtr self, ScriptString* type)
{
    GameObject& gameObject = ScriptingObjectToGameObjectOrThrow(self);
    return FindComponentByName(gameObject, ScriptingStringArg(type).ToUTF8());
}

ScriptingObjectPtr GameObject_get_transform(ScriptingObjectPtr self)
{
    return GetScriptingWrapper(ScriptingObjectToGameObjectOrThrow(self).GetTransformComponent());
}

int32_t GameObject_get_layer(ScriptingObjectPtr self)
{
    return static_cast<int32_t>(ScriptingObjectToGameObjectOrThrow(self).GetLayer());
}

void GameObject_set_layer(ScriptingObjectPtr self, int32_t value)
{
    ScriptingObjectToGameObjectOrThrow(self).SetLayer(static_cast<uint32_t>(value));
}

bool GameObject_get_activeInHierarchy(ScriptingObjectPtr self)
{
    return ScriptingObjectToGameObjectOrThrow(self).IsActive();
}

void GameObject_SetActive(ScriptingObjectPtr self, bool value)
{
    ScriptingObjectToGameObjectOrThrow(self).SetActive(value);
}

bool GameObject_get_activeSelf(ScriptingObjectPtr self)
{
    return ScriptingObjectToGameObjectOrThrow(self).IsSelfActive();
}

// Static flags do not exist in a player: only the receiver is checked.
void GameObject_set_isStatic(ScriptingObjectPtr self, bool)
{
    ScriptingObjectToGameObjectOrThrow(self);
}

ScriptString* GameObject_get_tag(ScriptingObjectPtr self)
{
    return TagNameOrThrow(ScriptingObjectToGameObjectOrThrow(self));
}

void GameObject_set_tag(ScriptingObjectPtr self, ScriptString* value)
{
    GameObject& gameObject = ScriptingObjectToGameObjectOrThrow(self);
    gameObject.SetTag(static_cast<uint16_t>(ScriptingStringToTag(value)));
}

// The tag is converted before the receiver, so an unknown tag is reported first.
bool GameObject_CompareTag(ScriptingObjectPtr self, ScriptString* tag)
{
    const uint32_t tagID = ScriptingStringToTag(tag);
    return ScriptingObjectToGameObjectOrThrow(self).GetTag() == tagID;
}

ScriptingObjectPtr GameObject_FindGameObjectWithTag(ScriptString* tag)
{
    return GetScriptingWrapper(FindGameObjectWithTag(ScriptingStringToTag(tag)));
}

ScriptArray* GameObject_FindGameObjectsWithTag(ScriptString* tag)
{
    const uint32_t tagID = ScriptingStringToTag(tag);
    std::vector<GameObject*> found;
    FindGameObjectsWithTag(tagID, found);
    ScriptArray* array = ScriptingArrayNew(GetScriptingManager().ClassIDToScriptingClass(ClassIDs::kGameObject),
                                           sizeof(ScriptingObjectPtr), static_cast<int32_t>(found.size()));
    for (size_t i = 0; i < found.size(); ++i)
        ScriptingArraySetObject(array, static_cast<int32_t>(i), GetScriptingWrapper(found[i]));
    return array;
}

ScriptingObjectPtr GameObject_Find(ScriptString* name)
{
    Transform* transform = FindGameObjectByPath(ScriptingStringArg(name).ToUTF8().c_str());
    return transform != nullptr ? GetScriptingWrapper(transform->GetGameObject()) : nullptr;
}

void GameObject_SendMessageUpwards(ScriptingObjectPtr self, ScriptString* name, ScriptingObjectPtr value, int32_t)
{
    GameObject& gameObject = ScriptingObjectToGameObjectOrThrow(self);
    SendScriptMessageUpwards(gameObject, ScriptMessageName(name), value);
}

void GameObject_SendMessage(ScriptingObjectPtr self, ScriptString* name, ScriptingObjectPtr value, int32_t)
{
    // The header's inline conversion, as GetComponent: scripts send messages every frame.
    GameObject& gameObject = ScriptingObjectToObjectOrThrow<GameObject>(self);
    SendScriptMessage(gameObject, name, value);
}

void GameObject_BroadcastMessage(ScriptingObjectPtr self, ScriptString* name, ScriptingObjectPtr parameter, int32_t)
{
    GameObject& gameObject = ScriptingObjectToGameObjectOrThrow(self);
    BroadcastScriptMessage(gameObject, ScriptMessageName(name), parameter);
}

ScriptingObjectPtr GameObject_AddComponent(ScriptingObjectPtr self, ScriptString* className)
{
    GameObject& gameObject = ScriptingObjectToGameObjectOrThrow(self);
    return GetScriptingWrapper(AddComponentByClassName(&gameObject, ScriptingStringArg(className).ToUTF8().c_str()));
}

ScriptingObjectPtr GameObject_Internal_AddComponentWithType(ScriptingObjectPtr self, ScriptingObjectPtr type)
{
    GameObject& gameObject = ScriptingObjectToGameObjectOrThrow(self);
    return GetScriptingWrapper(AddComponentOfScriptType(gameObject, type));
}

template <class F>
InternalCallFunction Entry(F* function)
{
    return reinterpret_cast<InternalCallFunction>(function);
}

const InternalCallEntry kComponentCalls[] = {
    {"RevazErevav.Component::BroadcastMessage", Entry(&Component_BroadcastMessage)},
    {"RevazErevav.Component::GetComponent", Entry(&Component_GetComponent)},
    {"RevazErevav.Component::GetComponents", Entry(&Component_GetComponents)},
    {"RevazErevav.Component::GetComponentsForListInternal", Entry(&Component_GetComponentsForListInternal)},
    {"RevazErevav.Component::GetComponentsWithCorrectReturnType",
     Entry(&Component_GetComponentsWithCorrectReturnType)},
    {"RevazErevav.Component::InternalGetGameObject", Entry(&Component_InternalGetGameObject)},
    {"RevazErevav.Component::InternalGetTransform", Entry(&Component_InternalGetTransform)},
    {"RevazErevav.Component::SendMessage", Entry(&Component_SendMessage)},
    {"RevazErevav.Component::get_animation", Entry(&Component_GetProperty<kAnimationRule>)},
    {"RevazErevav.Component::get_audio", Entry(&Component_GetProperty<kAudioRule>)},
    {"RevazErevav.Component::get_camera", Entry(&Component_GetProperty<kCameraRule>)},
    {"RevazErevav.Component::get_collider", Entry(&Component_GetProperty<kColliderRule>)},
    {"RevazErevav.Component::get_collider2D", Entry(&Component_GetProperty<kCollider2DRule>)},
    {"RevazErevav.Component::get_guiText", Entry(&Component_GetProperty<kGUITextRule>)},
    {"RevazErevav.Component::get_guiTexture", Entry(&Component_GetProperty<kGUITextureRule>)},
    {"RevazErevav.Component::get_light", Entry(&Component_GetProperty<kLightRule>)},
    {"RevazErevav.Component::get_particleSystem", Entry(&Component_GetProperty<kParticleSystemRule>)},
    {"RevazErevav.Component::get_renderer", Entry(&Component_GetProperty<kRendererRule>)},
    {"RevazErevav.Component::get_rigidbody", Entry(&Component_GetProperty<kRigidbodyRule>)},
    {"RevazErevav.Component::get_rigidbody2D", Entry(&Component_GetProperty<kRigidbody2DRule>)},
    {"RevazErevav.Component::get_tag", Entry(&Component_get_tag)},
    {"RevazErevav.Component::set_tag", Entry(&Component_set_tag)},
};

const InternalCallEntry kGameObjectCalls[] = {
    {"RevazErevav.GameObject::AddComponent", Entry(&GameObject_AddComponent)},
    {"RevazErevav.GameObject::BroadcastMessage", Entry(&GameObject_BroadcastMessage)},
    {"RevazErevav.GameObject::CompareTag", Entry(&GameObject_CompareTag)},
    {"RevazErevav.GameObject::CreatePrimitive", Entry(&GameObject_CreatePrimitive)},
    {"RevazErevav.GameObject::Find", Entry(&GameObject_Find)},
    {"RevazErevav.GameObject::FindGameObjectWithTag", Entry(&GameObject_FindGameObjectWithTag)},
    {"RevazErevav.GameObject::FindGameObjectsWithTag", Entry(&GameObject_FindGameObjectsWithTag)},
    {"RevazErevav.GameObject::GetComponent", Entry(&GameObject_GetComponent)},
    {"RevazErevav.GameObject::GetComponentByName", Entry(&GameObject_GetComponentByName)},
    {"RevazErevav.GameObject::Internal_AddComponentWithType", Entry(&GameObject_Internal_AddComponentWithType)},
    {"RevazErevav.GameObject::Internal_CreateGameObject", Entry(&GameObject_Internal_CreateGameObject)},
    {"RevazErevav.GameObject::SendMessage", Entry(&GameObject_SendMessage)},
    {"RevazErevav.GameObject::SendMessageUpwards", Entry(&GameObject_SendMessageUpwards)},
    {"RevazErevav.GameObject::SetActive", Entry(&GameObject_SetActive)},
    {"RevazErevav.GameObject::get_active", Entry(&GameObject_get_activeInHierarchy)},
    {"RevazErevav.GameObject::get_activeInHierarchy", Entry(&GameObject_get_activeInHierarchy)},
    {"RevazErevav.GameObject::get_activeSelf", Entry(&GameObject_get_activeSelf)},
    {"RevazErevav.GameObject::get_animation", Entry(&GameObject_GetProperty<kAnimationRule>)},
    {"RevazErevav.GameObject::get_audio", Entry(&GameObject_GetProperty<kAudioRule>)},
    {"RevazErevav.GameObject::get_camera", Entry(&GameObject_GetProperty<kCameraRule>)},
    {"RevazErevav.GameObject::get_collider", Entry(&GameObject_GetProperty<kColliderRule>)},
    {"RevazErevav.GameObject::get_guiText", Entry(&GameObject_GetProperty<kGUITextRule>)},
    {"RevazErevav.GameObject::get_guiTexture", Entry(&GameObject_GetProperty<kGUITextureRule>)},
    {"RevazErevav.GameObject::get_layer", Entry(&GameObject_get_layer)},
    {"RevazErevav.GameObject::get_light", Entry(&GameObject_GetProperty<kLightRule>)},
    {"RevazErevav.GameObject::get_renderer", Entry(&GameObject_GetProperty<kRendererRule>)},
    {"RevazErevav.GameObject::get_rigidbody", Entry(&GameObject_GetProperty<kRigidbodyRule>)},
    {"RevazErevav.GameObject::get_tag", Entry(&GameObject_get_tag)},
    {"RevazErevav.GameObject::get_transform", Entry(&GameObject_get_transform)},
    {"RevazErevav.GameObject::set_active", Entry(&GameObject_SetActive)},
    {"RevazErevav.GameObject::set_isStatic", Entry(&GameObject_set_isStatic)},
    {"RevazErevav.GameObject::set_layer", Entry(&GameObject_set_layer)},
    {"RevazErevav.GameObject::set_tag", Entry(&GameObject_set_tag)},
};

const InternalCallEntry kObjectCalls[] = {
    {"RevazErevav.Object::CompareBaseObjectsInternal", Entry(&Object_CompareBaseObjectsInternal)},
    {"RevazErevav.Object::Destroy", Entry(&Object_Destroy)},
    {"RevazErevav.Object::DestroyImmediate", Entry(&Object_DestroyImmediate)},
    {"RevazErevav.Object::FindObjectsOfType", Entry(&Object_FindObjectsOfType)},
    {"RevazErevav.Object::INTERNAL_CALL_Internal_InstantiateSingle",
     Entry(&Object_INTERNAL_CALL_Internal_InstantiateSingle)},
    {"RevazErevav.Object::Internal_CloneSingle", Entry(&Object_Internal_CloneSingle)},
    {"RevazErevav.Object::ToString", Entry(&Object_ToString)},
    {"RevazErevav.Object::get_name", Entry(&Object_get_name)},
    {"RevazErevav.Object::set_hideFlags", Entry(&Object_set_hideFlags)},
    {"RevazErevav.Object::set_name", Entry(&Object_set_name)},
};

const InternalCallGroup kGroups[] = {
    {"RevazErevav.Component", kComponentCalls},
    {"RevazErevav.GameObject", kGameObjectCalls},
    {"RevazErevav.Object", kObjectCalls},
};
}

std::span<const InternalCallGroup> GetObjectBindingGroups()
{
    return kGroups;
}

void RegisterObjectBindings()
{
    RegisterInternalCallGroups(GetObjectBindingGroups());
}
