// The persistent manager: the one owner of the mapping instance id <-> (file index, local id),
// of the open data files and of the hand-over of objects read on the loading thread to the
// main thread. Uses the object map, the class registry and the files module; the concrete
// path-name manager (PathNamePersistentManager) supplies the path <-> file index mapping.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/core/objects/Object.h"
#include "Runtime/core/objects/PersistentStore.h"
#include "Runtime/core/sync/Mutex.h"
#include "Runtime/persistence/PendingObjectQueue.h"

class AwakeQueue;

// A reference of one data file to another, by the other's path name.
struct FileReference
{
    std::string pathName;
    int32_t type = 0;
    uint32_t guid[4] = {0, 0, 0, 0};
};

// A data file as the persistent manager reads it: its objects by local id and its references
// to other files (numbered from 1 in stored references; index 0 here is reference 1).
class PersistentFileSource
{
public:
    virtual ~PersistentFileSource() = default;
    // Appends the local ids of all live objects whose stored class is registered with a factory.
    virtual void GetAllLocalIDs(std::vector<LocalIdentifierInFile>& output) const = 0;
    // The class stored for an object of the file, or -1.
    virtual ClassID GetClassID(LocalIdentifierInFile localID) const = 0;
    // Fills an object from the file; false when the data cannot be read.
    virtual bool ReadObject(LocalIdentifierInFile localID, Object& object) = 0;

    virtual bool IsAvailable(LocalIdentifierInFile localID) const { return GetClassID(localID) != kNoClassID; }
    // Creates the object (or reads into `existing`) with the given id, marks it persistent or
    // not, and reads it. Creation mode 0 registers a new object in the object map, mode 1
    // leaves it out for the main thread's integration. None when nothing was produced.
    virtual Object* ProduceObject(LocalIdentifierInFile localID, InstanceID instanceID, ObjectCreationMode mode,
                                  bool persistent, Object* existing);
    virtual int GetExternalReferenceCount() const { return 0; }
    virtual FileReference GetExternalReference(int) const { return {}; }
    virtual void AddExternalReference(const FileReference&) {}
    // Marks the object as deleted from the file; true when the file held it.
    virtual bool MarkDestroyed(LocalIdentifierInFile) { return false; }
};

// Where the threaded loads report their progress: *target = done x scale / total.
struct LoadProgress
{
    float* target = nullptr;
    float scale = 1.0f;
    float total = 0.0f;
    float done = 0.0f;

    void Step();
};

// Instance id <-> (file index, local id). Ids of an active preallocated range are computed,
// never stored: a whole scene file costs one counter update.
class InstanceIDRemapper
{
public:
    using FileAndLocalID = std::pair<int32_t, LocalIdentifierInFile>;

    bool ToFileAndLocalID(InstanceID instanceID, int32_t& fileIndex, LocalIdentifierInFile& localID) const;
    // 0 for file index -1; the next persistent id when the pair is new; 0, logged, when no
    // positive id is left for a new pair.
    InstanceID ToInstanceID(int32_t fileIndex, LocalIdentifierInFile localID);
    void Remove(InstanceID instanceID);
    void RemoveFile(int32_t fileIndex, std::vector<InstanceID>& removed);
    void CollectLoaded(int32_t fileIndex, std::set<InstanceID>& output) const;

    // Reserves ids first .. first + 2 x largest local id for one file; false (nothing changed)
    // when the range would not fit in the positive id space.
    bool PreallocateRange(int32_t fileIndex, LocalIdentifierInFile largestLocalID, InstanceID& firstID);
    void ClearPreallocatedRange();
    bool IsInPreallocatedRange(InstanceID instanceID) const;
    // Where an object of a finished scene read came from (its ids were computed, never stored):
    // only for messages about what the scene's data said.
    bool FindInSceneRanges(InstanceID instanceID, int32_t& fileIndex, LocalIdentifierInFile& localID) const;

    InstanceID GetHighestPersistentID() const { return m_HighestPersistentID; }
    void SetHighestPersistentID(InstanceID instanceID) { m_HighestPersistentID = instanceID; }
    size_t GetMappingCount() const { return m_Reverse.size(); }

private:
    std::map<FileAndLocalID, InstanceID> m_Forward;
    std::map<InstanceID, FileAndLocalID> m_Reverse;
    InstanceID m_HighestPersistentID = 0;
    InstanceID m_RangeFirstID = 0;
    InstanceID m_RangeLastID = 0;
    int32_t m_RangeFileIndex = -1;
    struct SceneRange
    {
        InstanceID firstID;
        InstanceID lastID;
        int32_t fileIndex;
    };
    std::vector<SceneRange> m_SceneRanges; // one per scene read, ids never reused
};

