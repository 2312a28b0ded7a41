/*
 * Searches component lists on one game object, down through its children or up through its
 * parents, and broadcasts a message to the active game objects. Script components are matched and
 * named through functions installed by the scripting bridge, kept in one file-wide table. The
 * downward searches append to the caller's list and recurse, while the upward one stops at its
 * first match. The broadcast works from ids so that it can cope with objects that vanish on the
 * way.
 */
#include "Runtime/core/searches/GameObjectSearches.h"

#include <set>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/gameobjects/TransformHierarchy.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/objects/ClassIDs.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/ObjectMap.h"

namespace
{
ScriptSearchFunctions gScriptSearch;
}

void SetScriptSearchFunctions(const ScriptSearchFunctions& functions)
{
    gScriptSearch = functions;
}

const ScriptSearchFunctions& GetScriptSearchFunctions()
{
    return gScriptSearch;
}

// For any class but kScriptBehaviour, scriptAsset is ignored. For that class the asset decides,
// and the first matching component in list order is returned.
Component* FindComponentOfClassOrScript(GameObject& gameObject, ClassID classID, Object* scriptAsset)
{
    if (classID != ClassIDs::kScriptBehaviour)
        return gameObject.QueryComponentDerivedFrom(classID);
    // Without an asset or an installed matcher nothing can match, so the result is null rather
    // than an arbitrary script component.
    if (scriptAsset == nullptr || gScriptSearch.behaviourMatchesScript == nullptr)
        return nullptr;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        if (component != nullptr && component->IsDerivedFromClass(ClassIDs::kScriptBehaviour) &&
            gScriptSearch.behaviourMatchesScript(*component, *scriptAsset))
            return component;
    }
    return nullptr;
}

// Accepts derived classes and lists an object's own components before those of its children.
// output is not cleared, so results add to what the caller already has there.
void GetComponentsInChildren(GameObject& gameObject, bool includeInactive, ClassID classID,
                             std::vector<Component*>& output)
{
    if (includeInactive || gameObject.IsActive())
    {
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            Component* component = gameObject.GetComponentAtIndex(i);
            if (component != nullptr && component->IsDerivedFromClass(classID))
                output.push_back(component);
        }
    }
    // Children are visited whatever this game object's state: their own state decides.
    ForEachChild(gameObject, [&](GameObject& child) { GetComponentsInChildren(child, includeInactive, classID, output); });
}

// Compares the stored class id, so derived classes are left out, and inactive game objects are
// searched as well.
void GetComponentsOfExactClassInChildren(GameObject& gameObject, ClassID classID, std::vector<Component*>& output)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != classID)
            continue;
        // The id at an index can match while the component itself is null; such an entry is
        // skipped.
        if (Component* component = gameObject.GetComponentAtIndex(i))
            output.push_back(component);
    }
    ForEachChild(gameObject, [&](GameObject& child) { GetComponentsOfExactClassInChildren(child, classID, output); });
}

// The search starts at the game object itself, so a match there wins over any parent. Only the
// exact class counts.
Component* FindComponentInParents(GameObject& gameObject, ClassID classID)
{
    for (GameObject* current = &gameObject; current != nullptr; current = ParentGameObject(*current))
    {
        // The climb ends at an object without a transform, before its components are looked at.
        if (current->GetTransformComponent() == nullptr)
            return nullptr;
        if (Component* found = current->QueryComponentExactClassID(classID))
            return found;
    }
    return nullptr;
}

std::string GetObjectDescription(Object* object)
{
    if (object == nullptr)
        return "null";
    std::string typeName;
    // Script behaviours take their type name from the bridge. Without that function the name stays
    // empty, and an object called Door is described as "Door ()".
    if (object->GetClassID() == ClassIDs::kScriptBehaviour)
    {
        if (gScriptSearch.scriptTypeName != nullptr)
            typeName = gScriptSearch.scriptTypeName(*object);
    }
    else
    {
        typeName = std::string("RevazErevav.") + object->GetClassName();
    }
    return FormatString("%s (%s)", object->GetName(), typeName.c_str());
}

void SendMessageToActiveGameObjects(const MessageIdentifier& message, MessageData& data)
{
    std::vector<Object*> gameObjects;
    FindObjectPointersOfClassID(GameObject::kClassID, &gameObjects, false);
    // Gathered before any message goes out: handlers that create, destroy or deactivate game
    // objects change nothing about who is visited, only who is still there to receive it.
    std::set<InstanceID> activeIDs;
    for (Object* object : gameObjects)
    {
        // Ids are stored rather than pointers, since a handler may destroy an object that is still
        // waiting for its turn. The set also makes the visiting order ascending by id.
        if (static_cast<GameObject*>(object)->IsActive())
            activeIDs.insert(object->GetInstanceID());
    }
    for (InstanceID instanceID : activeIDs)
    {
        GameObject* gameObject = static_cast<GameObject*>(FindObjectInMap(instanceID));
        // Looked up and tested again just before sending: an object that an earlier handler
        // destroyed or deactivated is passed over.
        if (gameObject != nullptr && gameObject->IsActive())
            gameObject->SendMessageAny(message, data);
    }
}

void InitializeGameObjectSearchesWithoutGraphics(void*)
{
}

void DidUnloadLevelObjects()
{
}
