#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/animator/RuntimeDataAllocator.h"
#include "Runtime/dozidad/memory/Allocator.h"

namespace
{
bool Aligned(const void* pointer, size_t alignment)
{
    return reinterpret_cast<uintptr_t>(pointer) % alignment == 0;
}
}

TEST(RuntimeDataAllocator, ABuildCarvesItsRecordsFromTheChainAndEverythingElseFromTheHeap)
{
    RuntimeDataAllocator allocator(dozidad::memory::kAnimationMemLabel);
    void* before = allocator.Allocate(64, 16);
    allocator.BeginBuild();
    // Sizes and alignments as the records have them, one larger than a whole block.
    const struct
    {
        size_t size;
        size_t alignment;
    } records[] = {{24, 8}, {320, 16}, {3, 1}, {2800, 4}, {40000, 16}, {144, 16}};
    std::vector<void*> built;
    for (const auto& record : records)
    {
        void* pointer = allocator.Allocate(record.size, record.alignment);
        ASSERT_NE(pointer, nullptr);
        EXPECT_TRUE(Aligned(pointer, record.alignment));
        EXPECT_TRUE(allocator.IsInChain(pointer));
        std::memset(pointer, 0xAB, record.size);
        built.push_back(pointer);
    }
    allocator.EndBuild();
    void* after = allocator.Allocate(64, 16);
    EXPECT_FALSE(allocator.IsInChain(before));
    EXPECT_FALSE(allocator.IsInChain(after));
    // Records that follow one another in a block lie side by side.
    EXPECT_LT(static_cast<uint8_t*>(built[1]) - static_cast<uint8_t*>(built[0]), 64);

    // A chained record freed on its own keeps its memory until the chain goes.
    allocator.Deallocate(built[1]);
    EXPECT_TRUE(allocator.IsInChain(built[1]));
    EXPECT_EQ(static_cast<uint8_t*>(built[1])[319], 0xAB);
    allocator.Prefetch();
    allocator.ReleaseChain();
    for (void* pointer : built)
        EXPECT_FALSE(allocator.IsInChain(pointer));
    allocator.Deallocate(before);
    allocator.Deallocate(after);
    allocator.Deallocate(nullptr);
    allocator.Prefetch();
}

TEST(RuntimeDataAllocator, ColdRecordsGoToTheirOwnChainAndLeaveTheHotRunUnbroken)
{
    RuntimeDataAllocator allocator(dozidad::memory::kAnimationMemLabel);
    {
        // Outside a build the mark changes nothing: the heap serves.
        const dozidad::memory::ColdRecordScope cold(allocator);
        void* pointer = allocator.Allocate(32, 16);
        EXPECT_FALSE(allocator.IsInChain(pointer));
        allocator.Deallocate(pointer);
    }
    allocator.BeginBuild();
    void* hotBefore = allocator.Allocate(48, 16);
    void* coldRecord = nullptr;
    void* coldLarge = nullptr;
    {
        const dozidad::memory::ColdRecordScope cold(allocator);
        coldRecord = allocator.Allocate(200, 16);
        {
            // Nested marks restore the outer one.
            const dozidad::memory::ColdRecordScope inner(allocator);
            coldLarge = allocator.Allocate(20000, 16);
        }
        void* stillCold = allocator.Allocate(8, 8);
        EXPECT_TRUE(allocator.IsInColdChain(stillCold));
    }
    void* hotAfter = allocator.Allocate(16, 16);
    ASSERT_NE(hotBefore, nullptr);
    ASSERT_NE(coldRecord, nullptr);
    ASSERT_NE(coldLarge, nullptr);
    ASSERT_NE(hotAfter, nullptr);
    for (void* pointer : {coldRecord, coldLarge})
    {
        EXPECT_TRUE(allocator.IsInChain(pointer));
        EXPECT_TRUE(allocator.IsInColdChain(pointer));
    }
    for (void* pointer : {hotBefore, hotAfter})
    {
        EXPECT_TRUE(allocator.IsInChain(pointer));
        EXPECT_FALSE(allocator.IsInColdChain(pointer));
    }
    // The cold records took no room between the hot ones.
    EXPECT_EQ(static_cast<uint8_t*>(hotAfter) - static_cast<uint8_t*>(hotBefore), 48);
    std::memset(coldLarge, 0xCD, 20000);

    // A build ends unmarked, even when a builder left its mark on.
    allocator.SetCold(true);
    allocator.EndBuild();
    allocator.BeginBuild();
    void* next = allocator.Allocate(16, 16);
    EXPECT_FALSE(allocator.IsInColdChain(next));
    allocator.EndBuild();

    // A cold record freed on its own keeps its memory until the chains go, and both go together.
    allocator.Deallocate(coldLarge);
    EXPECT_EQ(static_cast<uint8_t*>(coldLarge)[19999], 0xCD);
    allocator.Prefetch();
    allocator.ReleaseChain();
    for (void* pointer : {hotBefore, coldRecord, coldLarge, hotAfter, next})
        EXPECT_FALSE(allocator.IsInChain(pointer));
}

TEST(RuntimeDataAllocator, AnAllocatorWithoutChainsIgnoresTheColdMark)
{
    dozidad::memory::DozidadAllocator heap;
    EXPECT_FALSE(heap.SetCold(true));
    EXPECT_FALSE(heap.SetCold(false));
    const dozidad::memory::ColdRecordScope cold(heap);
    void* pointer = heap.Allocate(32, 16);
    EXPECT_NE(pointer, nullptr);
    heap.Deallocate(pointer);
}
