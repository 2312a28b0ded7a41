/*
 * Runs the TLSF allocator on pools in local memory and checks the sizes, addresses and block
 * layout it produces. A test builds a PoolMemory, creates the pool inside it, then allocates,
 * resizes or releases; Walk lists the resulting blocks, and tlsf_check_pool gives 0 while the
 * bookkeeping is consistent. The PoolMemory must outlive the pool, which lives inside its bytes.
 * The expected numbers follow from rounding to 8 bytes, a smallest block of 24, an 8-byte header
 * per block and 6552 bytes of fixed overhead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "Runtime/core/memory/Tlsf.h"

namespace
{
struct WalkedBlock
{
    size_t size;
    bool used;
};

std::vector<WalkedBlock> Walk(tlsf_t pool)
{
    std::vector<WalkedBlock> blocks;
    // The lambda captures nothing so that it converts to the plain callback pointer; the vector
    // reaches it through the user argument instead.
    tlsf_walk_pool(
        pool,
        [](void*, size_t size, int used, void* user) {
            static_cast<std::vector<WalkedBlock>*>(user)->push_back({size, used != 0});
        },
        &blocks);
    return blocks;
}

// Pool memory aligned like the low-level heap's blocks.
struct PoolMemory
{
    // The division rounds down and one element is added, so the storage is never smaller than
    // asked: 8192 bytes give 513 elements, or 8208 bytes.
    explicit PoolMemory(size_t bytes) : storage(bytes / 16 + 1) {}
    void* Data() { return storage.data(); }
    std::vector<__int128> storage;
};
}

TEST(Tlsf, CreationNeedsRoomForTheControlAndOneSmallestBlock)
{
    // The buffer is larger than both sizes tried below, so the size passed in decides the outcome,
    // not the memory behind it.
    PoolMemory memory(8192);
    testing::internal::CaptureStdout();
    EXPECT_EQ(tlsf_create(memory.Data(), 6575), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "tlsf_create: Pool size must be at least 6576 bytes.\n");

    tlsf_t pool = tlsf_create(memory.Data(), 6576);
    // The handle is the start of the memory itself, as the control structure sits at the front.
    // What remains of 6576 bytes is one free block of 6576 - 6552 = 24.
    ASSERT_EQ(pool, memory.Data());
    const std::vector<WalkedBlock> blocks = Walk(pool);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].size, 24u);
    EXPECT_FALSE(blocks[0].used);
    EXPECT_EQ(tlsf_check_pool(pool), 0);
}

TEST(Tlsf, RequestSizesAreAdjustedOrRefused)
{
    PoolMemory memory(65536);
    tlsf_t pool = tlsf_create(memory.Data(), 65536);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(tlsf_allocate(pool, 0), nullptr);
    EXPECT_EQ(tlsf_allocate(pool, size_t(1) << 32), nullptr);
    // Nearly 2^32 rounds past the last size class during the search.
    EXPECT_EQ(tlsf_allocate(pool, (size_t(1) << 32) - 8), nullptr);

    // Requests under 24 bytes are raised to 24, larger ones are rounded up to a multiple of 8: 25
    // becomes 32 and 1001 becomes 1008, while 1000 stays as it is.
    const struct
    {
        size_t request;
        size_t blockSize;
    } cases[] = {{1, 24}, {24, 24}, {25, 32}, {1000, 1000}, {1001, 1008}};
    for (const auto& entry : cases)
    {
        void* block = tlsf_allocate(pool, entry.request);
        ASSERT_NE(block, nullptr) << entry.request;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 8, 0u);
        EXPECT_EQ(tlsf_block_size(block), entry.blockSize) << entry.request;
    }
    EXPECT_EQ(tlsf_check_pool(pool), 0);
}

TEST(Tlsf, ReleasesInAnyOrderMergeBackIntoOneFreeBlock)
{
    PoolMemory memory(1 << 20);
    tlsf_t pool = tlsf_create(memory.Data(), 1 << 20);
    ASSERT_NE(pool, nullptr);
    const size_t usable = Walk(pool)[0].size;
    EXPECT_EQ(usable, (size_t(1) << 20) - 6552);

    // The fixed seed repeats the same sizes in every run. Even 300 blocks of the largest size need
    // just 300 * (3000 + 8) = 902400 bytes of the 1042024 usable, so no allocation should fail for
    // lack of room.
    std::mt19937 random(7);
    std::vector<void*> blocks;
    for (int i = 0; i < 300; ++i)
    {
        const size_t size = 1 + random() % 3000;
        void* block = tlsf_allocate(pool, size);
        ASSERT_NE(block, nullptr);
        // Filling the requested bytes would overwrite a neighbour's header if a block were too
        // short, which the checks below would then notice.
        memset(block, 0xAB, size);
        blocks.push_back(block);
    }
    std::shuffle(blocks.begin(), blocks.end(), random);
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        tlsf_release(pool, blocks[i]);
        // The check runs after the 1st, 51st, 101st release and so on, to catch the pool in
        // half-merged states and not just at the end.
        if (i % 50 == 0)
        {
            ASSERT_EQ(tlsf_check_pool(pool), 0);
        }
    }
    const std::vector<WalkedBlock> walked = Walk(pool);
    ASSERT_EQ(walked.size(), 1u);
    EXPECT_EQ(walked[0].size, usable);
    EXPECT_FALSE(walked[0].used);
}

TEST(Tlsf, ResizeGrowsInPlaceIntoFreeSpaceAndMovesOtherwise)
{
    PoolMemory memory(65536);
    tlsf_t pool = tlsf_create(memory.Data(), 65536);
    ASSERT_NE(pool, nullptr);

    char* first = static_cast<char*>(tlsf_allocate(pool, 100));
    // Allocated right after first, this block is followed by the free rest of the pool and can
    // grow in place. It also blocks first from growing, which forces the move further down.
    char* last = static_cast<char*>(tlsf_allocate(pool, 100));
    memset(last, 0x5A, 100);
    EXPECT_EQ(tlsf_resize(pool, last, 4000), last);
    EXPECT_GE(tlsf_block_size(last), 4000u);
    EXPECT_EQ(last[99], 0x5A);
    // Shrinking splits the tail off again.
    EXPECT_EQ(tlsf_resize(pool, last, 200), last);
    EXPECT_EQ(tlsf_block_size(last), 200u);

    memset(first, 0x33, 100);
    char* moved = static_cast<char*>(tlsf_resize(pool, first, 500));
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, first);
    EXPECT_EQ(moved[0], 0x33);
    EXPECT_EQ(moved[99], 0x33);

    // A refused resize returns null but leaves the old block and its contents alone. Resizing to 0
    // returns null as well, so the test does not touch moved after that.
    EXPECT_EQ(tlsf_resize(pool, moved, size_t(1) << 32), nullptr);
    EXPECT_EQ(moved[0], 0x33);
    EXPECT_EQ(tlsf_resize(pool, moved, 0), nullptr);
    EXPECT_EQ(tlsf_check_pool(pool), 0);
}

TEST(Tlsf, EmptyClassIsServedByTheNextLargerOneAndSplit)
{
    PoolMemory memory(65536);
    tlsf_t pool = tlsf_create(memory.Data(), 65536);
    ASSERT_NE(pool, nullptr);
    const size_t usable = Walk(pool)[0].size;

    void* block = tlsf_allocate(pool, 40);
    ASSERT_NE(block, nullptr);
    const std::vector<WalkedBlock> walked = Walk(pool);
    ASSERT_EQ(walked.size(), 2u);
    EXPECT_EQ(walked[0].size, 40u);
    EXPECT_TRUE(walked[0].used);
    // Splitting costs one header: of 58984 usable bytes, 40 go to the block and 8 to the header of
    // the remainder, leaving 58936.
    EXPECT_EQ(walked[1].size, usable - 40 - 8);
    EXPECT_FALSE(walked[1].used);

    // Too big for what is left: no class can serve it.
    EXPECT_EQ(tlsf_allocate(pool, usable), nullptr);
    EXPECT_EQ(tlsf_check_pool(pool), 0);
}

// Damaged size words are counted by the check, and only while the damage lasts.
TEST(Tlsf, CheckCountsDamagedBlockFlags)
{
    PoolMemory memory(65536);
    tlsf_t pool = tlsf_create(memory.Data(), 65536);
    ASSERT_NE(pool, nullptr);
    void* first = tlsf_allocate(pool, 100);
    void* second = tlsf_allocate(pool, 100);
    ASSERT_NE(second, nullptr);
    // Releasing first while second is in use leaves a free block directly before second, so
    // second's size word carries the flag that the second damage clears.
    tlsf_release(pool, first);
    ASSERT_EQ(tlsf_check_pool(pool), 0);

    // The size word lies directly before the address handed to the caller. Its lowest two bits are
    // flags, which is possible because block sizes are multiples of 8.
    size_t* sizeWord = reinterpret_cast<size_t*>(static_cast<char*>(second) - sizeof(size_t));
    const size_t intact = *sizeWord;
    const size_t damages[] = {
        intact | 1,  // a used block marked free
        intact & ~size_t(2),  // the free block before it not noted
    };
    for (size_t damaged : damages)
    {
        *sizeWord = damaged;
        EXPECT_LT(tlsf_check_pool(pool), 0) << std::hex << damaged;
        *sizeWord = intact;
        EXPECT_EQ(tlsf_check_pool(pool), 0);
    }
    // The word must be intact again by now, since releasing reads the flags to decide which
    // neighbours to merge with.
    tlsf_release(pool, second);
    EXPECT_EQ(tlsf_check_pool(pool), 0);
}
