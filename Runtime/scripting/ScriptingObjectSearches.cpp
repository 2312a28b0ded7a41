/*
 * Resolves script-side lookups against the engine's objects. A name or a System.Type is first
 * turned into a class, then candidates are walked and kept by a subclass test on the class of
 * their script object. The component search stops at its first match, while the type search
 * gathers candidates by engine class id, filters them and hands the survivors to the array
 * builder. Script components need that subclass test because they share ScriptBehaviour's class
 * id, whatever script class they run.
 */
#include "Runtime/scripting/ScriptingObjectSearches.h"

#include <vector>

#include "Runtime/core/memory/FixedLabelAllocator.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ClassIDs.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptAssetCache.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingWrapper.h"

namespace
{
// Tested as a mask, so other hide flags beside it do not matter: flags of 5 contain it, flags of 3
// do not.
constexpr uint32_t kSearchDontSaveHideFlag = 4;

// The class a script-class name stands for on this game object when no script of that name is
// known: the last script component whose qualified class name matches.
ScriptingClassPtr ScriptClassOfComponentsNamed(GameObject& gameObject, const std::string& name)
{
    // There is no break on a match, so a later component overwrites an earlier one; without a
    // match this null is the result.
    ScriptingClassPtr found = nullptr;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        // The downcast below is valid only for this class id, so the id has to be tested first.
        if (gameObject.GetComponentClassIDAtIndex(i) != ScriptBehaviour::kClassID)
            continue;
        auto* behaviour = static_cast<ScriptBehaviour*>(gameObject.GetComponentAtIndex(i));
        if (behaviour != nullptr && behaviour->GetScriptFullClassName() == name)
            found = behaviour->GetScriptClass();
    }
    return found;
}

// Whether an object belongs to the running scene as Object.FindObjectsOfType sees it.
bool IsLiveSceneObject(Object& object)
{
    // Tested first because it overrules the later branches: an active game object with this flag
    // is still left out.
    if ((object.GetHideFlags() & kSearchDontSaveHideFlag) != 0 || object.IsPersistent())
        return false;
    if (object.GetClassID() == GameObject::kClassID)
        return static_cast<GameObject&>(object).IsActive();
    // Has to stay ahead of the component test: a scriptable object carries ScriptBehaviour's class
    // id too, but is kept without asking for a game object.
    if (object.GetClassID() == ScriptBehaviour::kClassID &&
        static_cast<ScriptBehaviour&>(object).GetScriptType() == kScriptKindScriptableObject)
        return true;
    if (object.IsDerivedFromClass(ClassIDs::kComponent))
    {
        GameObject* gameObject = static_cast<Component&>(object).GetGameObject();
        return gameObject != nullptr && gameObject->IsActive();
    }
    return true;
}
}

ScriptingObjectPtr FindComponentByName(GameObject& gameObject, const std::string& name)
{
    const ClassID classID = ClassNameToID(name);
    // Once the name is an engine component class this answer is final, and no script of the same
    // name is tried. An engine class that is not a component falls through to the script lookup.
    if (classID >= 0 && IsDerivedFrom(classID, ClassIDs::kComponent))
        return GetScriptingWrapper(gameObject.QueryComponentDerivedFrom(classID));

    // The component fallback runs only when no script has the name. A script that is found but has
    // no class leaves this null, which ends the search.
    ScriptingClassPtr klass = nullptr;
    if (ScriptAsset* script = GetScriptingManager().FindScriptByClassName(name))
        klass = script->GetScriptClass();
    else if (!name.empty())
        klass = ScriptClassOfComponentsNamed(gameObject, name);
    if (klass == nullptr)
        return nullptr;

    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != ScriptBehaviour::kClassID)
            continue;
        auto* behaviour = static_cast<ScriptBehaviour*>(gameObject.GetComponentAtIndex(i));
        ScriptingObjectPtr instance = behaviour != nullptr ? behaviour->GetInstance() : nullptr;
        // The instance's own class is tested, so a derived component early in the order wins over
        // an exact match further on.
        if (instance != nullptr && ScriptingClassIsSubclassOf(ScriptRuntime::ObjectGetClass(instance), klass))
            return instance;
    }
    return nullptr;
}

ScriptArray* FindAllObjectsOfType(ScriptingObjectPtr systemType, FindObjectsOfTypeMode mode)
{
    ScriptingClassPtr klass = ScriptingClassFromSystemType(systemType);
    if (klass == nullptr)
    {
        LogError("FindAllObjectsOfType: Invalid Type");
        return nullptr;
    }
    const ClassID classID = ScriptingClassToClassID(klass);
    // The range is checked before the id is used for the registration lookup.
    if (classID < 0 || classID >= kClassIDCount || GetRegisteredClass(classID) == nullptr)
    {
        LogError(std::string("FindAllObjectsOfType: The type has to be derived from RevazErevav.Object. Type is ") +
                 ScriptRuntime::ClassGetName(klass) + ".");
        return nullptr;
    }

    // Only ids are held here; each is looked up again in the loop, and one that is no longer in
    // the map is skipped.
    std::vector<InstanceID> instanceIDs;
    FindObjectsOfClassID(classID, &instanceIDs, true);
    std::vector<ScriptingObjectPtr, FixedLabelAllocator<ScriptingObjectPtr, kMemTempAlloc>> found;
    found.reserve(instanceIDs.size());
    for (InstanceID instanceID : instanceIDs)
    {
        Object* object = FindObjectInMap(instanceID);
        if (object == nullptr || (mode == kFindObjectsInScene && !IsLiveSceneObject(*object)))
            continue;
        ScriptingObjectPtr wrapper = GetScriptingWrapper(object);
        // The class id is coarser than a script class, so the wrapper's class makes the final
        // decision.
        if (wrapper != nullptr && ScriptingClassIsSubclassOf(ScriptRuntime::ObjectGetClass(wrapper), klass))
            found.push_back(wrapper);
    }
    return ScriptingArrayFromObjects(found.data(), static_cast<int>(found.size()), klass);
}

// The caller's buffer must hold at least count entries; with a count of 0 it is not read, so an
// empty search result can be passed as it is.
ScriptArray* ScriptingArrayFromObjects(const ScriptingObjectPtr* objects, int count, ScriptingClassPtr elementClass)
{
    ScriptArray* array = ScriptingArrayNew(elementClass, sizeof(ScriptingObjectPtr), count);
    for (int i = 0; i < count; ++i)
        ScriptingArraySetObject(array, i, objects[i]);
    return array;
}
