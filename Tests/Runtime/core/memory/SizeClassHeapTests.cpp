#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "Runtime/core/memory/SizeClassHeap.h"

TEST(SizeClassHeap, SizesRoundUpToSixteenByteClassesAndLargerAreRefused)
{
    SizeClassHeap heap;
    const struct
    {
        uint64_t requested;
        uint64_t blockSize;
    } cases[] = {{0, 16}, {1, 16}, {16, 16}, {17, 32}, {100, 112}, {1023, 1024}, {1024, 1024}};
    for (const auto& sizes : cases)
    {
        void* block = heap.Allocate(sizes.requested);
        ASSERT_NE(block, nullptr) << sizes.requested;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
        EXPECT_EQ(heap.GetBlockSize(block), sizes.blockSize) << sizes.requested;
        EXPECT_TRUE(heap.TryDeallocate(block));
    }
    EXPECT_EQ(heap.Allocate(1025), nullptr);
}

TEST(SizeClassHeap, ClaimsOnlyItsOwnLiveBlockStarts)
{
    SizeClassHeap heap;
    SizeClassHeap other;
    char* block = static_cast<char*>(heap.Allocate(64));
    void* othersBlock = other.Allocate(64);
    ASSERT_NE(block, nullptr);
    ASSERT_NE(othersBlock, nullptr);
    void* foreign = malloc(64);
    int local = 0;

    EXPECT_TRUE(heap.Contains(block));
    EXPECT_FALSE(heap.Contains(block + 16));
    EXPECT_FALSE(heap.Contains(block + 1));
    EXPECT_FALSE(heap.Contains(othersBlock));
    EXPECT_FALSE(heap.Contains(foreign));
    EXPECT_FALSE(heap.Contains(&local));
    EXPECT_FALSE(heap.Contains(nullptr));
    EXPECT_FALSE(heap.TryDeallocate(othersBlock));
    EXPECT_FALSE(heap.TryDeallocate(foreign));
    EXPECT_TRUE(other.Contains(othersBlock));

    EXPECT_TRUE(heap.TryDeallocate(block));
    EXPECT_FALSE(heap.Contains(block));
    EXPECT_EQ(heap.GetBlockSize(block), 0u);
    // A second release of the same block is refused, not listed twice.
    EXPECT_FALSE(heap.TryDeallocate(block));
    void* firstAgain = heap.Allocate(64);
    void* secondAgain = heap.Allocate(64);
    EXPECT_NE(firstAgain, secondAgain);
    EXPECT_TRUE(heap.TryDeallocate(firstAgain));
    EXPECT_TRUE(heap.TryDeallocate(secondAgain));

    EXPECT_TRUE(other.TryDeallocate(othersBlock));
    free(foreign);
}

// Many blocks of every class live at once (more than a chunk holds) keep their contents.
TEST(SizeClassHeap, LiveBlocksNeverOverlap)
{
    SizeClassHeap heap;
    std::vector<std::pair<unsigned char*, uint64_t>> blocks;
    for (int round = 0; round < 80; ++round)
    {
        for (uint64_t size = 16; size <= SizeClassHeap::kLargestBlock; size += 48)
        {
            auto* block = static_cast<unsigned char*>(heap.Allocate(size));
            ASSERT_NE(block, nullptr);
            memset(block, static_cast<int>(blocks.size() & 0xff), size);
            blocks.emplace_back(block, size);
        }
    }
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        const unsigned char fill = static_cast<unsigned char>(i & 0xff);
        EXPECT_EQ(blocks[i].first[0], fill);
        EXPECT_EQ(blocks[i].first[blocks[i].second - 1], fill);
        EXPECT_TRUE(heap.TryDeallocate(blocks[i].first));
    }
}

// The blocks a thread freed into its cache go back to the heap when it ends, and are
// handed out again.
TEST(SizeClassHeap, AnEndingThreadGivesItsCachedBlocksBack)
{
    SizeClassHeap heap;
    // A whole number of the cache's refills, so that it ends holding only freed blocks.
    constexpr int kBlocks = 48;
    // Filled without allocating on the thread: its cache serves one heap at a time.
    std::array<void*, kBlocks> freedByThread{};
    std::thread worker([&] {
        for (void*& block : freedByThread)
            block = heap.Allocate(200);
        for (void* block : freedByThread)
            heap.TryDeallocate(block);
    });
    worker.join();
    const std::set<void*> given(freedByThread.begin(), freedByThread.end());
    ASSERT_EQ(given.size(), static_cast<size_t>(kBlocks));
    ASSERT_EQ(given.count(nullptr), 0u);

    std::vector<void*> again;
    again.reserve(kBlocks);
    for (int i = 0; i < kBlocks; ++i)
        again.push_back(heap.Allocate(200));
    for (void* block : again)
    {
        EXPECT_EQ(given.count(block), 1u);
        EXPECT_TRUE(heap.TryDeallocate(block));
    }
}

