/*
 * Checks ThreadedStreamBuffer as a ring shared by two threads, as a growable recording and as a
 * read-only view of existing memory. In the threaded tests a free function writes on a Thread
 * while the test body reads. Written data reaches the reader on submit, or when the writer has to
 * wait for room, and a release gives the room back. Plain items carry no size or padding
 * information, so both sides must ask for the same sizes and alignments in the same order. The
 * stream lives on the test's stack and must outlast the writer thread.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/core/threads/Thread.h"
#include "Runtime/core/threads/ThreadedStreamBuffer.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
// The shifted index makes each 256-byte page differ from the one before: byte 0 is 0, byte 256 is
// 1 and byte 16384 is 64. A chunk swapped with its neighbour therefore fails the comparison.
std::vector<uint8_t> Pattern(size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 131 + (i >> 8));
    return bytes;
}

uint32_t ReadU32(const void* base, size_t offset)
{
    uint32_t value;
    memcpy(&value, static_cast<const uint8_t*>(base) + offset, sizeof(value));
    return value;
}

// Works for powers of two only, since the mask clears the low bits: AlignUp(4, 16) is 19 with its
// low four bits cleared, 16. An aligned value is unchanged.
uint32_t AlignUp(uint32_t value, uint32_t alignment)
{
    return (value + alignment - 1) & ~(alignment - 1);
}

struct StreamingWriter
{
    ThreadedStreamBuffer* stream;
    const std::vector<uint8_t>* data;
    uint32_t alignment;
    uint32_t chunkSize;
};

void* WriteStreaming(void* userData)
{
    StreamingWriter* writer = static_cast<StreamingWriter*>(userData);
    writer->stream->WriteStreamingData(writer->data->data(), static_cast<uint32_t>(writer->data->size()),
                                       writer->alignment, writer->chunkSize);
    return nullptr;
}

// Record r holds (r % 8) + 1 words, each word r * 16 + its index.
constexpr uint32_t kRecords = 5000;

// A record takes at most 4 + 8 * 4 = 36 bytes. The payload must be filled before the submit, which
// hands the bytes to the reader.
void* WriteRecords(void* userData)
{
    ThreadedStreamBuffer* stream = static_cast<ThreadedStreamBuffer*>(userData);
    for (uint32_t record = 0; record < kRecords; ++record)
    {
        const uint32_t words = record % 8 + 1;
        stream->WriteValueType<uint32_t>(words);
        uint32_t* payload = static_cast<uint32_t*>(stream->GetWritePointer(words * 4));
        for (uint32_t i = 0; i < words; ++i)
            payload[i] = record * 16 + i;
        stream->WriteSubmitData();
    }
    return nullptr;
}

// Many records and a single submit at the end: more than the ring holds before the writer
// ever publishes by itself.
void* WriteUnsubmittedCounts(void* userData)
{
    ThreadedStreamBuffer* stream = static_cast<ThreadedStreamBuffer*>(userData);
    for (uint32_t value = 0; value < kRecords; ++value)
        stream->WriteValueType<uint32_t>(value);
    stream->WriteSubmitData();
    return nullptr;
}
}

// One thread plays both sides, so each value must be submitted before it is read and released
// before the ring fills, or the test would wait on itself. Four 4-byte values fill the 16 bytes,
// so value 4 lands at offset 0 again.
TEST(ThreadedStreamBuffer, SmallRingWrapsOnceEveryFourValues)
{
    ThreadedStreamBuffer stream;
    stream.Create(ThreadedStreamBuffer::kModeThreaded, 16);
    const uint8_t* base = static_cast<const uint8_t*>(stream.GetBuffer());
    const size_t expectedOffsets[] = {0, 4, 8, 12, 0, 4, 8, 12, 0, 4};
    for (uint32_t i = 0; i < 10; ++i)
    {
        void* target = stream.GetWritePointer(4);
        ASSERT_EQ(static_cast<uint8_t*>(target) - base, static_cast<ptrdiff_t>(expectedOffsets[i])) << "value " << i;
        memcpy(target, &i, 4);
        stream.WriteSubmitData();

        const void* source = stream.GetReadPointer(4);
        ASSERT_EQ(static_cast<const uint8_t*>(source) - base, static_cast<ptrdiff_t>(expectedOffsets[i]));
        EXPECT_EQ(ReadU32(source, 0), i);
        stream.ReadReleaseData();
    }
    EXPECT_EQ(stream.GetDebugSize(), 16u);
}

TEST(ThreadedStreamBuffer, RecordsCrossBetweenThreadsThroughATinyRing)
{
    ThreadedStreamBuffer stream;
    stream.Create(ThreadedStreamBuffer::kModeThreaded, 128);
    Thread writer;
    ASSERT_TRUE(writer.Run(WriteRecords, &stream));
    for (uint32_t record = 0; record < kRecords; ++record)
    {
        // The count gives the size of the next request, which must equal the writer's for both
        // sides to wrap at the same place. Record 9 has 9 % 8 + 1 = 2 words, 144 and 145.
        const uint32_t words = stream.ReadValueType<uint32_t>();
        ASSERT_EQ(words, record % 8 + 1) << "record " << record;
        const uint32_t* payload = static_cast<const uint32_t*>(stream.GetReadPointer(words * 4));
        for (uint32_t i = 0; i < words; ++i)
            ASSERT_EQ(payload[i], record * 16 + i) << "record " << record;
        stream.ReadReleaseData();
    }
    writer.WaitForExit(false);
}

TEST(ThreadedStreamBuffer, AWriterWaitingForRoomPublishesWhatItWrote)
{
    // The reader can only free room it has seen: a writer that waited without publishing
    // would wait for a reader that waits for it.
    ThreadedStreamBuffer stream;
    stream.Create(ThreadedStreamBuffer::kModeThreaded, 128);
    Thread writer;
    ASSERT_TRUE(writer.Run(WriteUnsubmittedCounts, &stream));
    uint32_t mismatches = 0;
    for (uint32_t value = 0; value < kRecords; ++value)
    {
        // Mismatches are counted without leaving the loop, since the writer cannot finish unless
        // the reader keeps making room: the ring holds 32 values of the 5000.
        mismatches += stream.ReadValueType<uint32_t>() != value;
        stream.ReadReleaseData();
    }
    writer.WaitForExit(false);
    EXPECT_EQ(mismatches, 0u);
}

// The 100000 bytes pass through 32768 bytes of ring as six chunks of 16384 and a last one of 1696,
// while both threads run. The reader passes the same size, alignment and chunk size as the writer.
TEST(ThreadedStreamBuffer, StreamingBlockLargerThanTheRingArrivesIntact)
{
    const std::vector<uint8_t> sent = Pattern(100000);
    ThreadedStreamBuffer stream;
    stream.Create(ThreadedStreamBuffer::kModeThreaded, 32 * 1024);
    StreamingWriter writerData{&stream, &sent, 16, 16384};
    Thread writer;
    ASSERT_TRUE(writer.Run(WriteStreaming, &writerData));

    std::vector<uint8_t> received(sent.size());
    EXPECT_TRUE(stream.ReadStreamingData(received.data(), static_cast<uint32_t>(received.size()), 16, 16384));
    writer.WaitForExit(false);
    EXPECT_EQ(received, sent);
}

TEST(ThreadedStreamBuffer, StreamingLayoutIsLengthThenChunksWithMarkers)
{
    const std::vector<uint8_t> sent = Pattern(100000);
    ThreadedStreamBuffer recording;
    recording.Create(ThreadedStreamBuffer::kModeGrowable, 0);
    ASSERT_TRUE(recording.WriteStreamingData(sent.data(), 100000, 16, 16384));
    const uint8_t* bytes = static_cast<const uint8_t*>(recording.GetBuffer());

    EXPECT_EQ(ReadU32(bytes, 0), 100000u);
    // Starts after the length word. The first chunk is aligned to 16 and ends at 16400, where its
    // marker sits; the position is then 16404 and the second chunk starts at 16416.
    uint32_t position = 4;
    int chunks = 0;
    for (uint32_t offset = 0; offset < 100000; offset += 16384, ++chunks)
    {
        const uint32_t count = std::min<uint32_t>(16384, 100000 - offset);
        const uint32_t start = AlignUp(position, 16);
        ASSERT_EQ(memcmp(bytes + start, sent.data() + offset, count), 0) << "chunk " << chunks;
        const uint32_t marker = AlignUp(start + AlignUp(count, 16), 4);
        EXPECT_EQ(ReadU32(bytes, marker), 1234u) << "chunk " << chunks;
        position = marker + 4;
    }
    EXPECT_EQ(chunks, 7);
    EXPECT_EQ(recording.GetDebugSize(), position);

    // The finished recording replays through a reader over the same memory.
    std::vector<uint8_t> copy(bytes, bytes + recording.GetDebugSize());
    ThreadedStreamBuffer replay;
    replay.CreateOnMemory(copy.data(), static_cast<uint32_t>(copy.size()));
    std::vector<uint8_t> received(sent.size());
    EXPECT_TRUE(replay.ReadStreamingData(received.data(), 100000, 16, 16384));
    EXPECT_EQ(received, sent);
}

// A null source is accepted with size 0: the length word is written, with no chunk and no marker
// after it.
TEST(ThreadedStreamBuffer, ZeroSizeStreamingWritesOnlyTheLength)
{
    ThreadedStreamBuffer recording;
    recording.Create(ThreadedStreamBuffer::kModeGrowable, 0);
    ASSERT_TRUE(recording.WriteStreamingData(nullptr, 0, 16, 16384));
    EXPECT_EQ(recording.GetDebugSize(), 4u);
    EXPECT_EQ(ReadU32(recording.GetBuffer(), 0), 0u);
}

TEST(ThreadedStreamBuffer, GrowableBufferGrowsByTheNeedOrTheStep)
{
    struct Case
    {
        uint32_t initialSize;
        uint32_t firstWrite; // bytes written before the growing write
        uint32_t secondWrite;
        uint32_t expectedSize;
    };
    // The rows agree with the old size plus the larger of 8192 and the missing bytes: the last one
    // lacks 12 + 9000 - 10 = 9002, which gives 9012.
    const Case cases[] = {
        {0, 0, 10, 8192},          // empty: the grow step
        {8192, 8192, 9000, 17192}, // full: the need, being larger than the step
        // The aligned start (12) lies past the old end (10): the new size still covers it.
        {10, 10, 9000, 9012},
    };
    for (const Case& c : cases)
    {
        ThreadedStreamBuffer recording;
        recording.Create(ThreadedStreamBuffer::kModeGrowable, c.initialSize);
        if (c.firstWrite != 0)
        {
            ASSERT_NE(recording.GetWritePointer(c.firstWrite), nullptr);
        }
        void* target = recording.GetWritePointer(c.secondWrite);
        ASSERT_NE(target, nullptr);
        memset(target, 0xab, c.secondWrite);
        EXPECT_EQ(recording.GetBufferSize(), c.expectedSize) << c.initialSize << " + " << c.secondWrite;
    }

    ThreadedStreamBuffer one;
    one.Create(ThreadedStreamBuffer::kModeGrowable, 0);
    one.WriteValueType<uint32_t>(5);
    EXPECT_EQ(one.GetDebugSize(), 4u);
}

// After 64 reads of 4 bytes the 256 bytes are used up. A recording has no writer to wait for, so
// one more read returns null and logs, and a write is refused the same way.
TEST(ThreadedStreamBuffer, RecordingOnMemoryReadsToItsEndThenRefuses)
{
    uint32_t words[64];
    for (uint32_t i = 0; i < 64; ++i)
        words[i] = i * 3;
    ThreadedStreamBuffer replay;
    replay.CreateOnMemory(words, sizeof(words));
    for (uint32_t i = 0; i < 64; ++i)
        ASSERT_EQ(replay.ReadValueType<uint32_t>(), i * 3);

    ConsoleCapture console;
    EXPECT_EQ(replay.GetReadPointer(4), nullptr);
    EXPECT_EQ(replay.GetWritePointer(4), nullptr);
    EXPECT_NE(console.Text().find("read past the end of the recorded data"), std::string::npos);
    EXPECT_NE(console.Text().find("cannot write into a read-only buffer"), std::string::npos);
}

// A request larger than the ring could not be met however long a side waited, so it fails at once
// with null or false. With a single thread here, a wait would hang the test.
TEST(ThreadedStreamBuffer, RecordLargerThanTheRingIsAnErrorNotAWait)
{
    ThreadedStreamBuffer stream;
    stream.Create(ThreadedStreamBuffer::kModeThreaded, 64);
    std::vector<uint8_t> block(200, 1);
    ConsoleCapture console;

    EXPECT_EQ(stream.GetWritePointer(128), nullptr);
    // rfind with position 0 finds only a match at the very start, so this message must be the
    // first text logged.
    EXPECT_EQ(console.Text().rfind("ThreadedStreamBuffer: a record of 128 bytes does not fit in a ring of 64 bytes\n", 0),
              0u);
    EXPECT_EQ(stream.GetReadPointer(128), nullptr);
    EXPECT_FALSE(stream.WriteStreamingData(block.data(), 200, 16, 64));
    EXPECT_FALSE(stream.ReadStreamingData(block.data(), 200, 16, 64));

    // The refused records left both sides where they were: the ring still works.
    stream.WriteValueType<uint32_t>(42);
    stream.WriteSubmitData();
    // A length word left behind by the refused streaming write would be read here in place of 42.
    EXPECT_EQ(stream.ReadValueType<uint32_t>(), 42u);
}

TEST(ThreadedStreamBuffer, DestroyReturnsToTheConstructedState)
{
    ThreadedStreamBuffer stream;
    stream.Create(ThreadedStreamBuffer::kModeThreaded, 256);
    stream.Destroy();
    EXPECT_EQ(stream.GetBuffer(), nullptr);
    EXPECT_EQ(stream.GetDebugSize(), 0u);

    stream.Create(ThreadedStreamBuffer::kModeGrowable, 16);
    stream.WriteValueType<uint64_t>(7);
    EXPECT_EQ(stream.GetDebugSize(), 8u);
    stream.ResetGrowable();
    EXPECT_EQ(stream.GetDebugSize(), 0u);
}

namespace
{
// Items of every alignment in a fixed order: (alignment, size).
struct AlignedItem
{
    uint32_t alignment;
    uint32_t size;
};
// Writer and reader both walk this table. Padding is not announced in the stream, so each side
// derives it from the item's alignment and its own position.
constexpr AlignedItem kMixedItems[] = {{4, 4}, {8, 8}, {1, 1}, {1, 3}, {8, 16}, {4, 4}, {4, 4}, {8, 8}, {1, 2}, {4, 12}};

struct MixedWriter
{
    ThreadedStreamBuffer* stream;
    uint32_t rounds;
};

void* WriteMixed(void* userData)
{
    MixedWriter* writer = static_cast<MixedWriter*>(userData);
    for (uint32_t round = 0; round < writer->rounds; ++round)
    {
        for (size_t i = 0; i < std::size(kMixedItems); ++i)
        {
            uint8_t* item = static_cast<uint8_t*>(writer->stream->GetWritePointer(kMixedItems[i].size,
                                                                                  kMixedItems[i].alignment));
            // The index stays below 16, so the items of one round get different bytes; the low
            // byte repeats after 16 rounds. Round 1, item 2 is filled with 18.
            memset(item, static_cast<int>((round * 16 + i) & 0xFF), kMixedItems[i].size);
        }
        writer->stream->WriteSubmitData();
    }
    return nullptr;
}
}

TEST(ThreadedStreamBuffer, ItemsStartAtTheirOwnAlignment)
{
    ThreadedStreamBuffer stream;
    stream.Create(ThreadedStreamBuffer::kModeGrowable, 0);
    // A 32-bit item, then an 8-aligned one (4 padding bytes), bytes at the exact position,
    // then an 8-aligned one after 5 bytes (3 padding bytes), then two 32-bit items and an
    // 8-aligned one that follows directly after an even number of them.
    const uint32_t expected[] = {0, 8, 16, 17, 24, 40, 44, 48, 56, 60};
    std::vector<uint32_t> offsets;
    for (const AlignedItem& item : kMixedItems)
    {
        uint8_t* pointer = static_cast<uint8_t*>(stream.GetWritePointer(item.size, item.alignment));
        offsets.push_back(static_cast<uint32_t>(pointer - static_cast<uint8_t*>(stream.GetBuffer())));
    }
    EXPECT_EQ(offsets, std::vector<uint32_t>(std::begin(expected), std::end(expected)));
    // The last item ends at 60 + 12 = 72: the items take 62 bytes and the padding 10.
    EXPECT_EQ(stream.GetDebugSize(), 72u);

    ThreadedStreamBuffer reader;
    reader.CreateOnMemory(stream.GetBuffer(), stream.GetDebugSize());
    for (size_t i = 0; i < std::size(kMixedItems); ++i)
    {
        const uint8_t* pointer = static_cast<const uint8_t*>(reader.GetReadPointer(kMixedItems[i].size,
                                                                                   kMixedItems[i].alignment));
        // The reader's pointers lie inside the stream's own buffer: it reads that memory in place,
        // so the stream must outlive the reader.
        EXPECT_EQ(static_cast<uint32_t>(pointer - static_cast<const uint8_t*>(stream.GetBuffer())), expected[i]);
    }
}

// An 8-byte item at offset 96 would end at 104, past the ring's 100, so both sides must go back to
// the start for it. If only one did, later items would be read from the wrong place.
TEST(ThreadedStreamBuffer, MixedAlignmentsCrossATinyRingInStep)
{
    ThreadedStreamBuffer stream;
    stream.Create(ThreadedStreamBuffer::kModeThreaded, 100); // not a multiple of 8: wraps fall anywhere
    MixedWriter writer{&stream, 3000};
    Thread thread;
    ASSERT_TRUE(thread.Run(WriteMixed, &writer));
    bool intact = true;
    for (uint32_t round = 0; round < writer.rounds && intact; ++round)
    {
        for (size_t i = 0; i < std::size(kMixedItems); ++i)
        {
            const uint8_t* item = static_cast<const uint8_t*>(stream.GetReadPointer(kMixedItems[i].size,
                                                                                    kMixedItems[i].alignment));
            const uintptr_t offset = item - static_cast<const uint8_t*>(stream.GetBuffer());
            intact = intact && offset % kMixedItems[i].alignment == 0;
            for (uint32_t b = 0; b < kMixedItems[i].size; ++b)
                intact = intact && item[b] == static_cast<uint8_t>((round * 16 + i) & 0xFF);
        }
        stream.ReadReleaseData();
    }
    thread.WaitForExit();
    EXPECT_TRUE(intact);
}

TEST(ThreadedStreamBuffer, WaitTimesCanBeZeroedBySide)
{
    ThreadedStreamBuffer stream;
    stream.Create(ThreadedStreamBuffer::kModeThreaded, 64);
    std::vector<uint8_t> block = Pattern(4096);
    StreamingWriter writer{&stream, &block, 4, 16};
    Thread thread;
    ASSERT_TRUE(thread.Run(WriteStreaming, &writer));
    Thread::Sleep(0.02); // the writer fills the ring and waits for room
    std::vector<uint8_t> received(block.size());
    ASSERT_TRUE(stream.ReadStreamingData(received.data(), 4096, 4, 16));
    thread.WaitForExit();
    EXPECT_EQ(received, block);
    // 4096 bytes cannot fit in 64, so the writer has to wait until the reader starts. The reader's
    // own wait may be zero, so nothing is expected of it before the reset.
    EXPECT_GT(stream.GetWriteWaitTime(), 0.0);
    stream.ResetWriteWaitTime();
    stream.ResetReadWaitTime();
    EXPECT_EQ(stream.GetWriteWaitTime(), 0.0);
    EXPECT_EQ(stream.GetReadWaitTime(), 0.0);
}
