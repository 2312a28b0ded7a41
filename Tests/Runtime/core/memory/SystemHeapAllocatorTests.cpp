/*
 * Checks the system heap wrapper, the default allocator built on it and the new-label allocator
 * through what they tell a caller: sizes, usage figures, ownership and the result of a
 * reallocation. Each allocator test starts with a fresh instance, so the expected counts and byte
 * totals do not depend on the order of tests. Blocks go through allocation, ownership queries,
 * sometimes reallocation, and release, after which counts or sizes are expected to fall back to
 * zero. A refused request answers null, and a refused reallocation leaves the old block with its
 * caller.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Runtime/core/memory/DefaultAllocator.h"
#include "Runtime/core/memory/IphoneNewLabelAllocator.h"
#include "Runtime/core/memory/LowLevelAllocator.h"

namespace
{
using DefaultAllocator = DarevDefaultAllocator<LowLevelAllocator>;

bool IsAligned(const void* pointer, uintptr_t alignment)
{
    return reinterpret_cast<uintptr_t>(pointer) % alignment == 0;
}
}

TEST(LowLevelAllocator, RecordsSizesAndRefusesWhatTheRecordCannotHold)
{
    void* block = LowLevelAllocator::Malloc(100);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(IsAligned(block, 16));
    EXPECT_EQ(LowLevelAllocator::GetRecordedSize(block), 100u);
    block = LowLevelAllocator::Realloc(block, 5000);
    ASSERT_NE(block, nullptr);
    // The record follows the reallocation, so it reads the new size and not the 100 bytes first
    // asked for.
    EXPECT_EQ(LowLevelAllocator::GetRecordedSize(block), 5000u);
    LowLevelAllocator::Free(block);

    unsigned char* zeroed = static_cast<unsigned char*>(LowLevelAllocator::CallocZeroed(10, 30));
    ASSERT_NE(zeroed, nullptr);
    EXPECT_EQ(LowLevelAllocator::GetRecordedSize(zeroed), 300u);
    EXPECT_EQ(std::count(zeroed, zeroed + 300, 0), 300);
    LowLevelAllocator::Free(zeroed);

    // 4 GiB is one byte more than an unsigned 32-bit size can express.
    EXPECT_EQ(LowLevelAllocator::Malloc(0x100000000ull), nullptr);
    // count * size wraps in 64 bits: refused rather than allocated short.
    EXPECT_EQ(LowLevelAllocator::CallocZeroed(0x100000001ull, 0x100000000ull), nullptr);
}

TEST(DefaultAllocator, UsageFiguresCountBlocksAndTreeNodes)
{
    DefaultAllocator allocator("ALLOC_TEST");
    void* block = allocator.Allocate(100, 16);
    ASSERT_NE(block, nullptr);
    // 100 requested bytes and 19 of overhead make the 119 reserved below. The other four terms,
    // 2464 bytes, are the tree nodes that track the block, for a total of 2583.
    EXPECT_EQ(allocator.GetTotalUsedSize(), 100u + 19 + 1032 + 1032 + 264 + 136);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 100u);
    EXPECT_EQ(allocator.GetReservedSize(), 119u);
    EXPECT_EQ(allocator.GetAllocationCount(), 1u);

    // The last block of its 8 KiB stretch takes the leaf with it; interior nodes stay.
    allocator.Deallocate(block);
    // Of the 2583 bytes, the block's 119 and the 136 of its leaf are gone, which leaves 2328 in
    // interior nodes. A used size above zero is therefore normal for an allocator that holds no
    // blocks.
    EXPECT_EQ(allocator.GetTotalUsedSize(), 1032u + 1032 + 264);
    // The peak outlives the release, unlike the current figures.
    EXPECT_EQ(allocator.GetPeakAllocatedSize(), 100u);
    EXPECT_EQ(allocator.GetAllocationCount(), 0u);
    EXPECT_EQ(allocator.GetReservedSize(), 0u);
}

TEST(DefaultAllocator, ContainsOnlyLiveUserPointers)
{
    DefaultAllocator allocator("ALLOC_TEST");
    char* empty = static_cast<char*>(allocator.Allocate(0, 16));
    char* block = static_cast<char*>(allocator.Allocate(64, 16));
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(block, nullptr);
    // A request for zero bytes gets an address of its own, so it can be looked up and released
    // like other blocks.
    EXPECT_NE(empty, block);
    EXPECT_TRUE(IsAligned(empty, 16));
    EXPECT_EQ(allocator.GetPtrSize(empty), 0u);
    EXPECT_EQ(allocator.GetPtrSize(block), 64u);
    EXPECT_TRUE(allocator.Contains(empty));
    EXPECT_TRUE(allocator.Contains(block));
    // This address lies inside the 64-byte block, but only the start of a block counts as owned.
    EXPECT_FALSE(allocator.Contains(block + 16));

    int local = 0;
    void* foreign = malloc(64);
    EXPECT_FALSE(allocator.Contains(&local));
    EXPECT_FALSE(allocator.Contains(foreign));
    // Blocks it does not own are left alone rather than given to the system heap.
    allocator.Deallocate(foreign);
    allocator.Deallocate(&local);
    // Still two: releasing the foreign pointers changed no count.
    EXPECT_EQ(allocator.GetAllocationCount(), 2u);
    free(foreign);

    allocator.Deallocate(empty);
    allocator.Deallocate(block);
    EXPECT_FALSE(allocator.Contains(empty));
    EXPECT_FALSE(allocator.Contains(block));
    // Releasing twice is a no-op too.
    allocator.Deallocate(block);
    EXPECT_EQ(allocator.GetAllocationCount(), 0u);
}

TEST(DefaultAllocator, ReallocationKeepsContentsAcrossAlignmentOffsets)
{
    DefaultAllocator allocator("ALLOC_TEST");
    for (uint32_t alignment : {16u, 64u, 256u})
    {
        unsigned char* block = static_cast<unsigned char*>(allocator.Allocate(40, alignment));
        ASSERT_NE(block, nullptr);
        for (int i = 0; i < 40; ++i)
            block[i] = static_cast<unsigned char>(i * 7);
        uint64_t size = 40;
        // Growing through the system heap's size classes moves the raw area, so the
        // distance to the next aligned address changes along the way.
        for (int step = 0; step < 12; ++step)
        {
            // Size plus 24 doubles at each step, so 40 becomes 104, then 232, and ends at 262120
            // after twelve steps.
            size = size * 2 + 24;
            block = static_cast<unsigned char*>(allocator.Reallocate(block, size, alignment));
            ASSERT_NE(block, nullptr);
            ASSERT_TRUE(IsAligned(block, alignment));
            ASSERT_TRUE(allocator.Contains(block));
            ASSERT_EQ(allocator.GetPtrSize(block), size);
            // Only the first 40 bytes were ever written, so the rest of the grown block has no
            // defined content to compare.
            for (int i = 0; i < 40; ++i)
                ASSERT_EQ(block[i], static_cast<unsigned char>(i * 7)) << "alignment " << alignment;
        }
        allocator.Deallocate(block);
    }
    EXPECT_EQ(allocator.GetAllocationCount(), 0u);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
}

// A block that shrinks under a smaller alignment has a smaller pad: its kept bytes move down
// while the system heap cuts the raw area to the new size, so none may lie past the cut first.
TEST(DefaultAllocator, ShrinkingUnderASmallerAlignmentKeepsTheBytes)
{
    DefaultAllocator allocator("ALLOC_TEST");
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        // Sizes run from 200 to 320 in steps of 8, since the pad depends on where the raw area
        // happens to land.
        const uint64_t size = 200 + 8 * attempt;
        unsigned char* block = static_cast<unsigned char*>(allocator.Allocate(size, 64));
        ASSERT_NE(block, nullptr);
        // Multiplying by 13 repeats only after 256 bytes, so bytes shifted by a shorter distance
        // cannot match by chance.
        for (uint64_t i = 0; i < size; ++i)
            block[i] = static_cast<unsigned char>(i * 13 + attempt);
        // On the first attempt 200 bytes become 160. With a wide pad in front, the last of those
        // 160 can lie beyond the end of the reduced raw area until they are moved down.
        const uint64_t smaller = size - 40;
        block = static_cast<unsigned char*>(allocator.Reallocate(block, smaller, 4));
        ASSERT_NE(block, nullptr);
        ASSERT_TRUE(allocator.Contains(block));
        ASSERT_EQ(allocator.GetPtrSize(block), smaller);
        for (uint64_t i = 0; i < smaller; ++i)
            ASSERT_EQ(block[i], static_cast<unsigned char>(i * 13 + attempt)) << "attempt " << attempt << ", byte " << i;
        allocator.Deallocate(block);
    }
    EXPECT_EQ(allocator.GetAllocationCount(), 0u);
}

TEST(DefaultAllocator, RefusesTwoGibibytesWithoutTruncating)
{
    DefaultAllocator allocator("ALLOC_TEST");
    EXPECT_EQ(allocator.Allocate(0x80000000ull, 16), nullptr);
    // Cut to 32 bits this size would be 16, and the caller would get a tiny block for a request of
    // over 4 GiB.
    EXPECT_EQ(allocator.Allocate(0x100000010ull, 16), nullptr);
    void* block = allocator.Allocate(16, 16);
    EXPECT_EQ(allocator.Reallocate(block, 0x80000000ull, 16), nullptr);
    // The refused reallocation did not consume the block, so it still has to be released.
    EXPECT_TRUE(allocator.Contains(block));
    allocator.Deallocate(block);
}

TEST(NewLabelAllocator, ClaimsOnlyItsOwnBlocks)
{
    IphoneNewLabelAllocator allocator;
    EXPECT_STREQ(allocator.GetName(), "IOS new_delete");
    void* block = allocator.Allocate(40, 16);
    void* wide = allocator.Allocate(40, 128);
    ASSERT_NE(block, nullptr);
    ASSERT_NE(wide, nullptr);
    EXPECT_TRUE(IsAligned(block, 16));
    EXPECT_TRUE(IsAligned(wide, 128));
    EXPECT_TRUE(allocator.Contains(block));
    // Only a lower bound is checked, as the reported size may exceed the 40 bytes requested.
    EXPECT_GE(allocator.GetPtrSize(block), 40u);

    void* foreign = malloc(40);
    int local = 0;
    EXPECT_FALSE(allocator.Contains(foreign));
    EXPECT_FALSE(allocator.Contains(&local));
    EXPECT_FALSE(allocator.Contains(nullptr));
    EXPECT_EQ(allocator.GetPtrSize(foreign), 0u);
    // The allocator must leave this pointer alone, because the free that follows would otherwise
    // release it a second time.
    allocator.Deallocate(foreign);
    free(foreign);

    allocator.Deallocate(block);
    EXPECT_FALSE(allocator.Contains(block));
    allocator.Deallocate(wide);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
}

TEST(NewLabelAllocator, ReallocationKeepsContentsAndTheOldBlockOnFailure)
{
    IphoneNewLabelAllocator allocator;
    for (uint32_t alignment : {16u, 64u})
    {
        char* block = static_cast<char*>(allocator.Allocate(32, alignment));
        memcpy(block, "0123456789abcdef0123456789abcdef", 32);
        char* grown = static_cast<char*>(allocator.Reallocate(block, 4096, alignment));
        ASSERT_NE(grown, nullptr);
        EXPECT_TRUE(IsAligned(grown, alignment));
        EXPECT_EQ(memcmp(grown, "0123456789abcdef0123456789abcdef", 32), 0);
        // Growth may happen in place. The old address is then the live block, so it must be
        // unclaimed only if the block moved.
        if (grown != block)
        {
            EXPECT_FALSE(allocator.Contains(block));
        }
        EXPECT_TRUE(allocator.Contains(grown));

        // Assigning this null result to the only pointer would lose the block, which is still
        // owned.
        EXPECT_EQ(allocator.Reallocate(grown, 0x80000000ull, alignment), nullptr);
        EXPECT_TRUE(allocator.Contains(grown));
        // Zero bytes still answer a live block instead of freeing behind the caller's back.
        char* empty = static_cast<char*>(allocator.Reallocate(grown, 0, alignment));
        ASSERT_NE(empty, nullptr);
        EXPECT_TRUE(allocator.Contains(empty));
        allocator.Deallocate(empty);
    }
    int local = 0;
    // An address the allocator does not own is refused, not treated as a request for a new block.
    EXPECT_EQ(allocator.Reallocate(&local, 64, 16), nullptr);
}
