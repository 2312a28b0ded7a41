#include "Runtime/serialize/PersistentManager.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <set>

#include "Runtime/core/files/CurrentDirectory.h"
#include "Runtime/core/files/FileUtility.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/threads/Thread.h"
#include "Runtime/core/strings/StringUtility.h"
#include "Runtime/serialize/AwakeQueue.h"

namespace
{
constexpr uint32_t kBuiltinResourceOption = 0x1000000;
constexpr double kIntegrationPollSeconds = 0.1;
constexpr size_t kActiveFileStackBlock = 128;

std::atomic<PersistentManager*> gPersistentManager{nullptr};

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct MainLock
{
    explicit MainLock(PersistentManager& manager) : m_Manager(manager) { m_Manager.Lock(); }
    ~MainLock() { m_Manager.Unlock(); }
    PersistentManager& m_Manager;
};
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
        if (existing == nullptr)
            DeleteObjectStorage(object);
        return nullptr;
    }
    if (existing == nullptr && mode == kCreateObjectDefault)
        Object::RegisterInstanceIDLocking(object);
    return object;
}

void LoadProgress::Step()
{
    done = std::min(done + 1.0f, total);
    if (target != nullptr)
        *target = total == 0.0f ? 1.0f : done * scale / total;
}

bool IsBuiltinResourceFilePath(const std::string& path)
{
    static const char* const kNames[] = {"library/darev default resources", "library/darev_web_old",
                                         "library/darev editor resources"};
    for (const char* name : kNames)
    {
        if (StrICmp(path.c_str(), name) == 0)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Id mapping

bool InstanceIDRemapper::ToFileAndLocalID(InstanceID instanceID, int32_t& fileIndex,
                                          LocalIdentifierInFile& localID) const
{
    if (IsInPreallocatedRange(instanceID))
    {
        fileIndex = m_RangeFileIndex;
        localID = (instanceID - m_RangeFirstID) / 2;
        return true;
    }
    auto found = m_Reverse.find(instanceID);
    if (found == m_Reverse.end())
    {
        fileIndex = -1;
        localID = 0;
        return false;
    }
    fileIndex = found->second.first;
    localID = found->second.second;
    return true;
}

InstanceID InstanceIDRemapper::ToInstanceID(int32_t fileIndex, LocalIdentifierInFile localID)
{
    if (fileIndex == -1)
        return 0;
    // Inside the range only the local ids it was made for; a reference to any other local id of
    // the file (absent from it, or negative) gets a stored id so it can never alias a later one.
    if (m_RangeFileIndex == fileIndex && m_RangeFileIndex != -1 && localID >= 0 &&
        int64_t{m_RangeFirstID} + 2 * int64_t{localID} <= m_RangeLastID)
        return m_RangeFirstID + 2 * localID;

    auto [position, inserted] = m_Forward.try_emplace(FileAndLocalID{fileIndex, localID}, 0);
    if (inserted)
    {
        m_HighestPersistentID += 2;
        position->second = m_HighestPersistentID;
        m_Reverse[m_HighestPersistentID] = FileAndLocalID{fileIndex, localID};
    }
    return position->second;
}

void InstanceIDRemapper::Remove(InstanceID instanceID)
{
    auto found = m_Reverse.find(instanceID);
    if (found == m_Reverse.end())
        return;
    m_Forward.erase(found->second);
    m_Reverse.erase(found);
}

void InstanceIDRemapper::RemoveFile(int32_t fileIndex, std::vector<InstanceID>& removed)
{
    auto begin = m_Forward.lower_bound(FileAndLocalID{fileIndex, INT32_MIN});
    auto end = m_Forward.upper_bound(FileAndLocalID{fileIndex, INT32_MAX});
    for (auto entry = begin; entry != end; ++entry)
    {
        auto reverse = m_Reverse.find(entry->second);
        if (reverse != m_Reverse.end() && reverse->second.first != fileIndex)
            LogError("i->first.serializedFileIndex != serializedFileIndex");
        if (reverse != m_Reverse.end())
            m_Reverse.erase(reverse);
        removed.push_back(entry->second);
    }
    m_Forward.erase(begin, end);
}

void InstanceIDRemapper::CollectLoaded(int32_t fileIndex, std::set<InstanceID>& output) const
{
    auto begin = m_Forward.lower_bound(FileAndLocalID{fileIndex, INT32_MIN});
    auto end = m_Forward.upper_bound(FileAndLocalID{fileIndex, INT32_MAX});
    ObjectMapAutoLock lock;
    for (auto entry = begin; entry != end; ++entry)
    {
        if (FindObjectInMap(entry->second) != nullptr)
            output.insert(entry->second);
    }
}

bool InstanceIDRemapper::PreallocateRange(int32_t fileIndex, LocalIdentifierInFile largestLocalID,
                                          InstanceID& firstID)
{
    const int64_t first = int64_t{m_HighestPersistentID} + 2;
    const int64_t last = first + 2 * int64_t{std::max(largestLocalID, 0)};
    if (last > INT32_MAX - 1)
        return false;
    m_RangeFirstID = static_cast<InstanceID>(first);
    m_RangeLastID = static_cast<InstanceID>(last);
    m_RangeFileIndex = fileIndex;
    m_HighestPersistentID = m_RangeLastID;
    firstID = m_RangeFirstID;
    return true;
}

void InstanceIDRemapper::ClearPreallocatedRange()
{
    m_RangeFirstID = 0;
    m_RangeLastID = 0;
    m_RangeFileIndex = -1;
}

bool InstanceIDRemapper::IsInPreallocatedRange(InstanceID instanceID) const
{
    return m_RangeFileIndex != -1 && instanceID >= m_RangeFirstID && instanceID <= m_RangeLastID;
}

bool FileIDMap::Find(int32_t key, int32_t& value) const
{
    auto found = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), key,
                                  [](const std::pair<int32_t, int32_t>& pair, int32_t k) { return pair.first < k; });
    if (found == m_Pairs.end() || found->first != key)
        return false;
    value = found->second;
    return true;
}

