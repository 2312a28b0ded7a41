// Adding components to game objects under the built-in rules: required components first,
// conflicts and uniqueness refused with a message and nothing added; and creating game
// objects with a list of components. Uses ComponentRequirements and the object model.
#pragma once

#include <string>

#include "Runtime/core/objects/ClassRegistry.h"

class Component;
class GameObject;
struct ScriptingClass;

// Adds the component and, before it, every required component the game object lacks. On refusal
// returns none, leaves the game object unchanged and puts the reason in the error text (when
// one is given).
Component* AddComponent(GameObject& gameObject, ClassID classID, ScriptingClass* scriptClass, std::string* error);
// The name may carry the script-side namespace prefix.
Component* AddComponentByName(GameObject& gameObject, const char* name, std::string* error);
// Adds each named component in order, logging every refusal; the list ends with none.
void AddComponentsByName(GameObject& gameObject, const char* firstName, ...);


// Creates and attaches one component without any rule check.
Component* ProduceComponent(GameObject& gameObject, ClassID classID, ScriptingClass* scriptClass,
                            std::string& error);

// A new active game object with the named components; the list ends with none.
GameObject* CreateGameObjectWithComponents(const char* name, ...);
GameObject* CreateGameObjectWithHideFlags(const char* name, bool activate, uint32_t hideFlags, ...);
// "New Game Object" when no name is given; always with a Transform.
GameObject* CreateGameObjectWithTransform(const char* name);
