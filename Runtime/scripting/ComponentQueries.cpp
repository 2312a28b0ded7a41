/*
 * Answers script queries for components on a game object, in its subtree or along its ancestors.
 * The requested class is classified first: engine classes are matched by class ID, other classes
 * by the script class of each script behaviour. Single lookups stop at the first match and return
 * its wrapper. The collecting queries gather plain component pointers in a temporary buffer, then
 * turn them into wrappers in a new array or directly in the fields of a managed list. The internal
 * calls at the top resolve the game object and forward to the public functions below.
 */
#include "Runtime/scripting/ComponentQueries.h"

#include "Platform/ScriptRuntime/InternalCalls/GameObjectCalls.h"
#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/gameobjects/ScriptComponentSupport.h"
#include "Runtime/core/gameobjects/TransformHierarchy.h"
#include "Runtime/core/objects/ClassIDs.h"
#include "Runtime/scripting/InternalCallGroups.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingBridge.h"
#include "Runtime/scripting/ScriptingExceptions.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

namespace
{
constexpr size_t kFirstBufferCapacity = 10;

bool EngineClassMatches(ClassID entryClassID, ClassID requested)
{
    // Tested before the exclusions below, so an entry that is exactly a camera or an animation
    // still matches.
    if (entryClassID == requested)
        return true;
    // Asking for these finds only components of exactly that class: classes derived from them
    // are different kinds of thing to the scripts that ask.
    if (requested == ClassIDs::kCamera || requested == ClassIDs::kAnimation)
        return false;
    return IsDerivedFrom(entryClassID, requested);
}

void Append(ComponentQueryBuffer& buffer, Component* component)
{
    // Space is reserved at the first match, so a query that finds nothing allocates nothing and up
    // to 10 matches fit without growing.
    if (buffer.capacity() == 0)
        buffer.reserve(kFirstBufferCapacity);
    buffer.push_back(component);
}

// Appends the game object's matches in list order.
void VisitGameObject(GameObject& gameObject, const ComponentType& type, ComponentQueryBuffer& buffer)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        // The type is tested on the entry before its component is fetched. An entry can match by
        // class ID and still give a null component, which the next test leaves out.
        if (!ComponentEntryMatches(gameObject, i, type))
            continue;
        if (Component* component = gameObject.GetComponentAtIndex(i))
            Append(buffer, component);
    }
}

// Depth first in child order. A game object that is not active in the hierarchy has no active
// descendant either, so its whole subtree is skipped unless inactive ones are wanted.
void CollectInChildren(GameObject& gameObject, const ComponentType& type, bool includeInactive,
                       ComponentQueryBuffer& buffer)
{
    if (!includeInactive && !gameObject.IsActive())
        return;
    VisitGameObject(gameObject, type, buffer);
    ForEachChild(gameObject, [&](GameObject& child) { CollectInChildren(child, type, includeInactive, buffer); });
}

ScriptingClassPtr ComponentScriptClass()
{
    ScriptingManager* manager = GetScriptingManagerIfExists();
    // The class ID is used as an index, so the table must be larger than it. Callers get null
    // while scripting is not up or the table is too short.
    if (manager == nullptr || manager->GetClassIDTableSize() <= Component::kClassID)
        return nullptr;
    return manager->ClassIDToScriptingClass(Component::kClassID);
}

// The array must hold object references, because its data is treated as a row of object pointers
// without a check.
ScriptObject** ArrayElements(ScriptArray* array)
{
    return static_cast<ScriptObject**>(array->GetData());
}

ScriptArray* GameObject_GetComponentsInternal(ScriptingObjectPtr self, ScriptingObjectPtr type,
                                              bool isGenericTypeArray, bool recursive, bool includeInactive,
                                              bool reverse)
{
    // The conversion raises a script exception instead of returning null, which is why the result
    // can be bound to a reference.
    GameObject& gameObject = ScriptingObjectToObjectOrThrow<GameObject>(self);
    return GetComponentsArray(gameObject, type, isGenericTypeArray, recursive, includeInactive, reverse);
}

void GameObject_GetComponentsForListInternal(ScriptingObjectPtr self, ScriptingObjectPtr searchType,
                                             ScriptingObjectPtr listElementType, bool recursive,
                                             bool includeInactive, bool reverse, ScriptingObjectPtr resultList)
{
    GameObject& gameObject = ScriptingObjectToObjectOrThrow<GameObject>(self);
    GetComponentsIntoList(gameObject, searchType, listElementType, recursive, includeInactive, reverse, resultList);
}

const InternalCallEntry kGameObjectQueryCalls[] = {
    BindInternalCall<InternalCalls::GameObject::GetComponentsForListInternal>(&GameObject_GetComponentsForListInternal),
    BindInternalCall<InternalCalls::GameObject::GetComponentsInternal>(&GameObject_GetComponentsInternal),
};

const InternalCallGroup kComponentQueryGroups[] = {
    {"RevazErevav.GameObject", kGameObjectQueryCalls},
};
}

// The span refers to a constant array with static lifetime, so the caller may keep it.
std::span<const InternalCallGroup> GetComponentQueryBindingGroups()
{
    return kComponentQueryGroups;
}

