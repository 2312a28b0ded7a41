/*
 * Keeps the table from instance id to live object and runs creation, lookup and destruction around
 * it. Creation calls the class's factory, stamps an id and, in most modes, registers the object.
 * Lookup tries the table first and then the persistent store, with separate paths for the main
 * thread and the others. Destruction raises the destroy event and leaves the table before the
 * destructor runs and the memory is freed. Changes to the table need the recursive mutex, taken
 * here or already held by the caller.
 */
#include "Runtime/core/objects/ObjectMap.h"

#include <algorithm>
#include <atomic>

#include "Runtime/core/objects/PersistentStore.h"
#include "Runtime/core/process/StaticInitializers.h"
#include "Runtime/core/sync/CurrentThread.h"
#include "Runtime/core/logging/Assert.h"
#include "Runtime/core/sync/Mutex.h"

ObjectMap* gObjectMap = nullptr;
std::atomic<uint32_t> gObjectMapRemovals{0};

namespace
{
// Recursive: a destroy callback may destroy further objects.
Mutex gObjectMapMutex;
// Decreased by 2 before each use, so the first run-time id is -12.
InstanceID gRuntimeInstanceIDCounter = -10;
std::atomic<bool> gDestroyImmediateForbidden{false};

void InitializeObjectModel()
{
    void* memory = AllocateWithLabel(sizeof(ObjectMap), alignof(ObjectMap), kMemBaseObject, 0, __FILE__, __LINE__);
    gObjectMap = new (memory) ObjectMap(kObjectMapInitialBuckets);
    // The two marker keys, -1 and -2, can't belong to objects; run-time ids start at -12 and go
    // down, so they stay clear of both.
    gObjectMap->SetEmptyKey(kObjectMapEmptyKey);
    gObjectMap->SetDeletedKey(kObjectMapDeletedKey);
}

void CleanupObjectModel()
{
    gObjectMap->~ObjectMap();
    FreeWithLabel(gObjectMap, kMemBaseObject);
    gObjectMap = nullptr;
}

const bool gRegisteredObjectModel = (RegisterStaticInitAndCleanup(InitializeObjectModel, CleanupObjectModel, 0), true);

InstanceID NextRuntimeInstanceID()
{
    gRuntimeInstanceIDCounter -= 2;
    return gRuntimeInstanceIDCounter;
}
}

void LockObjectMap()
{
    gObjectMapMutex.Lock();
}

void UnlockObjectMap()
{
    gObjectMapMutex.Unlock();
}

void Object::RegisterInstanceID(Object* object)
{
    gObjectMap->Insert(ObjectMap::Pair{object->GetInstanceID(), object});
}

void Object::RegisterInstanceIDLocking(Object* object)
{
    ObjectMapAutoLock lock;
    RegisterInstanceID(object);
}

void Object::AllocateAndAssignInstanceID(Object* object)
{
    ObjectMapAutoLock lock;
    // Drawing the id and inserting the object share one lock, so two threads can't draw the same
    // id.
    object->SetInstanceIDAndStampClass(NextRuntimeInstanceID());
    RegisterInstanceID(object);
}

Object* CreateObjectOfClass(ClassID classID, InstanceID instanceID, MemLabel label, ObjectCreationMode mode)
{
    const ClassRecord* record = GetRegisteredClass(classID);
    // Abstract classes are registered with a null factory, so asking for one gives null just as an
    // unknown class id does.
    if (record == nullptr || record->factory == nullptr)
        return nullptr;
    Object* object = record->factory(label, mode);
    if (object == nullptr)
        return nullptr;

    // A given id is stamped in every mode but registered only in the two modes below; in any
    // other, the caller has to register the object.
    if (instanceID != 0)
    {
        object->SetInstanceIDAndStampClass(instanceID);
        if (mode == kCreateObjectDefault)
            Object::RegisterInstanceIDLocking(object);
        else if (mode == kCreateObjectLockHeld)
            Object::RegisterInstanceID(object);
    }
    else if (mode == kCreateObjectLockHeld)
    {
        object->SetInstanceIDAndStampClass(NextRuntimeInstanceID());
        Object::RegisterInstanceID(object);
    }
    else
    {
        Object::AllocateAndAssignInstanceID(object);
    }
    return object;
}

void ReserveRuntimeInstanceIDs()
{
    ObjectMapAutoLock lock;
    // Only ever moves the counter down: from -40 it jumps to -10000, while -12000 stays, so ids
    // already given out are not repeated.
    if (gRuntimeInstanceIDCounter >= -9999)
        gRuntimeInstanceIDCounter = -10000;
}

