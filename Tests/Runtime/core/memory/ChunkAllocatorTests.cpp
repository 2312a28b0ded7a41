/*
 * Checks how the allocator places requests one after another in 8192-byte chunks, opens a new
 * chunk when one does not fit, and drops them all with ReleaseAll.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "Runtime/core/memory/ChunkAllocator.h"

TEST(ChunkAllocatorTest, RequestsFollowEachOtherInAChunkUntilOneDoesNotFit)
{
    ChunkAllocator allocator(kMemDefault);
    auto* a = static_cast<uint8_t*>(allocator.Allocate(100, 16));
    auto* b = static_cast<uint8_t*>(allocator.Allocate(28, 4));
    auto* c = static_cast<uint8_t*>(allocator.Allocate(8, 16));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(allocator.GetChunkCount(), 1u);
    EXPECT_EQ(b - a, 100);
    // 100 + 28 = 128 is already a multiple of 16, so no padding goes in before c.
    EXPECT_EQ(c - a, 128);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(c) % 16, 0u);

    // 8192 bytes hold no more after 136 used: a second chunk.
    auto* d = static_cast<uint8_t*>(allocator.Allocate(8100, 16));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(allocator.GetChunkCount(), 2u);
}

TEST(ChunkAllocatorTest, ARequestBeyondTheChunkSizeGetsAChunkOfItsOwnAndReleaseAllEmptiesIt)
{
    ChunkAllocator allocator(kMemDefault);
    auto* big = static_cast<uint8_t*>(allocator.Allocate(20000, 64));
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(big) % 64, 0u);
    // Writes the last byte, since the block must be usable to its end though it exceeds the usual
    // chunk.
    big[19999] = 1;
    EXPECT_EQ(allocator.GetChunkCount(), 1u);

    allocator.ReleaseAll();
    EXPECT_EQ(allocator.GetChunkCount(), 0u);
    EXPECT_NE(allocator.Allocate(16, 16), nullptr);
    EXPECT_EQ(allocator.GetChunkCount(), 1u);
}
