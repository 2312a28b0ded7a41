// The engine's objects as scripts see them: Object with its link to the engine object, the
// component and behaviour bases, game objects, and ObjectRef, the reference whose truth test
// sees a destroyed engine object as null.
#pragma once

#include <cstddef>
#include <type_traits>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace RevazErevav
{
// The link to the engine object: its instance id, and a pointer that is cleared when the
// engine object is destroyed.
struct RuntimeReferenceData
{
    SCRIPT_STRUCT(RuntimeReferenceData, kEngineAssemblyName, "RevazErevav", "RuntimeReferenceData")
public:
    int32_t instanceID;
    void* cachedPtr;
};

enum class HideFlags : int32_t
{
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSave = 4,
    NotEditable = 8,
    HideAndDontSave = 13
};
}
SCRIPT_ENUM(RevazErevav::HideFlags, kEngineAssemblyName, "RevazErevav", "HideFlags");
namespace RevazErevav
{

// Has no effect in the engine: a message without a receiver is dropped silently.
enum class SendMessageOptions : int32_t
{
    RequireReceiver = 0,
    DontRequireReceiver = 1
};
}
SCRIPT_ENUM(RevazErevav::SendMessageOptions, kEngineAssemblyName, "RevazErevav", "SendMessageOptions");
namespace RevazErevav
{

enum class PrimitiveType : int32_t
{
    Sphere = 0,
    Capsule = 1,
    Cylinder = 2,
    Cube = 3,
    Plane = 4,
    Quad = 5
};
}
SCRIPT_ENUM(RevazErevav::PrimitiveType, kEngineAssemblyName, "RevazErevav", "PrimitiveType");
namespace RevazErevav
{

struct Vector3;
struct Quaternion;
class Coroutine;
class GameObject;
class ParticleSystem;
class Transform;

// The handle of every engine object. Equality, truth and the null tests follow the engine's
// rule: a destroyed object equals null, an unloaded asset its file can give back does not.
class Object : public ScriptObject
{
    SCRIPT_CLASS(Object, ScriptObject, kEngineAssemblyName, "RevazErevav", "Object")
public:
    // Must stay the first field: the engine reads it at the first field offset.
    RuntimeReferenceData m_DarevRuntimeReferenceData;

    bool IsBound() const { return m_DarevRuntimeReferenceData.cachedPtr != nullptr; }
    int32_t GetInstanceID() const { return m_DarevRuntimeReferenceData.instanceID; }
    int32_t GetHashCode() const { return GetInstanceID(); }

    static bool CompareBaseObjectsInternal(Object* lhs, Object* rhs);
    static bool CompareBaseObjects(Object* lhs, Object* rhs) { return CompareBaseObjectsInternal(lhs, rhs); }
    static bool op_Equality(Object* x, Object* y) { return CompareBaseObjectsInternal(x, y); }
    static bool op_Inequality(Object* x, Object* y) { return !CompareBaseObjectsInternal(x, y); }
    static bool op_Implicit(Object* exists) { return !CompareBaseObjectsInternal(exists, nullptr); }
    // Anything that is not a RevazErevav.Object compares as null.
    bool Equals(ScriptObject* other);

    static Object* Internal_CloneSingle(Object* data);
    static Object* Internal_InstantiateSingle(Object* data, Vector3 position, Quaternion rotation);
    static Object* Instantiate(Object* original);
    static Object* Instantiate(Object* original, Vector3 position, Quaternion rotation);

    static void Destroy(Object* obj, float t);
    static void Destroy(Object* obj) { Destroy(obj, 0.0f); }
    static void DestroyImmediate(Object* obj, bool allowDestroyingAssets);
    static void DestroyImmediate(Object* obj) { DestroyImmediate(obj, false); }
    static ScriptArrayOf<Object*>* FindObjectsOfType(System::Type* type);
    static Object* FindObjectOfType(System::Type* type);
    // The typed forms (TypedLookups.h).
    template <class T>
    static T* FindObjectOfType();
    template <class T>
    static ScriptArrayOf<T*>* FindObjectsOfType();
    static void DontDestroyOnLoad(Object* target);

