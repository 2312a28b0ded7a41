#include "Runtime/core/objects/PersistentStore.h"

#include "Runtime/persistence/PersistentManager.h"

Object* ReadPersistentObject(InstanceID instanceID)
{
    return GetPersistentManager().ReadObject(instanceID);
}

Object* ReadPersistentObjectThreaded(InstanceID instanceID)
{
    return GetPersistentManager().ReadObjectThreaded(instanceID);
}

bool IsPersistentObjectAvailable(InstanceID instanceID)
{
    return GetPersistentManager().IsObjectAvailable(instanceID);
}

void UnregisterPersistentObject(InstanceID instanceID, int mode)
{
    GetPersistentManager().UnregisterObject(instanceID, mode);
}

FileAndPathID InstanceIDToPersistentFileAndPathID(InstanceID instanceID)
{
    return GetPersistentManager().InstanceIDToFileAndPathID(instanceID);
}

InstanceID PersistentFileAndPathIDToInstanceID(int32_t fileID, LocalIdentifierInFile pathID)
{
    return GetPersistentManager().FileAndPathIDToInstanceID(fileID, pathID);
}

bool PersistentObjectFileAndLocalID(InstanceID instanceID, std::string& path, LocalIdentifierInFile& localID)
{
    PersistentManager* manager = GetPersistentManagerPtr();
    return manager != nullptr && instanceID != 0 && manager->FindObjectOrigin(instanceID, path, localID);
}
