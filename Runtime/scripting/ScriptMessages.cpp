#include "Runtime/scripting/ScriptMessages.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/ScriptRuntime/ScriptObject.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/core/cloning/FixedLabelAllocator.h"
#include "Runtime/core/gameobjects/DestroyedGameObjectCount.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/gameobjects/TransformHierarchy.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptInvocation.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingStrings.h"

namespace
{
using MessageTargetIDs = std::vector<InstanceID, FixedLabelAllocator<InstanceID, kMemTempAlloc>>;

// The game object still alive under that id, or none.
GameObject* LiveMessageTarget(InstanceID instanceID)
{
    Object* object = FindObjectInMap(instanceID);
    return object != nullptr && object->GetClassID() == GameObject::kClassID ? static_cast<GameObject*>(object)
                                                                             : nullptr;
}

// Method names are short: a plain loop beats a call into the library's compare.
template <class Char>
bool SameMessageName(std::basic_string_view<Char> lhs, std::basic_string_view<Char> rhs)
{
    if (lhs.size() != rhs.size())
        return false;
    for (size_t i = 0; i < lhs.size(); ++i)
    {
        if (lhs[i] != rhs[i])
            return false;
    }
    return true;
}

// The message methods found lately on this thread, one slot per (script class, name) hash: a
// message sent every frame to the same scripts finds its methods without searching the
// classes. A slot holds while the class table it was filled under stands.
class MessageMethodCache
{
public:
    ScriptingMethodHandle Find(ScriptingClassPtr klass, std::string_view name, size_t nameHash, uint64_t generation)
    {
        Slot& slot = m_Slots[(nameHash ^ (reinterpret_cast<uintptr_t>(klass) >> 4) * 0x9E3779B97F4A7C15ull) %
                             m_Slots.size()];
        if (slot.klass != klass || slot.generation != generation ||
            !SameMessageName(std::string_view(slot.name), name))
        {
            slot.klass = klass;
            slot.generation = generation;
            slot.name = name;
            slot.method = ScriptingFindMethod(klass, slot.name.c_str(), -1, kScriptingMethodInstanceOnly);
        }
        return slot.method;
    }

private:
    struct Slot
    {
        ScriptingClassPtr klass = nullptr;
        uint64_t generation = 0;
        std::string name;
        ScriptingMethodHandle method;
    };
    std::array<Slot, 128> m_Slots;
};

thread_local MessageMethodCache tMessageMethods;

// One receiver's call, as ScriptBehaviour::InvokeMethodOrCoroutineChecked makes it; a plain
// argument goes straight to the runtime, since a message reaches every script of a game object,
// often every frame.
void DeliverScriptMessage(ScriptBehaviour& behaviour, ScriptingObjectPtr instance, ScriptingMethodHandle method,
                          ScriptingObjectPtr argument, const ScriptingMessageArgument& prepared)
{
    if (prepared.countError != nullptr || prepared.reflective)
    {
        behaviour.InvokeMethodOrCoroutineChecked(method, argument, prepared);
        return;
    }
    void* arguments[1] = {prepared.passed};
    ScriptingObjectPtr exception = nullptr;
    ScriptingObjectPtr result = ScriptRuntime::Invoke(method.method, instance, arguments, &exception);
    if (exception != nullptr)
        LogScriptingException(exception, GetScriptingObjectInstanceID(instance), nullptr);
    else if (result != nullptr)
        behaviour.StartCoroutineIfEnumerator(method, result);
}

// The argument made ready for a message method, kept per thread: a script sending the same
// value over and over has it unboxed once. Only a result that points into the argument itself
// (or at nothing) is kept, so an argument of the same class at the same address gets the same
// answer; a converted number is a new object each time and is never kept.
class PreparedMessageArgumentCache
{
public:
    const ScriptingMessageArgument& Prepare(ScriptingMethodHandle method, ScriptingObjectPtr argument,
                                            uint64_t generation)
    {
        ScriptingClassPtr argumentClass = argument != nullptr ? argument->GetScriptClass() : nullptr;
        if (m_Valid && m_Method == method && m_Argument == argument && m_ArgumentClass == argumentClass &&
            m_Generation == generation)
            return m_Prepared;
        m_Prepared = ScriptingPrepareMessageArgument(method, argument);
        const void* passed = m_Prepared.passed;
        m_Valid = passed == nullptr || passed == argument || passed == ScriptRuntime::ObjectUnbox(argument);
        m_Method = method;
        m_Argument = argument;
        m_ArgumentClass = argumentClass;
        m_Generation = generation;
        return m_Prepared;
    }

private:
    bool m_Valid = false;
    ScriptingMethodHandle m_Method;
    ScriptingObjectPtr m_Argument = nullptr;
    ScriptingClassPtr m_ArgumentClass = nullptr;
    uint64_t m_Generation = 0;
    ScriptingMessageArgument m_Prepared;
};

thread_local PreparedMessageArgumentCache tPreparedMessageArguments;

size_t HashMessageName(std::string_view name)
{
    return std::hash<std::string_view>{}(name);
}

// The last script string made a message name on this thread, with its UTF-8 form and hash, and
// how many names read it now.
struct LastScriptMessageName
{
    std::u16string utf16;
    std::string utf8;
    size_t hash = HashMessageName({});
    int readers = 0;
};

thread_local LastScriptMessageName tLastScriptMessageName;
}

