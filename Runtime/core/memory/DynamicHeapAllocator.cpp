#include "Runtime/core/memory/DynamicHeapAllocator.h"

#include <cstring>

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/BlockHeader.h"
#include "Runtime/core/memory/LowLevelAllocator.h"
#include "Runtime/core/sync/CurrentThread.h"

namespace
{
int FloorLog2(uint64_t value)
{
    return 63 - __builtin_clzll(value);
}

struct HistogramCounters
{
    uint32_t* counters;
    int counterCount;
    int used;
};

void CountBlock(void*, size_t size, int used, void* user)
{
    HistogramCounters* histogram = static_cast<HistogramCounters*>(user);
    if (used != histogram->used || size == 0)
        return;
    int index = FloorLog2(size);
    if (index > histogram->counterCount - 1)
        index = histogram->counterCount - 1;
    histogram->counters[index] += 1;
}

void IgnoreBlock(void*, size_t, int, void*) {}
}

template <class LowLevel>
DynamicHeapAllocator<LowLevel>::DynamicHeapAllocator(uint64_t poolSize, uint64_t sizeThreshold, bool useLocking,
                                                     const char* name)
    : BaseAllocator(name), m_SizeThreshold(sizeThreshold), m_UseLocking(useLocking), m_PoolSize(poolSize)
{
}

template <class LowLevel>
DynamicHeapAllocator<LowLevel>::~DynamicHeapAllocator()
{
    Mutex_AutoLock lock(m_Mutex);
    for (PoolList* list : {&m_SmallPools, &m_MainPools})
    {
        PoolRecord* record = list->head;
        while (record != nullptr)
        {
            PoolRecord* next = record->next;
            tlsf_destroy(record->pool);
            LowLevel::Free(record->memory);
            LowLevel::Free(record);
            record = next;
        }
        list->head = list->tail = nullptr;
    }
    LowLevel::Free(m_PoolIndex);
    m_PoolIndex = nullptr;
    m_PoolIndexCount = m_PoolIndexCapacity = 0;
}

template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::Lock()
{
    if (m_UseLocking)
        m_Mutex.Lock();
}

template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::Unlock()
{
    if (m_UseLocking)
        m_Mutex.Unlock();
}

template <class LowLevel>
uint64_t DynamicHeapAllocator<LowLevel>::PaddedSize(uint64_t size, uint32_t alignment)
{
    uint64_t real = BlockHeader::RawSize(size, alignment);
    if (real > 32)
    {
        const uint64_t step = uint64_t(1) << (FloorLog2(real) - 5);
        real = (real + step - 1) & ~(step - 1);
    }
    return real;
}

template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::LinkFront(PoolList& list, PoolRecord* record)
{
    record->previous = nullptr;
    record->next = list.head;
    if (list.head != nullptr)
        list.head->previous = record;
    else
        list.tail = record;
    list.head = record;
}

template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::Unlink(PoolList& list, PoolRecord* record)
{
    if (record->previous != nullptr)
        record->previous->next = record->next;
    else
        list.head = record->next;
    if (record->next != nullptr)
        record->next->previous = record->previous;
    else
        list.tail = record->previous;
    record->previous = record->next = nullptr;
}

template <class LowLevel>
typename DynamicHeapAllocator<LowLevel>::PoolRecord* DynamicHeapAllocator<LowLevel>::FindPool(const void* pointer,
                                                                                              PoolList** listOut)
{
    const char* address = static_cast<const char*>(pointer);
    // The last pool starting at or below the address is the only one that can hold it.
    uint32_t low = 0;
    uint32_t high = m_PoolIndexCount;
    while (low < high)
    {
        const uint32_t middle = (low + high) / 2;
        if (static_cast<const char*>(m_PoolIndex[middle]->memory) <= address)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == 0)
        return nullptr;
    PoolRecord* record = m_PoolIndex[low - 1];
    if (address >= static_cast<const char*>(record->memory) + record->size)
        return nullptr;
    if (listOut != nullptr)
        *listOut = record->list;
    return record;
}

