/*
 * Forwards object reads, availability checks, unregistering and id conversions to the persistent
 * manager, and builds the text that names an object in messages about file data. The forwarding
 * functions go through the manager reference, while the origin lookup takes the pointer form and
 * tolerates null. Both text functions at the end rest on that lookup.
 */
#include "Runtime/core/objects/PersistentStore.h"

#include "Runtime/core/logging/FormatString.h"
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
    // Tested left to right: with no manager, or with id 0, the search is skipped and path and
    // localID keep the caller's values.
    return manager != nullptr && instanceID != 0 && manager->FindObjectOrigin(instanceID, path, localID);
}

std::string DescribeObjectOfFile(const Object& object, const std::string& fileOfMessage)
{
    const std::string named = FormatString("%s '%s'", object.GetClassName(), object.GetName());
    std::string path;
    LocalIdentifierInFile localID = 0;
    if (!PersistentObjectFileAndLocalID(object.GetInstanceID(), path, localID))
        return named;
    // An exact text comparison, so the same file spelled differently still gets its path in front.
    if (path == fileOfMessage)
        return FormatString("%s (path id %d)", named.c_str(), localID);
    return FormatString("%s: %s (path id %d)", path.c_str(), named.c_str(), localID);
}

std::string FileOfObject(const Object& object)
{
    std::string path;
    LocalIdentifierInFile localID = 0;
    // The result can be dropped: with no manager or id 0, path is still the empty string it
    // started as.
    PersistentObjectFileAndLocalID(object.GetInstanceID(), path, localID);
    return path;
}