// Sorted (key, value) pairs searched by binary search.
class FileIDMap
{
public:
    bool Find(int32_t key, int32_t& value) const;
    void Set(int32_t key, int32_t value);
    void Clear() { m_Pairs.clear(); }
    size_t Size() const { return m_Pairs.size(); }

private:
    std::vector<std::pair<int32_t, int32_t>> m_Pairs;
};

class PersistentManager
{
public:
    // Hands every file opened from disk its cache block count; stores itself as the global manager.
    explicit PersistentManager(int cacherSetting);
    PersistentManager(const PersistentManager&) = delete;
    PersistentManager& operator=(const PersistentManager&) = delete;

    // Virtual operations, in slot order. The path operations belong to the concrete manager.
    virtual ~PersistentManager();
    virtual int32_t InsertFileReference(const FileReference& reference, bool create) = 0;
    virtual int32_t InsertPathName(const std::string& pathName, bool create) = 0;
    virtual std::string GetPathName(int32_t fileIndex) const = 0;

    void Lock() { m_Mutex.Lock(); }
    void Unlock() { m_Mutex.Unlock(); }

    // Files. GetFile and GetFileByPath expect the caller to hold the lock.
    PersistentFileSource* GetFile(int32_t fileIndex);
    PersistentFileSource* GetFileByPath(const std::string& path);
    PersistentFileSource* GetSerializedFile(const std::string& path);
    bool IsFileOpen(const std::string& path);
    // The file at `path` is the `size` bytes of `blocks` (102400-byte blocks) from `offset` on.
    bool OpenFileFromMemory(const std::string& path, const std::vector<uint8_t*>& blocks, uint32_t offset,
                            uint32_t endOffset);
    // Makes a file that the caller owns reachable under `path`; it stays until CloseFile.
    void AddFile(const std::string& path, PersistentFileSource* file);
    void CloseFile(const std::string& path);
    bool IsMemoryFile(const std::string& path);
    void UnloadUnusedSerializedFiles();
    // Start-up only, no lock: sends a path to a real path; an empty real path removes the entry.
    void SetPathRemap(const std::string& path, const std::string& realPath);
    std::string ResolveFilePath(const std::string& path) const;

    // Ids.
    InstanceID InstanceIDForPathAndLocalID(const std::string& path, LocalIdentifierInFile localID);
    InstanceID GetInstanceIDOfLocalID(const std::string& path, LocalIdentifierInFile localID)
    {
        return InstanceIDForPathAndLocalID(path, localID);
    }
    ClassID ClassIDForPathAndLocalID(const std::string& path, LocalIdentifierInFile localID);
    bool InstanceIDToFileAndLocalID(InstanceID instanceID, int32_t& fileIndex, LocalIdentifierInFile& localID);
    // The file an object was read from and its local id there, scene objects included: for
    // messages about damaged data.
    bool FindObjectOrigin(InstanceID instanceID, std::string& path, LocalIdentifierInFile& localID);
    // The data-relative path of the file an object came from; empty for an object made in code.
    std::string GetPathNameOfInstanceID(InstanceID instanceID);
    bool IsInstanceIDLoadable(InstanceID instanceID);
    // Loaded, or loadable from its file.
    bool IsObjectAvailable(InstanceID instanceID);
    // Persistent ids continue from 10002, run-time ids from -10002, once the global managers are in.
    void ReserveLowInstanceIDs();
    void GlobalManagersLoaded() { ReserveLowInstanceIDs(); }
    InstanceID GetHighestPersistentID();

    // Loading.
    Object* ReadObject(InstanceID instanceID);
    Object* ReadObjectThreaded(InstanceID instanceID);
    void ReadObjectsThreaded(const InstanceID* instanceIDs, int count, LoadProgress* progress);
    // count -1 reads every live object of the file. True on failure (no index, no file, a
    // preallocated range that does not fit, or a count below -1 or without its id arrays).
    bool ReadFileThreaded(const std::string& path, const LocalIdentifierInFile* localIDs, InstanceID* instanceIDs,
                          int count, bool preallocate, LoadProgress* progress);
    bool ReloadFromDisk(Object* object);

