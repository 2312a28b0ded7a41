/*
 * Forwards requests to the calling thread's allocator, read from s_Current, and yields null, 0,
 * false or nothing on a thread that has none. The constructor makes the key; then each thread runs
 * ThreadInitialize before its first request and ThreadCleanup on itself at the end. Only the usage
 * sums look across threads, through m_Threads, whose entries are claimed and cleared by atomic
 * exchanges instead of under a lock.
 */
#include "Runtime/core/memory/TLSAllocator.h"

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/AllocatorHub.h"
#include "Runtime/core/memory/StackAllocator.h"

pthread_key_t TLSAllocatorSlot::s_Key;
std::atomic<bool> TLSAllocatorSlot::s_Created{false};

namespace
{
// The key is made by the first instance rather than by a static initialiser: the hub
// may build the allocator before this file's initialisers run.
void CreateThreadSlot()
{
    if (TLSAllocatorSlot::s_Created.load(std::memory_order_acquire))
        return;
    // The key has no destructor, so a thread's exit frees nothing by itself and ThreadCleanup must
    // be called. If the key cannot be made, s_Created stays false and ThreadInitialize does
    // nothing.
    if (pthread_key_create(&TLSAllocatorSlot::s_Key, nullptr) == 0)
        TLSAllocatorSlot::s_Created.store(true, std::memory_order_release);
}
}

template <class Allocator>
std::atomic<int> TLSAllocator<Allocator>::sInstanceCount{0};

template <class Allocator>
TLSAllocator<Allocator>::TLSAllocator(const char* name) : BaseAllocator(name)
{
    // fetch_add returns the count before the addition, 0 for the first instance. A further one is
    // only reported and is still built.
    if (sInstanceCount.fetch_add(1) != 0)
    {
        LogMessage("Only one instance of the TLS allocator is allowed because of TLS implementation", 0, __FILE__,
                   __LINE__, kLogModeError, 0, 0);
    }
    CreateThreadSlot();
}

template <class Allocator>
TLSAllocator<Allocator>::~TLSAllocator()
{
    sInstanceCount.fetch_sub(1);
}

template <class Allocator>
void* TLSAllocator<Allocator>::Allocate(uint64_t size, uint32_t alignment)
{
    Allocator* allocator = GetCurrentAllocator();
    return allocator != nullptr ? allocator->Allocate(size, alignment) : nullptr;
}

template <class Allocator>
void* TLSAllocator<Allocator>::Reallocate(void* pointer, uint64_t size, uint32_t alignment)
{
    Allocator* allocator = GetCurrentAllocator();
    if (allocator == nullptr || !allocator->Contains(pointer))
        return nullptr;
    return allocator->Reallocate(pointer, size, alignment);
}

template <class Allocator>
void TLSAllocator<Allocator>::Deallocate(void* pointer)
{
    // No Contains check is made: the pointer must come from the calling thread's allocator, since
    // StackAllocator hands whatever lies outside its block to its overflow allocator.
    if (Allocator* allocator = GetCurrentAllocator())
        allocator->Deallocate(pointer);
}

template <class Allocator>
bool TLSAllocator<Allocator>::Contains(const void* pointer)
{
    Allocator* allocator = GetCurrentAllocator();
    return allocator != nullptr && allocator->Contains(pointer);
}

template <class Allocator>
bool TLSAllocator<Allocator>::IsAssigned() const
{
    return GetCurrentAllocator() != nullptr;
}

template <class Allocator>
uint64_t TLSAllocator<Allocator>::GetAllocatedMemorySize() const
{
    uint64_t sum = 0;
    for (const auto& entry : m_Threads)
    {
        if (Allocator* allocator = entry.load(std::memory_order_acquire))
            sum += allocator->GetAllocatedMemorySize();
    }
    return sum;
}

template <class Allocator>
uint64_t TLSAllocator<Allocator>::GetTotalUsedSize() const
{
    uint64_t sum = 0;
    for (const auto& entry : m_Threads)
    {
        if (Allocator* allocator = entry.load(std::memory_order_acquire))
            sum += allocator->GetTotalUsedSize();
    }
    return sum;
}

template <class Allocator>
uint64_t TLSAllocator<Allocator>::GetReservedSize() const
{
    uint64_t sum = 0;
    for (const auto& entry : m_Threads)
    {
        if (Allocator* allocator = entry.load(std::memory_order_acquire))
            sum += allocator->GetReservedSize();
    }
    return sum;
}

template <class Allocator>
uint64_t TLSAllocator<Allocator>::GetPtrSize(const void* pointer) const
{
    Allocator* allocator = GetCurrentAllocator();
    return allocator != nullptr ? allocator->GetPtrSize(pointer) : 0;
}

template <class Allocator>
void TLSAllocator<Allocator>::ThreadInitialize(BaseAllocator* allocator)
{
    if (!TLSAllocatorSlot::s_Created.load(std::memory_order_acquire))
        return;
    // The cast is unchecked, so the object must really be an Allocator. The call must run on the
    // thread that will use it, as both slots belong to the calling thread.
    Allocator* own = static_cast<Allocator*>(allocator);
    pthread_setspecific(TLSAllocatorSlot::s_Key, own);
    TLSAllocatorSlot::s_Current = own;
    // Threads starting together each claim a distinct entry; the 129th still works for
    // its thread but is missing from the sums.
    for (auto& entry : m_Threads)
    {
        // Set anew on each turn, because a failed exchange overwrites it with the entry's present
        // value.
        Allocator* expected = nullptr;
        if (entry.compare_exchange_strong(expected, own, std::memory_order_acq_rel))
            break;
    }
}

template <class Allocator>
void TLSAllocator<Allocator>::ThreadCleanup()
{
    Allocator* allocator = GetCurrentAllocator();
    if (allocator == nullptr)
        return;
    // The slots and the table entry are cleared before the destructor runs, so that neither a
    // request on this thread nor a sum started later finds the dying allocator.
    pthread_setspecific(TLSAllocatorSlot::s_Key, nullptr);
    TLSAllocatorSlot::s_Current = nullptr;
    for (auto& entry : m_Threads)
    {
        Allocator* expected = allocator;
        if (entry.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel))
            break;
    }
    // The destructor is called by hand because the memory goes back to the hub, not through
    // delete.
    allocator->~Allocator();
    GetAllocatorHub().Deallocate(allocator, kMemManager);
}

// Supplies the code that the header's extern template promises; another Allocator type would need
// its own instantiation here, where the member definitions are.
template class TLSAllocator<StackAllocator>;