    ScriptString* get_name();
    void set_name(ScriptString* value);
    void set_hideFlags(HideFlags value);
    ScriptString* ToString();
};

class Component : public Object
{
    SCRIPT_CLASS(Component, Object, kEngineAssemblyName, "RevazErevav", "Component")
public:
    Transform* InternalGetTransform();
    GameObject* InternalGetGameObject();
    Transform* get_transform() { return InternalGetTransform(); }
    GameObject* get_gameObject() { return InternalGetGameObject(); }

    // The component properties; the script side has no classes of their own for most of
    // them, so they come as components (the particle system as itself).
    Component* get_rigidbody();
    Component* get_rigidbody2D();
    Component* get_camera();
    Component* get_light();
    Component* get_animation();
    Component* get_renderer();
    Component* get_audio();
    Component* get_guiText();
    Component* get_guiTexture();
    Component* get_collider();
    Component* get_collider2D();
    ParticleSystem* get_particleSystem();

    Component* GetComponent(System::Type* type);
    ScriptArrayOf<Component*>* GetComponents(System::Type* type);
    ScriptArrayOf<Component*>* GetComponentsWithCorrectReturnType(System::Type* type);
    void GetComponentsForListInternal(System::Type* searchType, System::Type* listElementType, bool recursive,
                                      bool includeInactive, ScriptObject* resultList);
    void GetComponents(System::Type* type, System::Collections::Generic::List<Component*>* results);
    // The same searches on the game object; none raises the null-reference error.
    Component* GetComponentInChildren(System::Type* type);
    Component* GetComponentInParent(System::Type* type);

    // The typed forms (TypedLookups.h).
    template <class T>
    T* GetComponent();
    template <class T>
    T* GetComponentInChildren();
    template <class T>
    T* GetComponentInParent();
    template <class T>
    ScriptArrayOf<T*>* GetComponents();
    template <class T>
    void GetComponents(System::Collections::Generic::List<T*>* results);
    template <class T>
    ScriptArrayOf<T*>* GetComponentsInChildren();
    template <class T>
    ScriptArrayOf<T*>* GetComponentsInChildren(bool includeInactive);
    template <class T>
    void GetComponentsInChildren(System::Collections::Generic::List<T*>* results);
    template <class T>
    void GetComponentsInChildren(bool includeInactive, System::Collections::Generic::List<T*>* result);

    ScriptString* get_tag();
    void set_tag(ScriptString* value);

    void SendMessage(ScriptString* methodName, ScriptObject* value, SendMessageOptions options);
    void SendMessage(ScriptString* methodName, ScriptObject* value)
    {
        SendMessage(methodName, value, SendMessageOptions::RequireReceiver);
    }
    void BroadcastMessage(ScriptString* methodName, ScriptObject* parameter, SendMessageOptions options);
    void BroadcastMessage(ScriptString* methodName, SendMessageOptions options)
    {
        BroadcastMessage(methodName, nullptr, options);
    }
};

// A component that can be switched on and off; both flags are read from the engine each time.
class Behaviour : public Component
{
    SCRIPT_CLASS(Behaviour, Component, kEngineAssemblyName, "RevazErevav", "Behaviour")
public:
    bool get_enabled();
    void set_enabled(bool value);
    // Enabled on an active game object: the update managers call it.
    bool get_isActiveAndEnabled();
};

// The base of every script component: delayed and repeated calls of its own methods by name,
// and coroutines (members in BehaviourMembers.cpp).
class ScriptBehaviour : public Behaviour
{
    SCRIPT_CLASS(ScriptBehaviour, Behaviour, kEngineAssemblyName, "RevazErevav", "ScriptBehaviour")
public:
    void Invoke(ScriptString* methodName, float time);
    // A repeat rate that is neither 0 nor above 0.00001 raises DarevException.
    void InvokeRepeating(ScriptString* methodName, float time, float repeatRate);
    void CancelInvoke(ScriptString* methodName);

