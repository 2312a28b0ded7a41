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
    if (ScriptingObjectPtr cached = object->GetCachedScriptingObject())
        return cached;
    const ClassID classID = object->GetClassIDVirtual();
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
    ObjectMapAutoLock lock;
    if (ScriptingObjectPtr existing = object->GetCachedScriptingObject())
        return existing;
    if (scriptObject == nullptr)
        return nullptr;
    SetScriptingObjectCachedPtr(scriptObject, object);
    SetScriptingObjectInstanceID(scriptObject, object->GetInstanceID());
    object->SetCachedScriptingObject(scriptObject);
    return scriptObject;
}

ScriptingObjectPtr InstantiateScriptingObjectForClassID(ClassID classID)
{
    ScriptingManager* manager = GetScriptingManagerIfExists();
    if (manager == nullptr)
        return nullptr;
    const int tableSize = manager->GetClassIDTableSize();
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
    return klass != nullptr && manager != nullptr ? manager->FindClassIDOfClass(klass) : -1;
}

ScriptingObjectPtr InstanceIDToScriptingObject(InstanceID instanceID, int transferFlags)
{
    if ((transferFlags & kTransferThreadedRead) == 0)
        return GetScriptingWrapper(DereferencePPtr(instanceID));
    if (instanceID == 0)
        return nullptr;
    Object* object = FindObjectInMapLocked(instanceID);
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

bool IsScriptObjectAlive(ScriptingObjectPtr scriptObject)
{
    return ScriptingObjectToEngineObject(scriptObject) != nullptr;
}

bool CompareBaseObjects(ScriptingObjectPtr a, ScriptingObjectPtr b)
{
    const bool aDead = !IsScriptObjectAlive(a);
    if (b == nullptr)
        return aDead;
    const bool bDead = !IsScriptObjectAlive(b);
    if (aDead || bDead)
        return aDead && bDead;
    return GetScriptingObjectInstanceID(a) == GetScriptingObjectInstanceID(b);
}
