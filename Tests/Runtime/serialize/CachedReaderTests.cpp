/*
 * Exercises block-wise reading and writing of streams held in memory or in files. A reader or
 * writer works through a window onto one locked block of a cacher and moves to the next block when
 * the window is used up, while long reads can skip the window and go to the cacher directly.
 * Positions count from the start of the stream, not from the start of the range given to InitRead.
 * Reading ends with End and writing with Finish, after which the tests expect no block to be
 * locked any more. The file cacher keeps a limited number of unlocked blocks and reloads the
 * others when they are asked for.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <numeric>
#include <utility>
#include <vector>

#include "Runtime/core/files/FileUtility.h"
#include "Runtime/serialize/CachedReader.h"
#include "Runtime/serialize/CachedWriter.h"
#include "Runtime/serialize/FileCacherRead.h"
#include "Runtime/serialize/MemoryCacher.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
// Counts the byte runs read around the window.
class CountingCacher : public CacheReaderBase
{
public:
    // Keeps a reference only, so the wrapped cacher has to outlive this object.
    explicit CountingCacher(CacheReaderBase& inner) : m_Inner(inner) {}
    void ReadDirect(void* buffer, size_t position, size_t size) override
    {
        directReads.push_back({position, size});
        m_Inner.ReadDirect(buffer, position, size);
    }
    void LockBlock(size_t index, uint8_t** start, uint8_t** end) override
    {
        lockedBlocks.push_back(index);
        m_Inner.LockBlock(index, start, end);
    }
    void UnlockBlock(size_t index) override { m_Inner.UnlockBlock(index); }
    size_t GetBlockSize() const override { return m_Inner.GetBlockSize(); }
    std::string GetName() const override { return m_Inner.GetName(); }
    size_t GetLength() const override { return m_Inner.GetLength(); }
    // Unlike the other overrides this does not forward. It answers null, so nobody can get at the
    // bytes by address and slip past the two counters.
    const uint8_t* GetAddressOfMemory() override { return nullptr; }

    std::vector<std::pair<size_t, size_t>> directReads;
    std::vector<size_t> lockedBlocks;

private:
    CacheReaderBase& m_Inner;
};

// The value at index i is i modulo 256, so a byte tells its own position within a run of 256.
// Index 260, for example, holds 4.
DynamicArray<uint8_t> CountingBytes(size_t count)
{
    DynamicArray<uint8_t> array;
    array.resize_uninitialized(count);
    for (size_t i = 0; i < count; ++i)
        array[i] = static_cast<uint8_t>(i);
    return array;
}

// With a boundary at 256, the four bytes come in two halves: 254 and 255 from block 0, then 256
// and 257 from block 1. The value is assembled with the lowest byte first.
TEST(CachedReaderTests, ValueAcrossABlockBoundaryIsReadWhole)
{
    DynamicArray<uint8_t> array = CountingBytes(600);
    MemoryCacheReader cacher(array);
    CachedReader reader;
    reader.InitRead(cacher, 254, 100);
    uint32_t value = 0;
    reader.Read(value);
    EXPECT_EQ(value, 0x0100FFFEu); // bytes 254, 255, 0, 1 of the counting pattern
    EXPECT_EQ(reader.GetPosition(), 258u);
    EXPECT_EQ(reader.End(), 258u);
    EXPECT_FALSE(reader.HasFailed());
    // Both blocks were locked during the read, and End has given the last one back.
    EXPECT_EQ(cacher.GetLockCount(), 0);
}

TEST(CachedReaderTests, LongRunsReadWholeBlocksStraightFromTheFile)
{
    TemporaryFolder folder;
    std::vector<uint8_t> content(1000);
    std::iota(content.begin(), content.end(), uint8_t(0));
    ASSERT_TRUE(WriteBytesToFile(content.data(), 1000, folder / "data"));
    FileCacherRead file(folder / "data", 64, 2);
    CountingCacher cacher(file);

    CachedReader reader;
    reader.InitRead(cacher, 0, 1000);
    // Starting at 54 leaves 10 bytes in block 0. The run is 143 bytes long and ends at 197, which
    // is 5 bytes into block 3.
    reader.Skip(54);
    std::vector<uint8_t> run(10 + 2 * 64 + 5);
    reader.Read(run.data(), run.size());
    EXPECT_TRUE(std::equal(run.begin(), run.end(), content.begin() + 54));
    // 10 bytes through the window, blocks 1 and 2 in one read, the last 5 through block 3.
    EXPECT_EQ(cacher.directReads, (std::vector<std::pair<size_t, size_t>>{{64, 128}}));
    EXPECT_EQ(cacher.lockedBlocks, (std::vector<size_t>{0, 3}));
    EXPECT_EQ(reader.End(), 54 + run.size());
}

// The array has 100 bytes but the range only 10, so it is the range that limits the read. After 7
// bytes, 4 more would end at 11. The whole value becomes zero, including the 3 bytes that were
// still in range.
TEST(CachedReaderTests, ReadPastTheRangeIsReportedOnceAndZeroFilled)
{
    DynamicArray<uint8_t> array = CountingBytes(100);
    MemoryCacheReader cacher(array);
    ConsoleCapture console;
    CachedReader reader;
    reader.InitRead(cacher, 0, 10);
    uint8_t skipped[7];
    reader.Read(skipped, 7);
    uint32_t value = 0xFFFFFFFF;
    reader.Read(value);
    EXPECT_EQ(value, 0u);
    EXPECT_TRUE(reader.HasFailed());
    const std::string message = "The file 'MemoryStream' is corrupted! Remove it and launch darev again!\n"
                                "[Position out of bounds! 11 > 10]";
    EXPECT_NE(console.Text().find(message), std::string::npos) << console.Text();
    // Searches again from behind the first message, so a second report of the same failure would
    // be found.
    EXPECT_EQ(console.Text().find("corrupted", console.Text().find(message) + message.size()), std::string::npos);
    console.Clear();
    // A reader that has already failed stays silent, both on further reads and in End.
    reader.Read(value);
    reader.End();
    EXPECT_EQ(console.Text(), "");
}

// The window onto block 1 reaches to 512, so a read from 296 to 304 fits it and passes, although
// the range stops at 300. End compares the final position with the range. HasFailed is therefore
// only conclusive after End.
TEST(CachedReaderTests, ReadPastTheRangeInALaterBlockIsReportedAtTheEnd)
{
    DynamicArray<uint8_t> array = CountingBytes(600);
    MemoryCacheReader cacher(array);
    ConsoleCapture console;
    CachedReader reader;
    reader.InitRead(cacher, 0, 300);
    reader.Skip(296);
    uint64_t value = 0;
    reader.Read(value); // ends at 304: inside block 1, which shows all its bytes
    EXPECT_FALSE(reader.HasFailed());
    EXPECT_EQ(reader.End(), 304u);
    EXPECT_TRUE(reader.HasFailed());
    EXPECT_NE(console.Text().find("[Position out of bounds! 304 > 300]"), std::string::npos);
}

TEST(CachedReaderTests, AlignMovesOnlyFromUnalignedPositions)
{
    DynamicArray<uint8_t> array = CountingBytes(16);
    MemoryCacheReader cacher(array);
    CachedReader reader;
    reader.InitRead(cacher, 0, 16);
    // The skips add up on one reader: 0 stays at 0, 1 moves to 4, 4 more give 8 and stay there,
    // and 3 more give 11, which moves to 12.
    for (auto [skip, expected] : {std::pair<size_t, size_t>{0, 0}, {1, 4}, {4, 8}, {3, 12}})
    {
        reader.Skip(skip);
        reader.Align4();
        EXPECT_EQ(reader.GetPosition(), expected);
    }
    reader.End();
}

// A range that starts off a multiple of 4 in its stream (a file inside an archive body)
// aligns against the stream, not against its own start, across a block boundary too.
TEST(CachedReaderTests, AlignCountsFromTheStartOfTheStream)
{
    DynamicArray<uint8_t> array = CountingBytes(600);
    MemoryCacheReader cacher(array);
    CachedReader reader;
    reader.InitRead(cacher, 37, 563);
    // From the start at 37 the first alignment gives 40. The last step goes from 52 by 205 to 257,
    // already in the next block, and aligns to 260. Counting from the range start would give 41
    // instead of 40 at the first step.
    for (auto [skip, expected] : {std::pair<size_t, size_t>{0, 40}, {1, 44}, {2, 48}, {4, 52}, {205, 260}})
    {
        reader.Skip(skip);
        reader.Align4();
        EXPECT_EQ(reader.GetPosition(), expected);
    }
    uint8_t value = 0;
    reader.Read(value);
    EXPECT_EQ(value, 260 % 256);
    reader.End();
    EXPECT_FALSE(reader.HasFailed());
}

// With no bytes at all the first read already fails. The value starts as 7, so the zero must have
// been written by the reader.
TEST(CachedReaderTests, EmptyStreamReadsZerosAndFails)
{
    DynamicArray<uint8_t> array;
    MemoryCacheReader cacher(array);
    ConsoleCapture console;
    CachedReader reader;
    reader.InitRead(cacher, 0, 0);
    int32_t value = 7;
    reader.Read(value);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(reader.HasFailed());
}

// Three blocks pass through a cacher that keeps two. Locking block 2 pushes out block 0, which was
// used longest ago.
TEST(FileCacherReadTests, LeastRecentlyUsedUnlockedBlockIsEvicted)
{
    TemporaryFolder folder;
    std::vector<uint8_t> content(300, 7);
    ASSERT_TRUE(WriteBytesToFile(content.data(), 300, folder / "data"));
    FileCacherRead cacher(folder / "data", 128, 2);
    EXPECT_EQ(cacher.GetLength(), 300u);
    for (size_t block : {0, 1, 2})
    {
        uint8_t* start = nullptr;
        uint8_t* end = nullptr;
        cacher.LockBlock(block, &start, &end);
        // The last block is short: 300 - 2 * 128 = 44 bytes. The end pointer marks the real data,
        // not the block size.
        EXPECT_EQ(static_cast<size_t>(end - start), block == 2 ? 44u : 128u);
        EXPECT_EQ(start[0], 7);
        cacher.UnlockBlock(block);
    }
    EXPECT_FALSE(cacher.IsBlockCached(0));
    EXPECT_TRUE(cacher.IsBlockCached(1));
    EXPECT_TRUE(cacher.IsBlockCached(2));
}

// An evicted block's memory is refilled for the next block: no byte of the old block shows.
TEST(FileCacherReadTests, ReusedBlockMemoryHoldsOnlyTheNewBlocksBytes)
{
    TemporaryFolder folder;
    std::vector<uint8_t> content(300);
    // Fills block 0 with 1, block 1 with 2 and block 2 with 3, so a byte left over from another
    // block shows at once.
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<uint8_t>(i / 128 + 1);
    ASSERT_TRUE(WriteBytesToFile(content.data(), 300, folder / "data"));
    FileCacherRead cacher(folder / "data", 128, 1);
    // With room for one block, each step reloads. The short block 2 comes right after the full
    // block 0, when the reused memory still has old bytes behind the first 44.
    for (size_t block : {0, 2, 1, 0})
    {
        uint8_t* start = nullptr;
        uint8_t* end = nullptr;
        cacher.LockBlock(block, &start, &end);
        ASSERT_EQ(static_cast<size_t>(end - start), block == 2 ? 44u : 128u);
        EXPECT_EQ(std::vector<uint8_t>(start, end), std::vector<uint8_t>(end - start, block + 1)) << block;
        cacher.UnlockBlock(block);
        EXPECT_EQ(cacher.GetCachedBlockCount(), 1u);
    }
}

// The limit gives way to locks: three blocks are held at once although only one may be kept,
// because the callers still have pointers into them. The surplus is dropped when the locks are
// released.
TEST(FileCacherReadTests, LockedBlocksAreNeverEvicted)
{
    TemporaryFolder folder;
    std::vector<uint8_t> content(512, 1);
    ASSERT_TRUE(WriteBytesToFile(content.data(), 512, folder / "data"));
    FileCacherRead cacher(folder / "data", 128, 1);
    uint8_t* start[3];
    uint8_t* end[3];
    for (size_t block = 0; block < 3; ++block)
        cacher.LockBlock(block, &start[block], &end[block]);
    EXPECT_EQ(cacher.GetCachedBlockCount(), 3u);
    for (size_t block = 0; block < 3; ++block)
        cacher.UnlockBlock(block);
    EXPECT_EQ(cacher.GetCachedBlockCount(), 1u);
}

TEST(FileCacherReadTests, MissingFileGivesAnEmptyStreamAndAMessage)
{
    TemporaryFolder folder;
    ConsoleCapture console;
    FileCacherRead cacher(folder / "absent", 64, 2);
    EXPECT_EQ(cacher.GetLength(), 0u);
    // The / binds tighter than the +, so the folder path is joined first and the rest is appended
    // as text.
    EXPECT_NE(console.Text().find("Could not open file " + folder / "absent" + " for read"), std::string::npos);
}

// Mixes one bulk write with single bytes, so the window is crossed at 256 by a byte write. The
// array has to grow in steps while writing, and Finish cuts both its size and its capacity to the
// 300 bytes written.
TEST(MemoryCacherTests, WriterArrayEndsExactlyAsLongAsTheDataWritten)
{
    DynamicArray<uint8_t> array;
    MemoryCacheWriter cacher(array);
    CachedWriter writer;
    writer.InitWrite(cacher);
    std::vector<uint8_t> data(300);
    std::iota(data.begin(), data.end(), uint8_t(0));
    writer.Write(data.data(), 100);
    for (size_t i = 100; i < 300; ++i)
        writer.WriteByte(data[i]);
    EXPECT_EQ(writer.GetPosition(), 300u);
    EXPECT_TRUE(writer.Finish());
    ASSERT_EQ(array.size(), 300u);
    EXPECT_EQ(array.capacity(), 300u);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), array.begin()));
    EXPECT_EQ(cacher.GetLockCount(), 0);
}

// Value 63 fills bytes 252 to 255 and value 127 fills bytes 508 to 511. The following value must
// open a new block instead of being written behind a full one.
TEST(MemoryCacherTests, ValuesEndingOnABlockBoundaryMoveToTheNextBlock)
{
    DynamicArray<uint8_t> array;
    MemoryCacheWriter cacher(array);
    CachedWriter writer;
    writer.InitWrite(cacher);
    for (uint32_t i = 0; i < 130; ++i)
        writer.Write(i); // 520 bytes: values end exactly on both block boundaries
    // 520 is a multiple of 4, so this must add no padding.
    writer.Align4();
    EXPECT_TRUE(writer.Finish());
    ASSERT_EQ(array.size(), 520u);
    for (uint32_t i = 0; i < 130; ++i)
    {
        uint32_t value;
        std::memcpy(&value, array.data() + i * 4, 4);
        EXPECT_EQ(value, i);
    }
}

// The range 250 to 549 touches all three blocks: 6 bytes from the first, 256 from the second and
// 38 from the third. The 0xAB fill shows that a read of size zero leaves the buffer alone.
TEST(MemoryCacherTests, ReadFromCacherCopiesAnyRangeAndNothingForSizeZero)
{
    DynamicArray<uint8_t> array = CountingBytes(600);
    uint8_t* blocks[3] = {array.data(), array.data() + 256, array.data() + 512};
    MemoryCacherReadBlocks cacher(blocks, 600, 256);
    uint8_t buffer[300];
    std::memset(buffer, 0xAB, sizeof(buffer));
    ReadFromCacher(cacher, buffer, 0, 0);
    EXPECT_EQ(buffer[0], 0xAB);
    ReadFromCacher(cacher, buffer, 250, 300);
    for (size_t i = 0; i < 300; ++i)
        EXPECT_EQ(buffer[i], static_cast<uint8_t>(250 + i));
    EXPECT_EQ(cacher.GetName(), "none");
    EXPECT_EQ(cacher.GetAddressOfMemory(), array.data());
}
}

// The file layer addresses 32-bit signed positions: a block past 2 GiB would read as zeros
// that look like data. Such a file is refused as a whole, so the header check rejects it.
TEST(FileCacherReadTests, AFileOfTwoGigabytesOrMoreIsRefusedWithAMessage)
{
    TemporaryFolder folder;
    const std::string path = folder / "data";
    const uint64_t marker = 0x80000000ull + 10000;
    {
        // Sparse: only the marker's page takes disk space.
        FILE* file = fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        // Seeking past the end and writing one byte makes the file marker + 1 bytes long, which is
        // the 2147493649 in the message below.
        ASSERT_EQ(fseeko(file, static_cast<off_t>(marker), SEEK_SET), 0);
        fputc(0xAB, file);
        fclose(file);
    }
    ConsoleCapture console;
    FileCacherRead cacher(path, 7168, 2);
    EXPECT_EQ(cacher.GetLength(), 0u);
    EXPECT_NE(console.Text().find("Could not read file " + path + ": it is 2147493649 bytes long"), std::string::npos)
        << console.Text();
    uint8_t* start = nullptr;
    uint8_t* end = nullptr;
    // Asking for a block of the refused stream gives an empty range rather than a failure. The
    // lock is still paired with an unlock.
    cacher.LockBlock(marker / 7168, &start, &end);
    EXPECT_EQ(start, end);
    cacher.UnlockBlock(marker / 7168);
}