    // Runs the enumerator up to its first yield; null when it ended there.
    Coroutine* StartCoroutine(ScriptObject* routine) { return StartCoroutine_Auto(routine); }
    Coroutine* StartCoroutine_Auto(ScriptObject* routine);
    Coroutine* StartCoroutine(ScriptString* methodName, ScriptObject* value);
    Coroutine* StartCoroutine(ScriptString* methodName) { return StartCoroutine(methodName, nullptr); }
    void StopCoroutine(ScriptString* methodName);
    void StopCoroutine(ScriptObject* routine) { StopCoroutineViaEnumerator_Auto(routine); }
    void StopCoroutine(Coroutine* routine) { StopCoroutine_Auto(routine); }
    void StopCoroutineViaEnumerator_Auto(ScriptObject* routine);
    void StopCoroutine_Auto(Coroutine* routine);
    void StopAllCoroutines();

    void set_useGUILayout(bool value);

    // Debug.Log of the message.
    static void print(ScriptObject* message);
};

class GameObject : public Object
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(GameObject, Object, kEngineAssemblyName, "RevazErevav", "GameObject")
public:
    // Each makes the engine game object (with a Transform) and binds this object to it.
    GameObject();
    explicit GameObject(ScriptString* name);
    // Then adds one component per type, in order; a null array raises after the game object
    // exists.
    GameObject(ScriptString* name, ScriptArrayOf<System::Type*>* components);

    static void Internal_CreateGameObject(GameObject* self, ScriptString* name);
    static GameObject* CreatePrimitive(PrimitiveType type);

    Component* GetComponent(System::Type* type);
    Component* GetComponent(ScriptString* type) { return GetComponentByName(type); }
    Component* GetComponentByName(ScriptString* type);
    ScriptArray* GetComponentsInternal(System::Type* type, bool isGenericTypeArray, bool recursive,
                                       bool includeInactive, bool reverse);
    void GetComponentsForListInternal(System::Type* searchType, System::Type* listElementType, bool recursive,
                                      bool includeInactive, bool reverse, ScriptObject* resultList);
    ScriptArrayOf<Component*>* GetComponents(System::Type* type);
    ScriptArrayOf<Component*>* GetComponentsInChildren(System::Type* type);
    ScriptArrayOf<Component*>* GetComponentsInChildren(System::Type* type, bool includeInactive);
    // The first match on this game object when it is active, else in its children's subtrees
    // depth first in child order; game objects not active in the hierarchy give nothing.
    Component* GetComponentInChildren(System::Type* type);
    // The first match on this game object when it is active, else on the nearest active ancestor
    // that has one.
    Component* GetComponentInParent(System::Type* type);

    // The typed forms (TypedLookups.h).
    template <class T>
    T* GetComponent();
    template <class T>
    T* GetComponentInChildren();
    template <class T>
    T* GetComponentInParent();
    template <class T>
    ScriptArrayOf<T*>* GetComponents();
    template <class T>
    void GetComponents(System::Collections::Generic::List<T*>* results);
    template <class T>
    ScriptArrayOf<T*>* GetComponentsInChildren();
    template <class T>
    ScriptArrayOf<T*>* GetComponentsInChildren(bool includeInactive);
    template <class T>
    void GetComponentsInChildren(bool includeInactive, System::Collections::Generic::List<T*>* results);
    template <class T>
    void GetComponentsInParent(bool includeInactive, System::Collections::Generic::List<T*>* results);
    template <class T>
    T* AddComponent();

    Transform* get_transform();
    Component* get_rigidbody();
    Component* get_camera();
    Component* get_light();
    Component* get_animation();
    Component* get_renderer();
    Component* get_audio();
    Component* get_guiText();
    Component* get_guiTexture();
    Component* get_collider();
    GameObject* get_gameObject() { return this; }

    int32_t get_layer();
    void set_layer(int32_t value);
    bool get_active();
    void set_active(bool value);
    void SetActive(bool value);
    bool get_activeSelf();
    bool get_activeInHierarchy();
    void set_isStatic(bool value);

