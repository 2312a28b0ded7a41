// The engine's script assembly ("RevazErevav.dll") as far as the scripting bridge needs it:
// Object with its link to the engine object, the component and behaviour bases, the
// serialization attributes, the value structs, the yield instructions, and the script-side
// helpers the engine calls by name (stack traces, reflective calls, component attributes);
// and ObjectRef, the reference whose truth test sees a destroyed engine object as null.
#pragma once

#include <cstddef>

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
class GameObject;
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
    // them, so they come as components.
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
    Component* get_particleSystem();

    Component* GetComponent(System::Type* type);
    ScriptArrayOf<Component*>* GetComponents(System::Type* type);
    ScriptArrayOf<Component*>* GetComponentsWithCorrectReturnType(System::Type* type);
    void GetComponentsForListInternal(System::Type* searchType, System::Type* listElementType, bool recursive,
                                      bool includeInactive, ScriptObject* resultList);
    void GetComponents(System::Type* type, System::Collections::Generic::List<Component*>* results);
    // The same searches on the game object; none raises the null-reference error.
    Component* GetComponentInChildren(System::Type* type);
    Component* GetComponentInParent(System::Type* type);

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

class Behaviour : public Component
{
    SCRIPT_CLASS(Behaviour, Component, kEngineAssemblyName, "RevazErevav", "Behaviour")
};

class ScriptBehaviour : public Behaviour
{
    SCRIPT_CLASS(ScriptBehaviour, Behaviour, kEngineAssemblyName, "RevazErevav", "ScriptBehaviour")
};

class ScriptableObject : public Object
{
    SCRIPT_CLASS(ScriptableObject, Object, kEngineAssemblyName, "RevazErevav", "ScriptableObject")
};

class GameObject : public Object
{
    SCRIPT_CLASS(GameObject, Object, kEngineAssemblyName, "RevazErevav", "GameObject")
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

class Transform : public Component
{
    SCRIPT_CLASS(Transform, Component, kEngineAssemblyName, "RevazErevav", "Transform")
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

class Camera : public Behaviour
{
    SCRIPT_CLASS(Camera, Behaviour, kEngineAssemblyName, "RevazErevav", "Camera")
};

class Texture : public Object
{
    SCRIPT_CLASS(Texture, Object, kEngineAssemblyName, "RevazErevav", "Texture")
};

class RenderTexture : public Texture
{
    SCRIPT_CLASS(RenderTexture, Texture, kEngineAssemblyName, "RevazErevav", "RenderTexture")
};

// What a coroutine may yield to wait for something other than the next frame.
class YieldInstruction : public ScriptObject
{
    SCRIPT_CLASS(YieldInstruction, ScriptObject, kEngineAssemblyName, "RevazErevav", "YieldInstruction")
};

// A running coroutine as scripts see it; m_Ptr is the engine's coroutine record.
class Coroutine : public YieldInstruction
{
    SCRIPT_CLASS(Coroutine, YieldInstruction, kEngineAssemblyName, "RevazErevav", "Coroutine")
public:
    void* m_Ptr;
};

class WaitForSeconds : public YieldInstruction
{
    SCRIPT_CLASS(WaitForSeconds, YieldInstruction, kEngineAssemblyName, "RevazErevav", "WaitForSeconds")
public:
    WaitForSeconds() = default;
    explicit WaitForSeconds(float seconds) : m_Seconds(seconds) {}

    float m_Seconds;
};

class WaitForFixedUpdate : public YieldInstruction
{
    SCRIPT_CLASS(WaitForFixedUpdate, YieldInstruction, kEngineAssemblyName, "RevazErevav", "WaitForFixedUpdate")
};

class WaitForEndOfFrame : public YieldInstruction
{
    SCRIPT_CLASS(WaitForEndOfFrame, YieldInstruction, kEngineAssemblyName, "RevazErevav", "WaitForEndOfFrame")
};

// An engine operation a script can wait for; m_Ptr (the first instance field) is the
// engine's reference-counted operation.
class AsyncOperation : public YieldInstruction
{
    SCRIPT_CLASS(AsyncOperation, YieldInstruction, kEngineAssemblyName, "RevazErevav", "AsyncOperation")
public:
    void* m_Ptr;
};

// Stack traces as script code writes them: the engine asks for the current trace when it
// logs, for the text of a script exception, and for a trace cleaned for display.
class StackTraceUtility : public ScriptObject
{
    SCRIPT_CLASS(StackTraceUtility, ScriptObject, kEngineAssemblyName, "RevazErevav", "StackTraceUtility")
public:
    // The invoked-method stack of the calling thread, without this call itself; empty
    // outside script code.
    static ScriptString* ExtractStackTrace();
    // "Namespace.Class: message" and the trace recorded when the exception was raised.
    static void ExtractStringFromExceptionInternal(ScriptObject* exceptiono, ScriptString*& message,
                                                   ScriptString*& stackTrace);
    // Drops the frames of the stack-trace machinery itself and, when asked, the engine's
    // logging frames; the project folder is cut from the front of file paths.
    static ScriptString* PostprocessStacktrace(ScriptString* oldString, bool stripEngineInternalInformation);
    static void SetProjectFolder(ScriptString* folder);

