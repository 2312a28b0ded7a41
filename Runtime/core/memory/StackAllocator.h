// StackAllocator: carves blocks last-in first-out from one fixed block with a 16-byte
// header each; a request that does not fit goes to the overflow allocator (the hub's
// label 44 "TempOverflow" allocator unless another is given). Used by one thread only,
// so it takes no lock. TLSAllocator gives each engine thread one of these.
#pragma once

#include "Runtime/core/memory/BaseAllocator.h"

class StackAllocator : public BaseAllocator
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
    // Grows the block when the stack is empty and an overflow happened since it was
    // last sized, so that the peak would have fitted.
    void FrameMaintenance(bool cleanup) override;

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
    char* Top() const;

    char* m_Block;
    uint64_t m_BlockSize;
    char* m_Last = nullptr;
    int64_t m_OverflowBytes = 0;
    int64_t m_PeakOverflowBytes = 0;
    BaseAllocator* m_Overflow;
};
