/*
 * Checks the fixed-size block allocator and the id allocator through what their callers can
 * observe: returned addresses, bubble counts, console text and id order. A pool gets memory in
 * bubbles, hands out their blocks in address order, and prefers freed blocks, last freed first.
 * IndexPool follows the same last-freed-first rule with numbers instead of addresses. Pools handed
 * to the shutdown registry are shared by the whole program, so the test that runs a shutdown sets
 * the existing ones aside first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <set>
#include <vector>

#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/pools/IndexPool.h"
#include "Runtime/core/pools/MemoryPool.h"
#include "Tests/Support/ConsoleCapture.h"

TEST(MemoryPool, BlocksComeFromBubblesInAddressOrder)
{
    // 4096 / 24 leaves 170 whole blocks (4080 bytes), and the last 16 bytes of a bubble go unused.
    // Construction takes no memory; the first Allocate creates the first bubble.
    MemoryPool pool(true, "EventManager", 24, 4096, kMemBaseObject);
    EXPECT_EQ(pool.GetBlocksPerBubble(), 170u);
    EXPECT_EQ(pool.GetBubbleCount(), 0u);

    char* first = static_cast<char*>(pool.Allocate());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 16, 0u);
    EXPECT_EQ(pool.GetBubbleCount(), 1u);
    EXPECT_EQ(pool.Allocate(), first + 24);

    // The rest of the first bubble, then a second one.
    for (int i = 2; i < 170; ++i)
        EXPECT_EQ(pool.Allocate(24), first + 24 * i);
    EXPECT_EQ(pool.GetBubbleCount(), 1u);
    // Block 171 no longer fits, so this call must open a second bubble. A request below the block
    // size, here 1 byte, still takes a whole block.
    char* second = static_cast<char*>(pool.Allocate(1));
    EXPECT_EQ(pool.GetBubbleCount(), 2u);
    // The two bubbles may lie in either order in memory, so the check only demands that the new
    // block is outside the first bubble's 4096 bytes.
    EXPECT_TRUE(second < first || second >= first + 4096);
}

TEST(MemoryPool, FreedBlocksAreReusedLastFreedFirst)
{
    MemoryPool pool(false, "test", 16, 1024, kMemPoolAlloc);
    void* a = pool.Allocate();
    void* b = pool.Allocate();
    void* c = pool.Allocate();
    // Freeing a and then c puts c at the head of the free list, so the next two allocations give
    // c, then a. The third must come from unused space, because b is still in use.
    pool.Deallocate(a);
    pool.Deallocate(c);
    pool.Deallocate(nullptr);  // ignored
    EXPECT_EQ(pool.Allocate(), c);
    EXPECT_EQ(pool.Allocate(), a);
    EXPECT_NE(pool.Allocate(), b);
    EXPECT_EQ(pool.GetBubbleCount(), 1u);

    // Releases the bubbles even though blocks are still handed out, so pointers taken earlier are
    // dead from here on. The pool itself stays usable and opens a new bubble on demand.
    pool.DeallocateAll();
    EXPECT_EQ(pool.GetBubbleCount(), 0u);
    EXPECT_NE(pool.Allocate(), nullptr);
    EXPECT_EQ(pool.GetBubbleCount(), 1u);
}

TEST(MemoryPool, SizesAreRaisedToWhatTheFreeListNeeds)
{
    struct Case
    {
        int blockSize;
        int bubbleSize;
        uint32_t effectiveBlock;
        uint32_t blocksPerBubble;
    };
    // A free block holds the link to the next one, so sizes 0 and 4 are raised to 8, the size of a
    // pointer. For 288 in 65536 the count is 227, since 227 * 288 = 65376 and one more would not
    // fit.
    const Case cases[] = {
        {4, 64, 8, 8},
        {0, 64, 8, 8},
        {288, 65536, 288, 227},
        {12, 100, 12, 8},   // blocks not a multiple of the pointer size still link
        {64, 32, 64, 1},    // a bubble smaller than a block holds one block
    };
    for (const Case& c : cases)
    {
        MemoryPool pool(false, "test", c.blockSize, c.bubbleSize, kMemPoolAlloc);
        EXPECT_EQ(pool.GetBlockSize(), c.effectiveBlock) << c.blockSize;
        EXPECT_EQ(pool.GetBlocksPerBubble(), c.blocksPerBubble) << c.blockSize;

        // Fill three bubbles' worth with distinct, fully writable blocks.
        std::set<void*> blocks;
        for (uint32_t i = 0; i < 3 * c.blocksPerBubble; ++i)
        {
            void* block = pool.Allocate();
            ASSERT_NE(block, nullptr);
            // Writing each block to its full size would damage free-list links or neighbouring
            // blocks if blocks overlapped or ran past the bubble.
            memset(block, 0xAB, c.effectiveBlock);
            blocks.insert(block);
        }
        EXPECT_EQ(blocks.size(), 3 * c.blocksPerBubble) << c.blockSize;
        EXPECT_EQ(pool.GetBubbleCount(), 3u) << c.blockSize;
        for (void* block : blocks)
            pool.Deallocate(block);
        // With every block freed, the next allocation has to be one of those already seen, not
        // memory from a fourth bubble.
        EXPECT_NE(blocks.find(pool.Allocate()), blocks.end());
    }
}

TEST(MemoryPool, RequestLargerThanTheBlockIsRefused)
{
    ConsoleCapture console;
    MemoryPool pool(false, "EventManager", 24, 4096, kMemPoolAlloc);
    // The size check comes before any bubble is created, so a refused request leaves the bubble
    // count at 0.
    EXPECT_EQ(pool.Allocate(32), nullptr);
    EXPECT_EQ(console.Text(),
              "requested larger amount than block size! requested: 32, blocksize: 24\n \n(Filename:  Line: 144)\n\n");
    EXPECT_EQ(pool.GetBubbleCount(), 0u);
}

TEST(MemoryPool, RegisteredPoolsAreDestroyedAtShutdown)
{
    // The program's own pools (the GUI's dispatch nodes among them) stay out of this shutdown.
    LabelledArray<MemoryPool*> programPools(kMemPoolAlloc);
    // Swapping with an empty array leaves the registry empty, so the shutdown below reaches only
    // the six pools made here. The second swap puts the program's pools back.
    SwapRegisteredMemoryPools(programPools);
    for (int i = 0; i < 6; ++i)
    {
        // The shutdown frees the pool object as well as its bubbles, so the object is built in
        // labelled heap memory and not on the stack.
        void* memory = NewWithLabel(sizeof(MemoryPool), kMemPoolAlloc, alignof(MemoryPool), __FILE__, __LINE__);
        MemoryPool* pool = new (memory) MemoryPool(false, "mempoolalloc", 16, 32768, kMemPoolAlloc);
        EXPECT_NE(pool->Allocate(), nullptr);
        RegisterMemoryPool(pool);
    }
    // Frees every pool and its bubbles; a second shutdown finds an empty list.
    StaticDestroyMemoryPools();
    StaticDestroyMemoryPools();
    SwapRegisteredMemoryPools(programPools);
}

TEST(IndexPool, IdsFromOneReusedLastFreedFirst)
{
    IndexPool pool;
    EXPECT_EQ(pool.Allocate(), 1u);
    EXPECT_EQ(pool.Allocate(), 2u);
    EXPECT_EQ(pool.Allocate(), 3u);
    // Free 2, then 1: the ids come back as 1, then 2. Only when no freed id is left does the
    // counter move on, to 4.
    pool.Free(2);
    pool.Free(1);
    EXPECT_EQ(pool.Allocate(), 1u);
    EXPECT_EQ(pool.Allocate(), 2u);
    EXPECT_EQ(pool.Allocate(), 4u);

    std::vector<uint32_t> ids;
    for (int i = 0; i < 1000; ++i)
        ids.push_back(pool.Allocate());
    EXPECT_EQ(ids.front(), 5u);
    EXPECT_EQ(ids.back(), 1004u);
    pool.Free(500);
    EXPECT_EQ(pool.Allocate(), 500u);
    EXPECT_EQ(pool.Allocate(), 1005u);

    // Ids never handed out are refused and change nothing.
    ConsoleCapture console;
    pool.Free(0);
    // 1006 is the next id due, one past the highest given out. Had the pool accepted it, 1006
    // would come back once from the free list and once from the counter; the last two checks rule
    // that out.
    pool.Free(1006);
    pool.Free(0xFFFFFFFFu);
    EXPECT_NE(console.Text().find("IndexPool: id 1006 was never handed out and cannot be freed"), std::string::npos)
        << console.Text();
    EXPECT_EQ(pool.Allocate(), 1006u);
    EXPECT_EQ(pool.Allocate(), 1007u);
}
