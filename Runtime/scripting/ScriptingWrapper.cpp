/*
 * Pairs engine objects with script objects in both directions. From the engine side, a lookup
 * returns the cached script object or instantiates one by walking up the class ids, then binds it.
 * From the script side, the cached engine pointer is tried first and the instance id second. A
 * binding consists of three links: the engine pointer and the id in the script object, and the
 * script object in the engine object. Liveness and equality tests are built on the
 * script-to-engine lookup.
 */
#include "Runtime/scripting/ScriptingWrapper.h"

#include "Runtime/core/gameobjects/ScriptComponentSupport.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/serialize/TransferFlags.h"

ScriptingObjectPtr GetScriptingWrapper(Object* object)
{
    if (object == nullptr)
        return nullptr;
    // Read without taking the map lock here, as the quick way out; BindScriptingWrapper looks
    // again under the lock before it binds anything.
    if (ScriptingObjectPtr cached = object->GetCachedScriptingObject())
        return cached;
    const ClassID classID = object->GetClassIDVirtual();
    // Many script classes map to this one class id, so the id cannot say which of them to
    // instantiate. Such a component only ever gets its cached script object from here.
    if (classID == ScriptBehaviour::kClassID)
        return nullptr;
    ScriptingObjectPtr created = InstantiateScriptingObjectForClassID(classID);
    if (created == nullptr)
        return nullptr;
    // Another thread may have bound one meanwhile; the bound one wins and ours is collected.
    return BindScriptingWrapper(created, object);
}

ScriptingObjectPtr BindScriptingWrapper(ScriptingObjectPtr scriptObject, Object* object)
{
    if (object == nullptr)
        return nullptr;
    // The second look at the cache and the three writes share one lock, so when two threads have
    // each created a script object for the same engine object, both return the one bound first.
    ObjectMapAutoLock lock;
    if (ScriptingObjectPtr existing = object->GetCachedScriptingObject())
        return existing;
    // Tested after the cache, so a null script object still returns a binding that already exists.
    if (scriptObject == nullptr)
        return nullptr;
    SetScriptingObjectCachedPtr(scriptObject, object);
    SetScriptingObjectInstanceID(scriptObject, object->GetInstanceID());
    object->SetCachedScriptingObject(scriptObject);
    return scriptObject;
}

ScriptingObjectPtr GetScriptingWrapperByInstanceID(InstanceID instanceID)
{
    return instanceID != 0 ? GetScriptingWrapper(InstanceIDToObject(instanceID)) : nullptr;
}

// A script object that outlives its holder must not keep pointing at it: its m_Ptr is cleared,
// so the handle's calls raise "GetRef" instead of reading freed memory.
ScriptingObjectHolder::~ScriptingObjectHolder()
{
    if (handle == 0)
        return;
    // The target is null once the script object has been collected; then there is no field to
    // clear and only the handle is left to free.
    if (ScriptingObjectPtr live = ScriptRuntime::GCHandleGetTarget(handle))
        *reinterpret_cast<void**>(reinterpret_cast<char*>(live) + kScriptObjectHeaderSize) = nullptr;
    ScriptRuntime::GCHandleFree(handle);
}

ScriptingObjectPtr GetOrCreateBoundScriptingObject(ScriptingObjectHolder* holder, ScriptingClassPtr klass)
{
    if (holder == nullptr)
        return nullptr;
    if (holder->handle != 0)
    {
        if (ScriptingObjectPtr existing = ScriptRuntime::GCHandleGetTarget(holder->handle))
            return existing;
        // The handle has outlived its script object. It is freed before the field is reused, or
        // the old handle would leak when a new one is stored.
        ScriptRuntime::GCHandleFree(holder->handle);
        holder->handle = 0;
    }
    ScriptingObjectPtr created = ScriptRuntime::ObjectNew(klass);
    if (created == nullptr)
        return nullptr;
    holder->handle = ScriptRuntime::GCHandleNew(created, false);
    // m_Ptr is the first field after the header.
    *reinterpret_cast<void**>(reinterpret_cast<char*>(created) + kScriptObjectHeaderSize) = holder;
    return created;
}

