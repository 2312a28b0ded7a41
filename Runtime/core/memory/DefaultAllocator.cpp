#include "Runtime/core/memory/DefaultAllocator.h"

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/BlockHeader.h"
#include "Runtime/core/memory/LowLevelAllocator.h"

namespace
{
// Five 4 GiB regions were once the limit of the region table; more still work, but a
// process that spreads its heap this far is worth a note.
constexpr int kRegionsBeforeNote = 5;
// The span of addresses that share a leaf lock: 64 MiB, the size of the system heap's
// per-thread heaps, so that a thread's blocks mostly take a lock that no other thread
// touches and its line stays with that thread's processor. A multiple of a leaf's 8 KiB.
constexpr int kLockSpanLog2 = 26;
}

template <class LowLevel>
DarevDefaultAllocator<LowLevel>::DarevDefaultAllocator(const char* name) : BaseAllocator(name)
{
}

template <class LowLevel>
SpinLock& DarevDefaultAllocator<LowLevel>::LeafLockOf(const void* pointer)
{
    const uintptr_t span = reinterpret_cast<uintptr_t>(pointer) >> kLockSpanLog2;
    return m_LeafLocks[(span ^ (span >> 6) ^ (span >> 12)) % kLeafLockCount].lock;
}

template <class LowLevel>
bool DarevDefaultAllocator<LowLevel>::Register(void* user, uint64_t size)
{
    uint64_t nodes = 0;
    const bool inserted = m_Blocks.Insert(user, nodes);
    if (nodes != 0)
        m_Statistics.AddOverhead(static_cast<int64_t>(nodes));
    if (!inserted)
        return false;
    m_Statistics.AddBlock(size, 0);
    return true;
}

template <class LowLevel>
bool DarevDefaultAllocator<LowLevel>::Unregister(void* user)
{
    uint64_t freedNodes = 0;
    if (!m_Blocks.Remove(user, freedNodes))
        return false;
    if (freedNodes != 0)
        m_Statistics.AddOverhead(-static_cast<int64_t>(freedNodes));
    m_Statistics.RemoveBlock(BlockHeader::Size(user), 0);
    return true;
}

template <class LowLevel>
void DarevDefaultAllocator<LowLevel>::NoteManyRegions()
{
    // Logged outside every lock: the log entry itself may come from this allocator.
    if (m_Blocks.GetRegionCount() > kRegionsBeforeNote && !m_ReportedManyRegions.exchange(true))
        LogMessage("Using memoryadresses from more that 16GB of memory", 0, __FILE__, __LINE__, kLogModeError, 0, 0);
}

template <class LowLevel>
void* DarevDefaultAllocator<LowLevel>::Allocate(uint64_t size, uint32_t alignment)
{
    if (size >= kMaxAllocationSize)
        return nullptr;
    const uint64_t rawSize = BlockHeader::RawSize(size, alignment);
    void* raw = LowLevel::Malloc(rawSize);
    if (raw == nullptr)
        return nullptr;
    void* user = BlockHeader::Write(raw, size, alignment, nullptr);
    bool registered;
    {
        SpinLock_AutoLock lock(LeafLockOf(user));
        registered = Register(user, size);
    }
    if (!registered)
    {
        LowLevel::Free(raw);
        return nullptr;
    }
    NoteManyRegions();
    return user;
}

template <class LowLevel>
bool DarevDefaultAllocator<LowLevel>::TryDeallocate(void* pointer)
{
    if (pointer == nullptr)
        return false;
    {
        SpinLock_AutoLock lock(LeafLockOf(pointer));
        if (!Unregister(pointer))
            return false;
    }
    LowLevel::Free(BlockHeader::Raw(pointer));
    return true;
}

template <class LowLevel>
void DarevDefaultAllocator<LowLevel>::Deallocate(void* pointer)
{
    // A block that is not ours (or already released) is never handed to the system heap.
    TryDeallocate(pointer);
}

template <class LowLevel>
void* DarevDefaultAllocator<LowLevel>::Reallocate(void* pointer, uint64_t size, uint32_t alignment)
{
    if (pointer == nullptr)
        return Allocate(size, alignment);
    if (size >= kMaxAllocationSize)
        return nullptr;
    {
        SpinLock_AutoLock lock(LeafLockOf(pointer));
        if (!Unregister(pointer))
            return nullptr;
    }
    const uint64_t oldSize = BlockHeader::Size(pointer);
    const uint32_t oldPad = BlockHeader::Pad(pointer);
    void* oldRaw = BlockHeader::Raw(pointer);

    const uint64_t rawSize = BlockHeader::RawSize(size, alignment);
    const uint64_t keep = oldSize < size ? oldSize : size;
    const uint32_t keptPad = BlockHeader::PrepareResize(oldRaw, oldPad, keep, rawSize);
    void* raw = LowLevel::Realloc(oldRaw, rawSize);
    if (raw == nullptr)
    {
        BlockHeader::UndoPrepareResize(oldRaw, oldSize, oldPad, keptPad, keep);
        SpinLock_AutoLock lock(LeafLockOf(pointer));
        // Interior nodes are never freed, so at most a leaf has to be made again.
        Register(pointer, oldSize);
        return nullptr;
    }
    const uint32_t newPad = BlockHeader::PadFor(raw, alignment);
    BlockHeader::FinishResize(raw, keptPad, newPad, keep);
    void* user = BlockHeader::Write(raw, size, newPad);
    {
        SpinLock_AutoLock lock(LeafLockOf(user));
        // The old block is gone, so the new one is returned even if the system heap cannot
        // spare a leaf to record it: the caller keeps its data, and the untracked block is
        // reported and left alone when it is released.
        Register(user, size);
    }
    NoteManyRegions();
    return user;
}

template <class LowLevel>
bool DarevDefaultAllocator<LowLevel>::Contains(const void* pointer)
{
    SpinLock_AutoLock lock(LeafLockOf(pointer));
    return m_Blocks.Contains(pointer);
}

template <class LowLevel>
uint64_t DarevDefaultAllocator<LowLevel>::GetPtrSize(const void* pointer) const
{
    return BlockHeader::Size(pointer);
}

template class DarevDefaultAllocator<LowLevelAllocator>;