void FileIDMap::Set(int32_t key, int32_t value)
{
    auto found = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), key,
                                  [](const std::pair<int32_t, int32_t>& pair, int32_t k) { return pair.first < k; });
    if (found != m_Pairs.end() && found->first == key)
        found->second = value;
    else
        m_Pairs.insert(found, {key, value});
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
        MainLock lock(*this);
        for (size_t i = 0; i < m_Files.size(); ++i)
            DestroyFile(static_cast<int32_t>(i));
    }
    {
        Mutex_AutoLock lock(m_IntegrationMutex);
        // Objects read but never integrated were never registered: only their storage is ours.
        for (PendingObject& record : m_Pending)
        {
            if (record.object != nullptr)
                DeleteObjectStorage(record.object);
        }
        m_Pending.clear();
        m_PendingIndex.clear();
    }
    PersistentManager* self = this;
    gPersistentManager.compare_exchange_strong(self, nullptr);
}

void PersistentManager::AddFileSlot()
{
    m_Files.emplace_back();
    m_FileIndexToLocal.emplace_back();
    m_LocalToFileIndex.emplace_back();
}

void PersistentManager::DestroyFile(int32_t fileIndex)
{
    FileSlot& slot = m_Files[fileIndex];
    if (slot.owned)
        delete slot.file;
    slot = FileSlot{};
    m_FileIndexToLocal[fileIndex].Clear();
    m_LocalToFileIndex[fileIndex].Clear();
}

std::string PersistentManager::ResolveFilePath(const std::string& path) const
{
    auto found = std::lower_bound(
        m_PathRemap.begin(), m_PathRemap.end(), path,
        [](const std::pair<std::string, std::string>& entry, const std::string& key) {
            return StrICmp(entry.first.c_str(), key.c_str()) < 0;
        });
    if (found != m_PathRemap.end() && StrICmp(found->first.c_str(), path.c_str()) == 0)
        return found->second;
    return ResolvePath(path);
}

void PersistentManager::SetPathRemap(const std::string& path, const std::string& realPath)
{
    auto found = std::lower_bound(
        m_PathRemap.begin(), m_PathRemap.end(), path,
        [](const std::pair<std::string, std::string>& entry, const std::string& key) {
            return StrICmp(entry.first.c_str(), key.c_str()) < 0;
        });
    const bool present = found != m_PathRemap.end() && StrICmp(found->first.c_str(), path.c_str()) == 0;
    if (realPath.empty())
    {
        if (present)
            m_PathRemap.erase(found);
        return;
    }
    if (!present)
        m_PathRemap.insert(found, {path, realPath});
}

