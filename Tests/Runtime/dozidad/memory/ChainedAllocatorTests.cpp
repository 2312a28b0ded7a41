// The chained allocator: bump allocation across blocks, reservations of a known size, reset.
#include <gtest/gtest.h>

#include <cstdint>

#include "Runtime/dozidad/memory/ChainedAllocator.h"

using dozidad::memory::ChainedAllocator;

namespace
{
int CountBlocks(const ChainedAllocator& allocator)
{
    int count = 0;
    for (const ChainedAllocator::Block* block = allocator.GetFirstBlock(); block != nullptr; block = block->next)
        ++count;
    return count;
}
}

TEST(ChainedAllocator, AllocationsAreAlignedAndSpillIntoNewBlocks)
{
    ChainedAllocator allocator(64);
    void* first = allocator.Allocate(10, 4);
    void* second = allocator.Allocate(8, 16);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 16, 0u) << "data starts on a 16-byte boundary";
    EXPECT_EQ(reinterpret_cast<uintptr_t>(second) % 16, 0u);
    EXPECT_EQ(CountBlocks(allocator), 1);
    allocator.Allocate(60, 4);
    EXPECT_EQ(CountBlocks(allocator), 2) << "what does not fit goes to a new block";

    // Larger than the default: a block of exactly the request, which later requests go on using.
    allocator.Allocate(200, 4);
    EXPECT_EQ(allocator.GetLastBlock()->capacity, 200u);
    EXPECT_EQ(CountBlocks(allocator), 3);
}

TEST(ChainedAllocator, AReservationHoldsARunOfItsExactSize)
{
    ChainedAllocator allocator(4096);
    allocator.Reserve(0);
    EXPECT_EQ(allocator.GetFirstBlock(), nullptr) << "nothing for size 0";
    allocator.Reserve(96);
    ASSERT_NE(allocator.GetFirstBlock(), nullptr);
    EXPECT_EQ(allocator.GetFirstBlock()->capacity, 96u);
    for (int i = 0; i < 6; ++i)
        ASSERT_NE(allocator.Allocate(16, 16), nullptr);
    EXPECT_EQ(CountBlocks(allocator), 1) << "six 16-byte records fill the reserved block";
    allocator.Allocate(1, 1);
    EXPECT_EQ(CountBlocks(allocator), 2);
    EXPECT_EQ(allocator.GetLastBlock()->capacity, 4096u);
}

TEST(ChainedAllocator, ResetFreesEveryBlockAndTheAllocatorIsUsableAgain)
{
    ChainedAllocator allocator(32);
    allocator.Reset();
    EXPECT_EQ(allocator.GetFirstBlock(), nullptr);
    allocator.Allocate(40, 8);
    allocator.Allocate(40, 8);
    allocator.Reset();
    EXPECT_EQ(allocator.GetFirstBlock(), nullptr);
    EXPECT_EQ(allocator.GetPosition(), nullptr);
    EXPECT_NE(allocator.Allocate(8, 8), nullptr);
    EXPECT_EQ(allocator.GetDefaultBlockSize(), 32u);
}

// Sizes at the top of size_t would wrap with the block header into a tiny block taken to hold
// them: they are refused, and the chain goes on as before.
TEST(ChainedAllocator, RequestsThatWouldWrapTheBlockSizeAreRefused)
{
    ChainedAllocator allocator(64);
    ASSERT_NE(allocator.Allocate(8, 8), nullptr);
    const size_t top = SIZE_MAX;
    EXPECT_EQ(allocator.Allocate(top, 4), nullptr);
    EXPECT_EQ(allocator.Allocate(top - 20, 4), nullptr);
    EXPECT_EQ(allocator.Allocate(top - 10, 64), nullptr) << "the padding of a large alignment wraps too";
    allocator.Reserve(top - 5);
    EXPECT_EQ(CountBlocks(allocator), 1);
    EXPECT_NE(allocator.Allocate(8, 8), nullptr);
    EXPECT_EQ(CountBlocks(allocator), 1);
}
