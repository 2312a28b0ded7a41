// IphoneNewLabelAllocator ("IOS new_delete"): serves label 2, the global operator new
// and delete. Blocks of up to 1 KiB with the heap's own alignment come from a
// SizeClassHeap, whose ownership test is address arithmetic; the rest come straight
// from the system heap, marked in a lock-free AddressByteMap so that it never asks the
// system heap about a pointer it did not hand out. Its usage figures stay 0.
#pragma once

#include "Runtime/core/memory/AddressByteMap.h"
#include "Runtime/core/memory/BaseAllocator.h"
#include "Runtime/core/memory/SizeClassHeap.h"

class IphoneNewLabelAllocator : public BaseAllocator
{
public:
    explicit IphoneNewLabelAllocator(const char* name = "IOS new_delete") : BaseAllocator(name) {}

    void* Allocate(uint64_t size, uint32_t alignment) override;
    void* Reallocate(void* pointer, uint64_t size, uint32_t alignment) override;
    // A pointer this allocator does not own is left alone.
    void Deallocate(void* pointer) override;
    bool Contains(const void* pointer) override;
    bool TryDeallocate(void* pointer) override;
    uint64_t GetPtrSize(const void* pointer) const override;

private:
    SizeClassHeap m_SmallBlocks;
    AddressByteMap m_Blocks;
};
