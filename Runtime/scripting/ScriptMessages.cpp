#include "Runtime/scripting/ScriptMessages.h"

#include <vector>

#include "Runtime/core/cloning/FixedLabelAllocator.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/gameobjects/TransformHierarchy.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptBehaviour.h"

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
}

bool SendScriptMessage(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument)
{
    if (!gameObject.IsActive())
        return false;
    const InstanceID gameObjectID = gameObject.GetInstanceID();
    bool received = false;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != ScriptBehaviour::kClassID)
            continue;
        auto* behaviour = static_cast<ScriptBehaviour*>(gameObject.GetComponentAtIndex(i));
        if (behaviour == nullptr || !behaviour->IsInstanceBound())
            continue;
        ScriptingMethodHandle method = behaviour->FindInstanceMethod(methodName);
        if (method.IsEmpty())
            continue;
        received = true;
        behaviour->InvokeMethodOrCoroutineChecked(method, argument);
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
