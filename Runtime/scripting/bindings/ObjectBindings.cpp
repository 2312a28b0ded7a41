// The engine bodies of RevazErevav.Object, Component and GameObject's internal calls.
// Receivers and object arguments go through the conversions of BindingSupport (OrThrow unless
// a call tolerates null), strings through ScriptingStringArg, results back as wrappers.
#include "Runtime/scripting/bindings/ObjectBindings.h"

#include <vector>

#include "Platform/ScriptRuntime/InternalCalls/ComponentCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/GameObjectCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/ObjectCalls.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/core/cloning/CloneObject.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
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
    // True accepts a component of exactly classID; false also accepts one of a class derived from
    // it.
    bool exact;
};

// These rules are passed to the templates below by reference, which needs objects with static
// storage; a local constant could not be used there.
constexpr ComponentPropertyRule kRigidbodyRule{ClassIDs::kRigidbody, false};
constexpr ComponentPropertyRule kRigidbody2DRule{ClassIDs::kRigidbody2D, true};
constexpr ComponentPropertyRule kCameraRule{ClassIDs::kCamera, true};
constexpr ComponentPropertyRule kLightRule{108, true};
constexpr ComponentPropertyRule kAnimationRule{ClassIDs::kAnimation, true};
// The match by derivation lets one property serve a whole family: any class derived from the
// renderer class answers to it.
constexpr ComponentPropertyRule kRendererRule{ClassIDs::kRenderer, false};
constexpr ComponentPropertyRule kAudioRule{82, false};
constexpr ComponentPropertyRule kGUITextRule{132, false};
constexpr ComponentPropertyRule kGUITextureRule{131, false};
constexpr ComponentPropertyRule kColliderRule{ClassIDs::kCollider, false};
constexpr ComponentPropertyRule kCollider2DRule{53, false};
constexpr ComponentPropertyRule kParticleSystemRule{198, false};

// The shared end of the component properties: Component_GetProperty and GameObject_GetProperty
// differ in how they reach the game object and meet here.
ScriptingObjectPtr QueryComponentProperty(GameObject& gameObject, const ComponentPropertyRule& rule)
{
    Component* component = rule.exact ? gameObject.QueryComponentExactClassID(rule.classID)
                                      : gameObject.QueryComponentDerivedFrom(rule.classID);
    // The pointer is handed on without a null test, so what a script sees for a missing component
    // is decided by GetScriptingWrapper.
    return GetScriptingWrapper(component);
}

// Each rule makes its own instantiation with its own address, so a property can be bound without a
// handwritten body. get_camera, for example, is Component_GetProperty<kCameraRule>: it resolves
// the receiver, goes to its game object and asks there for a component of exactly the camera
// class.
template <const ComponentPropertyRule& kRule>
ScriptingObjectPtr Component_GetProperty(ScriptingObjectPtr self)
{
    return QueryComponentProperty(GetGameObjectOrThrow(ScriptingObjectToComponentOrThrow(self)), kRule);
}

// The receiver is the game object itself, so the error for an unattached component cannot arise
// here.
template <const ComponentPropertyRule& kRule>
ScriptingObjectPtr GameObject_GetProperty(ScriptingObjectPtr self)
{
    return QueryComponentProperty(ScriptingObjectToGameObjectOrThrow(self), kRule);
}

// Two different errors can come out of this: a null-reference error when the script object has no
// engine component behind it, and a DarevException when the component has no game object. Most
// Component calls below start here and act on the game object, as a component has no tag or
// component list of its own in these bindings.
GameObject& ComponentGameObjectOrThrow(ScriptingObjectPtr self)
{
    return GetGameObjectOrThrow(ScriptingObjectToComponentOrThrow(self));
}

// Shared by the tag getters of Component and GameObject, so both report an undefined tag in the
// same way.
ScriptString* TagNameOrThrow(const GameObject& gameObject)
{
    const std::string name = TagToString(gameObject.GetTag());
    // An empty name means the stored tag number has no name. The script gets an exception here and
    // not an empty string it might take for a real tag.
    if (name.empty())
        RaiseDarevException("GameObject has undefined tag!");
    return ScriptingStringNewWithLength(name.data(), name.size());
}

// RevazErevav.Object

bool Object_CompareBaseObjectsInternal(ScriptingObjectPtr lhs, ScriptingObjectPtr rhs)
{
    // Neither side is converted or checked first, so comparing with null or with a destroyed
    // object raises no null-reference error here; the comparison gets both script objects as they
    // are.
    return CompareBaseObjects(lhs, rhs);
}

