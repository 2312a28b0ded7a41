// The object model's calls into the persistent manager: objects stored in files are read on
// first dereference, checked for and forgotten there, and references convert to file and local
// ids there. The object map and the persistent manager are one layer (docs/layers.txt); these
// call the manager directly, creating it on first use.
#pragma once

#include <cstdint>
#include <string>

#include "Runtime/core/objects/Object.h"

using LocalIdentifierInFile = int32_t;

// A reference as a data file stores it: the file index and the object's local id in it.
struct FileAndPathID
{
    int32_t fileID;
    LocalIdentifierInFile pathID;
};

// Main thread: reads, registers and awakes the object; none when no file holds it.
Object* ReadPersistentObject(InstanceID instanceID);
// Any other thread: reads the object under the persistent manager's locks.
Object* ReadPersistentObjectThreaded(InstanceID instanceID);
bool IsPersistentObjectAvailable(InstanceID instanceID);
// Forgets the object's file mapping (mode as the persistent manager's UnregisterObject).
void UnregisterPersistentObject(InstanceID instanceID, int mode);
// The id conversions of references written to or read from a data file.
FileAndPathID InstanceIDToPersistentFileAndPathID(InstanceID instanceID);
InstanceID PersistentFileAndPathIDToInstanceID(int32_t fileID, LocalIdentifierInFile pathID);
// The file an object was read from and its local id there, for messages about damaged data:
// false for an object that came from no file.
bool PersistentObjectFileAndLocalID(InstanceID instanceID, std::string& path, LocalIdentifierInFile& localID);
// For such messages: "level0: Transform 'Door' (path id 12)"; without the file in front for an
// object of `fileOfMessage`; the class and the name alone for an object that came from no file.
std::string DescribeObjectOfFile(const Object& object, const std::string& fileOfMessage = std::string());
// The file an object was read from; empty for one that came from no file.
std::string FileOfObject(const Object& object);
