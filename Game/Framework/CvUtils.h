// Small shared utilities of the framework: component lookups that also find components by
// interface type, hierarchy paths, layers and transforms, file operations and the device's
// hardware address; the type-id value CvTypeId, the 3-D rectangle Corvane.Util.Rect3D, the
// destroy probe and the value-change records.
#pragma once

#include <string>
#include <string_view>

#include "Game/Framework/FrameworkSupport.h"
#include "Platform/ScriptRuntime/ScriptGenericClasses.h"
#include "ScriptEngine/WWW.h"

class CvUtils : public ScriptObject
{
    SCRIPT_CLASS(CvUtils, ScriptObject, kGameAssemblyName, "", "CvUtils")
public:
    // The lookups take the class or interface as a script class; "is a T" is the runtime's
    // instance test, interfaces included. Typed forms below.
    static RevazErevav::Component* GetComponent(RevazErevav::Component* c, const ScriptClass* type);
    static RevazErevav::Component* GetComponent(RevazErevav::GameObject* g, const ScriptClass* type);
    static ScriptArrayOf<RevazErevav::Component*>* GetComponents(RevazErevav::Component* c, const ScriptClass* type);
    static RevazErevav::Component* GetAncestor(RevazErevav::Transform* t, const ScriptClass* type);
    static RevazErevav::Component* GetComponentInDirectChildren(RevazErevav::Transform* t, const ScriptClass* type);
    static RevazErevav::Component* GetComponentInChildren(RevazErevav::Transform* t, const ScriptClass* type);
    static ScriptArrayOf<RevazErevav::Component*>* GetComponentsInChildren(RevazErevav::Transform* t,
                                                                          const ScriptClass* type);
    static void GetComponentsInChildren(RevazErevav::Transform* t, const ScriptClass* type,
                                        System::Collections::Generic::List<RevazErevav::Component*>* list);
    static RevazErevav::Component* FindObjectOfType(const ScriptClass* type);
    static ScriptArrayOf<RevazErevav::Component*>* FindObjectsOfType(const ScriptClass* type);

    template <class T>
    static T* GetComponent(RevazErevav::Component* c)
    {
        return FrameworkViewAs<T>(GetComponent(c, ScriptClassOf<T>()));
    }
    template <class T>
    static T* GetComponent(RevazErevav::GameObject* g)
    {
        return FrameworkViewAs<T>(GetComponent(g, ScriptClassOf<T>()));
    }
    template <class T>
    static T* FindObjectOfType()
    {
        return FrameworkViewAs<T>(FindObjectOfType(ScriptClassOf<T>()));
    }

    static ScriptString* FullNameFrom(RevazErevav::Transform* t, RevazErevav::Transform* root);
    static ScriptString* FullName(RevazErevav::Transform* t) { return FullNameFrom(t, nullptr); }
    static ScriptString* FullName(RevazErevav::Component* c);
    static ScriptString* FullName(RevazErevav::GameObject* g);
    static void SetLayerRecursively(RevazErevav::GameObject* g, int32_t layer, bool includeInactive);
    static void CopyTransform(RevazErevav::Transform* from, RevazErevav::Transform* to);

    // "file://" and the file's full path, with "%", "?", "#" and blanks percent-encoded so the
    // address names that very file.
    static ScriptString* FileToUrl(ScriptString* file);
    // A new download of that address: the file's bytes, read as any web request's.
    static RevazErevav::WWW* FileToWWW(ScriptString* file);
    // Writes the bytes to a temporary file beside it, then renames it over the file, so a
    // crash never leaves a cut file. False with a logged error when it cannot.
    static bool WriteBinary(ScriptString* file, ScriptArrayOf<uint8_t>* bytes);
    // The same for C++ callers; the error names `writer`: "<writer> could not write '<path>'".
    static bool ReplaceFile(const std::string& file, std::string_view bytes, const std::string& writer);
    static bool NotEmpty(ScriptString*& text);
    // The first hardware address of the interfaces, in upper-case hex without separators,
    // that is not empty and does not begin with "0000"; null when none.
    static ScriptString* GetMacAddress();
};

class CvTypeId : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(CvTypeId, ScriptObject, kGameAssemblyName, "", "CvTypeId")
public:
    explicit CvTypeId(ScriptString* id);
    CvTypeId(ScriptString* id, ScriptString* displayName);
    CvTypeId() = default;

    ScriptString* get_TypeId() { return m_typeId; }
    ScriptString* get_DisplayName() { return m_displayName; }
    ScriptString* ToString() { return m_typeId; }
    bool Equals(ScriptObject* other);
    int32_t GetHashCode();

    ScriptString* m_typeId = nullptr;
    ScriptString* m_displayName = nullptr;
};

namespace Corvane::Util
{
// A parallelogram in space given by three corners; the fourth is derived.
struct Rect3D
{
    SCRIPT_STRUCT(Rect3D, kGameAssemblyName, "Corvane.Util", "Rect3D")
public:
    static Rect3D FromCorners(RevazErevav::Vector3 tl, RevazErevav::Vector3 tr, RevazErevav::Vector3 bl);
    static Rect3D FromRectangle(RevazErevav::Rect r);