template <class LowLevel>
bool DynamicHeapAllocator<LowLevel>::AddToIndex(PoolRecord* record)
{
    if (m_PoolIndexCount == m_PoolIndexCapacity)
    {
        const uint32_t capacity = m_PoolIndexCapacity == 0 ? 16 : m_PoolIndexCapacity * 2;
        PoolRecord** grown = static_cast<PoolRecord**>(LowLevel::Malloc(sizeof(PoolRecord*) * capacity));
        if (grown == nullptr)
            return false;
        if (m_PoolIndexCount != 0)
            memcpy(grown, m_PoolIndex, sizeof(PoolRecord*) * m_PoolIndexCount);
        LowLevel::Free(m_PoolIndex);
        m_PoolIndex = grown;
        m_PoolIndexCapacity = capacity;
    }
    uint32_t position = m_PoolIndexCount;
    while (position > 0 && m_PoolIndex[position - 1]->memory > record->memory)
    {
        m_PoolIndex[position] = m_PoolIndex[position - 1];
        --position;
    }
    m_PoolIndex[position] = record;
    ++m_PoolIndexCount;
    return true;
}

template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::RemoveFromIndex(PoolRecord* record)
{
    uint32_t position = 0;
    while (position < m_PoolIndexCount && m_PoolIndex[position] != record)
        ++position;
    if (position == m_PoolIndexCount)
        return;
    memmove(m_PoolIndex + position, m_PoolIndex + position + 1,
            sizeof(PoolRecord*) * (m_PoolIndexCount - position - 1));
    --m_PoolIndexCount;
}

template <class LowLevel>
typename DynamicHeapAllocator<LowLevel>::LargeRecord* DynamicHeapAllocator<LowLevel>::FindLarge(
    const void* user, LargeRecord** previousOut)
{
    LargeRecord* previous = nullptr;
    for (LargeRecord* record = m_LargeAllocations; record != nullptr; previous = record, record = record->next)
    {
        if (record->user == user)
        {
            if (previousOut != nullptr)
                *previousOut = previous;
            return record;
        }
    }
    return nullptr;
}

template <class LowLevel>
typename DynamicHeapAllocator<LowLevel>::PoolRecord* DynamicHeapAllocator<LowLevel>::MakePool(PoolList& list,
                                                                                              uint64_t size)
{
    uint64_t poolSize = m_PoolSize;
    void* memory = nullptr;
    // Under memory pressure a smaller pool still helps, down to just over twice the request.
    while ((memory = LowLevel::Malloc(poolSize)) == nullptr)
    {
        poolSize /= 2;
        if (poolSize <= 2 * size)
            return nullptr;
    }
    PoolRecord* record = static_cast<PoolRecord*>(LowLevel::Malloc(sizeof(PoolRecord)));
    tlsf_t pool = record != nullptr ? tlsf_create(memory, poolSize) : nullptr;
    if (pool == nullptr)
    {
        LowLevel::Free(record);
        LowLevel::Free(memory);
        return nullptr;
    }
    record->pool = pool;
    record->memory = memory;
    record->size = static_cast<uint32_t>(poolSize);
    record->liveBlocks = 0;
    record->list = &list;
    Mutex_AutoLock lock(m_Mutex);
    if (!AddToIndex(record))
    {
        tlsf_destroy(pool);
        LowLevel::Free(record);
        LowLevel::Free(memory);
        return nullptr;
    }
    m_ReservedBytes += poolSize;
    LinkFront(list, record);
    return record;
}

template <class LowLevel>
void* DynamicHeapAllocator<LowLevel>::AllocateFromList(PoolList& list, uint64_t size, uint64_t real)
{
    PoolRecord* current = list.head;
    if (current != nullptr)
    {
        if (void* raw = tlsf_allocate(current->pool, real))
        {
            current->liveBlocks += 1;
            return raw;
        }
    }
    if (size >= m_PoolSize / 4)
        return nullptr;
    for (PoolRecord* record = list.tail; record != nullptr && record != current; record = record->previous)
    {
        if (void* raw = tlsf_allocate(record->pool, real))
        {
            Mutex_AutoLock lock(m_Mutex);
            Unlink(list, record);
            LinkFront(list, record);
            record->liveBlocks += 1;
            return raw;
        }
    }
    if (m_PoolSize <= 2 * size)
        return nullptr;
    PoolRecord* record = MakePool(list, size);
    if (record == nullptr)
        return nullptr;
    void* raw = tlsf_allocate(record->pool, real);
    if (raw != nullptr)
        record->liveBlocks += 1;
    return raw;
}

