// The object model's door to the persistent manager, which sits above it: objects stored in
// files are read on first dereference, checked for and forgotten through a table of functions
// the persistent manager installs at program load. Without the table no object comes from a
// file: reads give none and unregistering does nothing.
#pragma once

#include <cstdint>

#include "Runtime/core/objects/Object.h"

using LocalIdentifierInFile = int32_t;

// A reference as a data file stores it: the file index and the object's local id in it.
struct FileAndPathID
{
    int32_t fileID;
    LocalIdentifierInFile pathID;
};

struct PersistentStoreFunctions
{
    // Main thread: reads, registers and awakes the object; none when no file holds it.
    Object* (*readObject)(InstanceID instanceID) = nullptr;
    // Any other thread: reads the object under the persistent manager's locks.
    Object* (*readObjectThreaded)(InstanceID instanceID) = nullptr;
    bool (*isObjectAvailable)(InstanceID instanceID) = nullptr;
    // Forgets the object's file mapping (mode as the persistent manager's UnregisterObject).
    void (*unregisterObject)(InstanceID instanceID, int mode) = nullptr;
    // The id conversions of references written to or read from a data file.
    FileAndPathID (*instanceIDToFileAndPathID)(InstanceID instanceID) = nullptr;
    InstanceID (*fileAndPathIDToInstanceID)(int32_t fileID, LocalIdentifierInFile pathID) = nullptr;
};
void SetPersistentStoreFunctions(const PersistentStoreFunctions& functions);
const PersistentStoreFunctions& GetPersistentStoreFunctions();

Object* ReadPersistentObject(InstanceID instanceID);
Object* ReadPersistentObjectThreaded(InstanceID instanceID);
bool IsPersistentObjectAvailable(InstanceID instanceID);
void UnregisterPersistentObject(InstanceID instanceID, int mode);
FileAndPathID InstanceIDToPersistentFileAndPathID(InstanceID instanceID);
InstanceID PersistentFileAndPathIDToInstanceID(int32_t fileID, LocalIdentifierInFile pathID);