// The source must exist: a null or unbound one raises before anything is cloned.
ScriptingObjectPtr Object_Internal_CloneSingle(ScriptingObjectPtr data)
{
    return GetScriptingWrapper(CloneObject(ScriptingObjectToObjectOrThrow(data)));
}

ScriptingObjectPtr Object_INTERNAL_CALL_Internal_InstantiateSingle(ScriptingObjectPtr data,
                                                                    const ScriptRecords::Vector3& position,
                                                                    const ScriptRecords::Quaternion& rotation)
{
    // The source is resolved before the placement is checked, because the error message below
    // needs its name and instance id.
    Object& source = ScriptingObjectToObjectOrThrow(data);
    const Vector3f enginePosition(position.x, position.y, position.z);
    const Quaternionf engineRotation(rotation.x, rotation.y, rotation.z, rotation.w);
    // A copy placed at a value that is not finite would be NaN for good, and its children with it.
    if (!IsFinite(enginePosition) || !IsFinite(engineRotation))
    {
        // One bad component is enough: a position of (NaN, 0, 0) with a valid rotation logs this
        // line and makes no copy. The error carries the source's instance id, so the log can be
        // tied to that object.
        LogError(FormatString("Object.Instantiate cannot place a copy of '%s' at (%g, %g, %g) turned by "
                              "(%g, %g, %g, %g): nothing is made",
                              source.GetName(), position.x, position.y, position.z, rotation.x, rotation.y,
                              rotation.z, rotation.w),
                 source.GetInstanceID());
        // The script receives null and no exception, so it goes on running after a refused
        // placement.
        return nullptr;
    }
    return GetScriptingWrapper(InstantiateObject(source, enginePosition, engineRotation));
}

// Passes on an instance id and not a pointer, since the object may be gone by the time the delay t
// has run out. A null argument becomes id 0 and raises nothing here.
void Object_Destroy(ScriptingObjectPtr obj, float t)
{
    DestroyFromScript(ScriptingObjectToInstanceID(obj), t);
}

// allowDestroyingAssets is not used: a player has no asset database to protect.
void Object_DestroyImmediate(ScriptingObjectPtr obj, bool)
{
    // Uses the conversion that gives null, so a null or unbound argument reaches
    // DestroyImmediateFromScript as a null pointer and raises no error at this point.
    DestroyImmediateFromScript(ScriptingObjectToObject(obj));
}

// The type is passed on unconverted; the search constant is fixed, so scripts cannot choose
// another kind of search through this call.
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
    // The receiver is resolved in its own statement, so a missing object is reported before the
    // new name is converted.
    Object& object = ScriptingObjectToObjectOrThrow(self);
    // The converted text is a temporary that lives until the end of this statement, which covers
    // the whole of the SetName call.
    object.SetName(ScriptingStringArg(value).ToUTF8().c_str());
}

void Object_set_hideFlags(ScriptingObjectPtr self, int32_t value)
{
    // The cast keeps the bits as they are: a script value of -1 sets all 32 flags in the argument.
    ScriptingObjectToObjectOrThrow(self).SetHideFlags(static_cast<uint32_t>(value));
}

ScriptString* Object_ToString(ScriptingObjectPtr self)
{
    // The conversion that gives null is used on purpose here: turning a null or destroyed object
    // into text gets a description and does not raise.
    const std::string description = GetObjectDescription(ScriptingObjectToObject(self));
    return ScriptingStringNewWithLength(description.data(), description.size());
}

// RevazErevav.Component

ScriptingObjectPtr Component_InternalGetTransform(ScriptingObjectPtr self)
{
    // The transform is looked up on the game object, so an unattached component raises the
    // DarevException.
    return GetScriptingWrapper(ComponentGameObjectOrThrow(self).GetTransformComponent());
}

// Asks the component directly and skips GetGameObjectOrThrow, so a component without a game object
// does not raise the error that InternalGetTransform does.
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
    // This call and the one in GetComponentsWithCorrectReturnType differ in the first flag alone,
    // false here and true there. The flags are matched by position, so a change to the order in
    // GetComponentsArray has to be followed in both.
    return GetComponentsArray(ComponentGameObjectOrThrow(self), type, false, false, true, false);
}