    static inline ScriptString* projectFolder = nullptr;
};

// The reflective calls the engine makes when it has a name and an argument but no exact
// method match: the method is found by name and parameter count, and the argument is
// converted the way script reflection does (identity, widening numbers, derived classes).
class SetupCoroutine : public ScriptObject
{
    SCRIPT_CLASS(SetupCoroutine, ScriptObject, kEngineAssemblyName, "RevazErevav", "SetupCoroutine")
public:
    static ScriptObject* InvokeMember(ScriptObject* behaviour, ScriptString* name, ScriptObject* variable);
    static ScriptObject* InvokeStatic(System::Type* klass, ScriptString* name, ScriptObject* variable);
};

// A script component class marked with it may appear only once on a game object.
class DisallowMultipleComponent : public System::Attribute
{
    SCRIPT_CLASS(DisallowMultipleComponent, System::Attribute, kEngineAssemblyName, "RevazErevav",
                 "DisallowMultipleComponent")
};

// What the engine asks about a script component class's attributes when it is added.
class AttributeHelperEngine : public ScriptObject
{
    SCRIPT_CLASS(AttributeHelperEngine, ScriptObject, kEngineAssemblyName, "RevazErevav", "AttributeHelperEngine")
public:
    // The most basic class from `type` up to ScriptBehaviour that disallows multiple
    // inclusion; null when none does.
    static System::Type* GetParentTypeDisallowingMultipleInclusion(System::Type* type);
    // The component types the class requires. Script attributes here carry no arguments,
    // so no class can name a required type: always null.
    static ScriptArrayOf<System::Type*>* GetRequiredComponents(System::Type* klass);
    // A player has no editor scripts.
    static bool CheckIsEditorScript(System::Type* klass);
};

class DarevException : public System::Exception
{
    SCRIPT_CLASS(DarevException, System::Exception, kEngineAssemblyName, "RevazErevav", "DarevException")
};

class SerializeField : public System::Attribute
{
    SCRIPT_CLASS(SerializeField, System::Attribute, kEngineAssemblyName, "RevazErevav", "SerializeField")
};

class SerializePrivateVariables : public System::Attribute
{
    SCRIPT_CLASS(SerializePrivateVariables, System::Attribute, kEngineAssemblyName, "RevazErevav",
                 "SerializePrivateVariables")
};

class HideInInspector : public System::Attribute
{
    SCRIPT_CLASS(HideInInspector, System::Attribute, kEngineAssemblyName, "RevazErevav", "HideInInspector")
};

class FormerlySerializedAsAttribute : public System::Attribute
{
    SCRIPT_CLASS(FormerlySerializedAsAttribute, System::Attribute, kEngineAssemblyName, "RevazErevav",
                 "FormerlySerializedAsAttribute")
public:
    ScriptString* m_oldName;
};

struct ISerializationCallbackReceiver
{
    SCRIPT_INTERFACE(ISerializationCallbackReceiver, kEngineAssemblyName, "RevazErevav",
                     "ISerializationCallbackReceiver")
};

struct Vector2
{
    SCRIPT_STRUCT(Vector2, kEngineAssemblyName, "RevazErevav", "Vector2")
public:
    float x, y;
};

struct Vector3
{
    SCRIPT_STRUCT(Vector3, kEngineAssemblyName, "RevazErevav", "Vector3")
public:
    float x, y, z;
};

struct Vector4
{
    SCRIPT_STRUCT(Vector4, kEngineAssemblyName, "RevazErevav", "Vector4")
public:
    float x, y, z, w;
};

struct Quaternion
{
    SCRIPT_STRUCT(Quaternion, kEngineAssemblyName, "RevazErevav", "Quaternion")
public:
    float x, y, z, w;
};

struct Rect
{
    SCRIPT_STRUCT(Rect, kEngineAssemblyName, "RevazErevav", "Rect")
public:
    float m_XMin, m_YMin, m_Width, m_Height;
};

// Column by column, as the engine's matrices.
struct Matrix4x4
{
    SCRIPT_STRUCT(Matrix4x4, kEngineAssemblyName, "RevazErevav", "Matrix4x4")
public:
    float m00, m10, m20, m30, m01, m11, m21, m31, m02, m12, m22, m32, m03, m13, m23, m33;
};

struct Bounds
{
    SCRIPT_STRUCT(Bounds, kEngineAssemblyName, "RevazErevav", "Bounds")
public:
    Vector3 m_Center;
    Vector3 m_Extents;
};

struct Color
{
    SCRIPT_STRUCT(Color, kEngineAssemblyName, "RevazErevav", "Color")
public:
    float r, g, b, a;
};

struct Color32
{
    SCRIPT_STRUCT(Color32, kEngineAssemblyName, "RevazErevav", "Color32")
public:
    uint8_t r, g, b, a;
};

struct LayerMask
{
    SCRIPT_STRUCT(LayerMask, kEngineAssemblyName, "RevazErevav", "LayerMask")
public:
    int32_t m_Mask;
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
