#include "Runtime/core/objects/Object.h"

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/memory/AllocatorHub.h"
#include "Runtime/core/memory/BaseAllocator.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/pools/MemoryPool.h"
#include "Runtime/core/process/StaticInitializers.h"

namespace
{
// Event entries are small and come and go with the renderers and animators that listen to an
// object: fixed blocks from a pool of their own. The pool is not thread-safe; it is used under
// the object-map mutex, which destruction already holds when it hands a list back.
constexpr int kEventPoolBubbleSize = 4096;
MemoryPool* gEventEntryPool = nullptr;

void CreateEventEntryPool()
{
    void* memory = AllocateWithLabel(sizeof(MemoryPool), alignof(MemoryPool), kMemBaseObject, 0, __FILE__, __LINE__);
    gEventEntryPool = new (memory)
        MemoryPool(false, "EventManager", sizeof(EventEntry), kEventPoolBubbleSize, kMemBaseObject);
}

void DestroyEventEntryPool()
{
    gEventEntryPool->~MemoryPool();
    FreeWithLabel(gEventEntryPool, kMemBaseObject);
    gEventEntryPool = nullptr;
}

const bool gRegisteredEventEntryPool =
    (RegisterStaticInitAndCleanup(CreateEventEntryPool, DestroyEventEntryPool, 0), true);

// After the shutdown the pool's memory is gone with it: an entry still held is only forgotten.
void ReleaseEventEntry(EventEntry* entry)
{
    if (gEventEntryPool != nullptr)
        gEventEntryPool->Deallocate(entry);
}
}

void Object::RegisterClass()
{
    RegisterObjectClass(kClassID, kNoClassID, kClassName, sizeof(Object), nullptr, true);
}

Object::Object(MemLabel label, ObjectCreationMode)
    : m_InstanceID(0), m_Flags(static_cast<uint32_t>(label) & kLabelMask), m_EventList(nullptr),
      m_ScriptHandle(0), m_CachedScriptObject(nullptr)
{
    BaseAllocator* allocator = GetAllocatorHub().GetAllocator(label);
    if (allocator != nullptr && allocator->GetAllocationHandle(this) != nullptr)
        m_Flags |= kAllocationHandleBit;
}

// A destroyed object leaves its script object behind with a cleared cached pointer: script
// references to it then compare equal to null, and the handle no longer keeps it alive.
Object::~Object()
{
    SetCachedScriptingObject(nullptr);
}

void Object::operator delete(void* pointer)
{
    FreeWithLabel(pointer, kMemDefault);
}

void Object::SetHideFlags(uint32_t hideFlags)
{
    m_Flags = (m_Flags & ~(kHideFlagsMask << kHideFlagsShift)) | ((hideFlags & kHideFlagsMask) << kHideFlagsShift);
}

void Object::SetIsPersistent(bool persistent)
{
    if (persistent)
        m_Flags |= kPersistentBit;
    else
        m_Flags &= ~kPersistentBit;
}

void Object::SetInstanceIDAndStampClass(InstanceID instanceID)
{
    m_InstanceID = instanceID;
    m_Flags = (m_Flags & ((1u << kClassIDShift) - 1)) | (static_cast<uint32_t>(GetClassIDVirtual()) << kClassIDShift);
}

void Object::AddEvent(ObjectEventCallback callback, void* userData)
{
    ObjectMapAutoLock lock;
    void* memory = gEventEntryPool->Allocate();
    if (memory == nullptr)
        return;
    m_EventList = new (memory) EventEntry{callback, userData, m_EventList};
}

void Object::RemoveEvent(ObjectEventCallback callback, void* userData)
{
    ObjectMapAutoLock lock;
    for (EventEntry** link = &m_EventList; *link != nullptr; link = &(*link)->next)
    {
        EventEntry* entry = *link;
        if (entry->callback == callback && entry->userData == userData)
        {
            *link = entry->next;
            ReleaseEventEntry(entry);
            return;
        }
    }
}

bool Object::HasEvent(ObjectEventCallback callback, void* userData) const
{
    for (const EventEntry* entry = m_EventList; entry != nullptr; entry = entry->next)
    {
        if (entry->callback == callback && entry->userData == userData)
            return true;
    }
    return false;
}

void Object::InvokeEvent(int eventKind)
{
    // The next entry is read first so that a callback may remove its own entry.
    for (EventEntry* entry = m_EventList; entry != nullptr;)
    {
        EventEntry* next = entry->next;
        entry->callback(entry->userData, this, eventKind);
        entry = next;
    }
}

void Object::PrepareDelete(Object* object)
{
    if (object->m_EventList != nullptr)
    {
        object->InvokeEvent(kObjectEventWillDestroy);
        for (EventEntry* entry = object->m_EventList; entry != nullptr;)
        {
            EventEntry* next = entry->next;
            ReleaseEventEntry(entry);
            entry = next;
        }
        object->m_EventList = nullptr;
    }
    // A second object that was refused the same id must not take the first one's entry with it.
    ObjectMap::iterator registered = gObjectMap->Find(object->m_InstanceID);
    if (registered != gObjectMap->end() && registered->second == object)
    {
        gObjectMap->Erase(object->m_InstanceID);
        gObjectMapRemovals.fetch_add(1, std::memory_order_relaxed);
    }
    object->m_InstanceID = 0;
}

void Object::SetCachedScriptingObject(ScriptObject* scriptObject)
{
    if (scriptObject == m_CachedScriptObject && scriptObject != nullptr)
        return;
    if (m_CachedScriptObject != nullptr)
    {
        // Every script object bound to an engine object is a RevazErevav.Object, whose
        // first field is the link back here.
        ScriptRecords::ReferenceDataOf(m_CachedScriptObject)->cachedPtr = nullptr;
        ScriptRuntime::GCHandleFree(m_ScriptHandle);
        m_ScriptHandle = 0;
        m_CachedScriptObject = nullptr;
    }
    if (scriptObject != nullptr)
    {
        m_ScriptHandle = ScriptRuntime::GCHandleNew(scriptObject, true);
        m_CachedScriptObject = scriptObject;
    }
}
