/*
 * Bump-allocates from one block and chains the stacked blocks: m_Last is the newest user pointer,
 * and each header's previous leads to the one beneath. A release out of order only flags its
 * header, and ReleaseLast pops flagged blocks once they reach the top. Requests that do not fit go
 * to m_Overflow, whose outstanding bytes and peak are counted here; FrameMaintenance turns that
 * peak into a larger block when nothing is live.
 */
#include "Runtime/core/memory/StackAllocator.h"

#include <cstring>

#include "Runtime/core/memory/AllocatorHub.h"
#include "Runtime/core/memory/LowLevelAllocator.h"

StackAllocator::StackAllocator(uint64_t blockSize, const char* name, BaseAllocator* overflow)
    : BaseAllocator(name), m_BlockSize(blockSize),
      m_Overflow(overflow != nullptr ? overflow : GetAllocatorHub().GetAllocator(kMemTempOverflow))
{
    m_Block = static_cast<char*>(LowLevelAllocator::Malloc(blockSize));
    // Without a block every request simply overflows.
    if (m_Block == nullptr)
        m_BlockSize = 0;
    m_Top = m_Block;
    // A block of 1000 bytes ends at 992 for allocation; with no block, top and end are both null
    // and the room is 0.
    m_End = m_Block + (m_BlockSize & ~(kHeaderSize - 1));
    m_ReservedBytes = m_BlockSize;
}

StackAllocator::~StackAllocator()
{
    LowLevelAllocator::Free(m_Block);
}

bool StackAllocator::InBlock(const void* pointer) const
{
    const char* address = static_cast<const char*>(pointer);
    return m_Block != nullptr && address >= m_Block && address < m_Block + m_BlockSize;
}

void* StackAllocator::Allocate(uint64_t size, uint32_t alignment)
{
    if (size >= kMaxAllocationSize)
        return nullptr;
    if (void* user = AllocateInBlock(size, alignment))
        return user;

    void* overflowBlock = m_Overflow->Allocate(size, EffectiveAlignment(alignment));
    if (overflowBlock == nullptr)
        return nullptr;
    // Counts the size the overflow allocator reports, since Deallocate subtracts that same figure.
    m_OverflowBytes += static_cast<int64_t>(m_Overflow->GetPtrSize(overflowBlock));
    if (m_OverflowBytes > m_PeakOverflowBytes)
        m_PeakOverflowBytes = m_OverflowBytes;
    return overflowBlock;
}

void StackAllocator::Deallocate(void* pointer)
{
    if (pointer == nullptr || ReleaseLast(pointer))
        return;
    if (!InBlock(pointer))
    {
        m_OverflowBytes -= static_cast<int64_t>(m_Overflow->GetPtrSize(pointer));
        m_Overflow->Deallocate(pointer);
        return;
    }
    // The bytes leave the statistics now, but the space returns only as the stack unwinds: with A,
    // B and C stacked, releasing B flags it, and releasing C then pops both.
    RemoveBlock(SizeOf(pointer), 0);
    HeaderOf(pointer)->sizeWord |= kReleasedFlag;
}

