// Adding components to game objects under the built-in rules: required components first,
// conflicts and uniqueness refused with a message and nothing added; and creating game
// objects with a list of components. Uses ComponentRequirements and the object model.
#pragma once

#include <string>

#include "Runtime/core/objects/Object.h"

class Component;
class GameObject;
struct ScriptClass;

// Adds the component and, before it, every required component the game object lacks. On refusal
// returns none, leaves the game object unchanged and puts the reason in the error text (when
// one is given).
Component* AddComponent(GameObject& gameObject, ClassID classID, ScriptClass* scriptClass, std::string* error);
// The name may carry the script-side namespace prefix.
Component* AddComponentByName(GameObject& gameObject, const char* name, std::string* error);
// Adds each named component in order, logging every refusal; the list ends with none.
void AddComponentsByName(GameObject& gameObject, const char* firstName, ...);


// Creates and attaches one component without any rule check. A script component is bound to the
// given script asset, or to the asset found for its class.
Component* ProduceComponent(GameObject& gameObject, ClassID classID, ScriptClass* scriptClass,
                            InstanceID scriptAsset, std::string& error);
Component* ProduceComponent(GameObject& gameObject, ClassID classID, ScriptClass* scriptClass,
                            std::string& error);
// The engine side of the script call that adds a component by class name: refusals are logged
// with the game object's id and give none.
Component* AddComponentByClassName(GameObject* gameObject, const char* className);

// A new active game object with the named components; the list ends with none.
GameObject* CreateGameObjectWithComponents(const char* name, ...);
GameObject* CreateGameObjectWithHideFlags(const char* name, bool activate, uint32_t hideFlags, ...);
// "New Game Object" when no name is given; always with a Transform.
GameObject* CreateGameObjectWithTransform(const char* name);