ScriptArray* Component_GetComponentsWithCorrectReturnType(ScriptingObjectPtr self, ScriptingObjectPtr type)
{
    return GetComponentsArray(ComponentGameObjectOrThrow(self), type, true, false, true, false);
}

// Returns nothing: the results go into the list the script passed in. The script chooses recursive
// and includeInactive, while the flag after them is fixed to false.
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
    // The receiver comes first here, so a missing object is reported before an unknown tag, the
    // reverse of GameObject_CompareTag.
    GameObject& gameObject = ComponentGameObjectOrThrow(self);
    // The tag lookup gives a wider number than the 16 bits handed to SetTag, hence the cast.
    gameObject.SetTag(static_cast<uint16_t>(ScriptingStringToTag(value)));
}

// The options argument (whether a receiver is required) has no effect.
void Component_SendMessage(ScriptingObjectPtr self, ScriptString* name, ScriptingObjectPtr value, int32_t)
{
    GameObject& gameObject = ComponentGameObjectOrThrow(self);
    // The name goes on as a script string, while the broadcast and upwards forms convert it with
    // ScriptMessageName first.
    SendScriptMessage(gameObject, name, value);
}

void Component_BroadcastMessage(ScriptingObjectPtr self, ScriptString* name, ScriptingObjectPtr parameter, int32_t)
{
    // Resolving the receiver in a separate statement fixes the order of errors. Written as
    // arguments of one call, the receiver and the message name could be converted in either order.
    GameObject& gameObject = ComponentGameObjectOrThrow(self);
    BroadcastScriptMessage(gameObject, ScriptMessageName(name), parameter);
}

// RevazErevav.GameObject

// The script-side constructor's call: the new game object is bound to the calling object.
void GameObject_Internal_CreateGameObject(ScriptingObjectPtr self, ScriptString* name)
{
    // Kept in a named variable because the pointer taken from it below must stay valid during the
    // creation call.
    const std::string text = ScriptingStringArg(name).ToUTF8();
    // A null name is passed on as null and not as the converted text, so the creation can tell a
    // missing name from an empty one.
    GameObject* gameObject = CreateGameObjectWithTransform(name != nullptr ? text.c_str() : nullptr);
    // The script object already exists, as its constructor is running, so it is bound to the new
    // game object instead of a fresh wrapper being made. Until this line the calling object has no
    // link to that game object.
    BindScriptingWrapper(self, gameObject);
}

ScriptingObjectPtr GameObject_CreatePrimitive(int32_t type)
{
    // The script's number is passed through without a range check here.
    return GetScriptingWrapper(CreatePrimitive(type));
}

ScriptingObjectPtr GameObject_GetComponent(ScriptingObjectPtr self, ScriptingObjectPtr type)
{
    // The header's inline conversion: one call fewer on a path scripts take every frame.
    return GetComponentOfType(ScriptingObjectToObjectOrThrow<GameObject>(self), type);
}

ScriptingObjectPtr GameObject_GetComponentByName(ScriptingObjectPtr self, ScriptString* type)
{
    // The receiver is resolved before the class name is converted, so a missing object is the
    // first thing reported.
    GameObject& gameObject = ScriptingObjectToGameObjectOrThrow(self);
    return FindComponentByName(gameObject, ScriptingStringArg(type).ToUTF8());
}

ScriptingObjectPtr GameObject_get_transform(ScriptingObjectPtr self)
{
    return GetScriptingWrapper(ScriptingObjectToGameObjectOrThrow(self).GetTransformComponent());
}

int32_t GameObject_get_layer(ScriptingObjectPtr self)
{
    // The layer is unsigned in the engine and signed in the script, so both accessors cast.
    return static_cast<int32_t>(ScriptingObjectToGameObjectOrThrow(self).GetLayer());
}

void GameObject_set_layer(ScriptingObjectPtr self, int32_t value)
{
    // No range check is made here, and a negative layer arrives as a large number: -1 becomes
    // 4294967295.
    ScriptingObjectToGameObjectOrThrow(self).SetLayer(static_cast<uint32_t>(value));
}

// Bound to both get_active and get_activeInHierarchy, so the two properties cannot give different
// answers.
bool GameObject_get_activeInHierarchy(ScriptingObjectPtr self)
{
    return ScriptingObjectToGameObjectOrThrow(self).IsActive();
}

void GameObject_SetActive(ScriptingObjectPtr self, bool value)
{
    ScriptingObjectToGameObjectOrThrow(self).SetActive(value);
}

