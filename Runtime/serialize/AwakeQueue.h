// AwakeQueue: objects loaded or created together, collected in eight buckets by class so
// that their after-load calls run once all of them exist and in dependency order:
// managers, assets, physics bodies, canvases, game objects and components, animators,
// terrain data, then script components in their scripts' execution order. Uses the
// object map and the class registry.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/objects/Object.h"
#include "Runtime/serialize/LabelAllocator.h"

constexpr int kAwakeQueueBucketCount = 8;

// The bucket an object of the class goes to.
int GetAwakeQueueBucket(ClassID classID);

// The execution order of a script component's script; installed by the scripting code
// (a queue without it treats every script component as order 0).
using ScriptExecutionOrderFunction = int (*)(Object& scriptBehaviour);
void SetScriptExecutionOrderFunction(ScriptExecutionOrderFunction function);
ScriptExecutionOrderFunction GetScriptExecutionOrderFunction();

class AwakeQueue;

// Runs over the objects of a file once they are registered and before the first of them wakes,
// so that no awake walks a link the file got wrong; installed by the scene hierarchy (without
// it the objects wake as they were read).
using LoadedObjectsRepairFunction = void (*)(const AwakeQueue& queue);
void SetLoadedObjectsRepairFunction(LoadedObjectsRepairFunction function);
LoadedObjectsRepairFunction GetLoadedObjectsRepairFunction();

class AwakeQueue
{
public:
    struct Item
    {
        Object* object;
        InstanceID instanceID;
        ClassID classID;
    };

    explicit AwakeQueue(MemLabel label);
    AwakeQueue(const AwakeQueue&) = delete;
    AwakeQueue& operator=(const AwakeQueue&) = delete;

    // Capacity for n items in each of buckets 1 to 7.
    void Reserve(size_t count);
    void Add(Object& object);
    // Adds every object, each bucket grown once to what it will hold.
    void AddObjects(const std::vector<Object*>& objects);
    // Stamps each object's class id and enters it into the instance-id map, in one locked pass;
    // for objects created away from the main thread.
    void RegisterObjectInstanceIDs();
    // Sorts the bucket by ascending instance id, then awakes its objects.
    void AwakeBucket(int bucket, AwakeFromLoadMode mode);
    // The objects of a file: repaired (see SetLoadedObjectsRepairFunction), then every bucket in
    // turn, each in ascending instance-id order.
    void PersistentManagerAwakeFromLoad(AwakeFromLoadMode mode);
    // Every bucket in turn in insertion order, the script components by ascending execution
    // order (equal orders by descending instance id).
    void AwakeAll(AwakeFromLoadMode mode);
    void ClearBucket(int bucket);
    void Clear();

    // A bucket index outside 0..7 is logged; it reads as an empty bucket and awakes or clears nothing.
    const std::vector<Item, LabelAllocator<Item>>& GetBucket(int bucket) const;
    size_t Size() const;

private:
    std::vector<Item, LabelAllocator<Item>> m_Buckets[kAwakeQueueBucketCount];
    MemLabel m_Label;
};

// Object::AwakeFromLoad through the object's virtual operation.
void CallAwakeFromLoad(Object& object, AwakeFromLoadMode mode);

// An object read from a file: its stored fields are checked and held to their ranges
// (Object::CheckConsistency), then it wakes.
void AwakeLoadedObject(Object& object, AwakeFromLoadMode mode);

// Monotonic clock ticks to nanoseconds (the tick source counts nanoseconds here).
uint64_t GetMonotonicTicks();
uint64_t MachTicksToNanoseconds(uint64_t ticks);