ScriptMessageName::ScriptMessageName(const char* name) : m_Own(name), m_Text(m_Own), m_Hash(HashMessageName(m_Text))
{
}

ScriptMessageName::ScriptMessageName(const ScriptString* name)
{
    if (name == nullptr)
    {
        m_Hash = HashMessageName({});
        return;
    }
    LastScriptMessageName& last = tLastScriptMessageName;
    const std::u16string_view chars(name->GetChars(), static_cast<size_t>(name->GetLength()));
    if (!SameMessageName(chars, std::u16string_view(last.utf16)))
    {
        if (last.readers != 0)
        {
            // A message sent from inside another one: the outer name stays as it is.
            m_Own = ScriptingStringToUTF8(name);
            m_Text = m_Own;
            m_Hash = HashMessageName(m_Text);
            return;
        }
        last.utf8 = ScriptingStringToUTF8(name);
        last.hash = HashMessageName(last.utf8);
        last.utf16.assign(chars);
    }
    ++last.readers;
    m_LastNameReaders = &last.readers;
    m_Text = last.utf8;
    m_Hash = last.hash;
}

bool SendScriptMessage(GameObject& gameObject, const ScriptMessageName& methodName, ScriptingObjectPtr argument)
{
    if (!gameObject.IsActive())
        return false;
    const InstanceID gameObjectID = gameObject.GetInstanceID();
    const std::string_view name = methodName.GetText();
    const size_t nameHash = methodName.GetHash();
    const ScriptingManager* manager = GetScriptingManagerIfExists();
    const uint64_t classTableGeneration = manager != nullptr ? manager->GetClassTableGeneration() : 0;
    // Scripts of one class share a method, and so the argument made ready for it.
    MessageMethodCache& methods = tMessageMethods;
    ScriptingClassPtr lastClass = nullptr;
    ScriptingMethodHandle method;
    ScriptingMethodHandle preparedMethod;
    ScriptingMessageArgument prepared;
    bool received = false;
    // The list is read afresh each step: a receiver may add or remove components.
    GameObject::ComponentList& components = gameObject.GetComponentContainerInternal();
    for (size_t i = 0; i < components.size(); ++i)
    {
        if (components[i].classID != ScriptBehaviour::kClassID)
            continue;
        auto* behaviour = static_cast<ScriptBehaviour*>(components[i].component.Get());
        if (behaviour == nullptr)
            continue;
        // Bound: its script object still links back to it (as IsInstanceBound, inline).
        ScriptingObjectPtr instance = behaviour->GetInstance();
        if (instance == nullptr || ScriptRecords::ReferenceDataOf(instance)->cachedPtr == nullptr)
            continue;
        ScriptingClassPtr klass = behaviour->GetScriptClass();
        if (klass == nullptr)
            continue;
        if (klass != lastClass)
        {
            method = methods.Find(klass, name, nameHash, classTableGeneration);
            lastClass = klass;
        }
        if (method.IsEmpty())
            continue;
        received = true;
        if (!(method == preparedMethod))
        {
            prepared = tPreparedMessageArguments.Prepare(method, argument, classTableGeneration);
            preparedMethod = method;
        }
        const uint64_t destroyedBefore = GetDestroyedGameObjectCount();
        DeliverScriptMessage(*behaviour, instance, method, argument, prepared);
        // The method may have destroyed the game object; then the walk is over. Only when some
        // game object was destroyed meanwhile is the map asked which.
        if (GetDestroyedGameObjectCount() != destroyedBefore && FindObjectInMap(gameObjectID) != &gameObject)
            return true;
    }
    return received;
}

bool BroadcastScriptMessage(GameObject& gameObject, const ScriptMessageName& methodName, ScriptingObjectPtr argument)
{
    MessageTargetIDs children;
    ForEachChild(gameObject, [&children](GameObject& child) { children.push_back(child.GetInstanceID()); });
    bool received = SendScriptMessage(gameObject, methodName, argument);
    for (InstanceID childID : children)
    {
        if (GameObject* child = LiveMessageTarget(childID))
            received |= BroadcastScriptMessage(*child, methodName, argument);
    }
    return received;
}

bool SendScriptMessageUpwards(GameObject& gameObject, const ScriptMessageName& methodName, ScriptingObjectPtr argument)
{
    MessageTargetIDs ancestors;
    for (GameObject* parent = ParentGameObject(gameObject); parent != nullptr; parent = ParentGameObject(*parent))
        ancestors.push_back(parent->GetInstanceID());
    bool received = SendScriptMessage(gameObject, methodName, argument);
    for (InstanceID ancestorID : ancestors)
    {
        if (GameObject* ancestor = LiveMessageTarget(ancestorID))
            received |= SendScriptMessage(*ancestor, methodName, argument);
    }
    return received;
}
