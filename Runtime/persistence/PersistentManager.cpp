/*
 * Produces objects from a file source, forgets ids, translates references relative to the active
 * file and holds the process-wide manager pointer. BeginFileTransfer takes the main lock and
 * pushes a file index; the two reference translators work on the top of that stack and its pair of
 * number tables, until EndFileTransfer pops it and unlocks. The constructor publishes the manager
 * in the atomic pointer and the destructor withdraws it.
 */
#include "Runtime/persistence/PersistentManager.h"

#include <algorithm>
#include <atomic>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/persistence/PersistentManagerPrivate.h"

namespace
{
constexpr size_t kActiveFileStackBlock = 128;

std::atomic<PersistentManager*> gPersistentManager{nullptr};
}

// ---------------------------------------------------------------------------------------------
// File sources

Object* PersistentFileSource::ProduceObject(LocalIdentifierInFile localID, InstanceID instanceID,
                                            ObjectCreationMode mode, bool persistent, Object* existing)
{
    if (!IsAvailable(localID))
        return nullptr;
    Object* object = existing;
    if (object == nullptr)
    {
        const ClassID classID = GetClassID(localID);
        object = CreateObjectOfClass(classID, instanceID, kMemBaseObject, kCreateObjectFromThread);
        if (object == nullptr)
        {
            LogError("Could not produce class with ID " + std::to_string(classID));
            return nullptr;
        }
    }
    object->SetIsPersistent(persistent);
    if (!ReadObject(localID, *object))
    {
        // A failed read frees only an object made here; one passed in as `existing` stays with the
        // caller, its persistent flag already changed.
        if (existing == nullptr)
            DeleteObjectStorage(object);
        return nullptr;
    }
    // Registration waits for a successful read, so a failed object never has to be taken out of
    // the map.
    if (existing == nullptr && mode == kCreateObjectDefault)
        Object::RegisterInstanceIDLocking(object);
    return object;
}

void LoadProgress::Step()
{
    // The clamp keeps extra steps from passing the end: with total 4, scale 0.5 and done 3, one
    // step writes 0.5 and a further one writes 0.5 again.
    done = std::min(done + 1.0f, total);
    if (target != nullptr)
        *target = total == 0.0f ? 1.0f : done * scale / total;
}

// ---------------------------------------------------------------------------------------------
// The manager

PersistentManager::PersistentManager(int cacherSetting) : m_CacherSetting(cacherSetting)
{
    m_ActiveFiles.reserve(kActiveFileStackBlock);
    gPersistentManager.store(this);
}

