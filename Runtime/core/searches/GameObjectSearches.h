// Engine-wide searches over game objects: components across a hierarchy or up through the
// parents, an object's text description, and one message broadcast to every active game
// object. Uses the component lists, the transform hierarchy functions and the messages.
#pragma once

#include <string>
#include <vector>

#include "Runtime/core/gameobjects/ScriptComponentSupport.h"
#include "Runtime/core/objects/ClassRegistry.h"

class Component;
class GameObject;
class Object;
struct MessageData;
struct MessageIdentifier;

// What these searches need of the scripting bridge, installed by it; without them no script
// component matches a script and script components describe their type as empty.
struct ScriptSearchFunctions
{
    // Whether the behaviour's script object exists and its class is, derives from or
    // implements the script class of the script asset; false when the asset has no class.
    bool (*behaviourMatchesScript)(Component& behaviour, Object& scriptAsset) = nullptr;
    // "Namespace.Class" (or "Class") of the behaviour's script; empty when it has none.
    std::string (*scriptTypeName)(Object& behaviour) = nullptr;
};
void SetScriptSearchFunctions(const ScriptSearchFunctions& functions);
const ScriptSearchFunctions& GetScriptSearchFunctions();

Component* FindComponentOfClassOrScript(GameObject& gameObject, ClassID classID, Object* scriptAsset);
void GetComponentsInChildren(GameObject& gameObject, bool includeInactive, ClassID classID,
                             std::vector<Component*>& output);
void GetComponentsOfExactClassInChildren(GameObject& gameObject, ClassID classID, std::vector<Component*>& output);
Component* FindComponentInParents(GameObject& gameObject, ClassID classID);
// "Name (Type)", or "null" for none.
std::string GetObjectDescription(Object* object);
void SendMessageToActiveGameObjects(const MessageIdentifier& message, MessageData& data);

// Hooks for the engine's start without graphics and after a level's objects were unloaded.
void InitializeGameObjectSearchesWithoutGraphics(void* mainThreadHandle);
void DidUnloadLevelObjects();
