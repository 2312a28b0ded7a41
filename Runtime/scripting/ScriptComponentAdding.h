// Adding a component to a game object by a script System.Type: a script component of a class
// deriving from ScriptBehaviour, or the engine class the script class stands for. Uses the
// add-component rules of core/gameobjects and the scripting manager's classes.
#pragma once

#include "Runtime/scripting/ScriptingGlue.h"

class Component;
class GameObject;

// Null for a null type and for a class that is neither a script component nor an engine
// class, without a message. A refusal by the add-component rules is logged (tied to the game
// object while it exists) and gives null.
Component* AddComponentOfScriptType(GameObject& gameObject, ScriptingObjectPtr systemType);