Object* FindObjectInMapLocked(InstanceID instanceID)
{
    ObjectMapAutoLock lock;
    return FindObjectInMap(instanceID);
}

Object* LoadObjectByInstanceID(InstanceID instanceID)
{
    // Run-time ids are negative, so only positive ids can name a stored object.
    if (instanceID <= 0)
        return nullptr;
    return ReadPersistentObject(instanceID);
}

Object* InstanceIDToObject(InstanceID instanceID)
{
    if (instanceID == 0)
        return nullptr;
    if (IsMainThread())
    {
        if (Object* object = FindObjectInMap(instanceID))
            return object;
        return LoadObjectByInstanceID(instanceID);
    }
    if (Object* object = FindObjectInMapLocked(instanceID))
        return object;
    return ReadPersistentObjectThreaded(instanceID);
}

bool IsObjectAvailable(InstanceID instanceID)
{
    if (FindObjectInMapLocked(instanceID) != nullptr)
        return true;
    return IsPersistentObjectAvailable(instanceID);
}

void RemoveLoadedInstanceIDs(InstanceID* instanceIDs, int count)
{
    Assert(gObjectMapMutex.IsHeldByCurrentThread());
    for (int i = 0; i < count; ++i)
    {
        // Positions are kept: with only 40 loaded, {12, 40, 56} becomes {12, 0, 56}.
        if (FindObjectInMap(instanceIDs[i]) != nullptr)
            instanceIDs[i] = 0;
    }
}

int FindObjectsOfClassID(ClassID classID, std::vector<InstanceID>* output, bool sorted)
{
    // The loading thread registers the objects it reads while the main thread searches: the walk
    // holds the map's lock, or an insertion's rehash pulls the entries from under it.
    ObjectMapAutoLock lock;
    int count = 0;
    // Entries the caller already had keep their place, as only those appended from here on are
    // sorted. A null output just counts.
    const size_t start = output != nullptr ? output->size() : 0;
    for (const ObjectMap::Pair& pair : *gObjectMap)
    {
        if (!pair.second->IsDerivedFromClass(classID))
            continue;
        ++count;
        if (output != nullptr)
            output->push_back(pair.first);
    }
    if (output != nullptr && sorted)
        std::sort(output->begin() + start, output->end());
    return count;
}

int FindObjectPointersOfClassID(ClassID classID, std::vector<Object*>* output, bool sorted)
{
    ObjectMapAutoLock lock;
    int count = 0;
    const size_t start = output != nullptr ? output->size() : 0;
    for (const ObjectMap::Pair& pair : *gObjectMap)
    {
        if (!pair.second->IsDerivedFromClass(classID))
            continue;
        ++count;
        if (output != nullptr)
            output->push_back(pair.second);
    }
    if (output != nullptr && sorted)
    {
        // Ordered by id rather than by address, so the result doesn't depend on where objects were
        // allocated.
        std::sort(output->begin() + start, output->end(),
                  [](const Object* a, const Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    }
    return count;
}

void DeleteObjectStorage(Object* object)
{
    // The label lives in the object's own flags, so it must be read before the destructor ends the
    // object's life.
    const MemLabel label = object->GetMemoryLabel();
    object->~Object();
    FreeWithLabel(object, label);
}

void DeleteObjectLocked(Object* object)
{
    Assert(gObjectMapMutex.IsHeldByCurrentThread());
    // Must come before the destructor: event callbacks receive the object, and its id is needed to
    // find its table entry.
    Object::PrepareDelete(object);
    DeleteObjectStorage(object);
}

void DestroySingleObject(Object* object)
{
    if (object == nullptr)
        return;
    // The store is told while the object still has its id, which PrepareDelete sets to 0.
    if (object->IsPersistent())
        UnregisterPersistentObject(object->GetInstanceID(), true);
    ObjectMapAutoLock lock;
    DeleteObjectLocked(object);
}

void DestroyLoadedObject(Object* object)
{
    if (object == nullptr)
        return;
    ObjectMapAutoLock lock;
    DeleteObjectLocked(object);
}

void DestroyObjectByInstanceID(InstanceID instanceID)
{
    UnregisterPersistentObject(instanceID, false);
    // Held across lookup and delete so that no other thread can destroy the object in between; the
    // nested lock is fine because the mutex is recursive, and an id not found passes null, which
    // is ignored.
    ObjectMapAutoLock lock;
    DestroyLoadedObject(FindObjectInMap(instanceID));
}

void SetDestroyImmediateForbidden(bool forbidden)
{
    // The delete functions here don't consult this flag; callers ask for it themselves.
    gDestroyImmediateForbidden.store(forbidden);
}

bool IsDestroyImmediateForbidden()
{
    return gDestroyImmediateForbidden.load();
}
