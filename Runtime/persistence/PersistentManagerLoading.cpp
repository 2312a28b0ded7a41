// Main-thread loading: one object read and awoken on first dereference, and an object
// re-read from its file in place.
#include "Runtime/persistence/PersistentManager.h"

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/persistence/PersistentManagerPrivate.h"
#include "Runtime/serialize/AwakeQueue.h"

Object* PersistentManager::ReadObject(InstanceID instanceID)
{
    PersistentManagerMainLock lock(*this);
    if (Object* loaded = FindObjectInMapLocked(instanceID))
        return loaded;

    bool taken = false;
    if (Object* integrated = TakePendingObject(instanceID, taken))
        return integrated;

    int32_t fileIndex = -1;
    LocalIdentifierInFile localID = 0;
    if (!m_Remapper.ToFileAndLocalID(instanceID, fileIndex, localID) || fileIndex == -1)
        return nullptr;
    PersistentFileSource* file = GetFile(fileIndex);
    if (file == nullptr)
        return nullptr;

    m_ActiveFiles.push_back(fileIndex);
    Object* object = file->ProduceObject(localID, instanceID, kCreateObjectDefault, true, nullptr);
    m_ActiveFiles.pop_back();
    if (object != nullptr)
        AwakeLoadedObject(*object, kAwakeLoadedFromDisk);
    return object;
}

bool PersistentManager::ReloadFromDisk(Object* object)
{
    if (object == nullptr)
    {
        LogError("Trying to reload asset from disk that is not stored on disk");
        return false;
    }
    PersistentManagerMainLock lock(*this);
    int32_t fileIndex = -1;
    LocalIdentifierInFile localID = 0;
    if (!m_Remapper.ToFileAndLocalID(object->GetInstanceID(), fileIndex, localID))
    {
        LogError("Trying to reload asset from disk that is not stored on disk", object->GetInstanceID());
        return false;
    }
    PersistentFileSource* file = fileIndex != -1 ? GetFile(fileIndex) : nullptr;
    // A file that no longer holds the object reads nothing into it: that is no reload, and the
    // object must not be woken as if its data had come back.
    if (file == nullptr || !file->IsAvailable(localID))
    {
        LogError("Trying to reload asset but can't find object on disk", object->GetInstanceID());
        return false;
    }
    m_ActiveFiles.push_back(fileIndex);
    file->ProduceObject(localID, object->GetInstanceID(), kCreateObjectDefault, true, object);
    m_ActiveFiles.pop_back();
    AwakeLoadedObject(*object, kAwakeLoadedFromDisk);
    return true;
}
