#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/core/memory/DefaultAllocator.h"
#include "Runtime/core/memory/LowLevelAllocator.h"
#include "Runtime/core/memory/StackAllocator.h"
#include "Runtime/core/memory/TLSAllocator.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
using DefaultAllocator = DarevDefaultAllocator<LowLevelAllocator>;

class StackAllocatorTest : public testing::Test
{
protected:
    DefaultAllocator m_Overflow{"ALLOC_OVERFLOW"};
    StackAllocator m_Stack{4096, "ALLOC_TEMP_THREAD", &m_Overflow};
};
}

TEST_F(StackAllocatorTest, ReleasedBlocksArePoppedOnceEverythingAboveIsGone)
{
    void* a = m_Stack.Allocate(100, 16);
    void* b = m_Stack.Allocate(100, 16);
    void* c = m_Stack.Allocate(100, 16);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(static_cast<char*>(b) - static_cast<char*>(a), 128);
    EXPECT_EQ(m_Stack.GetLast(), c);

    m_Stack.Deallocate(b);
    EXPECT_EQ(m_Stack.GetLast(), c);
    m_Stack.Deallocate(c);
    EXPECT_EQ(m_Stack.GetLast(), a);
    m_Stack.Deallocate(a);
    EXPECT_TRUE(m_Stack.IsEmpty());

    // In allocation order: A and B are only flagged, C pops all three.
    a = m_Stack.Allocate(100, 16);
    b = m_Stack.Allocate(100, 16);
    c = m_Stack.Allocate(100, 16);
    m_Stack.Deallocate(a);
    m_Stack.Deallocate(b);
    EXPECT_EQ(m_Stack.GetLast(), c);
    EXPECT_EQ(m_Stack.GetAllocationCount(), 1u);
    m_Stack.Deallocate(c);
    EXPECT_TRUE(m_Stack.IsEmpty());
    EXPECT_EQ(m_Stack.GetAllocatedMemorySize(), 0u);
    // The space is free again: the next block starts where A did.
    EXPECT_EQ(m_Stack.Allocate(8, 16), a);
}

TEST_F(StackAllocatorTest, WideAlignmentsTakeAWideHeader)
{
    char* first = static_cast<char*>(m_Stack.Allocate(10, 16));
    char* wide = static_cast<char*>(m_Stack.Allocate(10, 64));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(wide) % 64, 0u);
    EXPECT_GE(wide - (first + 10), 64);
    EXPECT_EQ(m_Stack.GetPtrSize(wide), 10u);
    EXPECT_TRUE(m_Stack.Contains(first));
    m_Stack.Deallocate(wide);
    m_Stack.Deallocate(first);
}

TEST_F(StackAllocatorTest, WhatDoesNotFitOverflowsAndIsCounted)
{
    void* fits = m_Stack.Allocate(3000, 16);
    void* overflow = m_Stack.Allocate(2000, 16);
    ASSERT_NE(overflow, nullptr);
    EXPECT_FALSE(m_Stack.InBlock(overflow));
    EXPECT_TRUE(m_Overflow.Contains(overflow));
    EXPECT_TRUE(m_Stack.Contains(overflow));
    EXPECT_EQ(m_Stack.GetOverflowBytes(), 2000);
    EXPECT_EQ(m_Stack.GetPeakOverflowBytes(), 2000);

    m_Stack.Deallocate(overflow);
    EXPECT_EQ(m_Stack.GetOverflowBytes(), 0);
    EXPECT_EQ(m_Stack.GetPeakOverflowBytes(), 2000);
    EXPECT_EQ(m_Overflow.GetAllocationCount(), 0u);
    m_Stack.Deallocate(fits);

    // An empty stack that overflowed grows so that the peak would have fitted.
    m_Stack.FrameMaintenance(false);
    EXPECT_EQ(m_Stack.GetBlockSize(), 8192u);
    EXPECT_EQ(m_Stack.GetReservedSize(), 8192u);
    EXPECT_EQ(m_Stack.GetPeakOverflowBytes(), 0);
    EXPECT_EQ(m_Stack.Allocate(2000000000ull * 2, 16), nullptr);
}

