// Object, Component, GameObject and TextAsset: the members that are script logic (equality,
// instantiation checks, constructors, overload defaults) and the internal-call members, each
// passing its receiver and arguments to the engine unchanged.
#include <cstddef>

#include "Platform/ScriptRuntime/InternalCalls/ComponentCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/GameObjectCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/ObjectCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/TextAssetCalls.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/InternalCalls.h"
#include "ScriptEngine/ParticleSystem.h"

namespace RevazErevav
{
namespace
{
using StringArg = ScriptString*;
using ComponentList = System::Collections::Generic::List<Component*>;

// RevazErevav.Object

// RevazErevav.Component

// RevazErevav.GameObject

// RevazErevav.TextAsset

System::Type* ComponentSystemType()
{
    // Goes from the C++ type to its runtime class, then to the runtime type, then to the
    // System.Type object a script would get from typeof(Component).
    return static_cast<System::Type*>(
        ScriptRuntime::TypeGetSystemType(ScriptRuntime::ClassGetType(ScriptClassOf<Component>())));
}

// Component arrays come back as RevazErevav.Component[] (or the asked type's array, whose
// elements are components too).
ScriptArrayOf<Component*>* AsComponentArray(ScriptArray* array)
{
    // Changes the static type only: no element is copied or checked, and null stays null.
    return reinterpret_cast<ScriptArrayOf<Component*>*>(array);
}
}

// The engine decides identity. Both arguments may be null and are passed on as they are, which
// lets Equals use null for an argument of a foreign type.
bool Object::CompareBaseObjectsInternal(Object* lhs, Object* rhs)
{
    return CallEngine<InternalCalls::Object::CompareBaseObjectsInternal>(lhs, rhs);
}

bool Object::Equals(ScriptObject* other)
{
    // An argument that is null, or not an Object at all, is compared as null instead of being
    // rejected. The null test comes first because the class lookup needs an instance. Equals with,
    // say, a string therefore gives the same answer as Equals with null.
    Object* asObject = other != nullptr && ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(other),
                                                                             ScriptClassOf<Object>(), false)
                           ? static_cast<Object*>(other)
                           : nullptr;
    return CompareBaseObjectsInternal(this, asObject);
}

// Makes no null check of its own; Instantiate does that before calling.
Object* Object::Internal_CloneSingle(Object* data)
{
    return CallEngine<InternalCalls::Object::Internal_CloneSingle, Object*>(data);
}

Object* Object::Internal_InstantiateSingle(Object* data, Vector3 position, Quaternion rotation)
{
    // The engine call carries an INTERNAL_CALL_ prefix that the script-side name lacks, so the two
    // names must not be assumed equal when a binding is changed.
    return CallEngine<InternalCalls::Object::INTERNAL_CALL_Internal_InstantiateSingle, Object*>(data, position, rotation);
}

