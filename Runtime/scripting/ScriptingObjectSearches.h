// Finding engine objects for scripts: a component of a game object by class name (engine or
// script), every loaded object of a script type, and the script array that hands a list of
// script objects back. Uses the object map, the scripting manager's script set and the wrappers.
#pragma once

#include <string>

#include "Runtime/scripting/ScriptingGlue.h"

class GameObject;

// An engine component class's name gives the first component deriving from it. Otherwise the
// script class is the one of the script of that name, else (an empty name gives none) the class
// of the game object's last script component whose qualified class name (namespace, point,
// name) is that name; the first script component of that class or a derived one answers.
// Its script object, or null.
ScriptingObjectPtr FindComponentByName(GameObject& gameObject, const std::string& name);

enum FindObjectsOfTypeMode : int
{
    // Objects of the running scene: no assets, nothing DontSave, nothing on an inactive game object.
    kFindObjectsInScene = 1,
    // Every loaded object.
    kFindAllLoadedObjects = 2,
};
// The wrappers of the loaded objects of the type (a System.Type object) that the mode keeps,
// in ascending instance-id order, as an array of that type. Null after a logged error for a
// type that is not a class of RevazErevav.Object.
ScriptArray* FindAllObjectsOfType(ScriptingObjectPtr systemType, FindObjectsOfTypeMode mode);

// A new array of the element class holding the objects in order.
ScriptArray* ScriptingArrayFromObjects(const ScriptingObjectPtr* objects, int count, ScriptingClassPtr elementClass);
