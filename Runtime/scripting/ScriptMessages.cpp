#include "Runtime/scripting/ScriptMessages.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Runtime/core/cloning/FixedLabelAllocator.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/gameobjects/TransformHierarchy.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptInvocation.h"
#include "Runtime/scripting/ScriptingManager.h"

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
        if (slot.klass != klass || slot.generation != generation || slot.name != name)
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
}

bool SendScriptMessage(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument)
{
    if (!gameObject.IsActive())
        return false;
    const InstanceID gameObjectID = gameObject.GetInstanceID();
    const std::string_view name(methodName);
    const size_t nameHash = std::hash<std::string_view>{}(name);
    const ScriptingManager* manager = GetScriptingManagerIfExists();
    const uint64_t classTableGeneration = manager != nullptr ? manager->GetClassTableGeneration() : 0;
    // Scripts of one class share a method, and so the argument made ready for it.
    ScriptingClassPtr lastClass = nullptr;
    ScriptingMethodHandle method;
    ScriptingMethodHandle preparedMethod;
    ScriptingMessageArgument prepared;
    bool received = false;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != ScriptBehaviour::kClassID)
            continue;
        auto* behaviour = static_cast<ScriptBehaviour*>(gameObject.GetComponentAtIndex(i));
        if (behaviour == nullptr || !behaviour->IsInstanceBound())
            continue;
        ScriptingClassPtr klass = behaviour->GetScriptClass();
        if (klass == nullptr)
            continue;
        if (klass != lastClass)
        {
            method = tMessageMethods.Find(klass, name, nameHash, classTableGeneration);
            lastClass = klass;
        }
        if (method.IsEmpty())
            continue;
        received = true;
        if (!(method == preparedMethod))
        {
            prepared = ScriptingPrepareMessageArgument(method, argument);
            preparedMethod = method;
        }
        behaviour->InvokeMethodOrCoroutineChecked(method, argument, prepared);
        // The method may have destroyed the game object; then the walk is over.
        if (FindObjectInMap(gameObjectID) != &gameObject)
            return true;
    }
    return received;
}

bool BroadcastScriptMessage(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument)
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

bool SendScriptMessageUpwards(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument)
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