PersistentFileSource* PersistentManager::GetFile(int32_t fileIndex)
{
    if (fileIndex < 0 || fileIndex >= static_cast<int32_t>(m_Files.size()))
        return nullptr;
    FileSlot& slot = m_Files[fileIndex];
    if (slot.file != nullptr)
        return slot.file;
    const std::string path = GetPathName(fileIndex);
    if (path.empty())
        return nullptr;
    const std::string resolved = ResolveFilePath(path);
    if (!IsFileCreated(resolved))
        return nullptr;
    const uint32_t options = IsBuiltinResourceFilePath(path) ? kBuiltinResourceOption : 0;

    // Side files hold bulk data that objects refer to by offset; only "resS" is streamed.
    static const char* const kSideExtensions[3] = {"resG", "res", "resS"};
    std::string sideFiles[3];
    for (int i = 0; i < 3; ++i)
    {
        std::string sidePath = resolved + "." + kSideExtensions[i];
        if (IsFileCreated(sidePath))
            sideFiles[i] = std::move(sidePath);
    }
    std::unique_ptr<PersistentFileSource> file = OpenPersistentFileFromDisk(resolved, sideFiles, m_CacherSetting, options);
    if (file == nullptr)
        return nullptr;
    slot.file = file.release();
    slot.owned = true;
    // Naming the file's references may add file slots: `slot` is not valid past this call.
    BuildFileIDTables(fileIndex);
    return m_Files[fileIndex].file;
}

PersistentFileSource* PersistentManager::GetFileByPath(const std::string& path)
{
    return GetFile(InsertPathName(path, true));
}

PersistentFileSource* PersistentManager::GetSerializedFile(const std::string& path)
{
    MainLock lock(*this);
    return GetFileByPath(path);
}

void PersistentManager::BuildFileIDTables(int32_t fileIndex)
{
    PersistentFileSource* file = m_Files[fileIndex].file;
    const int count = file->GetExternalReferenceCount();
    for (int n = 1; n <= count; ++n)
    {
        const int32_t target = InsertFileReference(file->GetExternalReference(n - 1), true);
        m_FileIndexToLocal[fileIndex].Set(target, n);
        m_LocalToFileIndex[fileIndex].Set(n, target);
    }
    m_FileIndexToLocal[fileIndex].Set(fileIndex, 0);
    m_LocalToFileIndex[fileIndex].Set(0, fileIndex);
}

bool PersistentManager::IsFileOpen(const std::string& path)
{
    MainLock lock(*this);
    const int32_t index = InsertPathName(path, false);
    return index != -1 && m_Files[index].file != nullptr;
}

bool PersistentManager::OpenFileFromMemory(const std::string& path, const std::vector<uint8_t*>& blocks,
                                           uint32_t offset, uint32_t endOffset)
{
    MainLock lock(*this);
    const int32_t index = InsertPathName(path, true);
    if (index == -1)
        return false;
    const uint32_t options = IsBuiltinResourceFilePath(path) ? kBuiltinResourceOption : 0;
    std::unique_ptr<PersistentFileSource> file = OpenPersistentFileFromMemory(path, blocks, offset, endOffset, options);
    if (file == nullptr)
        return false;
    // Callers test IsFileOpen first; a file still in the slot is replaced, not leaked.
    DestroyFile(index);
    m_Files[index] = FileSlot{file.release(), true, true};
    BuildFileIDTables(index);
    Mutex_AutoLock memoryLock(m_MemoryFileMutex);
    m_MemoryFiles.insert(path);
    return true;
}

void PersistentManager::AddFile(const std::string& path, PersistentFileSource* file)
{
    MainLock lock(*this);
    const int32_t index = InsertPathName(path, true);
    DestroyFile(index);
    m_Files[index] = FileSlot{file, false, true};
    if (file != nullptr)
        BuildFileIDTables(index);
}

void PersistentManager::CloseFile(const std::string& path)
{
    MainLock lock(*this);
    const int32_t index = InsertPathName(path, false);
    if (index == -1 || m_Files[index].file == nullptr)
        return;
    DestroyFile(index);
    Mutex_AutoLock memoryLock(m_MemoryFileMutex);
    m_MemoryFiles.erase(path);
}

bool PersistentManager::IsMemoryFile(const std::string& path)
{
    Mutex_AutoLock memoryLock(m_MemoryFileMutex);
    return m_MemoryFiles.count(path) != 0;
}

