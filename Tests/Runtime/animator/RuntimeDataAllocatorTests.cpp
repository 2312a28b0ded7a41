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

namespace
{
const uint8_t* Bytes(const void* pointer)
{
    return static_cast<const uint8_t*>(pointer);
}

bool SameLine(const void* a, const void* b)
{
    return reinterpret_cast<uintptr_t>(a) / 64 == reinterpret_cast<uintptr_t>(b) / 64;
}
}

TEST(RuntimeDataAllocator, RecordsLeftOutOfThePrefetchLoseTheirWholeLinesOnly)
{
    RuntimeDataAllocator allocator(dozidad::memory::kAnimationMemLabel);
    void* heap = allocator.Allocate(256, 16);
    allocator.BeginBuild();
    // Sizes that do not end on a line, so that neighbours share lines with the ones left out.
    void* kept = allocator.Allocate(200, 16);
    void* out = allocator.Allocate(1000, 16);
    void* outNext = allocator.Allocate(300, 4);
    void* tail = allocator.Allocate(200, 16);
    allocator.LeaveOutOfPrefetch(out, 1000);
    allocator.LeaveOutOfPrefetch(outNext, 300);
    // Outside the chain, or empty: nothing.
    allocator.LeaveOutOfPrefetch(heap, 256);
    allocator.LeaveOutOfPrefetch(kept, 0);
    allocator.EndBuild();
    allocator.Prefetch();

    // The neighbours keep every line they touch, also the ones they share.
    for (const void* record : {kept, tail})
    {
        EXPECT_TRUE(allocator.IsPrefetched(record));
        EXPECT_TRUE(allocator.IsPrefetched(Bytes(record) + 199));
    }
    EXPECT_EQ(allocator.IsPrefetched(out), SameLine(out, Bytes(kept) + 199));
    EXPECT_EQ(allocator.IsPrefetched(Bytes(outNext) + 299), SameLine(Bytes(outNext) + 299, tail));
    // The two ranges count as one: the lines in between go, also the one they share.
    for (size_t offset = 64; offset + 64 < 1000 + 300; offset += 64)
        EXPECT_FALSE(allocator.IsPrefetched(Bytes(out) + offset)) << offset;
    EXPECT_FALSE(allocator.IsPrefetched(heap));

    // Without ranges left out (also after a release), every line of the chain comes again.
    allocator.ReleaseChain();
    allocator.BeginBuild();
    void* whole = allocator.Allocate(1000, 16);
    allocator.EndBuild();
    for (size_t offset = 0; offset < 1000; offset += 64)
        EXPECT_TRUE(allocator.IsPrefetched(Bytes(whole) + offset)) << offset;
    allocator.Prefetch();
    allocator.ReleaseChain();
    allocator.Deallocate(heap);
}
