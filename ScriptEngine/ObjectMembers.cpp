// Object, Component, GameObject and TextAsset: the members that are script logic (equality,
// instantiation checks, constructors, overload defaults) and the internal-call members, each
// passing its receiver and arguments to the engine unchanged.
#include <cstddef>

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
namespace
{
using TypeArg = System::Type*;
using StringArg = ScriptString*;
using ComponentList = System::Collections::Generic::List<Component*>;

// RevazErevav.Object
EngineCall<bool(Object*, Object*)> s_CompareBaseObjectsInternal(
    "RevazErevav.Object::CompareBaseObjectsInternal(RevazErevav.Object,RevazErevav.Object)");
EngineCall<Object*(Object*)> s_CloneSingle("RevazErevav.Object::Internal_CloneSingle(RevazErevav.Object)");
EngineCall<Object*(Object*, const Vector3&, const Quaternion&)> s_InstantiateSingle(
    "RevazErevav.Object::INTERNAL_CALL_Internal_InstantiateSingle(RevazErevav.Object,RevazErevav.Vector3&,"
    "RevazErevav.Quaternion&)");
EngineCall<void(Object*, float)> s_Destroy("RevazErevav.Object::Destroy(RevazErevav.Object,System.Single)");
EngineCall<void(Object*, bool)> s_DestroyImmediate(
    "RevazErevav.Object::DestroyImmediate(RevazErevav.Object,System.Boolean)");
EngineCall<ScriptArrayOf<Object*>*(TypeArg)> s_FindObjectsOfType("RevazErevav.Object::FindObjectsOfType(System.Type)");
EngineCall<StringArg(Object*)> s_ObjectGetName("RevazErevav.Object::get_name()");
EngineCall<void(Object*, StringArg)> s_ObjectSetName("RevazErevav.Object::set_name(System.String)");
EngineCall<void(Object*)> s_DontDestroyOnLoad("RevazErevav.Object::DontDestroyOnLoad(RevazErevav.Object)");
EngineCall<void(Object*, HideFlags)> s_SetHideFlags("RevazErevav.Object::set_hideFlags(RevazErevav.HideFlags)");
EngineCall<StringArg(Object*)> s_ObjectToString("RevazErevav.Object::ToString()");

// RevazErevav.Component
EngineCall<Transform*(Component*)> s_ComponentTransform("RevazErevav.Component::InternalGetTransform()");
EngineCall<GameObject*(Component*)> s_ComponentGameObject("RevazErevav.Component::InternalGetGameObject()");
EngineCall<Component*(Component*)> s_ComponentRigidbody("RevazErevav.Component::get_rigidbody()");
EngineCall<Component*(Component*)> s_ComponentRigidbody2D("RevazErevav.Component::get_rigidbody2D()");
EngineCall<Component*(Component*)> s_ComponentCamera("RevazErevav.Component::get_camera()");
EngineCall<Component*(Component*)> s_ComponentLight("RevazErevav.Component::get_light()");
EngineCall<Component*(Component*)> s_ComponentAnimation("RevazErevav.Component::get_animation()");
EngineCall<Component*(Component*)> s_ComponentRenderer("RevazErevav.Component::get_renderer()");
EngineCall<Component*(Component*)> s_ComponentAudio("RevazErevav.Component::get_audio()");
EngineCall<Component*(Component*)> s_ComponentGuiText("RevazErevav.Component::get_guiText()");
EngineCall<Component*(Component*)> s_ComponentGuiTexture("RevazErevav.Component::get_guiTexture()");
EngineCall<Component*(Component*)> s_ComponentCollider("RevazErevav.Component::get_collider()");
EngineCall<Component*(Component*)> s_ComponentCollider2D("RevazErevav.Component::get_collider2D()");
EngineCall<Component*(Component*)> s_ComponentParticleSystem("RevazErevav.Component::get_particleSystem()");
EngineCall<Component*(Component*, TypeArg)> s_ComponentGetComponent(
    "RevazErevav.Component::GetComponent(System.Type)");
EngineCall<ScriptArrayOf<Component*>*(Component*, TypeArg)> s_ComponentGetComponents(
    "RevazErevav.Component::GetComponents(System.Type)");
EngineCall<ScriptArrayOf<Component*>*(Component*, TypeArg)> s_ComponentGetComponentsTyped(
    "RevazErevav.Component::GetComponentsWithCorrectReturnType(System.Type)");
EngineCall<void(Component*, TypeArg, TypeArg, bool, bool, ScriptObject*)> s_ComponentGetComponentsForList(
    "RevazErevav.Component::GetComponentsForListInternal(System.Type,System.Type,System.Boolean,System.Boolean,"
    "System.Object)");
EngineCall<StringArg(Component*)> s_ComponentGetTag("RevazErevav.Component::get_tag()");
EngineCall<void(Component*, StringArg)> s_ComponentSetTag("RevazErevav.Component::set_tag(System.String)");
EngineCall<void(Component*, StringArg, ScriptObject*, SendMessageOptions)> s_ComponentSendMessage(
    "RevazErevav.Component::SendMessage(System.String,System.Object,RevazErevav.SendMessageOptions)");
EngineCall<void(Component*, StringArg, ScriptObject*, SendMessageOptions)> s_ComponentBroadcastMessage(
    "RevazErevav.Component::BroadcastMessage(System.String,System.Object,RevazErevav.SendMessageOptions)");

// RevazErevav.GameObject
EngineCall<void(GameObject*, StringArg)> s_CreateGameObject(
    "RevazErevav.GameObject::Internal_CreateGameObject(RevazErevav.GameObject,System.String)");
EngineCall<GameObject*(PrimitiveType)> s_CreatePrimitive(
    "RevazErevav.GameObject::CreatePrimitive(RevazErevav.PrimitiveType)");
EngineCall<Component*(GameObject*, TypeArg)> s_GameObjectGetComponent(
    "RevazErevav.GameObject::GetComponent(System.Type)");
EngineCall<Component*(GameObject*, StringArg)> s_GetComponentByName(
    "RevazErevav.GameObject::GetComponentByName(System.String)");
EngineCall<ScriptArray*(GameObject*, TypeArg, bool, bool, bool, bool)> s_GetComponentsInternal(
    "RevazErevav.GameObject::GetComponentsInternal(System.Type,System.Boolean,System.Boolean,System.Boolean,"
    "System.Boolean)");
EngineCall<void(GameObject*, TypeArg, TypeArg, bool, bool, bool, ScriptObject*)> s_GameObjectGetComponentsForList(
    "RevazErevav.GameObject::GetComponentsForListInternal(System.Type,System.Type,System.Boolean,System.Boolean,"
    "System.Boolean,System.Object)");
EngineCall<Transform*(GameObject*)> s_GameObjectTransform("RevazErevav.GameObject::get_transform()");
EngineCall<Component*(GameObject*)> s_GameObjectRigidbody("RevazErevav.GameObject::get_rigidbody()");
EngineCall<Component*(GameObject*)> s_GameObjectCamera("RevazErevav.GameObject::get_camera()");
EngineCall<Component*(GameObject*)> s_GameObjectLight("RevazErevav.GameObject::get_light()");
EngineCall<Component*(GameObject*)> s_GameObjectAnimation("RevazErevav.GameObject::get_animation()");
EngineCall<Component*(GameObject*)> s_GameObjectRenderer("RevazErevav.GameObject::get_renderer()");
EngineCall<Component*(GameObject*)> s_GameObjectAudio("RevazErevav.GameObject::get_audio()");
EngineCall<Component*(GameObject*)> s_GameObjectGuiText("RevazErevav.GameObject::get_guiText()");
EngineCall<Component*(GameObject*)> s_GameObjectGuiTexture("RevazErevav.GameObject::get_guiTexture()");
EngineCall<Component*(GameObject*)> s_GameObjectCollider("RevazErevav.GameObject::get_collider()");
EngineCall<int32_t(GameObject*)> s_GetLayer("RevazErevav.GameObject::get_layer()");
EngineCall<void(GameObject*, int32_t)> s_SetLayer("RevazErevav.GameObject::set_layer(System.Int32)");
EngineCall<bool(GameObject*)> s_GetActive("RevazErevav.GameObject::get_active()");
EngineCall<void(GameObject*, bool)> s_SetActiveProperty("RevazErevav.GameObject::set_active(System.Boolean)");
EngineCall<void(GameObject*, bool)> s_SetActive("RevazErevav.GameObject::SetActive(System.Boolean)");
EngineCall<bool(GameObject*)> s_GetActiveSelf("RevazErevav.GameObject::get_activeSelf()");
EngineCall<bool(GameObject*)> s_GetActiveInHierarchy("RevazErevav.GameObject::get_activeInHierarchy()");
EngineCall<void(GameObject*, bool)> s_SetIsStatic("RevazErevav.GameObject::set_isStatic(System.Boolean)");
EngineCall<StringArg(GameObject*)> s_GameObjectGetTag("RevazErevav.GameObject::get_tag()");
EngineCall<void(GameObject*, StringArg)> s_GameObjectSetTag("RevazErevav.GameObject::set_tag(System.String)");
EngineCall<bool(GameObject*, StringArg)> s_CompareTag("RevazErevav.GameObject::CompareTag(System.String)");
EngineCall<GameObject*(StringArg)> s_FindGameObjectWithTag(
    "RevazErevav.GameObject::FindGameObjectWithTag(System.String)");
EngineCall<ScriptArrayOf<GameObject*>*(StringArg)> s_FindGameObjectsWithTag(
    "RevazErevav.GameObject::FindGameObjectsWithTag(System.String)");
EngineCall<GameObject*(StringArg)> s_Find("RevazErevav.GameObject::Find(System.String)");
EngineCall<void(GameObject*, StringArg, ScriptObject*, SendMessageOptions)> s_SendMessageUpwards(
    "RevazErevav.GameObject::SendMessageUpwards(System.String,System.Object,RevazErevav.SendMessageOptions)");
EngineCall<void(GameObject*, StringArg, ScriptObject*, SendMessageOptions)> s_GameObjectSendMessage(
    "RevazErevav.GameObject::SendMessage(System.String,System.Object,RevazErevav.SendMessageOptions)");
EngineCall<void(GameObject*, StringArg, ScriptObject*, SendMessageOptions)> s_GameObjectBroadcastMessage(
    "RevazErevav.GameObject::BroadcastMessage(System.String,System.Object,RevazErevav.SendMessageOptions)");
EngineCall<Component*(GameObject*, StringArg)> s_AddComponent("RevazErevav.GameObject::AddComponent(System.String)");
EngineCall<Component*(GameObject*, TypeArg)> s_AddComponentWithType(
    "RevazErevav.GameObject::Internal_AddComponentWithType(System.Type)");

// RevazErevav.TextAsset
EngineCall<StringArg(TextAsset*)> s_GetText("RevazErevav.TextAsset::get_text()");
EngineCall<ScriptArrayOf<uint8_t>*(TextAsset*)> s_GetBytes("RevazErevav.TextAsset::get_bytes()");

System::Type* ComponentSystemType()
{
    return static_cast<System::Type*>(
        ScriptRuntime::TypeGetSystemType(ScriptRuntime::ClassGetType(ScriptClassOf<Component>())));
}

// Component arrays come back as RevazErevav.Component[] (or the asked type's array, whose
// elements are components too).
ScriptArrayOf<Component*>* AsComponentArray(ScriptArray* array)
{
    return reinterpret_cast<ScriptArrayOf<Component*>*>(array);
}
}