void PersistentManager::UnloadUnusedFiles()
{
    MainLock lock(*this);
    int closed = 0;
    int kept = 0;
    for (size_t i = 0; i < m_Files.size(); ++i)
    {
        if (m_Files[i].file == nullptr)
            continue;
        if (m_Files[i].fromMemory)
        {
            ++kept;
            continue;
        }
        DestroyFile(static_cast<int32_t>(i));
        ++closed;
    }
    PrintConsole("Unloading %d Unused Serialized files (Serialized files now loaded: %d / Dirty serialized files: %d)\n",
                 closed, kept, 0);
}

InstanceID PersistentManager::InstanceIDForPathAndLocalID(const std::string& path, LocalIdentifierInFile localID)
{
    MainLock lock(*this);
    const int32_t index = InsertPathName(path, true);
    if (index == -1)
        return 0;
    return m_Remapper.ToInstanceID(index, localID);
}

ClassID PersistentManager::ClassIDForPathAndLocalID(const std::string& path, LocalIdentifierInFile localID)
{
    MainLock lock(*this);
    PersistentFileSource* file = GetFileByPath(path);
    if (file == nullptr || !file->IsAvailable(localID))
        return kNoClassID;
    return file->GetClassID(localID);
}

bool PersistentManager::InstanceIDToFileAndLocalID(InstanceID instanceID, int32_t& fileIndex,
                                                   LocalIdentifierInFile& localID)
{
    MainLock lock(*this);
    return m_Remapper.ToFileAndLocalID(instanceID, fileIndex, localID);
}

InstanceID PersistentManager::GetHighestPersistentID()
{
    MainLock lock(*this);
    return m_Remapper.GetHighestPersistentID();
}

bool PersistentManager::IsInstanceIDLoadable(InstanceID instanceID)
{
    if (IsPending(instanceID))
        return true;
    MainLock lock(*this);
    int32_t fileIndex = -1;
    LocalIdentifierInFile localID = 0;
    if (!m_Remapper.ToFileAndLocalID(instanceID, fileIndex, localID))
        return false;
    PersistentFileSource* file = GetFile(fileIndex);
    if (file == nullptr || !file->IsAvailable(localID))
        return false;
    const ClassRecord* record = GetRegisteredClass(file->GetClassID(localID));
    return record != nullptr && !record->isAbstract;
}

bool PersistentManager::IsObjectAvailable(InstanceID instanceID)
{
    if (FindObjectInMapLocked(instanceID) != nullptr)
        return true;
    return IsInstanceIDLoadable(instanceID);
}

void PersistentManager::ReserveLowInstanceIDs()
{
    {
        MainLock lock(*this);
        if (m_Remapper.GetHighestPersistentID() <= 9999)
            m_Remapper.SetHighestPersistentID(10000);
    }
    ReserveRuntimeInstanceIDs();
}

// ---------------------------------------------------------------------------------------------
// Pending records

PersistentManager::PendingList::iterator PersistentManager::AddPendingRecord(InstanceID instanceID)
{
    Mutex_AutoLock lock(m_IntegrationMutex);
    PendingObject record;
    record.instanceID = instanceID;
    auto position = m_Pending.insert(m_Pending.end(), record);
    m_PendingIndex[instanceID] = position;
    return position;
}

bool PersistentManager::IsPending(InstanceID instanceID)
{
    Mutex_AutoLock lock(m_IntegrationMutex);
    return m_PendingIndex.count(instanceID) != 0;
}

bool PersistentManager::HasPendingObjects()
{
    Mutex_AutoLock lock(m_IntegrationMutex);
    return !m_Pending.empty();
}

bool PersistentManager::IsLoadingNow(InstanceID instanceID)
{
    Mutex_AutoLock lock(m_IntegrationMutex);
    return m_LoadingNow.count(instanceID) != 0;
}

void PersistentManager::ClearLoadingNow()
{
    Mutex_AutoLock lock(m_IntegrationMutex);
    m_LoadingNow.clear();
}

Object* PersistentManager::FinishPendingObject(PendingObject record, bool awake)
{
    Object* object = record.object;
    if (object != nullptr)
    {
        ObjectMapAutoLock lock;
        // Two records for one id (a retried read) or a main-thread read in between: the id keeps
        // the object already registered and the late copy is dropped before anyone saw it.
        Object* registered = FindObjectInMap(record.instanceID);
        if (registered != nullptr && registered != object)
        {
            DeleteObjectStorage(object);
            object = registered;
            awake = false;
        }
        else if (registered == nullptr)
        {
            Object::RegisterInstanceID(object);
        }
    }
    m_IntegrationMutex.Unlock();
    if (object != nullptr && awake)
        object->AwakeFromLoad(kAwakeLoadedThreaded);
    return object;
}

