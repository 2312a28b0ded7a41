/*
 * Groups freshly loaded objects into numbered buckets by class, then wakes them bucket by bucket,
 * so game managers wake first and script components last. Items are filed by Add or AddObjects,
 * and RegisterObjectInstanceIDs can then make their ids known to the object map; waking finds each
 * object through its id, not its stored pointer. PersistentManagerAwakeFromLoad runs the repair
 * hook, checks every object and wakes each bucket in rising id order. AwakeAll does neither repair
 * nor check, and sorts only the scripts, by execution order. The two hooks are shared by all
 * queues.
 */
#include "Runtime/serialize/AwakeQueue.h"

#include <algorithm>
#include <ctime>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ClassIDs.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/objects/PPtr.h"

namespace
{
ScriptExecutionOrderFunction gExecutionOrderFunction = nullptr;
LoadedObjectsRepairFunction gLoadedObjectsRepairFunction = nullptr;

// The range test comes first so that an id outside the class table never reaches the lookup, and
// the hierarchy is asked only about registered classes.
bool IsRegisteredAndDerivedFrom(ClassID classID, ClassID baseClassID)
{
    return classID >= 0 && classID < kClassIDCount && GetRegisteredClass(classID) != nullptr &&
           IsDerivedFrom(classID, baseClassID);
}

// 0 when the object is gone, is no script component or no order function is installed.
int ExecutionOrderOf(InstanceID instanceID)
{
    Object* object = DereferencePPtr(instanceID);
    if (object == nullptr || gExecutionOrderFunction == nullptr)
        return 0;
    const ClassID classID = object->GetClassID();
    // The exact class is compared first, which spares the common case the hierarchy lookup.
    if (classID != ClassIDs::kScriptBehaviour && !IsRegisteredAndDerivedFrom(classID, ClassIDs::kScriptBehaviour))
        return 0;
    return gExecutionOrderFunction(*object);
}

// On a bad index the callers do not fail: GetBucket hands out an empty list, while AwakeBucket and
// ClearBucket return without doing anything.
bool IsBucketIndex(int bucket, const char* operation)
{
    if (bucket >= 0 && bucket < kAwakeQueueBucketCount)
        return true;
    LogError(FormatString("AwakeQueue::%s: there is no bucket %d (buckets are 0 to %d)", operation, bucket,
                          kAwakeQueueBucketCount - 1));
    return false;
}

// A destroyed object's id no longer resolves and is skipped.
void AwakeItem(const AwakeQueue::Item& item, AwakeFromLoadMode mode)
{
    if (Object* object = DereferencePPtr(item.instanceID))
        CallAwakeFromLoad(*object, mode);
}
}

int GetAwakeQueueBucket(ClassID classID)
{
    // Classes with a place of their own are settled before the base-class tests below, which would
    // otherwise put those that are components into 4. A rigidbody gets 2 and so wakes before a
    // plain component in 4; an id that is unregistered or out of range ends in 1.
    switch (classID)
    {
    case ClassIDs::kAnimator:
        return 5;
    case ClassIDs::kScriptBehaviour:
        return 7;
    case ClassIDs::kTerrainData:
        return 6;
    case ClassIDs::kRigidbody2D:
    case ClassIDs::kRigidbody:
        return 2;
    case ClassIDs::kGameObject:
        return 4;
    case ClassIDs::kCanvas:
        return 3;
    default:
        break;
    }
    if (IsRegisteredAndDerivedFrom(classID, ClassIDs::kComponent))
        return 4;
    if (IsRegisteredAndDerivedFrom(classID, ClassIDs::kGameManager))
        return 0;
    return 1;
}

void SetScriptExecutionOrderFunction(ScriptExecutionOrderFunction function)
{
    gExecutionOrderFunction = function;
}

ScriptExecutionOrderFunction GetScriptExecutionOrderFunction()
{
    return gExecutionOrderFunction;
}

void SetLoadedObjectsRepairFunction(LoadedObjectsRepairFunction function)
{
    gLoadedObjectsRepairFunction = function;
}