Object* Object::Instantiate(Object* original)
{
    // A plain pointer test, which stops a null reference with a script exception. A destroyed
    // original is still a non-null script object, so it passes here and is left to the engine.
    if (original == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentException", "The thing you want to instantiate is null.");
    return Internal_CloneSingle(original);
}

Object* Object::Instantiate(Object* original, Vector3 position, Quaternion rotation)
{
    // The same test as in the overload above but with different message text, which scripts can
    // see; merging the two checks would change one of the messages.
    if (original == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentException", "The prefab you want to instantiate is null.");
    return Internal_InstantiateSingle(original, position, rotation);
}

// Object and time go to the engine unchecked, so a null obj is not filtered out on this side.
void Object::Destroy(Object* obj, float t)
{
    CallEngine<InternalCalls::Object::Destroy>(obj, t);
}

void Object::DestroyImmediate(Object* obj, bool allowDestroyingAssets)
{
    CallEngine<InternalCalls::Object::DestroyImmediate>(obj, allowDestroyingAssets);
}

ScriptArrayOf<Object*>* Object::FindObjectsOfType(System::Type* type)
{
    // The engine's array is returned under the type Object[]; a caller that wants the searched
    // type casts the elements.
    return CallEngine<InternalCalls::Object::FindObjectsOfType, ScriptArrayOf<Object*>*>(type);
}

Object* Object::FindObjectOfType(System::Type* type)
{
    // Runs the full search and keeps the first result, so it costs as much as FindObjectsOfType
    // and allocates the same array. Which object comes first is up to the engine's order.
    ScriptArrayOf<Object*>* found = FindObjectsOfType(type);
    // A missing array is an error, while an empty one simply means nothing was found and gives
    // null.
    if (found == nullptr)
        ScriptRuntime::RaiseNullReference();
    return found->GetLength() == 0 ? nullptr : (*found)[0];
}

void Object::DontDestroyOnLoad(Object* target)
{
    CallEngine<InternalCalls::Object::DontDestroyOnLoad>(target);
}

ScriptString* Object::get_name()
{
    // StringArg serves as the result type here: the second template argument turns the engine's
    // return value into a script string.
    return CallEngine<InternalCalls::Object::get_name, StringArg>(this);
}

void Object::set_name(ScriptString* value)
{
    CallEngine<InternalCalls::Object::set_name>(this, value);
}

void Object::set_hideFlags(HideFlags value)
{
    CallEngine<InternalCalls::Object::set_hideFlags>(this, value);
}

ScriptString* Object::ToString()
{
    return CallEngine<InternalCalls::Object::ToString, StringArg>(this);
}

// Looks the transform up through the engine on each call; no pointer is kept on the script side.
Transform* Component::InternalGetTransform()
{
    return CallEngine<InternalCalls::Component::InternalGetTransform, Transform*>(this);
}

// The counterpart for the owning game object, with the same direct lookup and no stored result.
GameObject* Component::InternalGetGameObject()
{
    return CallEngine<InternalCalls::Component::InternalGetGameObject, GameObject*>(this);
}

// This and the shortcuts after it each have an engine call of their own instead of going through
// GetComponent. They return plain Component, so C++ callers must cast to reach the specific type.
Component* Component::get_rigidbody() { return CallEngine<InternalCalls::Component::get_rigidbody, Component*>(this); }
Component* Component::get_rigidbody2D() { return CallEngine<InternalCalls::Component::get_rigidbody2D, Component*>(this); }
Component* Component::get_camera() { return CallEngine<InternalCalls::Component::get_camera, Component*>(this); }
Component* Component::get_light() { return CallEngine<InternalCalls::Component::get_light, Component*>(this); }
Component* Component::get_animation() { return CallEngine<InternalCalls::Component::get_animation, Component*>(this); }
Component* Component::get_renderer() { return CallEngine<InternalCalls::Component::get_renderer, Component*>(this); }
Component* Component::get_audio() { return CallEngine<InternalCalls::Component::get_audio, Component*>(this); }
Component* Component::get_guiText() { return CallEngine<InternalCalls::Component::get_guiText, Component*>(this); }
Component* Component::get_guiTexture() { return CallEngine<InternalCalls::Component::get_guiTexture, Component*>(this); }
Component* Component::get_collider() { return CallEngine<InternalCalls::Component::get_collider, Component*>(this); }
Component* Component::get_collider2D() { return CallEngine<InternalCalls::Component::get_collider2D, Component*>(this); }
// Typed as ParticleSystem, unlike the shortcuts above, so callers need no cast.
ParticleSystem* Component::get_particleSystem()
{
    return CallEngine<InternalCalls::Component::get_particleSystem, ParticleSystem*>(this);
}

// The type is passed on even when null; the engine decides how to refuse it.
Component* Component::GetComponent(System::Type* type)
{
    return CallEngine<InternalCalls::Component::GetComponent, Component*>(this, type);
}

ScriptArrayOf<Component*>* Component::GetComponents(System::Type* type)
{
    return CallEngine<InternalCalls::Component::GetComponents, ScriptArrayOf<Component*>*>(this, type);
}

ScriptArrayOf<Component*>* Component::GetComponentsWithCorrectReturnType(System::Type* type)
{
    // A separate engine call from GetComponents. As there, the cast affects only how C++ sees the
    // array, not the element class it was created with.
    return CallEngine<InternalCalls::Component::GetComponentsWithCorrectReturnType, ScriptArrayOf<Component*>*>(this, type);
}

// Fills resultList in place instead of returning an array. There is no reverse flag here, in
// contrast to GameObject's method of the same name, so the argument lists are not interchangeable.
void Component::GetComponentsForListInternal(System::Type* searchType, System::Type* listElementType, bool recursive,
                                             bool includeInactive, ScriptObject* resultList)
{
    CallEngine<InternalCalls::Component::GetComponentsForListInternal>(this, searchType, listElementType, recursive, includeInactive, resultList);
}

void Component::GetComponents(System::Type* type, ComponentList* results)
{
    // Searches this game object alone (recursive false) and includes inactive ones (true). The
    // element type passed is Component, matching the List<Component> that results must be. The
    // list is not tested for null here.
    GetComponentsForListInternal(type, ComponentSystemType(), false, true, results);
}

Component* Component::GetComponentInChildren(System::Type* type)
{
    // The search belongs to the game object, so it starts at the owner and can return any matching
    // component there, not just one below it.
    GameObject* gameObject = get_gameObject();
    // Without an owner there is nothing to search, and the script gets a null reference exception
    // where a null result would read as "not found".
    if (gameObject == nullptr)
        ScriptRuntime::RaiseNullReference();
    return gameObject->GetComponentInChildren(type);
}

Component* Component::GetComponentInParent(System::Type* type)
{
    // Hands over to the owner in the same way as GetComponentInChildren, but the search then
    // climbs towards the root.
    GameObject* gameObject = get_gameObject();
    if (gameObject == nullptr)
        ScriptRuntime::RaiseNullReference();
    return gameObject->GetComponentInParent(type);
}

ScriptString* Component::get_tag()
{
    return CallEngine<InternalCalls::Component::get_tag, StringArg>(this);
}

void Component::set_tag(ScriptString* value)
{
    CallEngine<InternalCalls::Component::set_tag>(this, value);
}

// Method name, value and options travel unchanged; a null value is passed on as null.
void Component::SendMessage(ScriptString* methodName, ScriptObject* value, SendMessageOptions options)
{
    CallEngine<InternalCalls::Component::SendMessage>(this, methodName, value, options);
}

// Same arguments as SendMessage but a different engine call, so a change to how one forwards has
// to be repeated in the other.
void Component::BroadcastMessage(ScriptString* methodName, ScriptObject* parameter, SendMessageOptions options)
{
    CallEngine<InternalCalls::Component::BroadcastMessage>(this, methodName, parameter, options);
}

GameObject::GameObject()
{
    // Null stands for "no name given". Passing a null string to the constructor below makes
    // exactly the same engine call.
    Internal_CreateGameObject(this, nullptr);
}

GameObject::GameObject(ScriptString* name)
{
    // The name is not tested, so null is allowed and is left to the engine.
    Internal_CreateGameObject(this, name);
}

GameObject::GameObject(ScriptString* name, ScriptArrayOf<System::Type*>* components)
{
    // The engine object is created before the array is looked at. A null array therefore raises
    // only after the game object already exists; moving the check up would change that.
    Internal_CreateGameObject(this, name);
    if (components == nullptr)
        ScriptRuntime::RaiseNullReference();
    // Components are added in array order, so one that relies on another should come later. Each
    // entry gets its own call, duplicates and null entries included, and the returned components
    // are ignored.
    for (int32_t i = 0; i < components->GetLength(); ++i)
        Internal_AddComponentWithType((*components)[i]);
}

// Static, with the new script object passed as self, because the engine attaches its game object
// to an instance that the constructors have already been given.
void GameObject::Internal_CreateGameObject(GameObject* self, ScriptString* name)
{
    CallEngine<InternalCalls::GameObject::Internal_CreateGameObject>(self, name);
}

GameObject* GameObject::CreatePrimitive(PrimitiveType type)
{
    return CallEngine<InternalCalls::GameObject::CreatePrimitive, GameObject*>(type);
}

// A single engine lookup. The child and parent searches also come here with a null type, so that
// all three refuse null in the same way.
Component* GameObject::GetComponent(System::Type* type)
{
    return CallEngine<InternalCalls::GameObject::GetComponent, Component*>(this, type);
}

// Looks up by type name instead of a System.Type, through an engine call of its own.
Component* GameObject::GetComponentByName(ScriptString* type)
{
    return CallEngine<InternalCalls::GameObject::GetComponentByName, Component*>(this, type);
}

// The search behind the array getters and the child and parent lookups. recursive extends it
// beyond this game object, reverse turns that extension from descendants to ancestors, and
// includeInactive admits inactive objects. The callers below pass false for isGenericTypeArray.
// With four flags in a row, a swapped pair still compiles, so check the order at each call.
ScriptArray* GameObject::GetComponentsInternal(System::Type* type, bool isGenericTypeArray, bool recursive,
                                               bool includeInactive, bool reverse)
{
    return CallEngine<InternalCalls::GameObject::GetComponentsInternal>(this, type, isGenericTypeArray, recursive, includeInactive, reverse);
}

// The list-filling form of the same search: the flags have the same names, with the list's element
// type in place of isGenericTypeArray, and the matches go into resultList.
void GameObject::GetComponentsForListInternal(System::Type* searchType, System::Type* listElementType,
                                              bool recursive, bool includeInactive, bool reverse,
                                              ScriptObject* resultList)
{
    CallEngine<InternalCalls::GameObject::GetComponentsForListInternal>(this, searchType, listElementType, recursive, includeInactive, reverse,
                                     resultList);
}

ScriptArrayOf<Component*>* GameObject::GetComponents(System::Type* type)
{
    // Not recursive, so only this game object is searched. includeInactive is true, so its
    // components are found even while the object is inactive.
    return AsComponentArray(GetComponentsInternal(type, false, false, true, false));
}

ScriptArrayOf<Component*>* GameObject::GetComponentsInChildren(System::Type* type)
{
    // Recursive without inactive objects; the same as calling the two-argument overload with
    // false.
    return AsComponentArray(GetComponentsInternal(type, false, true, false, false));
}

ScriptArrayOf<Component*>* GameObject::GetComponentsInChildren(System::Type* type, bool includeInactive)
{
    // Only includeInactive comes from the caller. With true, components in switched-off subtrees
    // are returned as well.
    return AsComponentArray(GetComponentsInternal(type, false, true, includeInactive, false));
}

Component* GameObject::GetComponentInChildren(System::Type* type)
{
    // The engine's collection walks the same order (this game object, then each child's
    // subtree in child order, inactive ones contributing nothing): its first match is the
    // search's. A null type is refused as GetComponent refuses it.
    if (type == nullptr)
        return GetComponent(type);
    // Collects every match and keeps the first, so a large hierarchy pays for the whole walk. The
    // order is depth first: if child A holds a match only in its own child and sibling B holds one
    // itself, A's grandchild match is returned.
    ScriptArrayOf<Component*>* found = AsComponentArray(GetComponentsInternal(type, false, true, false, false));
    // No match is an empty array and gives null, not an exception.
    return found->GetLength() > 0 ? (*found)[0] : nullptr;
}

Component* GameObject::GetComponentInParent(System::Type* type)
{
    // This game object, then its ancestors nearest first, active ones only.
    if (type == nullptr)
        return GetComponent(type);
    // Differs from the child search only in the last flag, reverse, which makes the walk climb.
    // The first element is then the nearest match, and a match on this game object wins over one
    // on any ancestor.
    ScriptArrayOf<Component*>* found = AsComponentArray(GetComponentsInternal(type, false, true, false, true));
    return found->GetLength() > 0 ? (*found)[0] : nullptr;
}

// Typed as Transform; the component shortcuts below return plain Component, as those on Component
// do.
Transform* GameObject::get_transform() { return CallEngine<InternalCalls::GameObject::get_transform, Transform*>(this); }
// From here to get_collider, each shortcut asks the engine about this game object anew; nothing is
// cached, so scripts that read one in a loop pay for a call each time.
Component* GameObject::get_rigidbody() { return CallEngine<InternalCalls::GameObject::get_rigidbody, Component*>(this); }
Component* GameObject::get_camera() { return CallEngine<InternalCalls::GameObject::get_camera, Component*>(this); }
Component* GameObject::get_light() { return CallEngine<InternalCalls::GameObject::get_light, Component*>(this); }
Component* GameObject::get_animation() { return CallEngine<InternalCalls::GameObject::get_animation, Component*>(this); }
Component* GameObject::get_renderer() { return CallEngine<InternalCalls::GameObject::get_renderer, Component*>(this); }
Component* GameObject::get_audio() { return CallEngine<InternalCalls::GameObject::get_audio, Component*>(this); }
Component* GameObject::get_guiText() { return CallEngine<InternalCalls::GameObject::get_guiText, Component*>(this); }
Component* GameObject::get_guiTexture() { return CallEngine<InternalCalls::GameObject::get_guiTexture, Component*>(this); }
Component* GameObject::get_collider() { return CallEngine<InternalCalls::GameObject::get_collider, Component*>(this); }

int32_t GameObject::get_layer() { return CallEngine<InternalCalls::GameObject::get_layer>(this); }
// The layer number is passed on without a range check.
void GameObject::set_layer(int32_t value) { CallEngine<InternalCalls::GameObject::set_layer>(this, value); }
// The active state has several members, and each maps to its own engine call: get_active,
// get_activeSelf and get_activeInHierarchy are not aliases of one another on this side.
bool GameObject::get_active() { return CallEngine<InternalCalls::GameObject::get_active>(this); }
void GameObject::set_active(bool value) { CallEngine<InternalCalls::GameObject::set_active>(this, value); }
// A separate engine call from set_active; redirecting one to the other would change which call
// scripts reach.
void GameObject::SetActive(bool value) { CallEngine<InternalCalls::GameObject::SetActive>(this, value); }
bool GameObject::get_activeSelf() { return CallEngine<InternalCalls::GameObject::get_activeSelf>(this); }
// By its engine call this asks about the hierarchy, whereas get_activeSelf asks about the object
// itself, so the two can disagree below an inactive parent.
bool GameObject::get_activeInHierarchy() { return CallEngine<InternalCalls::GameObject::get_activeInHierarchy>(this); }
void GameObject::set_isStatic(bool value) { CallEngine<InternalCalls::GameObject::set_isStatic>(this, value); }

ScriptString* GameObject::get_tag() { return CallEngine<InternalCalls::GameObject::get_tag, StringArg>(this); }
void GameObject::set_tag(ScriptString* value) { CallEngine<InternalCalls::GameObject::set_tag>(this, value); }
// Leaves the comparison to the engine, so no script string has to be fetched with get_tag first.
bool GameObject::CompareTag(ScriptString* tag) { return CallEngine<InternalCalls::GameObject::CompareTag>(this, tag); }

GameObject* GameObject::FindGameObjectWithTag(ScriptString* tag)
{
    // Has an engine call for a single result, unlike Object::FindObjectOfType, which builds the
    // whole array and takes its first element.
    return CallEngine<InternalCalls::GameObject::FindGameObjectWithTag, GameObject*>(tag);
}

ScriptArrayOf<GameObject*>* GameObject::FindGameObjectsWithTag(ScriptString* tag)
{
    // The returned pointer is only retyped as an array of GameObject; its length is not examined
    // here.
    return CallEngine<InternalCalls::GameObject::FindGameObjectsWithTag, ScriptArrayOf<GameObject*>*>(tag);
}

GameObject* GameObject::Find(ScriptString* name)
{
    // Static, so there is no receiver: the search is not limited to the children of some object.
    return CallEngine<InternalCalls::GameObject::Find, GameObject*>(name);
}

// The three message members differ only in the engine call they reach, which decides who receives
// the message; the arguments are forwarded alike.
void GameObject::SendMessageUpwards(ScriptString* methodName, ScriptObject* value, SendMessageOptions options)
{
    CallEngine<InternalCalls::GameObject::SendMessageUpwards>(this, methodName, value, options);
}

void GameObject::SendMessage(ScriptString* methodName, ScriptObject* value, SendMessageOptions options)
{
    CallEngine<InternalCalls::GameObject::SendMessage>(this, methodName, value, options);
}

// The value is called parameter here but sits in the same position as in SendMessage.
void GameObject::BroadcastMessage(ScriptString* methodName, ScriptObject* parameter, SendMessageOptions options)
{
    CallEngine<InternalCalls::GameObject::BroadcastMessage>(this, methodName, parameter, options);
}

// Adds by class name. The constructor that takes an array uses the System.Type form below instead.
Component* GameObject::AddComponent(ScriptString* className)
{
    return CallEngine<InternalCalls::GameObject::AddComponent, Component*>(this, className);
}

Component* GameObject::Internal_AddComponentWithType(System::Type* componentType)
{
    // The type is not checked here, so a null entry in the constructor's array reaches the engine
    // through this call.
    return CallEngine<InternalCalls::GameObject::Internal_AddComponentWithType, Component*>(this, componentType);
}

ScriptString* TextAsset::get_text()
{
    // Text and bytes come from two separate engine calls; neither is derived from the other on
    // this side.
    return CallEngine<InternalCalls::TextAsset::get_text, StringArg>(this);
}

ScriptArrayOf<uint8_t>* TextAsset::get_bytes()
{
    // Returned as an array of uint8_t, the C++ counterpart of a script's byte[].
    return CallEngine<InternalCalls::TextAsset::get_bytes, ScriptArrayOf<uint8_t>*>(this);
}

// Registers what scripts can reach on Object. Members marked Private() keep that visibility on the
// script side, although C++ code in this program may still call them.
SCRIPT_MEMBERS(Object)
{
    SCRIPT_FIELD(m_DarevRuntimeReferenceData).Private();
    SCRIPT_METHOD(CompareBaseObjectsInternal).Private();
    SCRIPT_METHOD(CompareBaseObjects);
    // The op_ names are the ones .NET compilers emit for ==, != and conversions. Renaming one
    // would leave script code that uses the operator without its target.
    SCRIPT_METHOD(op_Equality);
    SCRIPT_METHOD(op_Inequality);
    SCRIPT_METHOD(op_Implicit);
    SCRIPT_METHOD(Equals);
    SCRIPT_METHOD(GetHashCode);
    SCRIPT_METHOD(GetInstanceID);
    SCRIPT_METHOD(Internal_CloneSingle).Private();
    SCRIPT_METHOD(Internal_InstantiateSingle).Private();
    // SCRIPT_METHOD takes a bare name, which is ambiguous for overloads, so each overload is
    // picked by a cast and registered with its script name spelled out. A new overload needs a
    // line of its own.
    builder.Method<static_cast<Object* (*)(Object*)>(&Object::Instantiate)>("Instantiate");
    builder.Method<static_cast<Object* (*)(Object*, Vector3, Quaternion)>(&Object::Instantiate)>("Instantiate");
    builder.Method<static_cast<void (*)(Object*, float)>(&Object::Destroy)>("Destroy");
    builder.Method<static_cast<void (*)(Object*)>(&Object::Destroy)>("Destroy");
    builder.Method<static_cast<void (*)(Object*, bool)>(&Object::DestroyImmediate)>("DestroyImmediate");
    builder.Method<static_cast<void (*)(Object*)>(&Object::DestroyImmediate)>("DestroyImmediate");
    builder.Method<static_cast<ScriptArrayOf<Object*>* (*)(System::Type*)>(&Object::FindObjectsOfType)>("FindObjectsOfType");
    builder.Method<static_cast<Object* (*)(System::Type*)>(&Object::FindObjectOfType)>("FindObjectOfType");
    SCRIPT_METHOD(DontDestroyOnLoad);
    SCRIPT_METHOD(get_name);
    SCRIPT_METHOD(set_name);
    SCRIPT_METHOD(set_hideFlags);
    SCRIPT_METHOD(ToString);
}

// Registers Component's members. Methods that live in Object are not repeated in this table.
SCRIPT_MEMBERS(Component)
{
    // The two InternalGet calls are registered without Private(), next to the properties
    // get_transform and get_gameObject.
    SCRIPT_METHOD(InternalGetTransform);
    SCRIPT_METHOD(InternalGetGameObject);
    SCRIPT_METHOD(get_transform);
    SCRIPT_METHOD(get_gameObject);
    SCRIPT_METHOD(get_rigidbody);
    SCRIPT_METHOD(get_rigidbody2D);
    SCRIPT_METHOD(get_camera);
    SCRIPT_METHOD(get_light);
    SCRIPT_METHOD(get_animation);
    SCRIPT_METHOD(get_renderer);
    SCRIPT_METHOD(get_audio);
    SCRIPT_METHOD(get_guiText);
    SCRIPT_METHOD(get_guiTexture);
    SCRIPT_METHOD(get_collider);
    SCRIPT_METHOD(get_collider2D);
    SCRIPT_METHOD(get_particleSystem);
    builder.Method<static_cast<Component* (Component::*)(System::Type*)>(&Component::GetComponent)>("GetComponent");
    builder.Method<static_cast<ScriptArrayOf<Component*>* (Component::*)(System::Type*)>(&Component::GetComponents)>(
        "GetComponents");
    // The overload that fills a list. It shares its script name with the array form and is told
    // apart by its parameters.
    builder.Method<static_cast<void (Component::*)(System::Type*, ComponentList*)>(&Component::GetComponents)>(
        "GetComponents");
    SCRIPT_METHOD(GetComponentsWithCorrectReturnType);
    builder.Method<static_cast<Component* (Component::*)(System::Type*)>(&Component::GetComponentInChildren)>(
        "GetComponentInChildren");
    builder.Method<static_cast<Component* (Component::*)(System::Type*)>(&Component::GetComponentInParent)>(
        "GetComponentInParent");
    SCRIPT_METHOD(GetComponentsForListInternal);
    SCRIPT_METHOD(get_tag);
    SCRIPT_METHOD(set_tag);
    builder.Method<static_cast<void (Component::*)(ScriptString*, ScriptObject*, SendMessageOptions)>(
        &Component::SendMessage)>("SendMessage");
    // The short form of SendMessage takes a name and a value, whereas the short form of
    // BroadcastMessage below takes a name and options. Keep the casts distinct; they are not
    // copies of each other.
    builder.Method<static_cast<void (Component::*)(ScriptString*, ScriptObject*)>(&Component::SendMessage)>(
        "SendMessage");
    builder.Method<static_cast<void (Component::*)(ScriptString*, ScriptObject*, SendMessageOptions)>(
        &Component::BroadcastMessage)>("BroadcastMessage");
    builder.Method<static_cast<void (Component::*)(ScriptString*, SendMessageOptions)>(&Component::BroadcastMessage)>(
        "BroadcastMessage");
}

// Registers GameObject's members. As in the other tables, overloads are selected by casts and
// single methods by name.
SCRIPT_MEMBERS(GameObject)
{
    SCRIPT_METHOD(Internal_CreateGameObject).Private();
    SCRIPT_METHOD(CreatePrimitive);
    builder.Method<static_cast<Component* (GameObject::*)(System::Type*)>(&GameObject::GetComponent)>("GetComponent");
    // The lookup by string is offered under GetComponent too, and GetComponentByName is registered
    // separately after it.
    builder.Method<static_cast<Component* (GameObject::*)(ScriptString*)>(&GameObject::GetComponent)>("GetComponent");
    SCRIPT_METHOD(GetComponentByName);
    // Registered without Private(), so its five-parameter signature is visible to scripts and
    // cannot be reordered for C++ callers alone.
    SCRIPT_METHOD(GetComponentsInternal);
    SCRIPT_METHOD(GetComponentsForListInternal);
    builder.Method<static_cast<ScriptArrayOf<Component*>* (GameObject::*)(System::Type*)>(&GameObject::GetComponents)>(
        "GetComponents");
    // One script name, two overloads: this one leaves out inactive objects, the next lets the
    // script choose.
    builder.Method<static_cast<ScriptArrayOf<Component*>* (GameObject::*)(System::Type*)>(
        &GameObject::GetComponentsInChildren)>("GetComponentsInChildren");
    builder.Method<static_cast<ScriptArrayOf<Component*>* (GameObject::*)(System::Type*, bool)>(
        &GameObject::GetComponentsInChildren)>("GetComponentsInChildren");
    builder.Method<static_cast<Component* (GameObject::*)(System::Type*)>(&GameObject::GetComponentInChildren)>(
        "GetComponentInChildren");
    builder.Method<static_cast<Component* (GameObject::*)(System::Type*)>(&GameObject::GetComponentInParent)>(
        "GetComponentInParent");
    SCRIPT_METHOD(get_transform);
    SCRIPT_METHOD(get_rigidbody);
    SCRIPT_METHOD(get_camera);
    SCRIPT_METHOD(get_light);
    SCRIPT_METHOD(get_animation);
    SCRIPT_METHOD(get_renderer);
    SCRIPT_METHOD(get_audio);
    SCRIPT_METHOD(get_guiText);
    SCRIPT_METHOD(get_guiTexture);
    SCRIPT_METHOD(get_collider);
    // A game object also offers get_gameObject, the same member name that Component has.
    SCRIPT_METHOD(get_gameObject);
    SCRIPT_METHOD(get_layer);
    SCRIPT_METHOD(set_layer);
    SCRIPT_METHOD(get_active);
    SCRIPT_METHOD(set_active);
    SCRIPT_METHOD(SetActive);
    SCRIPT_METHOD(get_activeSelf);
    SCRIPT_METHOD(get_activeInHierarchy);
    SCRIPT_METHOD(set_isStatic);
    SCRIPT_METHOD(get_tag);
    SCRIPT_METHOD(set_tag);
    SCRIPT_METHOD(CompareTag);
    SCRIPT_METHOD(FindGameObjectWithTag);
    SCRIPT_METHOD(FindWithTag);
    SCRIPT_METHOD(FindGameObjectsWithTag);
    SCRIPT_METHOD(Find);
    SCRIPT_METHOD(SendMessageUpwards);
    builder.Method<static_cast<void (GameObject::*)(ScriptString*, ScriptObject*, SendMessageOptions)>(
        &GameObject::SendMessage)>("SendMessage");
    // SendMessage is registered in three forms: name, value and options; name alone; name and
    // options. BroadcastMessage and SendMessageUpwards have just the full form here.
    builder.Method<static_cast<void (GameObject::*)(ScriptString*)>(&GameObject::SendMessage)>("SendMessage");
    builder.Method<static_cast<void (GameObject::*)(ScriptString*, SendMessageOptions)>(&GameObject::SendMessage)>(
        "SendMessage");
    SCRIPT_METHOD(BroadcastMessage);
    builder.Method<static_cast<Component* (GameObject::*)(ScriptString*)>(&GameObject::AddComponent)>("AddComponent");
    // The form taking a System.Type shares the AddComponent name with the one taking a string; the
    // internal call is registered as well, on the next line.
    builder.Method<static_cast<Component* (GameObject::*)(System::Type*)>(&GameObject::AddComponent)>("AddComponent");
    SCRIPT_METHOD(Internal_AddComponentWithType);
}

// Registers the two content getters and ToString for text assets.
SCRIPT_MEMBERS(TextAsset)
{
    SCRIPT_METHOD(get_text);
    SCRIPT_METHOD(get_bytes);
    SCRIPT_METHOD(ToString);
}
}