// Removes a completed record of the id when there is one; `taken` tells whether one was.
Object* PersistentManager::TakePendingObject(InstanceID instanceID, bool& taken)
{
    taken = false;
    m_IntegrationMutex.Lock();
    auto found = m_PendingIndex.find(instanceID);
    if (found == m_PendingIndex.end())
    {
        m_IntegrationMutex.Unlock();
        return nullptr;
    }
    if (!found->second->threadAwakeDone)
    {
        m_IntegrationMutex.Unlock();
        LogError("Internal thread activation error. Activating object that has not been fully thread loaded.");
        return nullptr;
    }
    const PendingObject record = *found->second;
    m_Pending.erase(found->second);
    m_PendingIndex.erase(found);
    taken = true;
    return FinishPendingObject(record, true);
}

void PersistentManager::DropKnownIDs(InstanceID* instanceIDs, int count)
{
    {
        Mutex_AutoLock lock(m_IntegrationMutex);
        for (int i = 0; i < count; ++i)
        {
            if (m_PendingIndex.count(instanceIDs[i]) != 0)
                instanceIDs[i] = 0;
        }
    }
    ObjectMapAutoLock lock;
    RemoveLoadedInstanceIDs(instanceIDs, count);
}

// The caller holds the main mutex and has pushed the file. Reads one object into a new pending
// record and runs its loading-thread awake; false when the file does not hold it.
bool PersistentManager::ReadPendingObject(int32_t fileIndex, LocalIdentifierInFile localID, InstanceID instanceID,
                                          bool persistent, Object** produced)
{
    PersistentFileSource* file = m_Files[fileIndex].file;
    auto record = AddPendingRecord(instanceID);
    Object* object = file->ProduceObject(localID, instanceID, kCreateObjectFromThread, persistent, nullptr);
    if (object != nullptr)
        object->AwakeFromLoadThreaded();
    {
        Mutex_AutoLock lock(m_IntegrationMutex);
        record->object = object;
        record->threadAwakeDone = true;
    }
    if (produced != nullptr)
        *produced = object;
    return object != nullptr;
}

// ---------------------------------------------------------------------------------------------
// Loading

Object* PersistentManager::ReadObject(InstanceID instanceID)
{
    MainLock lock(*this);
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
        object->AwakeFromLoad(kAwakeLoadedFromDisk);
    return object;
}

Object* PersistentManager::ReadObjectThreaded(InstanceID instanceID)
{
    MainLock lock(*this);
    {
        Mutex_AutoLock integrationLock(m_IntegrationMutex);
        auto found = m_PendingIndex.find(instanceID);
        if (found != m_PendingIndex.end() && found->second->object != nullptr)
            return found->second->object;
    }

    int32_t fileIndex = -1;
    LocalIdentifierInFile localID = 0;
    if (!m_Remapper.ToFileAndLocalID(instanceID, fileIndex, localID) || fileIndex == -1)
        return nullptr;
    if (GetFile(fileIndex) == nullptr)
        return nullptr;

    m_ActiveFiles.push_back(fileIndex);
    {
        Mutex_AutoLock integrationLock(m_IntegrationMutex);
        m_LoadingNow.insert(instanceID);
    }
    // Objects of a preallocated range are scene objects: never found again through their file.
    const bool persistent = !m_Remapper.IsInPreallocatedRange(instanceID);
    Object* object = nullptr;
    ReadPendingObject(fileIndex, localID, instanceID, persistent, &object);
    m_ActiveFiles.pop_back();
    return object;
}

