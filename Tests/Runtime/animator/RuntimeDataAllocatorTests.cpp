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
    allocator.ReleaseChain();
    for (void* pointer : built)
        EXPECT_FALSE(allocator.IsInChain(pointer));
    allocator.Deallocate(before);
    allocator.Deallocate(after);
    allocator.Deallocate(nullptr);
}