template <class LowLevel>
void* DynamicHeapAllocator<LowLevel>::Allocate(uint64_t size, uint32_t alignment)
{
    if (size >= kMaxAllocationSize)
        return nullptr;
    Lock();
    const uint64_t real = PaddedSize(size, alignment);
    PoolList& list = real < m_SizeThreshold ? m_SmallPools : m_MainPools;
    void* raw = AllocateFromList(list, size, real);
    LargeRecord* large = nullptr;
    if (raw == nullptr)
    {
        raw = LowLevel::Malloc(real);
        large = raw != nullptr ? static_cast<LargeRecord*>(LowLevel::Malloc(sizeof(LargeRecord))) : nullptr;
        if (large == nullptr)
        {
            LowLevel::Free(raw);
            PrintConsole("DynamicHeapAllocator out of memory - Could not get memory for large allocation");
            Unlock();
            return nullptr;
        }
        large->block = raw;
        large->size = size;
        m_ReservedBytes += size;
        Mutex_AutoLock lock(m_Mutex);
        large->next = m_LargeAllocations;
        m_LargeAllocations = large;
    }
    void* user = BlockHeader::Write(raw, size, alignment, nullptr);
    if (large != nullptr)
        large->user = user;
    AddBlock(size, kBlockOverhead);
    Unlock();
    return user;
}

template <class LowLevel>
bool DynamicHeapAllocator<LowLevel>::ReleaseOwned(void* pointer)
{
    PoolList* list = nullptr;
    // Ownership is settled from the address before any header is read.
    if (PoolRecord* record = FindPool(pointer, &list))
    {
        RemoveBlock(BlockHeader::Size(pointer), kBlockOverhead);
        record->liveBlocks -= 1;
        tlsf_release(record->pool, BlockHeader::Raw(pointer));
        if (record->liveBlocks == 0)
        {
            {
                Mutex_AutoLock lock(m_Mutex);
                Unlink(*list, record);
                RemoveFromIndex(record);
            }
            tlsf_destroy(record->pool);
            LowLevel::Free(record->memory);
            m_ReservedBytes -= record->size;
            LowLevel::Free(record);
        }
        return true;
    }
    LargeRecord* previous = nullptr;
    LargeRecord* large = FindLarge(pointer, &previous);
    if (large == nullptr)
        return false;
    RemoveBlock(large->size, kBlockOverhead);
    LowLevel::Free(large->block);
    m_ReservedBytes -= large->size;
    {
        Mutex_AutoLock lock(m_Mutex);
        if (previous != nullptr)
            previous->next = large->next;
        else
            m_LargeAllocations = large->next;
    }
    LowLevel::Free(large);
    return true;
}

template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::Deallocate(void* pointer)
{
    if (pointer == nullptr)
        return;
    Lock();
    const bool released = ReleaseOwned(pointer);
    Unlock();
    if (!released)
        LogMessage("Could not find reallocpointer in LargeAllocationlist", 0, __FILE__, __LINE__, kLogModeError, 0, 0);
}

template <class LowLevel>
bool DynamicHeapAllocator<LowLevel>::TryDeallocate(void* pointer)
{
    if (pointer == nullptr)
        return false;
    // As Contains does: a heap without locking is still searched under its lock off the main thread.
    const bool lock = m_UseLocking || !IsMainThread();
    if (lock)
        m_Mutex.Lock();
    const bool released = ReleaseOwned(pointer);
    if (lock)
        m_Mutex.Unlock();
    return released;
}