bool Object::CompareBaseObjectsInternal(Object* lhs, Object* rhs)
{
    return s_CompareBaseObjectsInternal(lhs, rhs);
}

bool Object::Equals(ScriptObject* other)
{
    Object* asObject = other != nullptr && ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(other),
                                                                             ScriptClassOf<Object>(), false)
                           ? static_cast<Object*>(other)
                           : nullptr;
    return CompareBaseObjectsInternal(this, asObject);
}

Object* Object::Internal_CloneSingle(Object* data)
{
    return s_CloneSingle(data);
}

Object* Object::Internal_InstantiateSingle(Object* data, Vector3 position, Quaternion rotation)
{
    return s_InstantiateSingle(data, position, rotation);
}

Object* Object::Instantiate(Object* original)
{
    if (original == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentException", "The thing you want to instantiate is null.");
    return Internal_CloneSingle(original);
}

Object* Object::Instantiate(Object* original, Vector3 position, Quaternion rotation)
{
    if (original == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentException", "The prefab you want to instantiate is null.");
    return Internal_InstantiateSingle(original, position, rotation);
}

void Object::Destroy(Object* obj, float t)
{
    s_Destroy(obj, t);
}

void Object::DestroyImmediate(Object* obj, bool allowDestroyingAssets)
{
    s_DestroyImmediate(obj, allowDestroyingAssets);
}

ScriptArrayOf<Object*>* Object::FindObjectsOfType(System::Type* type)
{
    return s_FindObjectsOfType(type);
}

Object* Object::FindObjectOfType(System::Type* type)
{
    ScriptArrayOf<Object*>* found = FindObjectsOfType(type);
    if (found == nullptr)
        ScriptRuntime::RaiseNullReference();
    return found->GetLength() == 0 ? nullptr : (*found)[0];
}

void Object::DontDestroyOnLoad(Object* target)
{
    s_DontDestroyOnLoad(target);
}

ScriptString* Object::get_name()
{
    return s_ObjectGetName(this);
}

void Object::set_name(ScriptString* value)
{
    s_ObjectSetName(this, value);
}

void Object::set_hideFlags(HideFlags value)
{
    s_SetHideFlags(this, value);
}

ScriptString* Object::ToString()
{
    return s_ObjectToString(this);
}

Transform* Component::InternalGetTransform()
{
    return s_ComponentTransform(this);
}

GameObject* Component::InternalGetGameObject()
{
    return s_ComponentGameObject(this);
}

Component* Component::get_rigidbody() { return s_ComponentRigidbody(this); }
Component* Component::get_rigidbody2D() { return s_ComponentRigidbody2D(this); }
Component* Component::get_camera() { return s_ComponentCamera(this); }
Component* Component::get_light() { return s_ComponentLight(this); }
Component* Component::get_animation() { return s_ComponentAnimation(this); }
Component* Component::get_renderer() { return s_ComponentRenderer(this); }
Component* Component::get_audio() { return s_ComponentAudio(this); }
Component* Component::get_guiText() { return s_ComponentGuiText(this); }
Component* Component::get_guiTexture() { return s_ComponentGuiTexture(this); }
Component* Component::get_collider() { return s_ComponentCollider(this); }
Component* Component::get_collider2D() { return s_ComponentCollider2D(this); }
Component* Component::get_particleSystem() { return s_ComponentParticleSystem(this); }

Component* Component::GetComponent(System::Type* type)
{
    return s_ComponentGetComponent(this, type);
}

ScriptArrayOf<Component*>* Component::GetComponents(System::Type* type)
{
    return s_ComponentGetComponents(this, type);
}

ScriptArrayOf<Component*>* Component::GetComponentsWithCorrectReturnType(System::Type* type)
{
    return s_ComponentGetComponentsTyped(this, type);
}

void Component::GetComponentsForListInternal(System::Type* searchType, System::Type* listElementType, bool recursive,
                                             bool includeInactive, ScriptObject* resultList)
{
    s_ComponentGetComponentsForList(this, searchType, listElementType, recursive, includeInactive, resultList);
}

void Component::GetComponents(System::Type* type, ComponentList* results)
{
    GetComponentsForListInternal(type, ComponentSystemType(), false, true, results);
}

Component* Component::GetComponentInChildren(System::Type* type)
{
    GameObject* gameObject = get_gameObject();
    if (gameObject == nullptr)
        ScriptRuntime::RaiseNullReference();
    return gameObject->GetComponentInChildren(type);
}

Component* Component::GetComponentInParent(System::Type* type)
{
    GameObject* gameObject = get_gameObject();
    if (gameObject == nullptr)
        ScriptRuntime::RaiseNullReference();
    return gameObject->GetComponentInParent(type);
}

ScriptString* Component::get_tag()
{
    return s_ComponentGetTag(this);
}

void Component::set_tag(ScriptString* value)
{
    s_ComponentSetTag(this, value);
}

void Component::SendMessage(ScriptString* methodName, ScriptObject* value, SendMessageOptions options)
{
    s_ComponentSendMessage(this, methodName, value, options);
}

void Component::BroadcastMessage(ScriptString* methodName, ScriptObject* parameter, SendMessageOptions options)
{
    s_ComponentBroadcastMessage(this, methodName, parameter, options);
}

GameObject::GameObject()
{
    Internal_CreateGameObject(this, nullptr);
}

GameObject::GameObject(ScriptString* name)
{
    Internal_CreateGameObject(this, name);
}

GameObject::GameObject(ScriptString* name, ScriptArrayOf<System::Type*>* components)
{
    Internal_CreateGameObject(this, name);
    if (components == nullptr)
        ScriptRuntime::RaiseNullReference();
    for (int32_t i = 0; i < components->GetLength(); ++i)
        Internal_AddComponentWithType((*components)[i]);
}

void GameObject::Internal_CreateGameObject(GameObject* self, ScriptString* name)
{
    s_CreateGameObject(self, name);
}

GameObject* GameObject::CreatePrimitive(PrimitiveType type)
{
    return s_CreatePrimitive(type);
}

Component* GameObject::GetComponent(System::Type* type)
{
    return s_GameObjectGetComponent(this, type);
}

Component* GameObject::GetComponentByName(ScriptString* type)
{
    return s_GetComponentByName(this, type);
}

ScriptArray* GameObject::GetComponentsInternal(System::Type* type, bool isGenericTypeArray, bool recursive,
                                               bool includeInactive, bool reverse)
{
    return s_GetComponentsInternal(this, type, isGenericTypeArray, recursive, includeInactive, reverse);
}

void GameObject::GetComponentsForListInternal(System::Type* searchType, System::Type* listElementType,
                                              bool recursive, bool includeInactive, bool reverse,
                                              ScriptObject* resultList)
{
    s_GameObjectGetComponentsForList(this, searchType, listElementType, recursive, includeInactive, reverse,
                                     resultList);
}

ScriptArrayOf<Component*>* GameObject::GetComponents(System::Type* type)
{
    return AsComponentArray(GetComponentsInternal(type, false, false, true, false));
}

ScriptArrayOf<Component*>* GameObject::GetComponentsInChildren(System::Type* type)
{
    return AsComponentArray(GetComponentsInternal(type, false, true, false, false));
}

ScriptArrayOf<Component*>* GameObject::GetComponentsInChildren(System::Type* type, bool includeInactive)
{
    return AsComponentArray(GetComponentsInternal(type, false, true, includeInactive, false));
}

Component* GameObject::GetComponentInChildren(System::Type* type)
{
    // The engine's collection walks the same order (this game object, then each child's
    // subtree in child order, inactive ones contributing nothing): its first match is the
    // search's. A null type is refused as GetComponent refuses it.
    if (type == nullptr)
        return GetComponent(type);
    ScriptArrayOf<Component*>* found = AsComponentArray(GetComponentsInternal(type, false, true, false, false));
    return found->GetLength() > 0 ? (*found)[0] : nullptr;
}

Component* GameObject::GetComponentInParent(System::Type* type)
{
    // This game object, then its ancestors nearest first, active ones only.
    if (type == nullptr)
        return GetComponent(type);
    ScriptArrayOf<Component*>* found = AsComponentArray(GetComponentsInternal(type, false, true, false, true));
    return found->GetLength() > 0 ? (*found)[0] : nullptr;
}

Transform* GameObject::get_transform() { return s_GameObjectTransform(this); }
Component* GameObject::get_rigidbody() { return s_GameObjectRigidbody(this); }
Component* GameObject::get_camera() { return s_GameObjectCamera(this); }
Component* GameObject::get_light() { return s_GameObjectLight(this); }
Component* GameObject::get_animation() { return s_GameObjectAnimation(this); }
Component* GameObject::get_renderer() { return s_GameObjectRenderer(this); }
Component* GameObject::get_audio() { return s_GameObjectAudio(this); }
Component* GameObject::get_guiText() { return s_GameObjectGuiText(this); }
Component* GameObject::get_guiTexture() { return s_GameObjectGuiTexture(this); }
Component* GameObject::get_collider() { return s_GameObjectCollider(this); }

int32_t GameObject::get_layer() { return s_GetLayer(this); }
void GameObject::set_layer(int32_t value) { s_SetLayer(this, value); }
bool GameObject::get_active() { return s_GetActive(this); }
void GameObject::set_active(bool value) { s_SetActiveProperty(this, value); }
void GameObject::SetActive(bool value) { s_SetActive(this, value); }
bool GameObject::get_activeSelf() { return s_GetActiveSelf(this); }
bool GameObject::get_activeInHierarchy() { return s_GetActiveInHierarchy(this); }
void GameObject::set_isStatic(bool value) { s_SetIsStatic(this, value); }

ScriptString* GameObject::get_tag() { return s_GameObjectGetTag(this); }
void GameObject::set_tag(ScriptString* value) { s_GameObjectSetTag(this, value); }
bool GameObject::CompareTag(ScriptString* tag) { return s_CompareTag(this, tag); }

GameObject* GameObject::FindGameObjectWithTag(ScriptString* tag)
{
    return s_FindGameObjectWithTag(tag);
}

ScriptArrayOf<GameObject*>* GameObject::FindGameObjectsWithTag(ScriptString* tag)
{
    return s_FindGameObjectsWithTag(tag);
}

GameObject* GameObject::Find(ScriptString* name)
{
    return s_Find(name);
}

void GameObject::SendMessageUpwards(ScriptString* methodName, ScriptObject* value, SendMessageOptions options)
{
    s_SendMessageUpwards(this, methodName, value, options);
}

void GameObject::SendMessage(ScriptString* methodName, ScriptObject* value, SendMessageOptions options)
{
    s_GameObjectSendMessage(this, methodName, value, options);
}

void GameObject::BroadcastMessage(ScriptString* methodName, ScriptObject* parameter, SendMessageOptions options)
{
    s_GameObjectBroadcastMessage(this, methodName, parameter, options);
}

Component* GameObject::AddComponent(ScriptString* className)
{
    return s_AddComponent(this, className);
}

Component* GameObject::Internal_AddComponentWithType(System::Type* componentType)
{
    return s_AddComponentWithType(this, componentType);
}

ScriptString* TextAsset::get_text()
{
    return s_GetText(this);
}

ScriptArrayOf<uint8_t>* TextAsset::get_bytes()
{
    return s_GetBytes(this);
}

SCRIPT_MEMBERS(Object)
{
    SCRIPT_FIELD(m_DarevRuntimeReferenceData).Private();
    SCRIPT_METHOD(CompareBaseObjectsInternal).Private();
    SCRIPT_METHOD(CompareBaseObjects);
    SCRIPT_METHOD(op_Equality);
    SCRIPT_METHOD(op_Inequality);
    SCRIPT_METHOD(op_Implicit);
    SCRIPT_METHOD(Equals);
    SCRIPT_METHOD(GetHashCode);
    SCRIPT_METHOD(GetInstanceID);
    SCRIPT_METHOD(Internal_CloneSingle).Private();
    SCRIPT_METHOD(Internal_InstantiateSingle).Private();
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

SCRIPT_MEMBERS(Component)
{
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
    builder.Method<static_cast<void (Component::*)(ScriptString*, ScriptObject*)>(&Component::SendMessage)>(
        "SendMessage");
    builder.Method<static_cast<void (Component::*)(ScriptString*, ScriptObject*, SendMessageOptions)>(
        &Component::BroadcastMessage)>("BroadcastMessage");
    builder.Method<static_cast<void (Component::*)(ScriptString*, SendMessageOptions)>(&Component::BroadcastMessage)>(
        "BroadcastMessage");
}

SCRIPT_MEMBERS(GameObject)
{
    SCRIPT_METHOD(Internal_CreateGameObject).Private();
    SCRIPT_METHOD(CreatePrimitive);
    builder.Method<static_cast<Component* (GameObject::*)(System::Type*)>(&GameObject::GetComponent)>("GetComponent");
    builder.Method<static_cast<Component* (GameObject::*)(ScriptString*)>(&GameObject::GetComponent)>("GetComponent");
    SCRIPT_METHOD(GetComponentByName);
    SCRIPT_METHOD(GetComponentsInternal);
    SCRIPT_METHOD(GetComponentsForListInternal);
    builder.Method<static_cast<ScriptArrayOf<Component*>* (GameObject::*)(System::Type*)>(&GameObject::GetComponents)>(
        "GetComponents");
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
    builder.Method<static_cast<void (GameObject::*)(ScriptString*)>(&GameObject::SendMessage)>("SendMessage");
    builder.Method<static_cast<void (GameObject::*)(ScriptString*, SendMessageOptions)>(&GameObject::SendMessage)>(
        "SendMessage");
    SCRIPT_METHOD(BroadcastMessage);
    builder.Method<static_cast<Component* (GameObject::*)(ScriptString*)>(&GameObject::AddComponent)>("AddComponent");
    builder.Method<static_cast<Component* (GameObject::*)(System::Type*)>(&GameObject::AddComponent)>("AddComponent");
    SCRIPT_METHOD(Internal_AddComponentWithType);
}

SCRIPT_MEMBERS(TextAsset)
{
    SCRIPT_METHOD(get_text);
    SCRIPT_METHOD(get_bytes);
    SCRIPT_METHOD(ToString);
}
}