// Reads the object's own setting, which can be true while IsActive is false because a parent is
// inactive.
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

// Follows the same order as Component_set_tag: receiver first, then the tag.
void GameObject_set_tag(ScriptingObjectPtr self, ScriptString* value)
{
    GameObject& gameObject = ScriptingObjectToGameObjectOrThrow(self);
    gameObject.SetTag(static_cast<uint16_t>(ScriptingStringToTag(value)));
}

// The tag is converted before the receiver, so an unknown tag is reported first.
bool GameObject_CompareTag(ScriptingObjectPtr self, ScriptString* tag)
{
    const uint32_t tagID = ScriptingStringToTag(tag);
    // Compares tag numbers, so no string is made for the object's own tag, and an object with an
    // undefined tag does not raise as it would in get_tag.
    return ScriptingObjectToGameObjectOrThrow(self).GetTag() == tagID;
}

ScriptingObjectPtr GameObject_FindGameObjectWithTag(ScriptString* tag)
{
    return GetScriptingWrapper(FindGameObjectWithTag(ScriptingStringToTag(tag)));
}

ScriptArray* GameObject_FindGameObjectsWithTag(ScriptString* tag)
{
    // The tag is resolved before the search, so an unknown one is reported before any object is
    // visited.
    const uint32_t tagID = ScriptingStringToTag(tag);
    std::vector<GameObject*> found;
    FindGameObjectsWithTag(tagID, found);
    // The array is created at its final length with the script class of game objects as element
    // type. When nothing is found its length is 0, so the script gets an empty array and not null.
    // Elements are references, hence the pointer size.
    ScriptArray* array = ScriptingArrayNew(GetScriptingManager().ClassIDToScriptingClass(ClassIDs::kGameObject),
                                           sizeof(ScriptingObjectPtr), static_cast<int32_t>(found.size()));
    // Fills the slots in the order the search found the objects: found[0] goes to index 0, and the
    // count matches the length given above.
    for (size_t i = 0; i < found.size(); ++i)
        ScriptingArraySetObject(array, static_cast<int32_t>(i), GetScriptingWrapper(found[i]));
    return array;
}

ScriptingObjectPtr GameObject_Find(ScriptString* name)
{
    Transform* transform = FindGameObjectByPath(ScriptingStringArg(name).ToUTF8().c_str());
    // The path search ends at a transform, so one more step leads to the game object. The null
    // test comes first because that step would read through a null pointer when no path matches.
    return transform != nullptr ? GetScriptingWrapper(transform->GetGameObject()) : nullptr;
}

// The last argument, the send options, is unnamed and ignored, as in the other message calls.
void GameObject_SendMessageUpwards(ScriptingObjectPtr self, ScriptString* name, ScriptingObjectPtr value, int32_t)
{
    GameObject& gameObject = ScriptingObjectToGameObjectOrThrow(self);
    SendScriptMessageUpwards(gameObject, ScriptMessageName(name), value);
}

void GameObject_SendMessage(ScriptingObjectPtr self, ScriptString* name, ScriptingObjectPtr value, int32_t)
{
    // The header's inline conversion, as GetComponent: scripts send messages every frame.
    GameObject& gameObject = ScriptingObjectToObjectOrThrow<GameObject>(self);
    // The name stays a script string, as in Component_SendMessage, so both calls take the same
    // route once the game object is known.
    SendScriptMessage(gameObject, name, value);
}

void GameObject_BroadcastMessage(ScriptingObjectPtr self, ScriptString* name, ScriptingObjectPtr parameter, int32_t)
{
    GameObject& gameObject = ScriptingObjectToGameObjectOrThrow(self);
    BroadcastScriptMessage(gameObject, ScriptMessageName(name), parameter);
}

// Finds the component class by its name, where Internal_AddComponentWithType takes a script type.
// Both resolve the receiver first and return the wrapper of what was added.
ScriptingObjectPtr GameObject_AddComponent(ScriptingObjectPtr self, ScriptString* className)
{
    GameObject& gameObject = ScriptingObjectToGameObjectOrThrow(self);
    // The UTF-8 text is a temporary that lasts until the statement ends, so its pointer is valid
    // for the whole of the adding call.
    return GetScriptingWrapper(AddComponentByClassName(&gameObject, ScriptingStringArg(className).ToUTF8().c_str()));
}

