// Sending a script message by name to the script components of a game object, of its whole
// subtree, or of it and its ancestors. Uses ScriptBehaviour's message calls and the game
// objects' view of the transform hierarchy.
#pragma once

#include "Runtime/scripting/ScriptingGlue.h"

class GameObject;

// Calls the named instance method, with the argument, on each bound script component of an
// active game object in component order, enabled or not; stops when a call destroys the game
// object. True when at least one component has the method.
bool SendScriptMessage(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument);
// The game object, then each child's subtree depth first in sibling order. The children are
// taken before the game object's own delivery, so children added or removed meanwhile do not
// disturb the walk; one destroyed meanwhile is skipped. True when any receiver was found.
bool BroadcastScriptMessage(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument);
// The game object, then the game object of each ancestor transform, nearest first (the
// ancestors as they were before the first delivery; one destroyed meanwhile is skipped). True
// when any receiver was found.
bool SendScriptMessageUpwards(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument);
