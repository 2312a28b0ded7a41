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

// Whether the line holding pointer lies wholly within [begin, end).
bool LineWithin(const void* pointer, const void* begin, const void* end)
{
    const uintptr_t line = reinterpret_cast<uintptr_t>(pointer) / 64 * 64;
    return line >= reinterpret_cast<uintptr_t>(begin) && line + 64 <= reinterpret_cast<uintptr_t>(end);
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
    const uint8_t* outEnd = Bytes(outNext) + 300;
    EXPECT_EQ(allocator.IsPrefetched(out), !LineWithin(out, out, outEnd));
    EXPECT_EQ(allocator.IsPrefetched(outEnd - 1), !LineWithin(outEnd - 1, out, outEnd));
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

TEST(RuntimeDataAllocator, ARecordLeftOutUnlessAskedComesOnlyWithItsSlot)
{
    RuntimeDataAllocator allocator(dozidad::memory::kAnimationMemLabel);
    allocator.BeginBuild();
    void* kept = allocator.Allocate(200, 16);
    void* optional = allocator.Allocate(1000, 16);
    void* past = allocator.Allocate(1000, 16);
    allocator.LeaveOutUnlessAsked(3, optional, 1000);
    // A slot beyond the room for them leaves nothing out.
    allocator.LeaveOutUnlessAsked(RuntimeDataAllocator::kMaxOptional, past, 1000);
    allocator.EndBuild();
    const uint8_t* middle = Bytes(optional) + 500;
    EXPECT_FALSE(allocator.IsPrefetched(middle, 0));
    EXPECT_FALSE(allocator.IsPrefetched(middle, 1u << 2));
    EXPECT_TRUE(allocator.IsPrefetched(middle, 1u << 3));
    EXPECT_TRUE(allocator.IsPrefetched(middle));
    // Its first and last lines come with the slot even where they hold no other record.
    EXPECT_TRUE(allocator.IsPrefetched(optional, 1u << 3));
    EXPECT_TRUE(allocator.IsPrefetched(Bytes(optional) + 999, 1u << 3));
    for (const void* record : {static_cast<const void*>(kept), static_cast<const void*>(past),
                               static_cast<const void*>(Bytes(past) + 999)})
        EXPECT_TRUE(allocator.IsPrefetched(record, 0));
    allocator.Prefetch(0);
    allocator.Prefetch(1u << 3);
    allocator.ReleaseChain();
}
