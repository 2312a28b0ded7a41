// The instance-id map from id to live object, its mutex and the run-time id counter;
// creating objects by class id, looking them up (falling back to the persistent
// manager for ids stored in files) and destroying them one by one.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "Runtime/core/objects/DenseHashMap.h"
#include "Runtime/core/objects/Object.h"

// Instance ids are even and handed out in runs (run-time ids downward, ids from files upward).
// Four neighbouring ids share a 64-byte line of slots, so the ids in use touch few lines; the
// groups of four are spread over the table by an odd multiplier, a bijection on the group
// bits: a run of ids no longer than the table never collides with itself, and the probe of a
// removed or missing id soon leaves its group.
struct InstanceIDHash
{
    uint32_t operator()(InstanceID id) const
    {
        const uint32_t half = static_cast<uint32_t>(id) >> 1;
        return ((half >> 2) * 0x9E3779B1u) << 2 | (half & 3u);
    }
};

using ObjectMap = DenseHashMap<InstanceID, Object*, InstanceIDHash>;

constexpr InstanceID kObjectMapEmptyKey = -1;
constexpr InstanceID kObjectMapDeletedKey = -2;
constexpr size_t kObjectMapInitialBuckets = 0x20000;

// Created by the object model's static set-up; read without a lock on the main thread.
extern ObjectMap* gObjectMap;

void LockObjectMap();
void UnlockObjectMap();

struct ObjectMapAutoLock
{
    ObjectMapAutoLock() { LockObjectMap(); }
    ~ObjectMapAutoLock() { UnlockObjectMap(); }
    ObjectMapAutoLock(const ObjectMapAutoLock&) = delete;
    ObjectMapAutoLock& operator=(const ObjectMapAutoLock&) = delete;
};

Object* CreateObjectOfClass(ClassID classID, InstanceID instanceID, MemLabel label, ObjectCreationMode mode);

// Moves the run-time id counter past the range kept for the global managers' era: the next
// run-time id after this is -10,002 unless ids have already gone further.
void ReserveRuntimeInstanceIDs();

// Moves on whenever an object leaves the map. Inserting never replaces an entry, so while the
// count stays, every id the map held still finds the same object: a holder of ids checked
// once may skip checking them again. Relaxed, read unlocked like the main thread's lookups.
extern std::atomic<uint32_t> gObjectMapRemovals;
inline uint32_t GetObjectMapRemovalCount()
{
    return gObjectMapRemovals.load(std::memory_order_relaxed);
}

// No lock, no loading: the main thread's plain lookup.
inline Object* FindObjectInMap(InstanceID instanceID)
{
    return gObjectMap->Lookup(instanceID);
}
Object* FindObjectInMapLocked(InstanceID instanceID);
Object* LoadObjectByInstanceID(InstanceID instanceID);
Object* InstanceIDToObject(InstanceID instanceID);
bool IsObjectAvailable(InstanceID instanceID);
// The caller holds the mutex: every id the map holds is replaced by 0.
void RemoveLoadedInstanceIDs(InstanceID* instanceIDs, int count);
int FindObjectsOfClassID(ClassID classID, std::vector<InstanceID>* output, bool sorted);
int FindObjectPointersOfClassID(ClassID classID, std::vector<Object*>* output, bool sorted);

// Caller holds the mutex.
void DeleteObjectLocked(Object* object);
// Destructor and memory only, for objects already prepared with Object::PrepareDelete.
void DeleteObjectStorage(Object* object);
// The low-level delete: tells the persistent manager first, then deletes under the mutex.
void DestroySingleObject(Object* object);
void DestroyLoadedObject(Object* object);
void DestroyObjectByInstanceID(InstanceID instanceID);

void SetDestroyImmediateForbidden(bool forbidden);
bool IsDestroyImmediateForbidden();

template <class T>
T* CreateObjectOfType(MemLabel label = kMemBaseObject)
{
    return static_cast<T*>(CreateObjectOfClass(T::kClassID, 0, label, kCreateObjectDefault));
}
