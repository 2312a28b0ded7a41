// StackAllocator: carves blocks last-in first-out from one fixed block with a 16-byte
// header each; a request that does not fit goes to the overflow allocator (the hub's
// label 44 "TempOverflow" allocator unless another is given). Used by one thread only,
// so it takes no lock. TLSAllocator gives each engine thread one of these.
#pragma once

#include "Runtime/core/memory/BaseAllocator.h"

class StackAllocator final : public BaseAllocator
{
public:
    StackAllocator(uint64_t blockSize, const char* name, BaseAllocator* overflow = nullptr);
    // Releases the block; blocks still on the stack are discarded with it.
    ~StackAllocator() override;

    void* Allocate(uint64_t size, uint32_t alignment) override;
    void* Reallocate(void* pointer, uint64_t size, uint32_t alignment) override;
    void Deallocate(void* pointer) override;
    bool Contains(const void* pointer) override;
    uint64_t GetPtrSize(const void* pointer) const override;
    // Every block costs its 16-byte header; counted from the blocks, not kept apart.
    uint64_t GetOverheadSize() const override { return uint64_t(m_AllocationCount) * kHeaderSize; }
    uint64_t GetTotalUsedSize() const override { return m_AllocatedBytes + GetOverheadSize(); }
    // Grows the block when the stack is empty and an overflow happened since it was
    // last sized, so that the peak would have fitted.
    void FrameMaintenance(bool cleanup) override;

    // The common cases without a virtual call: a request that fits in the block, and the
    // release of the top block. Null or false leave the request to Allocate or Deallocate.
    void* AllocateInBlock(uint64_t size, uint32_t alignment);
    bool ReleaseLast(void* pointer);

    // Gives the block a new size; refused (false) while blocks are live on the stack,
    // since moving the block would move them.
    bool SetBlockSize(uint64_t size);

    bool IsEmpty() const { return m_Last == nullptr; }
    const void* GetLast() const { return m_Last; }
    uint64_t GetBlockSize() const { return m_BlockSize; }
    int64_t GetOverflowBytes() const { return m_OverflowBytes; }
    int64_t GetPeakOverflowBytes() const { return m_PeakOverflowBytes; }
    bool InBlock(const void* pointer) const;
    BaseAllocator* GetOverflowAllocator() const { return m_Overflow; }

    // The block size the growth rule picks: the first of 1, 2, 4 ... (doubling up to
    // 1 MiB, then adding 1 MiB per step) that is at least the given size.
    static uint64_t GrownBlockSize(uint64_t atLeast);

private:
    struct Header
    {
        char* previous;
        uint32_t sizeWord;
        uint32_t filler;
    };
    static constexpr uint64_t kHeaderSize = 16;
    static constexpr uint32_t kReleasedFlag = 1;

    static Header* HeaderOf(const void* user)
    {
        return reinterpret_cast<Header*>(const_cast<char*>(static_cast<const char*>(user)) - kHeaderSize);
    }
    static uint64_t SizeOf(const void* user) { return HeaderOf(user)->sizeWord >> 1; }
    static uintptr_t AlignUp(uintptr_t value, uint64_t alignment)
    {
        return (value + alignment - 1) & ~static_cast<uintptr_t>(alignment - 1);
    }
    // The top follows last: the block start when the stack is empty, else last's end,
    // raised to 16 bytes (every request's alignment is at least that).
    void ResetTop()
    {
        m_Top = m_Last == nullptr ? m_Block : reinterpret_cast<char*>(AlignUp(reinterpret_cast<uintptr_t>(m_Last) + SizeOf(m_Last), 16));
    }

    char* m_Block;
    uint64_t m_BlockSize;
    char* m_Last = nullptr;
    // Kept apart so that the fast path reads no header: the top, and the block's end
    // lowered to 16 bytes (no request's end can lie in the bytes after it).
    char* m_Top;
    char* m_End;
    int64_t m_OverflowBytes = 0;
    int64_t m_PeakOverflowBytes = 0;
    BaseAllocator* m_Overflow;
};

inline void* StackAllocator::AllocateInBlock(uint64_t size, uint32_t alignment)
{
    char* user;
    if (alignment <= kHeaderSize)
    {
        // The top is kept 16-byte aligned, so the common request needs no alignment step.
        if (size >= kMaxAllocationSize || static_cast<uint64_t>(m_End - m_Top) < AlignUp(size + kHeaderSize, kHeaderSize))
            return nullptr;
        user = m_Top + kHeaderSize;
    }
    else
    {
        const uintptr_t place = AlignUp(reinterpret_cast<uintptr_t>(m_Top), alignment);
        const uintptr_t end = reinterpret_cast<uintptr_t>(m_End);
        if (size >= kMaxAllocationSize || place >= end || end - place < AlignUp(size + alignment, alignment))
            return nullptr;
        user = reinterpret_cast<char*>(place + alignment);
    }
    Header* block = HeaderOf(user);
    block->previous = m_Last;
    block->sizeWord = static_cast<uint32_t>(size) << 1;
    m_Last = user;
    m_Top = reinterpret_cast<char*>(AlignUp(reinterpret_cast<uintptr_t>(user) + size, kHeaderSize));
    AddBlock(size, 0);
    return user;
}

inline bool StackAllocator::ReleaseLast(void* pointer)
{
    if (pointer == nullptr || pointer != m_Last)
        return false;
    RemoveBlock(SizeOf(pointer), 0);
    m_Last = HeaderOf(m_Last)->previous;
    // Blocks released below the top are reclaimed once everything above is gone.
    while (m_Last != nullptr && (HeaderOf(m_Last)->sizeWord & kReleasedFlag) != 0)
        m_Last = HeaderOf(m_Last)->previous;
    ResetTop();
    return true;
}
