// Component queries by script type: the first component, or all of them on a game object, its
// children or its parents, of a System.Type that stands for an engine class or a script class
// (a behaviour's class or an interface it implements). Backs the GameObject query bindings.
// Uses the component lists, the transform hierarchy, the scripting manager's class table and
// the script classes of script components.
#pragma once

#include <span>
#include <vector>

#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/scripting/ScriptingGlue.h"
#include "Runtime/serialize/LabelAllocator.h"

class Component;
class GameObject;
struct InternalCallGroup;

// A requested type, classified once per query: an engine class when the script class is the
// own script class of a registered engine class, else a script class.
struct ComponentType
{
    enum Kind
    {
        kEngineClass,
        kScriptClass,
    };

    Kind kind = kScriptClass;
    ClassID classID = -1;                   // kEngineClass
    ScriptingClassPtr scriptClass = nullptr; // kScriptClass; none matches nothing
};

// The matches of one query, in collection order; a temporary of the calling thread.
using ComponentQueryBuffer = std::vector<Component*, LabelAllocator<Component*>>;

ComponentType ClassifyComponentType(ScriptingClassPtr klass);
// Whether the component entry at the index of the game object is of the requested type.
bool ComponentEntryMatches(GameObject& gameObject, int index, const ComponentType& type);

// The first match on the game object itself, inactive or not; false when there is none.
bool FindComponentOfType(GameObject& gameObject, ScriptingClassPtr klass, Component*& component);
// The match's script object, or null.
ScriptingObjectPtr GetComponentOfClass(GameObject& gameObject, ScriptingClassPtr klass);
// As GetComponentOfClass with the class of a System.Type; a null type raises
// System.ArgumentException into the calling script.
ScriptingObjectPtr GetComponentOfType(GameObject& gameObject, ScriptingObjectPtr systemType);

// Appends every match to the buffer: the game object alone, or with `recursive` its children
// depth first in child order (or, with `reverse`, its parents up to the root). Without
// includeInactive an inactive game object adds nothing. Returns the element class of a result
// array: the requested class for a generic array, else the script class of Component.
ScriptingClassPtr CollectComponents(GameObject& gameObject, ScriptingObjectPtr systemType, bool isGenericTypeArray,
                                    bool recursive, bool includeInactive, bool reverse, ComponentQueryBuffer& buffer);
// A new script array holding the script objects of all matches.
ScriptArray* GetComponentsArray(GameObject& gameObject, ScriptingObjectPtr systemType, bool isGenericTypeArray,
                                bool recursive, bool includeInactive, bool reverse);
// Fills a script List`1 with the script objects of all matches, keeping its item array when it
// is long enough (the unused tail nulled). A null list raises System.ArgumentException.
void GetComponentsIntoList(GameObject& gameObject, ScriptingObjectPtr searchType, ScriptingObjectPtr listElementType,
                           bool recursive, bool includeInactive, bool reverse, ScriptingObjectPtr resultList);

// "RevazErevav.GameObject::GetComponentsInternal" and
// "RevazErevav.GameObject::GetComponentsForListInternal", as an internal-call list group.
std::span<const InternalCallGroup> GetComponentQueryBindingGroups();
void RegisterComponentQueryInternalCalls();
