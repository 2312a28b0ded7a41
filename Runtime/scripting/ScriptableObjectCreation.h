// Making script-defined assets: a ScriptBehaviour without a game object carrying a script
// class derived from ScriptableObject, made from a System.Type's class, from a script class
// name, or around a script object built with the script-side constructor. Uses
// ScriptBehaviour and the scripting manager's script set.
#pragma once

#include <string>

#include "Runtime/scripting/ScriptingGlue.h"

// A new behaviour with the class set (the checks of setting a script class apply), reset and
// awoken as instantiated; its script object, or null for no class.
ScriptingObjectPtr CreateScriptableObjectFromType(ScriptingClassPtr klass);
// The same with the script the scripting manager knows under that class name; null after a
// logged error when there is none, it is not a scriptable object or its class is not loaded.
ScriptingObjectPtr CreateScriptableObjectFromName(const std::string& className);
// Called by the script-side constructor: a script object without an instance id gets a
// behaviour bound to it, after a warning that CreateInstance is the way to make one; one
// that already has an id is left alone.
void CreateScriptableObjectForInstance(ScriptingObjectPtr instance);