ComponentType ClassifyComponentType(ScriptingClassPtr klass)
{
    ComponentType type;
    type.scriptClass = klass;
    ScriptingManager* manager = GetScriptingManagerIfExists();
    // A null class or an absent manager gives -1, which leaves the kind at its default and makes
    // the query look at script behaviours. A null class then matches nothing, since
    // ComponentEntryMatches refuses a null scriptClass.
    const ClassID classID = klass != nullptr && manager != nullptr ? manager->FindClassIDOfClass(klass) : -1;
    if (classID >= 0)
    {
        type.kind = ComponentType::kEngineClass;
        type.classID = classID;
    }
    return type;
}

bool ComponentEntryMatches(GameObject& gameObject, int index, const ComponentType& type)
{
    const ClassID entryClassID = gameObject.GetComponentClassIDAtIndex(index);
    if (type.kind == ComponentType::kEngineClass)
        return EngineClassMatches(entryClassID, type.classID);

    // Script classes live on script behaviour entries alone, so other entries are turned away by
    // ID before the component is fetched.
    if (entryClassID != ScriptBehaviour::kClassID || type.scriptClass == nullptr)
        return false;
    Component* behaviour = gameObject.GetComponentAtIndex(index);
    if (behaviour == nullptr)
        return false;
    // The behaviour's own class comes first and the requested one second, so asking for a base
    // class finds the behaviours derived from it. Swapped, the test would look in the wrong
    // direction.
    return ScriptingClassIsSubclassOf(ScriptComponents::GetScriptClass(*behaviour), type.scriptClass);
}

namespace
{
// Inline in both lookups below: GetComponent from a script is a per-frame call.
inline bool FindFirstComponentOfType(GameObject& gameObject, ScriptingClassPtr klass, Component*& component)
{
    const ComponentType type = ClassifyComponentType(klass);
    if (type.kind == ComponentType::kEngineClass)
    {
        // The first entry of the class, as the game object's own queries find it, walked here
        // so that a script's GetComponent costs no more calls than the query itself.
        const bool exactOnly = type.classID == ClassIDs::kCamera || type.classID == ClassIDs::kAnimation;
        // This loop repeats the rule of EngineClassMatches, with the exact-class test worked out
        // once before it. The two must be changed together, or single and collecting queries would
        // disagree on what matches.
        GameObject::ComponentList& components = gameObject.GetComponentContainerInternal();
        for (ComponentPair& entry : components)
        {
            if (exactOnly ? entry.classID == type.classID : IsDerivedFrom(entry.classID, type.classID))
            {
                component = entry.component.Get();
                // The search ends at the first matching entry even if its component is null; the
                // script path below goes on to the next entry instead.
                return component != nullptr;
            }
        }
        component = nullptr;
        return false;
    }
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (!ComponentEntryMatches(gameObject, i, type))
            continue;
        if (Component* found = gameObject.GetComponentAtIndex(i))
        {
            component = found;
            return true;
        }
    }
    // On this path the output is left as the caller set it, while the engine path writes null on a
    // miss. Callers should go by the return value or start from null, as FindFirstComponentWrapper
    // does.
    return false;
}

inline ScriptingObjectPtr FindFirstComponentWrapper(GameObject& gameObject, ScriptingClassPtr klass)
{
    Component* component = nullptr;
    if (!FindFirstComponentOfType(gameObject, klass, component))
        return nullptr;
    return GetScriptingWrapper(component);
}
}

bool FindComponentOfType(GameObject& gameObject, ScriptingClassPtr klass, Component*& component)
{
    return FindFirstComponentOfType(gameObject, klass, component);
}

ScriptingObjectPtr GetComponentOfClass(GameObject& gameObject, ScriptingClassPtr klass)
{
    return FindFirstComponentWrapper(gameObject, klass);
}

ScriptingObjectPtr GetComponentOfType(GameObject& gameObject, ScriptingObjectPtr systemType)
{
    // Tested before the class is read from the type object, so the script sees an argument
    // exception.
    if (systemType == nullptr)
        RaiseArgumentException("Type cannot be null.");
    return FindFirstComponentWrapper(gameObject, ScriptRuntime::SystemTypeGetClass(systemType));
}

// Fills the buffer and returns the element class a result array should have. The reverse flag
// counts only together with recursive; without recursive the game object alone is searched.
ScriptingClassPtr CollectComponents(GameObject& gameObject, ScriptingObjectPtr systemType, bool isGenericTypeArray,
                                    bool recursive, bool includeInactive, bool reverse, ComponentQueryBuffer& buffer)
{
    ScriptingClassPtr klass = ScriptingClassFromSystemType(systemType);
    const ComponentType type = ClassifyComponentType(klass);

    if (!recursive)
    {
        if (includeInactive || gameObject.IsActive())
            VisitGameObject(gameObject, type, buffer);
    }
    else if (!reverse)
    {
        CollectInChildren(gameObject, type, includeInactive, buffer);
    }
    else
    {
        // Goes from the game object itself up to the root, so nearer matches come first. An
        // inactive object is passed over but the walk continues: with an inactive parent under an
        // active grandparent, the grandparent's components are still found.
        for (GameObject* current = &gameObject; current != nullptr; current = ParentGameObject(*current))
        {
            if (includeInactive || current->IsActive())
                VisitGameObject(*current, type, buffer);
        }
    }
    // A generic query wants an array of the requested class, and klass may be null here. The other
    // queries get an array of the base component class.
    return isGenericTypeArray ? klass : ComponentScriptClass();
}

