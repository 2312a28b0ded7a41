// The link between engine objects and their script-side objects: finding or making the
// script object of an engine object, binding the two under the object-map lock, and turning
// a persistent reference read from data into the script object it names.
// Uses the object map, the persistent manager and the scripting manager's class table.
#pragma once

#include <cstdint>

#include "Runtime/core/objects/Object.h"
#include "Runtime/scripting/ScriptingGlue.h"

// The engine object's script object: the cached one, else a new one of the script class
// registered for its class (or nearest registered ancestor), bound to it. None is made for
// script components (class 114). Null for null.
ScriptingObjectPtr GetScriptingWrapper(Object* object);

// Binds the two under the object-map lock unless the engine object already has a script
// object; returns the script object in use.
ScriptingObjectPtr BindScriptingWrapper(ScriptingObjectPtr scriptObject, Object* object);

// The wrapper of the object with that id, loading it from its file when needed; null for id 0
// and for ids nothing holds.
ScriptingObjectPtr GetScriptingWrapperByInstanceID(InstanceID instanceID);

// An engine record that is not an engine object (an animation state, ...) but hands scripts
// a script object whose m_Ptr names it. The handle does not keep that script object alive: a
// collected one is replaced by a new one on the next request.
struct ScriptingObjectHolder
{
    ScriptingObjectHolder() = default;
    ScriptingObjectHolder(const ScriptingObjectHolder&) = delete;
    ScriptingObjectHolder& operator=(const ScriptingObjectHolder&) = delete;
    ~ScriptingObjectHolder();

    ScriptGCHandle handle = 0;
};

// The holder's live script object, else a new one of the class (constructor not run) with its
// m_Ptr set to the holder. Null for a null holder.
ScriptingObjectPtr GetOrCreateBoundScriptingObject(ScriptingObjectHolder* holder, ScriptingClassPtr klass);

// A new script object (constructor not run) of the script class registered for the class id,
// else of its nearest registered ancestor; null when even class 0 has none.
ScriptingObjectPtr InstantiateScriptingObjectForClassID(ClassID classID);

// The engine class id a script class stands for, by name: the class, else its nearest base,
// whose name (ScriptableObject reads as "ScriptBehaviour") is an engine class's that agrees
// with it on deriving from ScriptBehaviour, so a game script named like an engine class maps
// to ScriptBehaviour. -1 for null and for classes outside RevazErevav.Object.
ClassID ScriptingClassToClassID(ScriptingClassPtr klass);

// The script object of a persistent reference read from data. Without transfer flag
// 0x800000 the reference is resolved the usual way (loading when needed); with it (reading on
// a loading thread) the object map is searched under its lock and a missing object is read
// through the persistent manager's threaded read. Id 0 gives null.
ScriptingObjectPtr InstanceIDToScriptingObject(InstanceID instanceID, int transferFlags);
// The same as a reference-reading callback; the two middle words are not used.
ScriptingObjectPtr InstanceIDToScriptingObjectCallback(InstanceID instanceID, void* unused1, void* unused2,
                                                       int transferFlags);

// The engine object of a script object: its cached pointer, else (an object unloaded since)
// its instance id, which may load it again; null when neither gives one. Script components
// are never found by id: theirs is the cached pointer only.
Object* ScriptingObjectToEngineObject(ScriptingObjectPtr scriptObject);

// False for null; true while the cached engine pointer is set; otherwise the instance id is
// dereferenced and the object counts as alive when it exists and is not a script component.
bool IsScriptObjectAlive(ScriptingObjectPtr scriptObject);

// Script-side equality of two RevazErevav.Object references (dead operands compare equal to
// null and to each other).
bool CompareBaseObjects(ScriptingObjectPtr a, ScriptingObjectPtr b);
