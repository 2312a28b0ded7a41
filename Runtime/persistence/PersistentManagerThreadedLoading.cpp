// Loading-thread reads into pending records (single objects, batches and whole files) and
// their hand-over to the main thread: integration within a budget or all at once through an
// awake queue.
#include "Runtime/persistence/PersistentManager.h"

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/threads/Thread.h"
#include "Runtime/serialize/AwakeQueue.h"
#include "Runtime/persistence/PersistentManagerPrivate.h"

namespace
{
// The main thread integrates a level's records within a frame or two: a longer step left the
// loading thread asleep for most of a start-up after the work was done.
constexpr double kIntegrationPollSeconds = 0.001;

double IntegrationSecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}

// ---------------------------------------------------------------------------------------------
// Pending records

bool PersistentManager::IsPending(InstanceID instanceID)
{
    Mutex_AutoLock lock(m_IntegrationMutex);
    return m_Pending.Contains(instanceID);
}

bool PersistentManager::HasPendingObjects()
{
    Mutex_AutoLock lock(m_IntegrationMutex);
    return !m_Pending.Empty();
}

// Only the threaded reads touch the set, each holding the main mutex throughout: no lock of
// its own, which would cost two more per object read.
bool PersistentManager::IsLoadingNow(InstanceID instanceID)
{
    return m_LoadingNow.count(instanceID) != 0;
}

void PersistentManager::ClearLoadingNow()
{
    m_LoadingNow.clear();
}

Object* PersistentManager::FinishPendingObject(PendingObjectQueue::Record record, bool awake)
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
        AwakeLoadedObject(*object, kAwakeLoadedThreaded);
    return object;
}

// Removes a completed record of the id when there is one; `taken` tells whether one was.
Object* PersistentManager::TakePendingObject(InstanceID instanceID, bool& taken)
{
    taken = false;
    m_IntegrationMutex.Lock();
    const PendingObjectQueue::Record* found = m_Pending.Find(instanceID);
    if (found == nullptr)
    {
        m_IntegrationMutex.Unlock();
        return nullptr;
    }
    if (!found->threadAwakeDone)
    {
        m_IntegrationMutex.Unlock();
        LogError("Internal thread activation error. Activating object that has not been fully thread loaded.");
        return nullptr;
    }
    const PendingObjectQueue::Record record = *found;
    m_Pending.Remove(instanceID);
    taken = true;
    return FinishPendingObject(record, true);
}

void PersistentManager::DropKnownIDs(InstanceID* instanceIDs, int count)
{
    {
        Mutex_AutoLock lock(m_IntegrationMutex);
        for (int i = 0; i < count; ++i)
        {
            if (m_Pending.Contains(instanceIDs[i]))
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
    // The object exists before its data is read and its record names it from the start: a
    // reference the object makes to itself while it is read (a script component's stored field
    // pointing back at it) finds it instead of reading it again, without end.
    Object* created = nullptr;
    if (file->IsAvailable(localID))
    {
        const ClassID classID = file->GetClassID(localID);
        created = CreateObjectOfClass(classID, instanceID, kMemBaseObject, kCreateObjectFromThread);
        if (created == nullptr)
            LogError("Could not produce class with ID " + std::to_string(classID));
    }
    PendingObjectQueue::Ticket ticket;
    {
        Mutex_AutoLock lock(m_IntegrationMutex);
        ticket = m_Pending.Push(instanceID);
        m_Pending.Get(ticket).object = created;
    }
    Object* object =
        created != nullptr ? file->ProduceObject(localID, instanceID, kCreateObjectFromThread, persistent, created)
                           : nullptr;
    if (object != nullptr)
        object->AwakeFromLoadThreaded();
    {
        // No one takes a record before its awake is done, so the ticket still names it.
        Mutex_AutoLock lock(m_IntegrationMutex);
        PendingObjectQueue::Record& record = m_Pending.Get(ticket);
        record.object = object;
        record.threadAwakeDone = true;
    }
    // A failed read's object goes once its record no longer names it.
    if (object == nullptr && created != nullptr)
        DeleteObjectStorage(created);
    if (produced != nullptr)
        *produced = object;
    return object != nullptr;
}

// ---------------------------------------------------------------------------------------------
// Loading-thread reads

Object* PersistentManager::ReadObjectThreaded(InstanceID instanceID)
{
    PersistentManagerMainLock lock(*this);
    {
        Mutex_AutoLock integrationLock(m_IntegrationMutex);
        const PendingObjectQueue::Record* found = m_Pending.Find(instanceID);
        if (found != nullptr && found->object != nullptr)
            return found->object;
    }

    int32_t fileIndex = -1;
    LocalIdentifierInFile localID = 0;
    if (!m_Remapper.ToFileAndLocalID(instanceID, fileIndex, localID) || fileIndex == -1)
        return nullptr;
    if (GetFile(fileIndex) == nullptr)
        return nullptr;

    m_ActiveFiles.push_back(fileIndex);
    m_LoadingNow.insert(instanceID);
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
    PersistentManagerMainLock lock(*this);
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
    // -1 asks for the whole file; any other count must come with the ids it counts.
    if (count < -1 || (count > 0 && (localIDs == nullptr || instanceIDs == nullptr)))
    {
        LogError("Failed to read file '" + path + "' because the count of objects to read (" +
                 std::to_string(count) + ") does not match the ids given.");
        return true;
    }
    PersistentManagerMainLock lock(*this);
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

    {
        Mutex_AutoLock integrationLock(m_IntegrationMutex);
        m_Pending.Reserve(static_cast<size_t>(count));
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
    if (m_Pending.Empty())
    {
        m_IntegrationMutex.Unlock();
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (;;)
    {
        // Strictly in read order: a record still being finished by the loading thread stops the frame.
        const PendingObjectQueue::Record& first = m_Pending.Front();
        if (!first.threadAwakeDone)
        {
            LogError("Stalling Integration because ThreadAwake for object is not completed");
            m_IntegrationMutex.Unlock();
            return;
        }
        const PendingObjectQueue::Record record = first;
        m_Pending.PopFront();
        FinishPendingObject(record, true);

        if (!m_IntegrationAllowed.load() || !m_IntegrationMutex.TryLock())
            return;
        if (m_Pending.Empty() || IntegrationSecondsSince(start) > seconds)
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
    // Repeated ids are rare (a level read gives every object its own id): only then does a
    // record need the first-wins check, which would cost a set node per object.
    const bool hasRepeatedIDs = m_Pending.HasRepeatedIDs();
    std::set<InstanceID> moved;
    output.reserve(output.size() + m_Pending.Size());
    m_Pending.ForEach([&](const PendingObjectQueue::Record& record) {
        if (record.object == nullptr)
            return;
        if (FindObjectInMap(record.instanceID) == nullptr &&
            (!hasRepeatedIDs || moved.insert(record.instanceID).second))
            output.push_back(record.object);
        else
            DeleteObjectStorage(record.object);
    });
    m_Pending.Clear();
}

void PersistentManager::MovePendingToAwakeQueue(AwakeQueue& queue)
{
    std::vector<Object*> objects;
    MovePendingObjects(objects);
    queue.AddObjects(objects);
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
