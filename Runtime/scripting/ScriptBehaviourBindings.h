// Script-facing entry points of script components: sending a script message by name to the
// script components of a game object, and registering ScriptBehaviour's internal calls.
// Uses ScriptBehaviour and the internal-call registry.
#pragma once

#include "Runtime/scripting/ScriptingGlue.h"

class GameObject;

// Calls the named instance method, with the argument, on each bound script component of an
// active game object in component order; stops when a call destroys the game object. True
// when at least one component has the method.
bool SendScriptMessage(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument);

// "RevazErevav.ScriptBehaviour::Invoke", "InvokeRepeating", "CancelInvoke",
// "set_useGUILayout", "RevazErevav.Component::SendMessage", "RevazErevav.GameObject::SendMessage".
void RegisterScriptBehaviourBindings();