PersistentManager::~PersistentManager()
{
    {
        PersistentManagerMainLock lock(*this);
        for (size_t i = 0; i < m_Files.size(); ++i)
            DestroyFile(static_cast<int32_t>(i));
    }
    {
        Mutex_AutoLock lock(m_IntegrationMutex);
        // Objects read but never integrated were never registered: only their storage is ours.
        m_Pending.ForEach([](PendingObjectQueue::Record& record) {
            if (record.object != nullptr)
                DeleteObjectStorage(record.object);
        });
        m_Pending.Clear();
    }
    PersistentManager* self = this;
    // Clears the global only while it still names this manager; one installed by
    // SetPersistentManagerPtr in the meantime stays.
    gPersistentManager.compare_exchange_strong(self, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Forgetting

void PersistentManager::UnregisterObject(InstanceID instanceID, int mode)
{
    Object* object = FindObjectInMapLocked(instanceID);
    // Only a loaded, non-persistent object ends the call here; an id with no loaded object goes on
    // and still loses its mapping.
    if (object != nullptr && !object->IsPersistent())
        return;
    PersistentManagerMainLock lock(*this);
    if (mode == 1)
    {
        // Has to come before the Remove below, which drops the mapping this lookup needs.
        int32_t fileIndex = -1;
        LocalIdentifierInFile localID = 0;
        if (m_Remapper.ToFileAndLocalID(instanceID, fileIndex, localID) && fileIndex != -1)
        {
            if (PersistentFileSource* file = GetFile(fileIndex))
                file->MarkDestroyed(localID);
        }
    }
    m_Remapper.Remove(instanceID);
    if (object != nullptr)
        object->SetIsPersistent(false);
}

bool PersistentManager::ForgetFileObjects(const std::string& path)
{
    PersistentManagerMainLock lock(*this);
    // Looks up without creating, so asking about an unknown path adds no file index.
    const int32_t index = InsertPathName(path, false);
    if (index == -1)
        return false;
    std::vector<InstanceID> removed;
    m_Remapper.RemoveFile(index, removed);
    return true;
}

void PersistentManager::CollectLoadedObjectsOfFile(const std::string& path, std::set<InstanceID>& output)
{
    PersistentManagerMainLock lock(*this);
    const int32_t index = InsertPathName(path, false);
    if (index != -1)
        m_Remapper.CollectLoaded(index, output);
}

// ---------------------------------------------------------------------------------------------
// References relative to the active file

InstanceID PersistentManager::LocalRefToInstanceID(int32_t fileID, LocalIdentifierInFile pathID)
{
    PersistentManagerMainLock lock(*this);
    const int32_t active = ActiveFileIndex();
    if (pathID == 0 || active == -1)
        return 0;
    // File id 0 means the active file itself and needs no table lookup; any other id must be in
    // the table, or the reference becomes 0.
    int32_t target = active;
    if (fileID != 0 && !m_LocalToFileIndex[active].Find(fileID, target))
        return 0;
    return m_Remapper.ToInstanceID(target, pathID);
}

FileAndPathID PersistentManager::InstanceIDToLocalRef(InstanceID instanceID)
{
    PersistentManagerMainLock lock(*this);
    int32_t fileIndex = -1;
    LocalIdentifierInFile localID = 0;
    const int32_t active = ActiveFileIndex();
    if (instanceID == 0 || active == -1 || !m_Remapper.ToFileAndLocalID(instanceID, fileIndex, localID))
        return FileAndPathID{0, 0};
    int32_t fileID = 0;
    if (m_FileIndexToLocal[active].Find(fileIndex, fileID))
        return FileAndPathID{fileID, localID};

    FileReference reference;
    reference.pathName = GetPathName(fileIndex);
    // A file not referenced yet is appended and numbered by the new count, so with two paths in
    // the list the next gets 3, matching the numbering in BeginFileTransfer.
    if (m_TransferExternals != nullptr)
    {
        m_TransferExternals->push_back(reference.pathName);
        fileID = static_cast<int32_t>(m_TransferExternals->size());
    }
    else
    {
        PersistentFileSource* file = m_Files[active].file;
        if (file == nullptr)
            return FileAndPathID{0, 0};
        file->AddExternalReference(reference);
        fileID = file->GetExternalReferenceCount();
    }
    // Both directions are recorded, so the next reference to this file reuses its number instead
    // of appending the path again.
    m_FileIndexToLocal[active].Set(fileIndex, fileID);
    m_LocalToFileIndex[active].Set(fileID, fileIndex);
    return FileAndPathID{fileID, localID};
}

void PersistentManager::BeginFileTransfer(const std::string& path, std::vector<std::string>* externalPaths)
{
    // Held until EndFileTransfer, so each begin needs its matching end on the same thread.
    Lock();
    const int32_t index = InsertPathName(path, true);
    m_ActiveFiles.push_back(index);
    m_TransferExternals = externalPaths;
    m_FileIndexToLocal[index].Set(index, 0);
    m_LocalToFileIndex[index].Set(0, index);
    if (externalPaths != nullptr)
    {
        for (size_t n = 1; n <= externalPaths->size(); ++n)
        {
            // May create a file slot, so the tables are indexed afresh after it rather than
            // through a reference kept across the call.
            const int32_t target = InsertPathName((*externalPaths)[n - 1], true);
            m_FileIndexToLocal[index].Set(target, static_cast<int32_t>(n));
            m_LocalToFileIndex[index].Set(static_cast<int32_t>(n), target);
        }
    }
}

void PersistentManager::EndFileTransfer()
{
    m_ActiveFiles.pop_back();
    m_TransferExternals = nullptr;
    Unlock();
}

// ---------------------------------------------------------------------------------------------
// The global manager

PersistentManager* GetPersistentManagerPtr()
{
    return gPersistentManager.load();
}

void SetPersistentManagerPtr(PersistentManager* manager)
{
    gPersistentManager.store(manager);
}

void DestroyPersistentManager()
{
    // The global becomes null before the destructor runs, so the dying manager can no longer be
    // fetched through it; with none set, the delete does nothing.
    delete gPersistentManager.exchange(nullptr);
}