template <class LowLevel>
void* DynamicHeapAllocator<LowLevel>::Reallocate(void* pointer, uint64_t size, uint32_t alignment)
{
    if (pointer == nullptr)
        return Allocate(size, alignment);
    if (size >= kMaxAllocationSize)
        return nullptr;
    Lock();
    uint64_t oldSize = 0;
    if (PoolRecord* record = FindPool(pointer, nullptr))
    {
        oldSize = BlockHeader::Size(pointer);
        const uint32_t oldPad = BlockHeader::Pad(pointer);
        char* raw = static_cast<char*>(tlsf_resize(record->pool, BlockHeader::Raw(pointer),
                                                   BlockHeader::RawSize(size, alignment)));
        if (raw != nullptr)
        {
            const uint32_t newPad = BlockHeader::PadFor(raw, alignment);
            if (newPad != oldPad)
                memmove(raw + 4 + newPad, raw + 4 + oldPad, oldSize < size ? oldSize : size);
            void* user = BlockHeader::Write(raw, size, newPad);
            RemoveBlock(oldSize, kBlockOverhead);
            AddBlock(size, kBlockOverhead);
            Unlock();
            return user;
        }
    }
    else if (LargeRecord* large = FindLarge(pointer, nullptr))
    {
        oldSize = large->size;
    }
    else
    {
        LogMessage("Could not find reallocpointer in LargeAllocationlist", 0, __FILE__, __LINE__, kLogModeError, 0, 0);
        Unlock();
        return nullptr;
    }
    Unlock();

    void* moved = Allocate(size, alignment);
    if (moved == nullptr)
        return nullptr;
    memcpy(moved, pointer, oldSize < size ? oldSize : size);
    Deallocate(pointer);
    return moved;
}

template <class LowLevel>
bool DynamicHeapAllocator<LowLevel>::Contains(const void* pointer)
{
    const bool lock = m_UseLocking || !IsMainThread();
    if (lock)
        m_Mutex.Lock();
    const bool found = FindPool(pointer, nullptr) != nullptr || FindLarge(pointer, nullptr) != nullptr;
    if (lock)
        m_Mutex.Unlock();
    return found;
}

template <class LowLevel>
template <class Visit>
void DynamicHeapAllocator<LowLevel>::ForEachPool(Visit visit)
{
    for (PoolList* list : {&m_SmallPools, &m_MainPools})
    {
        for (PoolRecord* record = list->head; record != nullptr; record = record->next)
            visit(record);
    }
}

template <class LowLevel>
bool DynamicHeapAllocator<LowLevel>::CheckIntegrity()
{
    Mutex_AutoLock lock(m_Mutex);
    ForEachPool([](PoolRecord* record) { tlsf_check_pool(record->pool); });
    ForEachPool([](PoolRecord* record) { tlsf_walk_pool(record->pool, IgnoreBlock, nullptr); });
    return true;
}

template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::GetFreeBlockHistogram(uint32_t* counters, int counterCount)
{
    if (counters == nullptr || counterCount <= 0)
        return;
    Mutex_AutoLock lock(m_Mutex);
    memset(counters, 0, sizeof(uint32_t) * static_cast<size_t>(counterCount));
    HistogramCounters histogram{counters, counterCount, 0};
    ForEachPool([&](PoolRecord* record) { tlsf_walk_pool(record->pool, CountBlock, &histogram); });
}

template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::GetUsedBlockHistogram(uint32_t* counters, int counterCount)
{
    if (counters == nullptr || counterCount <= 0)
        return;
    Mutex_AutoLock lock(m_Mutex);
    HistogramCounters histogram{counters, counterCount, 1};
    ForEachPool([&](PoolRecord* record) { tlsf_walk_pool(record->pool, CountBlock, &histogram); });
}

template <class LowLevel>
uint64_t DynamicHeapAllocator<LowLevel>::GetPtrSize(const void* pointer) const
{
    return BlockHeader::Size(pointer);
}

template <class LowLevel>
int DynamicHeapAllocator<LowLevel>::GetPoolCount() const
{
    int count = 0;
    for (const PoolList* list : {&m_SmallPools, &m_MainPools})
    {
        for (const PoolRecord* record = list->head; record != nullptr; record = record->next)
            ++count;
    }
    return count;
}

template <class LowLevel>
int DynamicHeapAllocator<LowLevel>::GetLargeAllocationCount() const
{
    int count = 0;
    for (const LargeRecord* record = m_LargeAllocations; record != nullptr; record = record->next)
        ++count;
    return count;
}

template class DynamicHeapAllocator<LowLevelAllocator>;