ScriptingObjectPtr GameObject_Internal_AddComponentWithType(ScriptingObjectPtr self, ScriptingObjectPtr type)
{
    GameObject& gameObject = ScriptingObjectToGameObjectOrThrow(self);
    return GetScriptingWrapper(AddComponentOfScriptType(gameObject, type));
}

// Three of the properties here, collider2D, particleSystem and rigidbody2D, have no counterpart in
// the game object table below.
const InternalCallEntry kComponentCalls[] = {
    BindInternalCall<InternalCalls::Component::BroadcastMessage>(&Component_BroadcastMessage),
    BindInternalCall<InternalCalls::Component::GetComponent>(&Component_GetComponent),
    BindInternalCall<InternalCalls::Component::GetComponents>(&Component_GetComponents),
    BindInternalCall<InternalCalls::Component::GetComponentsForListInternal>(&Component_GetComponentsForListInternal),
    BindInternalCall<InternalCalls::Component::GetComponentsWithCorrectReturnType>(&Component_GetComponentsWithCorrectReturnType),
    BindInternalCall<InternalCalls::Component::InternalGetGameObject>(&Component_InternalGetGameObject),
    BindInternalCall<InternalCalls::Component::InternalGetTransform>(&Component_InternalGetTransform),
    BindInternalCall<InternalCalls::Component::SendMessage>(&Component_SendMessage),
    BindInternalCall<InternalCalls::Component::get_animation>(&Component_GetProperty<kAnimationRule>),
    BindInternalCall<InternalCalls::Component::get_audio>(&Component_GetProperty<kAudioRule>),
    BindInternalCall<InternalCalls::Component::get_camera>(&Component_GetProperty<kCameraRule>),
    BindInternalCall<InternalCalls::Component::get_collider>(&Component_GetProperty<kColliderRule>),
    BindInternalCall<InternalCalls::Component::get_collider2D>(&Component_GetProperty<kCollider2DRule>),
    BindInternalCall<InternalCalls::Component::get_guiText>(&Component_GetProperty<kGUITextRule>),
    BindInternalCall<InternalCalls::Component::get_guiTexture>(&Component_GetProperty<kGUITextureRule>),
    BindInternalCall<InternalCalls::Component::get_light>(&Component_GetProperty<kLightRule>),
    BindInternalCall<InternalCalls::Component::get_particleSystem>(&Component_GetProperty<kParticleSystemRule>),
    BindInternalCall<InternalCalls::Component::get_renderer>(&Component_GetProperty<kRendererRule>),
    BindInternalCall<InternalCalls::Component::get_rigidbody>(&Component_GetProperty<kRigidbodyRule>),
    BindInternalCall<InternalCalls::Component::get_rigidbody2D>(&Component_GetProperty<kRigidbody2DRule>),
    BindInternalCall<InternalCalls::Component::get_tag>(&Component_get_tag),
    BindInternalCall<InternalCalls::Component::set_tag>(&Component_set_tag),
};