void PersistentManager::ReadObjectsThreaded(const InstanceID* instanceIDs, int count, LoadProgress* progress)
{
    if (count <= 0)
        return;
    MainLock lock(*this);
    std::vector<InstanceID> ids(instanceIDs, instanceIDs + count);
    DropKnownIDs(ids.data(), count);

    for (InstanceID instanceID : ids)
    {
        int32_t fileIndex = -1;
        LocalIdentifierInFile localID = 0;
        const bool readable = instanceID != 0 && !IsLoadingNow(instanceID) &&
                              m_Remapper.ToFileAndLocalID(instanceID, fileIndex, localID) && fileIndex != -1 &&
                              GetFile(fileIndex) != nullptr;
        if (!readable)
        {
            if (progress != nullptr)
                progress->Step();
            continue;
        }
        m_ActiveFiles.push_back(fileIndex);
        ReadPendingObject(fileIndex, localID, instanceID, true, nullptr);
        if (progress != nullptr)
            progress->Step();
        m_ActiveFiles.pop_back();
    }
    ClearLoadingNow();
}

bool PersistentManager::ReadFileThreaded(const std::string& path, const LocalIdentifierInFile* localIDs,
                                         InstanceID* instanceIDs, int count, bool preallocate, LoadProgress* progress)
{
    MainLock lock(*this);
    const int32_t fileIndex = InsertPathName(path, true);
    if (fileIndex == -1)
        return true;
    PersistentFileSource* file = GetFile(fileIndex);
    if (file == nullptr)
        return true;

    std::vector<LocalIdentifierInFile> allLocalIDs;
    std::vector<InstanceID> ownInstanceIDs;
    if (count == -1)
    {
        file->GetAllLocalIDs(allLocalIDs);
        localIDs = allLocalIDs.data();
        count = static_cast<int>(allLocalIDs.size());
        if (progress != nullptr)
            progress->total += static_cast<float>(count);
        ownInstanceIDs.assign(allLocalIDs.size(), 0);
        instanceIDs = ownInstanceIDs.data();
    }

    if (preallocate)
    {
        LocalIdentifierInFile largest = 0;
        for (int i = 0; i < count; ++i)
            largest = std::max(largest, localIDs[i]);
        InstanceID firstID = 0;
        if (!m_Remapper.PreallocateRange(fileIndex, largest, firstID))
        {
            LogError("Failed to read file '" + path + "' because its object ids do not fit in the instance id range.");
            return true;
        }
        for (int i = 0; i < count; ++i)
            instanceIDs[i] = localIDs[i] > 0 ? firstID + 2 * localIDs[i] : 0;
    }
    else
    {
        for (int i = 0; i < count; ++i)
            instanceIDs[i] = m_Remapper.ToInstanceID(fileIndex, localIDs[i]);
        DropKnownIDs(instanceIDs, count);
    }

    m_ActiveFiles.push_back(fileIndex);
    for (int i = 0; i < count; ++i)
    {
        if (instanceIDs[i] == 0 || IsLoadingNow(instanceIDs[i]))
        {
            if (progress != nullptr)
                progress->Step();
            continue;
        }
        ReadPendingObject(fileIndex, localIDs[i], instanceIDs[i], !preallocate, nullptr);
        if (progress != nullptr)
            progress->Step();
    }
    m_ActiveFiles.pop_back();
    ClearLoadingNow();
    if (preallocate)
        m_Remapper.ClearPreallocatedRange();
    return false;
}

