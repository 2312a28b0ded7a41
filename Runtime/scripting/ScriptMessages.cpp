#include "Runtime/scripting/ScriptMessages.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/ScriptRuntime/ScriptObject.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/core/memory/FixedLabelAllocator.h"
#include "Runtime/core/gameobjects/DestroyedGameObjectCount.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/gameobjects/TransformHierarchy.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptInvocation.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingStrings.h"

struct ScriptMessageMethodMemo
{
    ScriptingClassPtr klass = nullptr;
    uint64_t generation = 0;
    ScriptingMethodHandle method;
    // The argument made ready for that method when the last send's argument, of that class, was
    // this one (`argumentKept`: see PreparedMessageArgumentCache).
    ScriptingObjectPtr argument = nullptr;
    ScriptingClassPtr argumentClass = nullptr;
    ScriptingMessageArgument prepared;
    bool direct = false;
    bool argumentKept = false;
};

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

// Method names are short: eight bytes at a time (the last, possibly overlapping, word closing
// the run) beats a call into the library's compare and a loop per character.
inline __attribute__((always_inline)) bool SameMessageBytes(const char* lhs, const char* rhs, size_t bytes)
{
    if (bytes >= 8)
    {
        uint64_t left = 0;
        uint64_t right = 0;
        for (size_t i = 0; i + 8 < bytes; i += 8)
        {
            std::memcpy(&left, lhs + i, 8);
            std::memcpy(&right, rhs + i, 8);
            if (left != right)
                return false;
        }
        std::memcpy(&left, lhs + bytes - 8, 8);
        std::memcpy(&right, rhs + bytes - 8, 8);
        return left == right;
    }
    if (bytes >= 4)
    {
        uint32_t leftHead = 0;
        uint32_t rightHead = 0;
        uint32_t leftTail = 0;
        uint32_t rightTail = 0;
        std::memcpy(&leftHead, lhs, 4);
        std::memcpy(&rightHead, rhs, 4);
        std::memcpy(&leftTail, lhs + bytes - 4, 4);
        std::memcpy(&rightTail, rhs + bytes - 4, 4);
        return leftHead == rightHead && leftTail == rightTail;
    }
    for (size_t i = 0; i < bytes; ++i)
    {
        if (lhs[i] != rhs[i])
            return false;
    }
    return true;
}

template <class Char>
bool SameMessageName(std::basic_string_view<Char> lhs, std::basic_string_view<Char> rhs)
{
    return lhs.size() == rhs.size() && SameMessageBytes(reinterpret_cast<const char*>(lhs.data()),
                                                        reinterpret_cast<const char*>(rhs.data()),
                                                        lhs.size() * sizeof(Char));
}