    // Hand-over to the main thread.
    void WaitUntilIntegrated();
    void IntegrateWithBudget(double seconds);
    bool HasPendingObjects();
    bool IsIntegrationAllowed() const { return m_IntegrationAllowed.load(); }
    bool IsPending(InstanceID instanceID);
    // Objects read on the loading thread, in the order they were read; the records are freed.
    // The caller guarantees that no threaded read is running.
    void MovePendingObjects(std::vector<Object*>& output);
    void MovePendingToAwakeQueue(AwakeQueue& queue);
    // Main thread: registers everything pending at once and awakes it bucket by bucket.
    void IntegrateAllPending();
    // Awakes a queue's objects as loaded on the loading thread (each bucket by ascending id).
    void AwakeQueuedObjects(AwakeQueue& queue);

    // Forgetting.
    void UnregisterObject(InstanceID instanceID, int mode);
    bool ForgetFileObjects(const std::string& path);
    void CollectLoadedObjectsOfFile(const std::string& path, std::set<InstanceID>& output);

    // References while an object of the active file is read or written.
    InstanceID LocalRefToInstanceID(int32_t fileID, LocalIdentifierInFile pathID);
    FileAndPathID InstanceIDToLocalRef(InstanceID instanceID);
    InstanceID FileAndPathIDToInstanceID(int32_t fileID, LocalIdentifierInFile pathID)
    {
        return LocalRefToInstanceID(fileID, pathID);
    }
    FileAndPathID InstanceIDToFileAndPathID(InstanceID instanceID) { return InstanceIDToLocalRef(instanceID); }
    // Makes `path` the active file outside a load, for writing or reading references by hand;
    // new external references of the written file go to `externalPaths` when given.
    void BeginFileTransfer(const std::string& path, std::vector<std::string>* externalPaths);
    void EndFileTransfer();

protected:
    // Called by the concrete manager whenever it creates a file index.
    void AddFileSlot();

private:
    struct FileSlot
    {
        PersistentFileSource* file = nullptr;
        bool owned = false;
        bool fromMemory = false;
    };

    void DestroyFile(int32_t fileIndex);
    void BuildFileIDTables(int32_t fileIndex);
    bool ReadPendingObject(int32_t fileIndex, LocalIdentifierInFile localID, InstanceID instanceID, bool persistent,
                           Object** produced);
    // Caller holds the integration mutex, which this releases before the after-load call.
    Object* FinishPendingObject(PendingObjectQueue::Record record, bool awake);
    Object* TakePendingObject(InstanceID instanceID, bool& taken);
    void DropKnownIDs(InstanceID* instanceIDs, int count);
    // The ids a threaded read is reading one by one; the caller holds the main mutex.
    bool IsLoadingNow(InstanceID instanceID);
    void ClearLoadingNow();
    int32_t ActiveFileIndex() const { return m_ActiveFiles.empty() ? -1 : m_ActiveFiles.back(); }

    std::vector<FileSlot> m_Files;
    std::vector<FileIDMap> m_FileIndexToLocal;
    std::vector<FileIDMap> m_LocalToFileIndex;
    InstanceIDRemapper m_Remapper;
    std::vector<std::pair<std::string, std::string>> m_PathRemap;
    int m_CacherSetting;
    std::vector<int32_t> m_ActiveFiles;
    std::vector<std::string>* m_TransferExternals = nullptr;
    std::set<std::string> m_MemoryFiles;

    Mutex m_Mutex;
    Mutex m_IntegrationMutex;
    Mutex m_MemoryFileMutex;
    std::atomic<bool> m_IntegrationAllowed{false};
    PendingObjectQueue m_Pending;
    std::set<InstanceID> m_LoadingNow;
};

// The process's manager, made on first use when start-up has not made it yet.
PersistentManager& GetPersistentManager();
PersistentManager* GetPersistentManagerPtr();
// Replaces the global without destroying the previous one (start-up and tests).
void SetPersistentManagerPtr(PersistentManager* manager);
void DestroyPersistentManager();

// Opens a data file for the manager: from disk with its side files (empty paths where absent),
// or from memory blocks. None when the file does not open (its reader logs why).
std::unique_ptr<PersistentFileSource> OpenPersistentFileFromDisk(const std::string& resolvedPath,
                                                                 const std::string sideFiles[3], int cacheBlockCount,
                                                                 uint32_t options);
std::unique_ptr<PersistentFileSource> OpenPersistentFileFromMemory(const std::string& path,
                                                                   const std::vector<uint8_t*>& blocks,
                                                                   uint32_t offset, uint32_t endOffset,
                                                                   uint32_t options);

bool IsBuiltinResourceFilePath(const std::string& path);