bool PersistentManager::ReloadFromDisk(Object* object)
{
    MainLock lock(*this);
    int32_t fileIndex = -1;
    LocalIdentifierInFile localID = 0;
    if (!m_Remapper.ToFileAndLocalID(object->GetInstanceID(), fileIndex, localID))
    {
        LogError("Trying to reload asset from disk that is not stored on disk", object->GetInstanceID());
        return false;
    }
    PersistentFileSource* file = fileIndex != -1 ? GetFile(fileIndex) : nullptr;
    if (file == nullptr)
    {
        LogError("Trying to reload asset but can't find object on disk", object->GetInstanceID());
        return false;
    }
    m_ActiveFiles.push_back(fileIndex);
    file->ProduceObject(localID, object->GetInstanceID(), kCreateObjectDefault, true, object);
    m_ActiveFiles.pop_back();
    object->AwakeFromLoad(kAwakeLoadedFromDisk);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Hand-over to the main thread

void PersistentManager::WaitUntilIntegrated()
{
    {
        Mutex_AutoLock lock(m_IntegrationMutex);
        m_IntegrationAllowed.store(true);
    }
    while (HasPendingObjects())
        Thread::Sleep(kIntegrationPollSeconds);
    Mutex_AutoLock lock(m_IntegrationMutex);
    m_IntegrationAllowed.store(false);
}

void PersistentManager::IntegrateWithBudget(double seconds)
{
    if (!m_IntegrationAllowed.load() || !m_IntegrationMutex.TryLock())
        return;
    if (m_Pending.empty())
    {
        m_IntegrationMutex.Unlock();
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (;;)
    {
        // Strictly in read order: a record still being finished by the loading thread stops the frame.
        PendingObject& first = m_Pending.front();
        if (!first.threadAwakeDone)
        {
            LogError("Stalling Integration because ThreadAwake for object is not completed");
            m_IntegrationMutex.Unlock();
            return;
        }
        const PendingObject record = first;
        auto indexed = m_PendingIndex.find(record.instanceID);
        if (indexed != m_PendingIndex.end() && indexed->second == m_Pending.begin())
            m_PendingIndex.erase(indexed);
        m_Pending.pop_front();
        FinishPendingObject(record, true);

        if (!m_IntegrationAllowed.load() || !m_IntegrationMutex.TryLock())
            return;
        if (m_Pending.empty() || SecondsSince(start) > seconds)
        {
            m_IntegrationMutex.Unlock();
            return;
        }
    }
}

void PersistentManager::MovePendingObjects(std::vector<Object*>& output)
{
    // An object already registered under a record's id (read on demand while the records were
    // made), or an earlier record of the same id, keeps the id: the late copy is dropped, as
    // when records are integrated one by one.
    Mutex_AutoLock lock(m_IntegrationMutex);
    ObjectMapAutoLock mapLock;
    std::set<InstanceID> moved;
    for (const PendingObject& record : m_Pending)
    {
        if (record.object == nullptr)
            continue;
        if (FindObjectInMap(record.instanceID) == nullptr && moved.insert(record.instanceID).second)
            output.push_back(record.object);
        else
            DeleteObjectStorage(record.object);
    }
    m_Pending.clear();
    m_PendingIndex.clear();
}

void PersistentManager::MovePendingToAwakeQueue(AwakeQueue& queue)
{
    std::vector<Object*> objects;
    MovePendingObjects(objects);
    for (Object* object : objects)
        queue.Add(*object);
}

void PersistentManager::IntegrateAllPending()
{
    AwakeQueue queue(kMemSerialization);
    MovePendingToAwakeQueue(queue);
    queue.RegisterObjectInstanceIDs();
    AwakeQueuedObjects(queue);
}

void PersistentManager::AwakeQueuedObjects(AwakeQueue& queue)
{
    queue.PersistentManagerAwakeFromLoad(kAwakeLoadedThreaded);
}

// ---------------------------------------------------------------------------------------------
// Forgetting

void PersistentManager::UnregisterObject(InstanceID instanceID, int mode)
{
    Object* object = FindObjectInMapLocked(instanceID);
    if (object != nullptr && !object->IsPersistent())
        return;
    MainLock lock(*this);
    if (mode == 1)
    {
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
    MainLock lock(*this);
    const int32_t index = InsertPathName(path, false);
    if (index == -1)
        return false;
    std::vector<InstanceID> removed;
    m_Remapper.RemoveFile(index, removed);
    return true;
}

void PersistentManager::CollectLoadedObjectsOfFile(const std::string& path, std::set<InstanceID>& output)
{
    MainLock lock(*this);
    const int32_t index = InsertPathName(path, false);
    if (index != -1)
        m_Remapper.CollectLoaded(index, output);
}

// ---------------------------------------------------------------------------------------------
// References relative to the active file

InstanceID PersistentManager::LocalRefToInstanceID(int32_t fileID, LocalIdentifierInFile pathID)
{
    MainLock lock(*this);
    const int32_t active = ActiveFileIndex();
    if (pathID == 0 || active == -1)
        return 0;
    int32_t target = active;
    if (fileID != 0 && !m_LocalToFileIndex[active].Find(fileID, target))
        return 0;
    return m_Remapper.ToInstanceID(target, pathID);
}

FileAndPathID PersistentManager::InstanceIDToLocalRef(InstanceID instanceID)
{
    MainLock lock(*this);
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
    m_FileIndexToLocal[active].Set(fileIndex, fileID);
    m_LocalToFileIndex[active].Set(fileID, fileIndex);
    return FileAndPathID{fileID, localID};
}

void PersistentManager::BeginFileTransfer(const std::string& path, std::vector<std::string>* externalPaths)
{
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
    delete gPersistentManager.exchange(nullptr);
}