    ScriptString* get_tag();
    void set_tag(ScriptString* value);
    bool CompareTag(ScriptString* tag);
    static GameObject* FindGameObjectWithTag(ScriptString* tag);
    static GameObject* FindWithTag(ScriptString* tag) { return FindGameObjectWithTag(tag); }
    static ScriptArrayOf<GameObject*>* FindGameObjectsWithTag(ScriptString* tag);
    static GameObject* Find(ScriptString* name);

    void SendMessageUpwards(ScriptString* methodName, ScriptObject* value, SendMessageOptions options);
    void SendMessage(ScriptString* methodName, ScriptObject* value, SendMessageOptions options);
    void SendMessage(ScriptString* methodName) { SendMessage(methodName, nullptr, SendMessageOptions::RequireReceiver); }
    void SendMessage(ScriptString* methodName, SendMessageOptions options) { SendMessage(methodName, nullptr, options); }
    void BroadcastMessage(ScriptString* methodName, ScriptObject* parameter, SendMessageOptions options);

    Component* AddComponent(ScriptString* className);
    Component* AddComponent(System::Type* componentType) { return Internal_AddComponentWithType(componentType); }
    Component* Internal_AddComponentWithType(System::Type* componentType);
};

// A block of text or raw bytes kept as an asset.
class TextAsset : public Object
{
    SCRIPT_CLASS(TextAsset, Object, kEngineAssemblyName, "RevazErevav", "TextAsset")
public:
    // Ends at the first zero byte.
    ScriptString* get_text();
    // Every byte.
    ScriptArrayOf<uint8_t>* get_bytes();
    ScriptString* ToString() { return get_text(); }
};

// The engine's own script exception; the engine raises it without running a constructor.
// Its three message constructors store Result as the result code.
class DarevException : public System::Exception
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(DarevException, System::Exception, kEngineAssemblyName, "RevazErevav",
                                   "DarevException")
public:
    // The result code each message constructor stores.
    static constexpr int32_t Result = -2147467261;

    DarevException();
    explicit DarevException(ScriptString* message);
    DarevException(ScriptString* message, System::Exception* innerException);
    // Restored from serialized data by the base exception; the result code is the one saved.
    DarevException(System::Runtime::Serialization::SerializationInfo* info,
                   System::Runtime::Serialization::StreamingContext context);

    ScriptString* darevStackTrace;
};

// A script-side reference to an engine object. It is stored exactly as a pointer (fields,
// arrays, arguments), and it tests as null when it holds null or when the engine object
// behind it has been destroyed (its cached pointer cleared), as script code expects.
template <class T>
class ObjectRef
{
public:
    using ScriptReferencedType = T;

    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(T* object) : m_Object(object) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    ObjectRef(const ObjectRef<U>& other) : m_Object(other.Get())
    {
    }

    // The script object itself, bound or not.
    T* Get() const { return m_Object; }
    // The engine's rule (Object.CompareBaseObjectsInternal), asked only when the cached
    // pointer is clear: an unloaded asset whose file can give it back is alive.
    bool IsAlive() const
    {
        if (m_Object == nullptr)
            return false;
        return m_Object->IsBound() || !Object::CompareBaseObjectsInternal(m_Object, nullptr);
    }
    explicit operator bool() const { return IsAlive(); }

    // Member access on a null reference raises System.NullReferenceException; a destroyed
    // object's own fields stay readable, engine calls on it raise in their bindings.
    T* operator->() const
    {
        if (m_Object == nullptr)
            ScriptRuntime::RaiseNullReference();
        return m_Object;
    }

    // Two references are equal when both are null (destroyed counts as null) or when they
    // name the same engine object.
    friend bool operator==(const ObjectRef& a, const ObjectRef& b)
    {
        bool aAlive = a.IsAlive();
        bool bAlive = b.IsAlive();
        return aAlive == bAlive && (!aAlive || a.m_Object->GetInstanceID() == b.m_Object->GetInstanceID());
    }
    friend bool operator==(const ObjectRef& a, std::nullptr_t) { return !a.IsAlive(); }

private:
    T* m_Object = nullptr;
};

static_assert(sizeof(ObjectRef<Object>) == sizeof(Object*), "an object reference is stored as a pointer");
}
