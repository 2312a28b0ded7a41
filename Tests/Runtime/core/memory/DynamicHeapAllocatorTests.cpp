/*
 * Tests the heap by itself, without the hub: nearly every test builds its own instance, so counts
 * start from zero and can be compared exactly. Small requests are cut from pools that appear on
 * demand and vanish with their last block, while requests from a quarter of the pool size up get
 * memory of their own. The tests follow this through pool counts, reserved bytes, ownership by
 * address and the block histograms, on one thread and on several.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "Runtime/core/memory/DynamicHeapAllocator.h"
#include "Runtime/core/memory/LowLevelAllocator.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
using Heap = DynamicHeapAllocator<LowLevelAllocator>;
// 1 MiB, so requests of 262144 bytes or more count as large.
constexpr uint64_t kPoolSize = 0x100000;
}

// The expected values all fit one rule: size + alignment + 3, raised to a multiple of 1/32 of the
// power of two at or below it. For 1000 at alignment 64 that is 1067, where the step is 1024 / 32
// = 32, giving 1088; for 100 at 16 it is 119 with a step of 2, giving 120.
TEST(DynamicHeapAllocator, PaddedSizeRisesToTheSecondLevelStep)
{
    const struct
    {
        uint64_t size;
        uint32_t alignment;
        uint64_t padded;
    } cases[] = {{0, 16, 19}, {13, 16, 32}, {20, 16, 39}, {100, 16, 120}, {1000, 16, 1024}, {1000, 64, 1088},
                 {65536, 16, 67584}};
    for (const auto& entry : cases)
        EXPECT_EQ(Heap::PaddedSize(entry.size, entry.alignment), entry.padded) << entry.size << "/" << entry.alignment;
}

TEST(DynamicHeapAllocator, PoolsComeAndGoWithTheirBlocks)
{
    Heap heap(kPoolSize, 0, true, "ALLOC_FALLBACK");
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetReservedSize(), 0u);

    void* first = heap.Allocate(1000, 16);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 16, 0u);
    EXPECT_EQ(heap.GetPoolCount(), 1);
    EXPECT_EQ(heap.GetReservedSize(), kPoolSize);
    // The size as requested, not the 1,024 bytes taken from the pool.
    EXPECT_EQ(heap.GetPtrSize(first), 1000u);
    EXPECT_TRUE(heap.Contains(first));

    // 1,000 bytes at alignment 16 take 1,024 from the pool.
    uint32_t used[32] = {};
    heap.GetUsedBlockHistogram(used, 32);
    // Counters are indexed by the power of two at or below the block size: 1,024 is 2 to the 10th.
    EXPECT_EQ(used[10], 1u);

    void* second = heap.Allocate(200, 64);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(second) % 64, 0u);
    EXPECT_EQ(heap.GetPoolCount(), 1);
    heap.Deallocate(first);
    // The second block still lives in the pool, which therefore stays.
    EXPECT_EQ(heap.GetPoolCount(), 1);
    heap.Deallocate(second);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetReservedSize(), 0u);
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(heap.GetAllocationCount(), 0u);
}

// A released pool's range may serve the next pool: it is no longer owned in between, and it
// comes back as a fresh pool with one free block whatever its old blocks held.
TEST(DynamicHeapAllocator, AReleasedPoolComesBackEmptyAndUnowned)
{
    Heap heap(kPoolSize, 0, true, "ALLOC_FALLBACK");
    char* first = static_cast<char*>(heap.Allocate(5000, 16));
    ASSERT_NE(first, nullptr);
    memset(first, 0xAB, 5000);
    heap.Deallocate(first);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetReservedSize(), 0u);
    // From here on first is just an address to ask about. TryDeallocate answers false for it, so a
    // caller can go on to try another owner.
    EXPECT_FALSE(heap.Contains(first));
    EXPECT_FALSE(heap.TryDeallocate(first));

    for (int round = 0; round < 3; ++round)
    {
        void* block = heap.Allocate(1000, 16);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(heap.GetPoolCount(), 1);
        EXPECT_EQ(heap.GetReservedSize(), kPoolSize);
        uint32_t freeBlocks[32] = {};
        heap.GetFreeBlockHistogram(freeBlocks, 32);
        uint32_t freeCount = 0;
        for (uint32_t count : freeBlocks)
            freeCount += count;
        // One used block at the start and one free run behind it; leftovers of the 0xAB fill taken
        // for block headers would change this count.
        EXPECT_EQ(freeCount, 1u);
        heap.Deallocate(block);
        EXPECT_EQ(heap.GetReservedSize(), 0u);
    }
}

TEST(DynamicHeapAllocator, AQuarterOfThePoolOrMoreIsALargeAllocation)
{
    Heap heap(kPoolSize, 0, true, "ALLOC_FALLBACK");
    // Exactly at the limit, which already counts as large: no pool is made and the reservation
    // equals the request.
    char* large = static_cast<char*>(heap.Allocate(kPoolSize / 4, 16));
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 1);
    EXPECT_EQ(heap.GetReservedSize(), kPoolSize / 4);
    EXPECT_TRUE(heap.Contains(large));
    // A large block is recognised by its start address alone, unlike a pool, which claims
    // addresses inside it as well.
    EXPECT_FALSE(heap.Contains(large + 16));

    // Even shrinking moves a large block.
    memset(large, 0x42, 64);
    // 64 bytes belong in a pool, so the contents are copied there and the large block is given
    // back.
    char* shrunk = static_cast<char*>(heap.Reallocate(large, 64, 16));
    ASSERT_NE(shrunk, nullptr);
    EXPECT_NE(shrunk, large);
    EXPECT_EQ(shrunk[63], 0x42);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 0);
    EXPECT_EQ(heap.GetPoolCount(), 1);
    heap.Deallocate(shrunk);
    EXPECT_EQ(heap.GetReservedSize(), 0u);
}

// The pools are found by address at every pool count, as they come and as they go, and an
// address outside them all is never claimed.
TEST(DynamicHeapAllocator, EveryPoolIsFoundByAddressAsPoolsComeAndGo)
{
    Heap heap(kPoolSize, 0, true, "ALLOC_FALLBACK");
    // 204800 bytes, below the large limit of 262144, so these are pool blocks; at most five fit
    // into one pool, which makes the pool count rise quickly.
    constexpr uint64_t kBlockSize = 200 * 1024;
    int local = 0;
    std::vector<char*> blocks;
    auto checkEveryBlock = [&] {
        for (char* block : blocks)
        {
            // Released blocks are set to null in the list and skipped.
            if (block == nullptr)
                continue;
            ASSERT_TRUE(heap.Contains(block));
            // The last byte must be found too, so a lookup that is off at a pool's upper end would
            // show.
            ASSERT_TRUE(heap.Contains(block + kBlockSize - 1));
            ASSERT_EQ(heap.GetPtrSize(block), kBlockSize);
        }
        ASSERT_FALSE(heap.Contains(&local));
    };
    while (heap.GetPoolCount() < 7)
    {
        char* block = static_cast<char*>(heap.Allocate(kBlockSize, 16));
        ASSERT_NE(block, nullptr);
        blocks.push_back(block);
        checkEveryBlock();
    }
    // Every other block first, so that pools go while their neighbours stay.
    for (size_t start : {size_t(1), size_t(0)})
    {
        for (size_t index = start; index < blocks.size(); index += 2)
        {
            // True means that the heap found the block and released it; the check after each
            // release makes sure that the remaining pools are still found.
            ASSERT_TRUE(heap.TryDeallocate(blocks[index]));
            blocks[index] = nullptr;
            checkEveryBlock();
        }
    }
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetAllocationCount(), 0u);
}

TEST(DynamicHeapAllocator, ReallocationInAPoolKeepsContents)
{
    Heap heap(kPoolSize, 0, true, "ALLOC_FALLBACK");
    unsigned char* block = static_cast<unsigned char*>(heap.Allocate(24, 16));
    for (int i = 0; i < 24; ++i)
        block[i] = static_cast<unsigned char>(i + 1);
    void* neighbour = heap.Allocate(24, 16);
    // Grows three times and then shrinks to 10 bytes, each time with a stricter alignment than the
    // block was first made with. Ten is the smallest size, so the first ten bytes have to survive
    // all the steps.
    for (uint64_t size : {100u, 3000u, 60000u, 10u})
    {
        block = static_cast<unsigned char*>(heap.Reallocate(block, size, 64));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 64, 0u);
        EXPECT_EQ(heap.GetPtrSize(block), size);
        for (int i = 0; i < 10; ++i)
            ASSERT_EQ(block[i], i + 1) << size;
    }
    // The block's 10 bytes and its neighbour's 24.
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 34u);
    heap.Deallocate(block);
    heap.Deallocate(neighbour);
    EXPECT_EQ(heap.GetPoolCount(), 0);
}

// Shrinking in place under a smaller alignment: the pool takes the cut tail back (its free-block
// links land there), so the kept bytes must move below the cut before the resize.
TEST(DynamicHeapAllocator, ShrinkingInAPoolUnderASmallerAlignmentKeepsTheBytes)
{
    Heap heap(kPoolSize, 0, true, "ALLOC_FALLBACK");
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        // Sizes run from 200 to 320 in steps of 8, so the shrink is tried on blocks of differing
        // layout.
        const uint64_t size = 200 + 8 * attempt;
        unsigned char* block = static_cast<unsigned char*>(heap.Allocate(size, 64));
        ASSERT_NE(block, nullptr);
        // A live neighbour keeps the pool, so the shrink happens in place.
        void* neighbour = heap.Allocate(32, 16);
        // The attempt number is mixed into the pattern, so bytes left over from an earlier round
        // do not pass for the right ones.
        for (uint64_t i = 0; i < size; ++i)
            block[i] = static_cast<unsigned char>(i * 13 + attempt);
        const uint64_t smaller = size - 40;
        // With alignment 4 in place of 64 the data may start earlier in the block, which is when
        // the bytes have to move.
        block = static_cast<unsigned char*>(heap.Reallocate(block, smaller, 4));
        ASSERT_NE(block, nullptr);
        ASSERT_EQ(heap.GetPtrSize(block), smaller);
        for (uint64_t i = 0; i < smaller; ++i)
            ASSERT_EQ(block[i], static_cast<unsigned char>(i * 13 + attempt)) << "attempt " << attempt << ", byte " << i;
        heap.Deallocate(block);
        heap.Deallocate(neighbour);
    }
    EXPECT_EQ(heap.GetPoolCount(), 0);
}

TEST(DynamicHeapAllocator, APointerItNeverHandedOutIsReportedAndLeftAlone)
{
    Heap heap(kPoolSize, 0, true, "ALLOC_FALLBACK");
    void* block = heap.Allocate(64, 16);
    int local = 0;
    ConsoleCapture console;
    // An address outside the pools is looked for among the large allocations, and the message
    // comes from there.
    heap.Deallocate(&local);
    EXPECT_NE(console.Text().find("Could not find reallocpointer in LargeAllocationlist"), std::string::npos);
    // The failed release must not have lowered the count: the one real block is still live.
    EXPECT_EQ(heap.GetAllocationCount(), 1u);
    EXPECT_EQ(heap.Reallocate(&local, 128, 16), nullptr);
    heap.Deallocate(block);
}

TEST(DynamicHeapAllocator, HistogramsCountFreeAndUsedBlocks)
{
    Heap heap(kPoolSize, 0, true, "ALLOC_FALLBACK");
    void* blocks[3] = {heap.Allocate(100, 16), heap.Allocate(100, 16), heap.Allocate(5000, 16)};
    uint32_t used[8] = {};
    heap.GetUsedBlockHistogram(used, 8);
    // Two 120-byte blocks (class 6) and one 5,120-byte block, above the last counter.
    EXPECT_EQ(used[6], 2u);
    EXPECT_EQ(used[7], 1u);
    // The used histogram adds to what the caller passes in, so a second call without clearing
    // doubles the figures: 2 to 4 and 1 to 2.
    heap.GetUsedBlockHistogram(used, 8);
    EXPECT_EQ(used[6], 4u);
    EXPECT_EQ(used[7], 2u);

    uint32_t freeBlocks[32];
    // The free histogram, by contrast, overwrites its counters: had it added to this fill, the sum
    // below could not be 1.
    memset(freeBlocks, 0xFF, sizeof(freeBlocks));
    heap.GetFreeBlockHistogram(freeBlocks, 32);
    uint32_t freeCount = 0;
    for (uint32_t count : freeBlocks)
        freeCount += count;
    EXPECT_EQ(freeCount, 1u);
    EXPECT_TRUE(heap.CheckIntegrity());
    for (void* block : blocks)
        heap.Deallocate(block);
}

TEST(DynamicHeapAllocator, ThreadsShareTheHeap)
{
    Heap heap(kPoolSize, 0, true, "ALLOC_FALLBACK");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back([&heap, t] {
            std::vector<unsigned char*> blocks;
            for (int i = 0; i < 400; ++i)
            {
                // Sizes between 16 and 4015 bytes, all served from pools.
                const uint64_t size = 16 + static_cast<uint64_t>((i * 37 + t * 101) % 4000);
                unsigned char* block = static_cast<unsigned char*>(heap.Allocate(size, 16));
                ASSERT_NE(block, nullptr);
                block[0] = static_cast<unsigned char>(t);
                blocks.push_back(block);
                // Every third step releases the oldest block after checking its owner's mark, so
                // allocation and release overlap between threads.
                if (i % 3 == 0)
                {
                    ASSERT_EQ(blocks.front()[0], t);
                    heap.Deallocate(blocks.front());
                    blocks.erase(blocks.begin());
                }
            }
            for (unsigned char* block : blocks)
                heap.Deallocate(block);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(heap.GetAllocationCount(), 0u);
    EXPECT_EQ(heap.GetPoolCount(), 0);
}

// Blocks made on one thread and released on another go back to the pool that holds them;
// released blocks kept for reuse still count as free in the walks, and the pool is given
// back with the last of them.
TEST(DynamicHeapAllocator, BlocksReleasedOnAnotherThreadGoBackToTheirPool)
{
    Heap heap(kPoolSize, 0, true, "ALLOC_FALLBACK");
    void* blocks[3] = {};
    std::thread maker([&] {
        for (void*& block : blocks)
            block = heap.Allocate(100, 16);
    });
    maker.join();
    ASSERT_NE(blocks[2], nullptr);
    // The peak counts requested bytes: three blocks of 100, without padding.
    EXPECT_EQ(heap.GetPeakAllocatedSize(), 300u);

    heap.Deallocate(blocks[0]);
    EXPECT_TRUE(heap.Contains(blocks[1]));
    uint32_t used[8] = {};
    heap.GetUsedBlockHistogram(used, 8);
    // Two of the three 120-byte blocks remain in class 6; the released one must not be counted as
    // used even if it is kept for reuse.
    EXPECT_EQ(used[6], 2u);
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 200u);

    // This thread allocates from its own arena's pools; every pool goes back all the same.
    void* again = heap.Allocate(100, 16);
    ASSERT_NE(again, nullptr);
    for (void* block : {again, blocks[1], blocks[2]})
        heap.Deallocate(block);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetReservedSize(), 0u);
    EXPECT_EQ(heap.GetAllocationCount(), 0u);
    // The fourth block brought the total from 200 back to 300, so the peak did not rise, and
    // releasing everything does not lower it.
    EXPECT_EQ(heap.GetPeakAllocatedSize(), 300u);
}