// Two pairs of names share a body: get_active with get_activeInHierarchy, and set_active with
// SetActive. A change to one of these bodies therefore changes both script names.
const InternalCallEntry kGameObjectCalls[] = {
    BindInternalCall<InternalCalls::GameObject::AddComponent>(&GameObject_AddComponent),
    BindInternalCall<InternalCalls::GameObject::BroadcastMessage>(&GameObject_BroadcastMessage),
    BindInternalCall<InternalCalls::GameObject::CompareTag>(&GameObject_CompareTag),
    BindInternalCall<InternalCalls::GameObject::CreatePrimitive>(&GameObject_CreatePrimitive),
    BindInternalCall<InternalCalls::GameObject::Find>(&GameObject_Find),
    BindInternalCall<InternalCalls::GameObject::FindGameObjectWithTag>(&GameObject_FindGameObjectWithTag),
    BindInternalCall<InternalCalls::GameObject::FindGameObjectsWithTag>(&GameObject_FindGameObjectsWithTag),
    BindInternalCall<InternalCalls::GameObject::GetComponent>(&GameObject_GetComponent),
    BindInternalCall<InternalCalls::GameObject::GetComponentByName>(&GameObject_GetComponentByName),
    BindInternalCall<InternalCalls::GameObject::Internal_AddComponentWithType>(&GameObject_Internal_AddComponentWithType),
    BindInternalCall<InternalCalls::GameObject::Internal_CreateGameObject>(&GameObject_Internal_CreateGameObject),
    BindInternalCall<InternalCalls::GameObject::SendMessage>(&GameObject_SendMessage),
    BindInternalCall<InternalCalls::GameObject::SendMessageUpwards>(&GameObject_SendMessageUpwards),
    BindInternalCall<InternalCalls::GameObject::SetActive>(&GameObject_SetActive),
    BindInternalCall<InternalCalls::GameObject::get_active>(&GameObject_get_activeInHierarchy),
    BindInternalCall<InternalCalls::GameObject::get_activeInHierarchy>(&GameObject_get_activeInHierarchy),
    BindInternalCall<InternalCalls::GameObject::get_activeSelf>(&GameObject_get_activeSelf),
    BindInternalCall<InternalCalls::GameObject::get_animation>(&GameObject_GetProperty<kAnimationRule>),
    BindInternalCall<InternalCalls::GameObject::get_audio>(&GameObject_GetProperty<kAudioRule>),
    BindInternalCall<InternalCalls::GameObject::get_camera>(&GameObject_GetProperty<kCameraRule>),
    BindInternalCall<InternalCalls::GameObject::get_collider>(&GameObject_GetProperty<kColliderRule>),
    BindInternalCall<InternalCalls::GameObject::get_guiText>(&GameObject_GetProperty<kGUITextRule>),
    BindInternalCall<InternalCalls::GameObject::get_guiTexture>(&GameObject_GetProperty<kGUITextureRule>),
    BindInternalCall<InternalCalls::GameObject::get_layer>(&GameObject_get_layer),
    BindInternalCall<InternalCalls::GameObject::get_light>(&GameObject_GetProperty<kLightRule>),
    BindInternalCall<InternalCalls::GameObject::get_renderer>(&GameObject_GetProperty<kRendererRule>),
    BindInternalCall<InternalCalls::GameObject::get_rigidbody>(&GameObject_GetProperty<kRigidbodyRule>),
    BindInternalCall<InternalCalls::GameObject::get_tag>(&GameObject_get_tag),
    BindInternalCall<InternalCalls::GameObject::get_transform>(&GameObject_get_transform),
    BindInternalCall<InternalCalls::GameObject::set_active>(&GameObject_SetActive),
    BindInternalCall<InternalCalls::GameObject::set_isStatic>(&GameObject_set_isStatic),
    BindInternalCall<InternalCalls::GameObject::set_layer>(&GameObject_set_layer),
    BindInternalCall<InternalCalls::GameObject::set_tag>(&GameObject_set_tag),
};

// The bodies are local to this source file, so a new one needs an entry in one of these tables
// before a script can reach it.
const InternalCallEntry kObjectCalls[] = {
    BindInternalCall<InternalCalls::Object::CompareBaseObjectsInternal>(&Object_CompareBaseObjectsInternal),
    BindInternalCall<InternalCalls::Object::Destroy>(&Object_Destroy),
    BindInternalCall<InternalCalls::Object::DestroyImmediate>(&Object_DestroyImmediate),
    BindInternalCall<InternalCalls::Object::FindObjectsOfType>(&Object_FindObjectsOfType),
    BindInternalCall<InternalCalls::Object::INTERNAL_CALL_Internal_InstantiateSingle>(&Object_INTERNAL_CALL_Internal_InstantiateSingle),
    BindInternalCall<InternalCalls::Object::Internal_CloneSingle>(&Object_Internal_CloneSingle),
    BindInternalCall<InternalCalls::Object::ToString>(&Object_ToString),
    BindInternalCall<InternalCalls::Object::get_name>(&Object_get_name),
    BindInternalCall<InternalCalls::Object::set_hideFlags>(&Object_set_hideFlags),
    BindInternalCall<InternalCalls::Object::set_name>(&Object_set_name),
};

// The strings are the script classes the calls belong to, so a table under the wrong name would
// offer its calls to the wrong class.
const InternalCallGroup kGroups[] = {
    {"RevazErevav.Component", kComponentCalls},
    {"RevazErevav.GameObject", kGameObjectCalls},
    {"RevazErevav.Object", kObjectCalls},
};
}

std::span<const InternalCallGroup> GetObjectBindingGroups()
{
    // The span views a static array, so callers can keep it but do not own it.
    return kGroups;
}

void RegisterObjectBindings()
{
    // Registers the groups through the same getter that callers use, so both always work from one
    // list.
    RegisterInternalCallGroups(GetObjectBindingGroups());
}