ScriptingObjectPtr InstantiateScriptingObjectForClassID(ClassID classID)
{
    ScriptingManager* manager = GetScriptingManagerIfExists();
    if (manager == nullptr)
        return nullptr;
    const int tableSize = manager->GetClassIDTableSize();
    // Tries the class itself, then each ancestor. An id beyond the table counts as unregistered
    // and climbs too: with a table of 49 entries, id 49 is out of range and the search goes on
    // with its parent's id. Id 0 is tried before the loop stops.
    for (ClassID id = classID; id >= 0;)
    {
        ScriptingClassPtr klass = id < tableSize ? manager->ClassIDToScriptingClass(id) : nullptr;
        if (klass != nullptr)
            return manager->InstantiateClass(klass);
        if (id == 0)
            break;
        id = GetSuperClassID(id);
    }
    return nullptr;
}

ClassID ScriptingClassToClassID(ScriptingClassPtr klass)
{
    ScriptingManager* manager = GetScriptingManagerIfExists();
    if (klass == nullptr || manager == nullptr)
        return -1;
    const CommonScriptingClasses& common = manager->GetCommonClasses();
    if (common.revazErevavObject == nullptr)
        return -1;
    for (ScriptingClassPtr current = klass;
         current != nullptr && ScriptingClassIsSubclassOf(current, common.revazErevavObject);
         current = ScriptRuntime::ClassGetParent(current))
    {
        const char* name =
            current == common.scriptableObject ? "ScriptBehaviour" : ScriptRuntime::ClassGetName(current);
        const ClassID classID = ClassNameToID(name);
        // The loop's step still runs, so a class whose name the engine does not know passes the
        // search on to its parent.
        if (classID < 0)
            continue;
        const bool scriptIsBehaviour = (common.scriptBehaviour != nullptr &&
                                        ScriptingClassIsSubclassOf(current, common.scriptBehaviour)) ||
                                       (common.scriptableObject != nullptr &&
                                        ScriptingClassIsSubclassOf(current, common.scriptableObject));
        // The name alone is not enough. A game script called "TextAsset" finds id 49, which does
        // not derive from ScriptBehaviour although the script does, so the two sides differ and
        // the search moves up to a base that agrees.
        if (IsDerivedFrom(classID, ScriptBehaviour::kClassID) == scriptIsBehaviour)
            return classID;
    }
    return -1;
}

ScriptingObjectPtr InstanceIDToScriptingObject(InstanceID instanceID, int transferFlags)
{
    if ((transferFlags & kTransferThreadedRead) == 0)
        return GetScriptingWrapper(DereferencePPtr(instanceID));
    if (instanceID == 0)
        return nullptr;
    Object* object = FindObjectInMapLocked(instanceID);
    // A read that gives no object leaves this null, and GetScriptingWrapper then returns null as
    // well.
    if (object == nullptr)
        object = GetPersistentManager().ReadObjectThreaded(instanceID);
    return GetScriptingWrapper(object);
}

ScriptingObjectPtr InstanceIDToScriptingObjectCallback(InstanceID instanceID, void*, void*, int transferFlags)
{
    return InstanceIDToScriptingObject(instanceID, transferFlags);
}

Object* ScriptingObjectToEngineObject(ScriptingObjectPtr scriptObject)
{
    if (scriptObject == nullptr)
        return nullptr;
    if (void* cached = GetScriptingObjectCachedPtr(scriptObject))
        return static_cast<Object*>(cached);
    // A destroyed object may come back from its file under the same id.
    Object* object = InstanceIDToObject(GetScriptingObjectInstanceID(scriptObject));
    return object != nullptr && object->GetClassID() != ScriptBehaviour::kClassID ? object : nullptr;
}

// More than a plain query: with no cached pointer it goes through the instance id, which can load
// the object.
bool IsScriptObjectAlive(ScriptingObjectPtr scriptObject)
{
    return ScriptingObjectToEngineObject(scriptObject) != nullptr;
}

bool CompareBaseObjects(ScriptingObjectPtr a, ScriptingObjectPtr b)
{
    // A null first operand counts as dead, so null equals null. A live object against null is
    // false, a dead one against null is true, and two dead ones are equal even when their ids
    // differ.
    const bool aDead = !IsScriptObjectAlive(a);
    if (b == nullptr)
        return aDead;
    const bool bDead = !IsScriptObjectAlive(b);
    if (aDead || bDead)
        return aDead && bDead;
    // Ids are compared rather than references, so two script objects that name the same engine
    // object are equal.
    return GetScriptingObjectInstanceID(a) == GetScriptingObjectInstanceID(b);
}