TEST_F(StackAllocatorTest, ReallocationGrowsTheTopInPlaceAndMovesLowerBlocks)
{
    char* lower = static_cast<char*>(m_Stack.Allocate(32, 16));
    char* top = static_cast<char*>(m_Stack.Allocate(32, 16));
    memset(lower, 0x11, 32);
    memset(top, 0x22, 32);

    EXPECT_EQ(m_Stack.Reallocate(top, 1000, 16), top);
    EXPECT_EQ(m_Stack.GetPtrSize(top), 1000u);
    EXPECT_EQ(m_Stack.GetAllocatedMemorySize(), 1032u);
    // Shrinking a lower block stays in place too.
    EXPECT_EQ(m_Stack.Reallocate(lower, 16, 16), lower);

    char* moved = static_cast<char*>(m_Stack.Reallocate(lower, 200, 16));
    ASSERT_NE(moved, lower);
    EXPECT_EQ(moved[15], 0x11);
    EXPECT_EQ(m_Stack.GetLast(), moved);

    // The overflow block moves through the overflow allocator, counted on the way.
    char* overflow = static_cast<char*>(m_Stack.Allocate(3000, 16));
    ASSERT_FALSE(m_Stack.InBlock(overflow));
    overflow = static_cast<char*>(m_Stack.Reallocate(overflow, 5000, 16));
    ASSERT_NE(overflow, nullptr);
    EXPECT_EQ(m_Stack.GetOverflowBytes(), 5000);
    m_Stack.Deallocate(overflow);
    m_Stack.Deallocate(moved);
    m_Stack.Deallocate(top);
    EXPECT_TRUE(m_Stack.IsEmpty());
}

// The hub's temporary stack size may be any number of bytes: the last bytes after a 16-byte
// boundary serve no block, so growing the top block in place into them would leave the top
// past the block's end and the next header outside it.
TEST_F(StackAllocatorTest, GrowingTheTopInPlaceStopsAtTheBlocksLastSixteenByteBoundary)
{
    ASSERT_TRUE(m_Stack.SetBlockSize(100));
    char* first = static_cast<char*>(m_Stack.Allocate(16, 16));
    ASSERT_TRUE(m_Stack.InBlock(first));
    memset(first, 0x33, 16);

    // Would end at byte 99 of the 100, past the boundary at 96: it moves to the overflow.
    char* grown = static_cast<char*>(m_Stack.Reallocate(first, 83, 16));
    ASSERT_NE(grown, nullptr);
    ASSERT_FALSE(m_Stack.InBlock(grown));
    EXPECT_EQ(grown[15], 0x33);
    EXPECT_TRUE(m_Stack.IsEmpty());

    char* next = static_cast<char*>(m_Stack.Allocate(16, 16));
    EXPECT_EQ(next, first) << "the block is free again from its start";
    // Growing in place up to the boundary still works.
    EXPECT_EQ(m_Stack.Reallocate(next, 79, 16), next);
    char* beyond = static_cast<char*>(m_Stack.Allocate(1, 16));
    EXPECT_FALSE(m_Stack.InBlock(beyond)) << "a full block sends the next request to the overflow";
    m_Stack.Deallocate(beyond);
    m_Stack.Deallocate(next);
    m_Stack.Deallocate(grown);
    EXPECT_EQ(m_Stack.GetOverflowBytes(), 0);
}

TEST_F(StackAllocatorTest, BlockSizeChangesOnlyWhileEmpty)
{
    void* block = m_Stack.Allocate(16, 16);
    EXPECT_FALSE(m_Stack.SetBlockSize(65536));
    EXPECT_EQ(m_Stack.GetBlockSize(), 4096u);
    m_Stack.Deallocate(block);
    EXPECT_TRUE(m_Stack.SetBlockSize(65536));
    EXPECT_EQ(m_Stack.GetReservedSize(), 65536u);
    EXPECT_TRUE(m_Stack.InBlock(m_Stack.Allocate(60000, 16)));
}

TEST(StackAllocator, GrowthSequenceDoublesToOneMebibyteThenAddsOne)
{
    const struct
    {
        uint64_t atLeast;
        uint64_t size;
    } cases[] = {{1, 1}, {3, 4}, {6000, 8192}, {0x100000, 0x100000}, {0x100001, 0x200000}, {0x280000, 0x300000}};
    for (const auto& entry : cases)
        EXPECT_EQ(StackAllocator::GrownBlockSize(entry.atLeast), entry.size) << entry.atLeast;
}

// The thread allocators share one thread-specific slot: an extra one is reported and counted.
TEST(TLSAllocator, AnExtraInstanceIsReportedAndCounted)
{
    const int before = TLSAllocator<StackAllocator>::GetInstanceCount();
    ConsoleCapture console;
    {
        TLSAllocator<StackAllocator> first("ALLOC_TEMP_FIRST");
        TLSAllocator<StackAllocator> second("ALLOC_TEMP_SECOND");
        EXPECT_EQ(TLSAllocator<StackAllocator>::GetInstanceCount(), before + 2);
    }
    EXPECT_EQ(TLSAllocator<StackAllocator>::GetInstanceCount(), before);
    EXPECT_NE(console.Text().find("Only one instance of the TLS allocator is allowed because of TLS implementation"),
              std::string::npos);
}