LoadedObjectsRepairFunction GetLoadedObjectsRepairFunction()
{
    return gLoadedObjectsRepairFunction;
}

AwakeQueue::AwakeQueue(MemLabel label)
    : m_Buckets{std::vector<Item, LabelAllocator<Item>>(LabelAllocator<Item>(label)),
                std::vector<Item, LabelAllocator<Item>>(LabelAllocator<Item>(label)),
                std::vector<Item, LabelAllocator<Item>>(LabelAllocator<Item>(label)),
                std::vector<Item, LabelAllocator<Item>>(LabelAllocator<Item>(label)),
                std::vector<Item, LabelAllocator<Item>>(LabelAllocator<Item>(label)),
                std::vector<Item, LabelAllocator<Item>>(LabelAllocator<Item>(label)),
                std::vector<Item, LabelAllocator<Item>>(LabelAllocator<Item>(label)),
                std::vector<Item, LabelAllocator<Item>>(LabelAllocator<Item>(label))},
      m_Label(label)
{
}

// Every bucket but 0 gets room for the full count, since any one of them might receive all the
// objects. Bucket 0 grows on demand.
void AwakeQueue::Reserve(size_t count)
{
    for (int bucket = 1; bucket < kAwakeQueueBucketCount; ++bucket)
        m_Buckets[bucket].reserve(count);
}

// The id is copied here and later used to find the object, so it must be final before the object
// is added. Duplicates are kept: an object added twice is woken twice.
void AwakeQueue::Add(Object& object)
{
    const Item item{&object, object.GetInstanceID(), object.GetClassID()};
    m_Buckets[GetAwakeQueueBucket(item.classID)].push_back(item);
}

void AwakeQueue::AddObjects(const std::vector<Object*>& objects)
{
    // Each object's bucket is found once; the counts let every bucket grow in one step
    // instead of doubling its way up through a level's worth of items.
    std::vector<uint8_t> buckets(objects.size());
    size_t counts[kAwakeQueueBucketCount] = {};
    for (size_t i = 0; i < objects.size(); ++i)
    {
        buckets[i] = static_cast<uint8_t>(GetAwakeQueueBucket(objects[i]->GetClassID()));
        ++counts[buckets[i]];
    }
    // Room is added on top of what the bucket already holds: with 3 items present and 5 to come,
    // it reserves 8.
    for (int bucket = 0; bucket < kAwakeQueueBucketCount; ++bucket)
        m_Buckets[bucket].reserve(m_Buckets[bucket].size() + counts[bucket]);
    for (size_t i = 0; i < objects.size(); ++i)
    {
        Object& object = *objects[i];
        m_Buckets[buckets[i]].push_back(Item{&object, object.GetInstanceID(), object.GetClassID()});
    }
}

void AwakeQueue::RegisterObjectInstanceIDs()
{
    // One lock covers the whole loop, so the batch is registered without releasing the map in
    // between.
    ObjectMapAutoLock lock;
    for (auto& bucket : m_Buckets)
    {
        for (const Item& item : bucket)
        {
            // Works through the stored pointer, because an id cannot be relied on to resolve
            // before it is registered; the objects must therefore still be alive.
            item.object->SetInstanceIDAndStampClass(item.object->GetInstanceID());
            Object::RegisterInstanceID(item.object);
        }
    }
}

const std::vector<AwakeQueue::Item, LabelAllocator<AwakeQueue::Item>>& AwakeQueue::GetBucket(int bucket) const
{
    // The result is a reference, so the empty list has to outlive the call.
    static const std::vector<Item, LabelAllocator<Item>> empty{LabelAllocator<Item>(kMemTempAlloc)};
    return IsBucketIndex(bucket, "GetBucket") ? m_Buckets[bucket] : empty;
}

