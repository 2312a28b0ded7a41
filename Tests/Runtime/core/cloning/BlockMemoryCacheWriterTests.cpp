/*
 * Checks how a block writer grows when a block is locked and shrinks when Finish is given the
 * final length, along with its lock count and its refusal to give one address for its memory.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/core/cloning/BlockMemoryCacheWriter.h"
#include "Tests/Support/ConsoleCapture.h"

TEST(BlockMemoryCacheWriter, KeepsOnlyTheBlocksTheLastObjectNeeded)
{
    BlockMemoryCacheWriter writer(kMemTempAlloc);
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    writer.LockBlock(3, &begin, &end);
    EXPECT_EQ(writer.GetBlockCount(), 4u);
    EXPECT_EQ(end - begin, 256);
    EXPECT_EQ(writer.GetLockCount(), 1);
    writer.UnlockBlock(3);
    EXPECT_EQ(writer.GetLockCount(), 0);

    const struct
    {
        size_t size;
        // Blocks kept are size / 256 + 1: 900 gives 3 + 1 = 4, an exact 256 still gives 2, and 0
        // keeps one. The sizes fall because all cases share one writer.
        size_t blocks;
    } cases[] = {{900, 4}, {256, 2}, {255, 1}, {0, 1}};
    for (const auto& c : cases)
    {
        EXPECT_TRUE(writer.Finish(c.size));
        EXPECT_EQ(writer.GetFileLength(), c.size);
        EXPECT_EQ(writer.GetBlockCount(), c.blocks) << c.size;
    }
    EXPECT_EQ(writer.GetName(), "MemoryStream");
    EXPECT_EQ(writer.GetBlockSize(), 256u);

    ConsoleCapture console;
    EXPECT_EQ(writer.GetAddressOfMemory(), nullptr);
    EXPECT_NE(console.Text().find("GetAddressOfMemory called on CacheWriterBase which does not support it"),
              std::string::npos);
}