    void FromPoints(RevazErevav::Vector3 tl, RevazErevav::Vector3 tr, RevazErevav::Vector3 bl);
    void FromRect(RevazErevav::Rect r);
    RevazErevav::Vector3 get_topLeft() const { return m_tl; }
    RevazErevav::Vector3 get_topRight() const { return m_tr; }
    RevazErevav::Vector3 get_bottomLeft() const { return m_bl; }
    RevazErevav::Vector3 get_bottomRight() const { return m_br; }
    float get_width();
    float get_height();
    RevazErevav::Rect GetRect() const;
    void MultFast(const RevazErevav::Matrix4x4& matrix);
    static Rect3D MultFast(Rect3D rect, const RevazErevav::Matrix4x4& matrix);

    RevazErevav::Vector3 m_tl;
    RevazErevav::Vector3 m_tr;
    RevazErevav::Vector3 m_bl;
    RevazErevav::Vector3 m_br;
    float m_width;
    float m_height;
};
}

// Tells whoever listens that its component was destroyed.
class CvDestroyEventProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CvDestroyEventProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvDestroyEventProbe")
public:
    void OnDestroy();
    // Callbacks: void(const CvCallback&).
    CvCallbackList Destroyed;
};

// Outlines the colliders of its object and its descendants when gizmos are drawn.
class CvDrawChildColliderGizmos : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CvDrawChildColliderGizmos, RevazErevav::ScriptBehaviour, kGameAssemblyName, "",
                 "CvDrawChildColliderGizmos")
public:
    void OnDrawGizmos();

    RevazErevav::Color m_color{0.0f, 1.0f, 0.0f, 1.0f};
};

// A value change: the value before and the change.
template <class T>
class ValueChangedEvent : public ScriptObject
{
    SCRIPT_GENERIC_CLASS_WITH_CONSTRUCTORS(ValueChangedEvent, ScriptObject, kGameAssemblyName, "",
                                           "ValueChangedEvent`1", T)
public:
    ValueChangedEvent(T beforeVal, T deltaVal) : m_deltaVal(deltaVal), m_beforeVal(beforeVal) {}
    ValueChangedEvent() = default;
    T get_deltaVal() const { return m_deltaVal; }
    T get_beforeVal() const { return m_beforeVal; }

    T m_deltaVal{};
    T m_beforeVal{};
};

template <class T>
void ValueChangedEvent<T>::DeclareScriptMembers(ScriptClassBuilder<ValueChangedEvent>& builder)
{
    SCRIPT_FIELD(m_deltaVal);
    SCRIPT_FIELD(m_beforeVal);
}

class IntValueChangedEvent : public ValueChangedEvent<int32_t>
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(IntValueChangedEvent, ValueChangedEvent<int32_t>, kGameAssemblyName, "",
                                   "IntValueChangedEvent")
public:
    IntValueChangedEvent(int32_t beforeVal, int32_t deltaVal) : ValueChangedEvent<int32_t>(beforeVal, deltaVal) {}
    IntValueChangedEvent() = default;
    // Wraps as 32-bit arithmetic does.
    int32_t get_newVal() const
    {
        return static_cast<int32_t>(static_cast<uint32_t>(m_beforeVal) + static_cast<uint32_t>(m_deltaVal));
    }
};

// The arguments of a value update: the change first, then the value before it. The core
// library stand-in has no event-arguments base class, so the record stands on the script
// object base.
template <class T>
class ValueUpdatedEventArgs : public System::EventArgs
{
    SCRIPT_GENERIC_CLASS_WITH_CONSTRUCTORS(ValueUpdatedEventArgs, System::EventArgs, kGameAssemblyName, "",
                                           "ValueUpdatedEventArgs`1", T)
public:
    ValueUpdatedEventArgs(T deltaVal, T beforeVal) : m_deltaVal(deltaVal), m_beforeVal(beforeVal) {}
    ValueUpdatedEventArgs() = default;
    T get_DeltaVal() const { return m_deltaVal; }
    T get_BeforeVal() const { return m_beforeVal; }

    T m_deltaVal{};
    T m_beforeVal{};
};

template <class T>
void ValueUpdatedEventArgs<T>::DeclareScriptMembers(ScriptClassBuilder<ValueUpdatedEventArgs>& builder)
{
    SCRIPT_FIELD(m_deltaVal).Private();
    SCRIPT_FIELD(m_beforeVal).Private();
}

// A handler of value updates is a framework callback taking the sender and the arguments:
// void(const CvCallback&, ScriptObject* sender, ValueUpdatedEventArgs<T>* args).
template <class T>
struct ValueUpdatedEventHandler
{
    static CvCallback* Make(void (*body)(const CvCallback&, ScriptObject*, ValueUpdatedEventArgs<T>*),
                            ScriptObject* target = nullptr)
    {
        return CvCallback::Make(body, target);
    }
    static void Invoke(const CvCallback* handler, ScriptObject* sender, ValueUpdatedEventArgs<T>* args)
    {
        handler->Call<void, ScriptObject*, ValueUpdatedEventArgs<T>*>(sender, args);
    }
};
