// The persistent manager as the object model sees it: which instance id lives at which
// (file, local id), reading an object from its file on first use, and the id mapping
// between memory and the file being read or written. Uses the object map and registry.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Runtime/core/objects/Object.h"
#include "Runtime/core/threads/Mutex.h"

using LocalIdentifierInFile = int32_t;

// A data file as the persistent manager reads it: its objects by local id.
class PersistentFileSource
{
public:
    virtual ~PersistentFileSource() = default;
    // Appends the local ids of all objects whose stored class is registered with a factory.
    virtual void GetAllLocalIDs(std::vector<LocalIdentifierInFile>& output) const = 0;
    // The class stored for an object of the file, or -1.
    virtual ClassID GetClassID(LocalIdentifierInFile localID) const = 0;
    // Fills a freshly created object from the file; false when the data cannot be read.
    virtual bool ReadObject(LocalIdentifierInFile localID, Object& object) = 0;
};

struct FileAndPathID
{
    int32_t fileID;
    LocalIdentifierInFile pathID;
};

class PersistentManager
{
public:
    PersistentManager() = default;
    PersistentManager(const PersistentManager&) = delete;
    PersistentManager& operator=(const PersistentManager&) = delete;

    void Lock() { m_Mutex.Lock(); }
    void Unlock() { m_Mutex.Unlock(); }

    // Makes a file's objects reachable under its path; the manager does not own the file.
    void AddFile(const std::string& path, PersistentFileSource* file);
    PersistentFileSource* GetSerializedFile(const std::string& path);

    // The instance id of an object of a file, assigned (next positive even id) when first seen.
    InstanceID GetInstanceIDOfLocalID(const std::string& path, LocalIdentifierInFile localID);

    Object* ReadObject(InstanceID instanceID);
    // For threads other than the main thread: the object is read and registered, its main-thread
    // awake is left to the loader.
    Object* ReadObjectThreaded(InstanceID instanceID);
    bool IsObjectAvailable(InstanceID instanceID);
    void UnregisterObject(InstanceID instanceID, bool destroying);

    // The file being written or read, with its list of external file paths (file id n is entry n-1).
    void BeginFileTransfer(const std::string& path, std::vector<std::string>* externalPaths);
    void EndFileTransfer();
    FileAndPathID InstanceIDToFileAndPathID(InstanceID instanceID);
    InstanceID FileAndPathIDToInstanceID(int32_t fileID, LocalIdentifierInFile pathID);

    // Persistent ids continue from 10,002 and run-time ids from -10,002 once the global managers are in.
    void GlobalManagersLoaded();

private:
    struct ObjectLocation
    {
        int32_t fileIndex;
        LocalIdentifierInFile localID;
    };

    int32_t FileIndexOfPath(const std::string& path);
    const ObjectLocation* FindLocation(InstanceID instanceID) const;
    PersistentFileSource* FileOf(const ObjectLocation& location) const;
    Object* ReadAndRegister(InstanceID instanceID);

    Mutex m_Mutex;
    std::vector<std::string> m_Paths;
    std::vector<PersistentFileSource*> m_Files;
    std::unordered_map<InstanceID, ObjectLocation> m_Locations;
    std::map<std::pair<int32_t, LocalIdentifierInFile>, InstanceID> m_InstanceIDs;
    InstanceID m_PersistentInstanceIDCounter = 0;

    int32_t m_ActiveFileIndex = -1;
    std::vector<std::string>* m_ActiveExternalPaths = nullptr;
};

PersistentManager& GetPersistentManager();