void* StackAllocator::Reallocate(void* pointer, uint64_t size, uint32_t alignment)
{
    if (pointer == nullptr)
        return Allocate(size, alignment);
    if (size >= kMaxAllocationSize)
        return nullptr;
    if (!InBlock(pointer))
    {
        const int64_t oldSize = static_cast<int64_t>(m_Overflow->GetPtrSize(pointer));
        void* moved = m_Overflow->Reallocate(pointer, size, EffectiveAlignment(alignment));
        if (moved == nullptr)
            return nullptr;
        // Old and new sizes count together for the peak: growing a lone 100-byte overflow block to
        // 150 peaks at 250, then settles at 150.
        m_OverflowBytes += static_cast<int64_t>(m_Overflow->GetPtrSize(moved));
        if (m_OverflowBytes > m_PeakOverflowBytes)
            m_PeakOverflowBytes = m_OverflowBytes;
        m_OverflowBytes -= oldSize;
        return moved;
    }

    const uint64_t oldSize = SizeOf(pointer);
    // Up to the end lowered to 16 bytes, as every other block: past it the raised top would
    // lie outside the block, and so would the next block's header.
    const uintptr_t end = reinterpret_cast<uintptr_t>(m_End);
    const uintptr_t top = AlignUp(reinterpret_cast<uintptr_t>(m_Top), alignment);
    const uint64_t freeTail = top < end ? end - top : 0;
    const bool aligned = (reinterpret_cast<uintptr_t>(pointer) & (alignment - 1)) == 0;
    // In a 1024-byte block a lone 100-byte allocation starts at offset 16 and the top is 128, so
    // the free tail is 896 and it can grow in place to 995 bytes. A block below the top can only
    // shrink in place.
    if ((pointer == m_Last || oldSize >= size) && aligned && freeTail + oldSize > size)
    {
        Header* header = HeaderOf(pointer);
        header->sizeWord = (static_cast<uint32_t>(size) << 1) | (header->sizeWord & kReleasedFlag);
        if (pointer == m_Last)
            ResetTop();
        m_AllocatedBytes += size;
        m_AllocatedBytes -= oldSize;
        if (m_AllocatedBytes > m_PeakAllocatedBytes)
            m_PeakAllocatedBytes = m_AllocatedBytes;
        return pointer;
    }

    // The copy is placed before the old block is released, so an old top block ends up beneath it
    // and is merely flagged, unless the copy went to overflow. On failure the old block stays
    // valid.
    void* moved = Allocate(size, alignment);
    if (moved == nullptr)
        return nullptr;
    memcpy(moved, pointer, oldSize < size ? oldSize : size);
    Deallocate(pointer);
    return moved;
}

bool StackAllocator::Contains(const void* pointer)
{
    if (pointer != nullptr && pointer == m_Last)
        return true;
    if (m_Last != nullptr && InBlock(pointer))
        return true;
    return m_Overflow->Contains(pointer);
}

uint64_t StackAllocator::GetPtrSize(const void* pointer) const
{
    return SizeOf(pointer);
}

uint64_t StackAllocator::GrownBlockSize(uint64_t atLeast)
{
    constexpr uint64_t kMiB = 1024 * 1024;
    uint64_t size = 1;
    while (size < atLeast)
        size = size <= kMiB ? size * 2 : size + kMiB;
    return size;
}

void StackAllocator::FrameMaintenance(bool)
{
    if (m_Last != nullptr || m_OverflowBytes != 0 || m_PeakOverflowBytes <= 0)
        return;
    // A 65536-byte block with a 10000-byte peak asks for 75536 and gets 131072. The old block is
    // freed only once the new one is obtained, so on failure block and peak stay and a later call
    // tries again.
    const uint64_t size = GrownBlockSize(m_BlockSize + static_cast<uint64_t>(m_PeakOverflowBytes));
    char* block = static_cast<char*>(LowLevelAllocator::Malloc(size));
    if (block == nullptr)
        return;
    LowLevelAllocator::Free(m_Block);
    m_Block = block;
    m_BlockSize = size;
    m_Top = m_Block;
    m_End = m_Block + (m_BlockSize & ~(kHeaderSize - 1));
    m_ReservedBytes = size;
    m_OverflowBytes = 0;
    m_PeakOverflowBytes = 0;
}

bool StackAllocator::SetBlockSize(uint64_t size)
{
    if (m_Last != nullptr)
        return false;
    char* block = static_cast<char*>(LowLevelAllocator::Realloc(m_Block, size));
    if (block == nullptr)
        return false;
    // The block may have moved, so top and end are derived anew. The overflow peak is kept and
    // still counts at the next FrameMaintenance.
    m_Block = block;
    m_BlockSize = size;
    m_Top = m_Block;
    m_End = m_Block + (m_BlockSize & ~(kHeaderSize - 1));
    m_ReservedBytes = size;
    return true;
}
