// Adding a component to a game object by a script System.Type: a script component of a class
// deriving from ScriptBehaviour, or the engine class the script class stands for. Uses the
// add-component rules of core/gameobjects and the scripting manager's classes and scripts.
#pragma once

#include "Runtime/scripting/ScriptingGlue.h"

class Component;
class GameObject;

// Null for a null type. A script component's class gets its script asset first when the
// scripting manager has none (made once, then found again). Any other class is the engine class
// of the same name; a class no engine component is named after is refused by the add-component
// rules like any refusal: logged (tied to the game object while it exists), null.
Component* AddComponentOfScriptType(GameObject& gameObject, ScriptingObjectPtr systemType);