void AwakeQueue::AwakeBucket(int bucket, AwakeFromLoadMode mode)
{
    if (!IsBucketIndex(bucket, "AwakeBucket"))
        return;
    auto& items = m_Buckets[bucket];
    const auto byInstanceID = [](const Item& left, const Item& right) { return left.instanceID < right.instanceID; };
    // A level's objects arrive in id order already: one pass shows it, where the sort would
    // still cost its n log n.
    if (!std::is_sorted(items.begin(), items.end(), byInstanceID))
        std::sort(items.begin(), items.end(), byInstanceID);
    // Nothing woken here may add to this bucket, as growing the vector would invalidate the loop's
    // iterators.
    for (const Item& item : items)
        AwakeItem(item, mode);
}

void AwakeQueue::PersistentManagerAwakeFromLoad(AwakeFromLoadMode mode)
{
    // The hook receives the queue before any check or awake, so both see the objects as it leaves
    // them.
    if (gLoadedObjectsRepairFunction != nullptr)
        gLoadedObjectsRepairFunction(*this);
    // Every object read is held to its ranges before the first wakes: an awake may read the
    // fields of the objects it depends on.
    for (const auto& bucket : m_Buckets)
    {
        for (const Item& item : bucket)
        {
            if (Object* object = DereferencePPtr(item.instanceID))
                object->CheckConsistency();
        }
    }
    for (int bucket = 0; bucket < kAwakeQueueBucketCount; ++bucket)
        AwakeBucket(bucket, mode);
}

void AwakeQueue::AwakeAll(AwakeFromLoadMode mode)
{
    auto& scripts = m_Buckets[7];
    struct Ordered
    {
        int order;
        Item item;
    };
    std::vector<Ordered> ordered;
    ordered.reserve(scripts.size());
    // The order is looked up once per script rather than in the comparison, which would resolve
    // both objects each time.
    for (const Item& item : scripts)
        ordered.push_back(Ordered{ExecutionOrderOf(item.instanceID), item});
    std::sort(ordered.begin(), ordered.end(), [](const Ordered& left, const Ordered& right) {
        if (left.order != right.order)
            return left.order < right.order;
        // Scripts of equal order wake with the highest id first, the reverse of AwakeBucket. With
        // orders 0, 0 and -5 for ids 10, 12 and 11, the sequence is 11, 12, 10.
        return left.item.instanceID > right.item.instanceID;
    });
    for (size_t i = 0; i < ordered.size(); ++i)
        scripts[i] = ordered[i].item;

    for (auto& bucket : m_Buckets)
    {
        for (const Item& item : bucket)
            AwakeItem(item, mode);
    }
}

void AwakeQueue::ClearBucket(int bucket)
{
    if (!IsBucketIndex(bucket, "ClearBucket"))
        return;
    // Swapping with an empty temporary gives the memory back when the temporary dies; clear()
    // would keep the capacity.
    std::vector<Item, LabelAllocator<Item>>(LabelAllocator<Item>(m_Label)).swap(m_Buckets[bucket]);
}

void AwakeQueue::Clear()
{
    for (int bucket = 0; bucket < kAwakeQueueBucketCount; ++bucket)
        ClearBucket(bucket);
}

size_t AwakeQueue::Size() const
{
    size_t size = 0;
    for (const auto& bucket : m_Buckets)
        size += bucket.size();
    return size;
}

void CallAwakeFromLoad(Object& object, AwakeFromLoadMode mode)
{
    object.AwakeFromLoad(mode);
}

// The single-object counterpart of the queue's load path: the check comes first, so the awake code
// works on checked fields.
void AwakeLoadedObject(Object& object, AwakeFromLoadMode mode)
{
    object.CheckConsistency();
    object.AwakeFromLoad(mode);
}

uint64_t GetMonotonicTicks()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds are widened before the multiplication so the product is formed in 64 bits: 2 s and 5
    // ns give 2000000005.
    return static_cast<uint64_t>(now.tv_sec) * 1000000000ull + static_cast<uint64_t>(now.tv_nsec);
}

// The monotonic clock's time base is 1/1: its ticks are nanoseconds already.
uint64_t MachTicksToNanoseconds(uint64_t ticks)
{
    return ticks;
}