// An ending thread's blocks of a size go whole to the next thread that needs the size:
// shared out between threads, two threads' blocks would sit in one cache line.
TEST(SizeClassHeap, AnEndingThreadsBlocksGoWholeToOneThread)
{
    SizeClassHeap heap;
    std::array<void*, 48> ended{};
    std::thread([&] {
        for (void*& block : ended)
            block = heap.Allocate(200);
        for (void* block : ended)
            heap.TryDeallocate(block);
    }).join();
    const std::set<void*> given(ended.begin(), ended.end());
    ASSERT_EQ(given.count(nullptr), 0u);

    // The second thread asks while the first still holds its cache; the first waits
    // without allocating, as new and delete would move its cache to the engine's heap.
    std::atomic<void*> first{nullptr};
    std::atomic<bool> secondAsked{false};
    std::thread firstTaker([&] {
        first.store(heap.Allocate(200));
        while (!secondAsked.load())
            std::this_thread::yield();
        heap.TryDeallocate(first.load());
    });
    while (first.load() == nullptr)
        std::this_thread::yield();
    void* second = nullptr;
    std::thread([&] {
        second = heap.Allocate(200);
        heap.TryDeallocate(second);
    }).join();
    secondAsked.store(true);
    firstTaker.join();
    ASSERT_NE(first.load(), nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(given.count(first.load()), 1u);
    EXPECT_EQ(given.count(second), 0u);
}

// More threads ending at once than there are places to keep their blocks together: the
// rest go to the shared lists, and every block is handed out again all the same.
TEST(SizeClassHeap, BlocksOfManyEndingThreadsAreAllHandedOutAgain)
{
    SizeClassHeap heap;
    constexpr int kThreads = 24;
    constexpr int kBlocksPerThread = 8;
    std::array<std::array<void*, kBlocksPerThread>, kThreads> made{};
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        // Every thread holds its blocks until all have theirs, so none takes over another's.
        threads.emplace_back([&heap, &made, &ready, t] {
            for (void*& block : made[t])
                block = heap.Allocate(200);
            ready.fetch_add(1);
            while (ready.load() < kThreads)
                std::this_thread::yield();
            for (void* block : made[t])
                heap.TryDeallocate(block);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    std::set<void*> waiting;
    for (const auto& blocks : made)
        waiting.insert(blocks.begin(), blocks.end());
    ASSERT_EQ(waiting.count(nullptr), 0u);
    ASSERT_EQ(waiting.size(), static_cast<size_t>(kThreads * kBlocksPerThread));

    // Bounded by every slot of the threads' chunks.
    std::set<void*> handedOut;
    for (int i = 0; i < 20000 && !waiting.empty(); ++i)
    {
        void* block = heap.Allocate(200);
        ASSERT_NE(block, nullptr);
        ASSERT_TRUE(handedOut.insert(block).second);
        waiting.erase(block);
    }
    EXPECT_TRUE(waiting.empty());
    for (void* block : handedOut)
        EXPECT_TRUE(heap.TryDeallocate(block));
}

// A thread whose cache still holds blocks of a heap that is gone moves on to another
// heap without touching the old one.
TEST(SizeClassHeap, ACacheOfAHeapThatIsGoneIsDropped)
{
    auto first = std::make_unique<SizeClassHeap>();
    void* block = first->Allocate(48);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(first->TryDeallocate(block));
    first.reset();

    SizeClassHeap second;
    void* next = second.Allocate(48);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(second.Contains(next));
    EXPECT_FALSE(second.Contains(block));
    EXPECT_TRUE(second.TryDeallocate(next));
}

// Blocks made on one thread and freed on another keep their contents and are claimed
// until their release.
TEST(SizeClassHeap, BlocksFreedByOtherThreadsAreReleasedOnce)
{
    SizeClassHeap heap;
    constexpr int kThreads = 4;
    constexpr int kBlocksPerThread = 2000;
    std::vector<std::vector<unsigned char*>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&heap, &made, t] {
            for (int i = 0; i < kBlocksPerThread; ++i)
            {
                auto* block = static_cast<unsigned char*>(heap.Allocate(16 + (i % 64) * 16));
                if (block == nullptr)
                    return;
                memset(block, t + 1, 16);
                made[t].push_back(block);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    threads.clear();
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t)
    {
        // Each thread frees the blocks the next one made.
        threads.emplace_back([&heap, &made, &failures, t] {
            const int owner = (t + 1) % kThreads;
            for (unsigned char* block : made[owner])
            {
                if (block[0] != owner + 1 || block[15] != owner + 1 || !heap.TryDeallocate(block))
                    failures.fetch_add(1);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    for (const auto& blocks : made)
    {
        EXPECT_EQ(blocks.size(), static_cast<size_t>(kBlocksPerThread));
        for (unsigned char* block : blocks)
            EXPECT_FALSE(heap.Contains(block));
    }
}