// The message methods found lately on this thread, two slots per (script class, name) hash: a
// message sent every frame to the same scripts finds its methods without searching the
// classes, and two pairs meeting at one hash keep both their methods. A slot holds while the
// class table it was filled under stands.
class MessageMethodCache
{
public:
    ScriptingMethodHandle Find(ScriptingClassPtr klass, std::string_view name, size_t nameHash, uint64_t generation)
    {
        // The product's top bits, which every bit of the class's address and the name's hash
        // reach: its low bits see only the address's low bits, so classes whose addresses differ
        // only higher up would take turns in one set.
        const uint64_t mixed = (nameHash ^ reinterpret_cast<uintptr_t>(klass)) * 0x9E3779B97F4A7C15ull;
        Set& set = m_Sets[mixed >> (64 - kSetBits)];
        for (int way = 0; way < 2; ++way)
        {
            Slot& slot = set.slots[way];
            if (slot.klass == klass && slot.generation == generation &&
                SameMessageName(std::string_view(slot.name), name))
            {
                set.older = 1 - way;
                return slot.method;
            }
        }
        // The slot used longer ago takes the new pair.
        const int way = set.older;
        Slot& slot = set.slots[way];
        set.older = 1 - way;
        slot.klass = klass;
        slot.generation = generation;
        slot.name = name;
        slot.method = ScriptingFindMethod(klass, slot.name.c_str(), -1, kScriptingMethodInstanceOnly);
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
    struct Set
    {
        Slot slots[2];
        int older = 0;
    };
    static constexpr int kSetBits = 6;
    std::array<Set, size_t(1) << kSetBits> m_Sets;
};

thread_local MessageMethodCache tMessageMethods;

// The name's memo first: a script sending one message over and over to scripts of one class
// neither hashes nor compares the name again.
ScriptingMethodHandle FindMessageMethod(const ScriptMessageName& name, ScriptingClassPtr klass, uint64_t generation)
{
    ScriptMessageMethodMemo* memo = name.GetMethodMemo();
    if (memo != nullptr && memo->klass == klass && memo->generation == generation)
        return memo->method;
    const ScriptingMethodHandle method = tMessageMethods.Find(klass, name.GetText(), name.GetHash(), generation);
    if (memo != nullptr)
    {
        // A new class: whatever was made ready for the last one no longer holds.
        *memo = ScriptMessageMethodMemo();
        memo->klass = klass;
        memo->generation = generation;
        memo->method = method;
    }
    return method;
}

uint64_t CurrentClassTableGeneration()
{
    const ScriptingManager* manager = GetScriptingManagerIfExists();
    return manager != nullptr ? manager->GetClassTableGeneration() : 0;
}

// A preparation that points into the argument itself (or at nothing) holds for the same argument
// of the same class at the same address; a converted number is a new object each time.
bool MessageArgumentKeepable(const ScriptingMessageArgument& prepared, ScriptingObjectPtr argument)
{
    const void* passed = prepared.passed;
    return passed == nullptr || passed == argument || passed == ScriptRuntime::ObjectUnbox(argument);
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
        m_Valid = MessageArgumentKeepable(m_Prepared, argument);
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

// What the scripts of one class get from a message: the method of that name and the argument
// made ready for it. Consecutive scripts of one class share it.
struct MessageClassTarget
{
    ScriptingClassPtr klass = nullptr;
    ScriptingMethodHandle method;
    ScriptingMessageArgument prepared;
    // No count error and no reflective call: the argument goes straight to the runtime.
    bool direct = false;
    // The class table's generation, read at the first script: a game object without any asks
    // nothing.
    uint64_t generation = 0;
    bool generationRead = false;
};

// Out of the walk's line: it runs once per class, the walk once per script.
__attribute__((noinline)) void RetargetMessageClass(MessageClassTarget& target, ScriptingClassPtr klass,
                                                    const ScriptMessageName& methodName, ScriptingObjectPtr argument)
{
    if (!target.generationRead)
    {
        target.generation = CurrentClassTableGeneration();
        target.generationRead = true;
    }
    target.klass = klass;
    ScriptMessageMethodMemo* memo = methodName.GetMethodMemo();
    const ScriptingClassPtr argumentClass = argument != nullptr ? argument->GetScriptClass() : nullptr;
    if (memo != nullptr && memo->argumentKept && memo->klass == klass && memo->generation == target.generation &&
        memo->argument == argument && memo->argumentClass == argumentClass)
    {
        // The name's last send, over again: nothing to look up or make ready.
        target.method = memo->method;
        if (!memo->method.IsEmpty())
        {
            target.prepared = memo->prepared;
            target.direct = memo->direct;
        }
        return;
    }
    const ScriptingMethodHandle method = FindMessageMethod(methodName, klass, target.generation);
    if (!method.IsEmpty() && !(method == target.method))
    {
        target.prepared = tPreparedMessageArguments.Prepare(method, argument, target.generation);
        target.direct = target.prepared.countError == nullptr && !target.prepared.reflective;
    }
    target.method = method;
    if (memo != nullptr)
    {
        memo->argument = argument;
        memo->argumentClass = argumentClass;
        memo->prepared = target.prepared;
        memo->direct = target.direct;
        memo->argumentKept = method.IsEmpty() || MessageArgumentKeepable(target.prepared, argument);
    }
}

// One receiver's call, as ScriptBehaviour::InvokeMethodOrCoroutineChecked makes it; a plain
// argument goes straight to the runtime, since a message reaches every script of a game object,
// often every frame.
inline void DeliverScriptMessage(ScriptBehaviour& behaviour, ScriptingObjectPtr instance,
                                 const MessageClassTarget& target, ScriptingObjectPtr argument)
{
    if (!target.direct)
    {
        behaviour.InvokeMethodOrCoroutineChecked(target.method, argument, target.prepared);
        return;
    }
    void* arguments[1] = {target.prepared.passed};
    ScriptingObjectPtr exception = nullptr;
    ScriptingObjectPtr result = ScriptRuntime::InvokeInline(target.method.method, instance, arguments, &exception);
    if (exception != nullptr)
        LogScriptingException(exception, GetScriptingObjectInstanceID(instance), nullptr);
    else if (result != nullptr)
        behaviour.StartCoroutineIfEnumerator(target.method, result);
}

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
    ScriptMessageMethodMemo methodMemo;
};

thread_local LastScriptMessageName tLastScriptMessageName;

// Out of the name's line: a script sending one message over and over never comes here.
__attribute__((noinline)) void ReplaceLastScriptMessageName(LastScriptMessageName& last, const ScriptString* name,
                                                            std::u16string_view chars)
{
    last.utf8 = ScriptingStringToUTF8(name);
    last.hash = HashMessageName(last.utf8);
    last.utf16.assign(chars);
    last.methodMemo = {};
}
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
            ConvertOwn(name);
            return;
        }
        ReplaceLastScriptMessageName(last, name, chars);
    }
    ++last.readers;
    m_LastNameReaders = &last.readers;
    m_MethodMemo = &last.methodMemo;
    m_Text = last.utf8;
    m_Hash = last.hash;
}

void ScriptMessageName::ConvertOwn(const ScriptString* name)
{
    m_Own = ScriptingStringToUTF8(name);
    m_Text = m_Own;
    m_Hash = HashMessageName(m_Text);
}

namespace
{
// The walk behind both SendScriptMessage entries, kept out of line so that the entry taking a
// script string makes the name and walks in one call from the binding.
__attribute__((noinline)) bool SendToScripts(GameObject& gameObject, const ScriptMessageName& methodName,
                                             ScriptingObjectPtr argument)
{
    if (!gameObject.IsActive())
        return false;
    const InstanceID gameObjectID = gameObject.GetInstanceID();
    MessageClassTarget target;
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
        if (klass != target.klass)
            RetargetMessageClass(target, klass, methodName, argument);
        if (target.method.IsEmpty())
            continue;
        received = true;
        const uint64_t destroyedBefore = GetDestroyedGameObjectCount();
        DeliverScriptMessage(*behaviour, instance, target, argument);
        // The method may have destroyed the game object; then the walk is over. Only when some
        // game object was destroyed meanwhile is the map asked which.
        if (GetDestroyedGameObjectCount() != destroyedBefore && FindObjectInMap(gameObjectID) != &gameObject)
            return true;
    }
    return received;
}
}

bool SendScriptMessage(GameObject& gameObject, const ScriptMessageName& methodName, ScriptingObjectPtr argument)
{
    return SendToScripts(gameObject, methodName, argument);
}

bool SendScriptMessage(GameObject& gameObject, const ScriptString* methodName, ScriptingObjectPtr argument)
{
    const ScriptMessageName name(methodName);
    return SendToScripts(gameObject, name, argument);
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
