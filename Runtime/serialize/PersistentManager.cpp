#include "Runtime/serialize/PersistentManager.h"

#include <algorithm>

#include "Runtime/core/objects/ObjectMap.h"

namespace
{
struct PersistentManagerAutoLock
{
    explicit PersistentManagerAutoLock(PersistentManager& manager) : m_Manager(manager) { m_Manager.Lock(); }
    ~PersistentManagerAutoLock() { m_Manager.Unlock(); }
    PersistentManager& m_Manager;
};
}

int32_t PersistentManager::FileIndexOfPath(const std::string& path)
{
    auto found = std::find(m_Paths.begin(), m_Paths.end(), path);
    if (found != m_Paths.end())
        return static_cast<int32_t>(found - m_Paths.begin());
    m_Paths.push_back(path);
    m_Files.push_back(nullptr);
    return static_cast<int32_t>(m_Paths.size() - 1);
}

const PersistentManager::ObjectLocation* PersistentManager::FindLocation(InstanceID instanceID) const
{
    auto found = m_Locations.find(instanceID);
    return found != m_Locations.end() ? &found->second : nullptr;
}

PersistentFileSource* PersistentManager::FileOf(const ObjectLocation& location) const
{
    return m_Files[location.fileIndex];
}

void PersistentManager::AddFile(const std::string& path, PersistentFileSource* file)
{
    PersistentManagerAutoLock lock(*this);
    m_Files[FileIndexOfPath(path)] = file;
}

PersistentFileSource* PersistentManager::GetSerializedFile(const std::string& path)
{
    PersistentManagerAutoLock lock(*this);
    auto found = std::find(m_Paths.begin(), m_Paths.end(), path);
    return found != m_Paths.end() ? m_Files[found - m_Paths.begin()] : nullptr;
}

InstanceID PersistentManager::GetInstanceIDOfLocalID(const std::string& path, LocalIdentifierInFile localID)
{
    PersistentManagerAutoLock lock(*this);
    const int32_t fileIndex = FileIndexOfPath(path);
    auto [position, inserted] = m_InstanceIDs.try_emplace({fileIndex, localID}, 0);
    if (inserted)
    {
        m_PersistentInstanceIDCounter += 2;
        position->second = m_PersistentInstanceIDCounter;
        m_Locations[position->second] = ObjectLocation{fileIndex, localID};
    }
    return position->second;
}

Object* PersistentManager::ReadAndRegister(InstanceID instanceID)
{
    const ObjectLocation* location = FindLocation(instanceID);
    if (location == nullptr || FileOf(*location) == nullptr)
        return nullptr;
    PersistentFileSource& file = *FileOf(*location);
    Object* object = CreateObjectOfClass(file.GetClassID(location->localID), instanceID, kMemBaseObject,
                                         kCreateObjectFromThread);
    if (object == nullptr)
        return nullptr;
    if (!file.ReadObject(location->localID, *object))
    {
        DeleteObjectStorage(object);
        return nullptr;
    }
    object->SetIsPersistent(true);
    Object::RegisterInstanceIDLocking(object);
    return object;
}

Object* PersistentManager::ReadObject(InstanceID instanceID)
{
    PersistentManagerAutoLock lock(*this);
    if (Object* loaded = FindObjectInMapLocked(instanceID))
        return loaded;
    Object* object = ReadAndRegister(instanceID);
    if (object != nullptr)
        object->AwakeFromLoad(kAwakeLoadedFromDisk);
    return object;
}

Object* PersistentManager::ReadObjectThreaded(InstanceID instanceID)
{
    PersistentManagerAutoLock lock(*this);
    if (Object* loaded = FindObjectInMapLocked(instanceID))
        return loaded;
    Object* object = ReadAndRegister(instanceID);
    if (object != nullptr)
        object->AwakeFromLoadThreaded();
    return object;
}

bool PersistentManager::IsObjectAvailable(InstanceID instanceID)
{
    PersistentManagerAutoLock lock(*this);
    if (FindObjectInMapLocked(instanceID) != nullptr)
        return true;
    const ObjectLocation* location = FindLocation(instanceID);
    if (location == nullptr || FileOf(*location) == nullptr)
        return false;
    const ClassRecord* record = GetRegisteredClass(FileOf(*location)->GetClassID(location->localID));
    return record != nullptr && !record->isAbstract;
}

void PersistentManager::UnregisterObject(InstanceID instanceID, bool)
{
    PersistentManagerAutoLock lock(*this);
    auto found = m_Locations.find(instanceID);
    if (found == m_Locations.end())
        return;
    Object* object = FindObjectInMapLocked(instanceID);
    if (object != nullptr && !object->IsPersistent())
        return;
    if (object != nullptr)
        object->SetIsPersistent(false);
    m_InstanceIDs.erase({found->second.fileIndex, found->second.localID});
    m_Locations.erase(found);
}

void PersistentManager::BeginFileTransfer(const std::string& path, std::vector<std::string>* externalPaths)
{
    Lock();
    m_ActiveFileIndex = FileIndexOfPath(path);
    m_ActiveExternalPaths = externalPaths;
}

void PersistentManager::EndFileTransfer()
{
    m_ActiveFileIndex = -1;
    m_ActiveExternalPaths = nullptr;
    Unlock();
}

FileAndPathID PersistentManager::InstanceIDToFileAndPathID(InstanceID instanceID)
{
    PersistentManagerAutoLock lock(*this);
    const ObjectLocation* location = instanceID != 0 ? FindLocation(instanceID) : nullptr;
    if (location == nullptr)
        return FileAndPathID{0, 0};
    if (location->fileIndex == m_ActiveFileIndex)
        return FileAndPathID{0, location->localID};
    if (m_ActiveExternalPaths == nullptr)
        return FileAndPathID{0, 0};

    const std::string& path = m_Paths[location->fileIndex];
    std::vector<std::string>& externals = *m_ActiveExternalPaths;
    auto found = std::find(externals.begin(), externals.end(), path);
    if (found == externals.end())
        found = externals.insert(externals.end(), path);
    return FileAndPathID{static_cast<int32_t>(found - externals.begin()) + 1, location->localID};
}

InstanceID PersistentManager::FileAndPathIDToInstanceID(int32_t fileID, LocalIdentifierInFile pathID)
{
    PersistentManagerAutoLock lock(*this);
    if (pathID == 0 || m_ActiveFileIndex < 0)
        return 0;
    if (fileID == 0)
        return GetInstanceIDOfLocalID(m_Paths[m_ActiveFileIndex], pathID);
    if (m_ActiveExternalPaths == nullptr || fileID < 0 || fileID > static_cast<int32_t>(m_ActiveExternalPaths->size()))
        return 0;
    return GetInstanceIDOfLocalID((*m_ActiveExternalPaths)[fileID - 1], pathID);
}

void PersistentManager::GlobalManagersLoaded()
{
    {
        PersistentManagerAutoLock lock(*this);
        if (m_PersistentInstanceIDCounter <= 9999)
            m_PersistentInstanceIDCounter = 10000;
    }
    ReserveRuntimeInstanceIDs();
}

PersistentManager& GetPersistentManager()
{
    static PersistentManager manager;
    return manager;
}