ScriptArray* GetComponentsArray(GameObject& gameObject, ScriptingObjectPtr systemType, bool isGenericTypeArray,
                                bool recursive, bool includeInactive, bool reverse)
{
    ComponentQueryBuffer buffer{LabelAllocator<Component*>(kMemTempAlloc)};
    ScriptingClassPtr elementClass =
        CollectComponents(gameObject, systemType, isGenericTypeArray, recursive, includeInactive, reverse, buffer);
    // A generic query with no usable type still answers an (empty) array scripts can walk.
    if (elementClass == nullptr)
        elementClass = ComponentScriptClass();
    const int32_t count = static_cast<int32_t>(buffer.size());
    ScriptArray* array = ScriptingArrayNew(elementClass, sizeof(ScriptingObjectPtr), count);
    // If the array cannot be made the caller gets null, which differs from the empty array that
    // stands for no matches.
    if (array == nullptr)
        return nullptr;
    for (int32_t i = 0; i < count; ++i)
        ArrayElements(array)[i] = GetScriptingWrapper(buffer[i]);
    return array;
}

// Writes straight into the private fields of the managed list, so the caller's list is refilled
// without going through its methods. Earlier contents are replaced, not added to.
void GetComponentsIntoList(GameObject& gameObject, ScriptingObjectPtr searchType, ScriptingObjectPtr listElementType,
                           bool recursive, bool includeInactive, bool reverse, ScriptingObjectPtr resultList)
{
    if (resultList == nullptr)
        RaiseArgumentException("The results list cannot be null");

    ScriptingClassPtr listClass = ScriptingObjectGetClass(resultList);
    ScriptingFieldPtr itemsField = ScriptingClassGetField(listClass, "_items");
    ScriptingFieldPtr sizeField = ScriptingClassGetField(listClass, "_size");
    ScriptingFieldPtr versionField = ScriptingClassGetField(listClass, "_version");
    // Without all three fields the object cannot be handled as a list, and it is left untouched.
    if (itemsField == nullptr || sizeField == nullptr || versionField == nullptr)
        return;
    char* listBytes = reinterpret_cast<char*>(resultList);
    // Bound as references into the list object, so the assignments further down change the list
    // itself. The field offsets are counted in bytes from the start of the object, hence the char
    // pointer.
    auto& items = *reinterpret_cast<ScriptArray**>(listBytes + ScriptingFieldGetOffset(itemsField));
    auto& size = *reinterpret_cast<int32_t*>(listBytes + ScriptingFieldGetOffset(sizeField));
    auto& version = *reinterpret_cast<int32_t*>(listBytes + ScriptingFieldGetOffset(versionField));

    ComponentQueryBuffer buffer{LabelAllocator<Component*>(kMemTempAlloc)};
    // The returned element class is not used here: the backing array takes its type from the
    // list's element type.
    CollectComponents(gameObject, searchType, false, recursive, includeInactive, reverse, buffer);
    const int32_t count = static_cast<int32_t>(buffer.size());

    // An array that is long enough is reused. With 6 matches, a length of 8 is kept, while a
    // length of 4 is replaced by a new array of exactly 6. A null array is replaced even for 0
    // matches, so the code below can use items freely.
    if (items == nullptr || items->GetLength() < count)
    {
        ScriptingClassPtr elementClass = ScriptingClassFromSystemType(listElementType);
        // When the element type gives no class, the old backing array still tells what the list
        // holds.
        if (elementClass == nullptr && items != nullptr)
            elementClass = ScriptRuntime::ClassGetElementClass(ScriptingObjectGetClass(items));
        ScriptArray* grown = ScriptingArrayNew(elementClass, sizeof(ScriptingObjectPtr), count);
        // On failure the list still has its old array, size and version, because none of them has
        // been written yet.
        if (grown == nullptr)
            return;
        items = grown;
    }

    // Fetched after the possible replacement, since a pointer into the old array would miss the
    // new one.
    ScriptObject** elements = ArrayElements(items);
    for (int32_t i = 0; i < count; ++i)
        elements[i] = GetScriptingWrapper(buffer[i]);
    // Clears up to the array's length, not just the old size, so that unused slots do not keep
    // earlier wrappers reachable. With 6 matches in a length of 8, slots 6 and 7 become null.
    for (int32_t i = count; i < items->GetLength(); ++i)
        elements[i] = nullptr;
    size = count;
    // The managed list's enumerators compare this number, so a foreach running over the list
    // notices that its contents changed, as it would after an Add.
    ++version;
}

void RegisterComponentQueryInternalCalls()
{
    RegisterInternalCallGroups(kComponentQueryGroups);
}
