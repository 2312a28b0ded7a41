#include "Runtime/core/objects/PersistentStore.h"

namespace
{
// Zero-initialised before any static initialiser runs, so installing at program load is safe
// whatever the order of the initialisers.
PersistentStoreFunctions gPersistentStore;
}

void SetPersistentStoreFunctions(const PersistentStoreFunctions& functions)
{
    gPersistentStore = functions;
}

const PersistentStoreFunctions& GetPersistentStoreFunctions()
{
    return gPersistentStore;
}

Object* ReadPersistentObject(InstanceID instanceID)
{
    return gPersistentStore.readObject != nullptr ? gPersistentStore.readObject(instanceID) : nullptr;
}

Object* ReadPersistentObjectThreaded(InstanceID instanceID)
{
    return gPersistentStore.readObjectThreaded != nullptr ? gPersistentStore.readObjectThreaded(instanceID) : nullptr;
}

bool IsPersistentObjectAvailable(InstanceID instanceID)
{
    return gPersistentStore.isObjectAvailable != nullptr && gPersistentStore.isObjectAvailable(instanceID);
}

void UnregisterPersistentObject(InstanceID instanceID, int mode)
{
    if (gPersistentStore.unregisterObject != nullptr)
        gPersistentStore.unregisterObject(instanceID, mode);
}

FileAndPathID InstanceIDToPersistentFileAndPathID(InstanceID instanceID)
{
    if (gPersistentStore.instanceIDToFileAndPathID == nullptr)
        return FileAndPathID{0, 0};
    return gPersistentStore.instanceIDToFileAndPathID(instanceID);
}

InstanceID PersistentFileAndPathIDToInstanceID(int32_t fileID, LocalIdentifierInFile pathID)
{
    if (gPersistentStore.fileAndPathIDToInstanceID == nullptr)
        return 0;
    return gPersistentStore.fileAndPathIDToInstanceID(fileID, pathID);
}
