// Throughput of the stream buffer between the calling thread (writer) and a reader thread:
// large blocks in chunks, and small records submitted one at a time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Runtime/core/threads/Thread.h"
#include "Runtime/core/threads/ThreadedStreamBuffer.h"

namespace
{
// Each message on the stream opens with one of these two command words, and the reader threads
// loop until they meet kStop.
constexpr uint32_t kStop = 0;
constexpr uint32_t kBlock = 1;
constexpr uint32_t kAlignment = 16;
constexpr uint32_t kChunkSize = 16384;

// Writer and reader must agree on block size, alignment and chunk size, because the stream carries
// no length for the reader to check.
struct BlockReader
{
    ThreadedStreamBuffer* stream;
    uint32_t blockSize;
    std::vector<uint8_t> target;
};

void* ReadBlocks(void* userData)
{
    BlockReader* reader = static_cast<BlockReader*>(userData);
    // The command word is consumed by the loop condition, so the payload is next in the stream
    // when ReadStreamingData runs.
    while (reader->stream->ReadValueType<uint32_t>() == kBlock)
        reader->stream->ReadStreamingData(reader->target.data(), reader->blockSize, kAlignment, kChunkSize);
    reader->stream->ReadReleaseData();
    return nullptr;
}

void BM_StreamingBlocks(benchmark::State& state)
{
    const uint32_t ringSize = static_cast<uint32_t>(state.range(0));
    const uint32_t blockSize = static_cast<uint32_t>(state.range(1));
    ThreadedStreamBuffer stream;
    stream.Create(ThreadedStreamBuffer::kModeThreaded, ringSize);
    std::vector<uint8_t> block(blockSize, 0x5a);
    // The reader gets a target of its own, so source and destination are never the same memory.
    BlockReader reader{&stream, blockSize, std::vector<uint8_t>(blockSize)};
    Thread readerThread;
    readerThread.Run(ReadBlocks, &reader);

    for (auto _ : state)
    {
        stream.WriteValueType(kBlock);
        stream.WriteStreamingData(block.data(), blockSize, kAlignment, kChunkSize);
    }
    // The stop word goes out after the last block and is submitted explicitly, since no later
    // write follows it. Waiting for the thread must come before returning, as the stream and the
    // reader are locals it still uses.
    stream.WriteValueType(kStop);
    stream.WriteSubmitData();
    readerThread.WaitForExit(false);
    state.SetBytesProcessed(state.iterations() * blockSize);
}

struct RecordReader
{
    ThreadedStreamBuffer* stream;
    uint64_t checksum = 0;
};

void* ReadRecords(void* userData)
{
    RecordReader* reader = static_cast<RecordReader*>(userData);
    for (;;)
    {
        const uint32_t command = reader->stream->ReadValueType<uint32_t>();
        if (command == kStop)
            break;
        // Twelve bytes are the three 32-bit arguments that BM_SmallRecords writes behind the
        // command word.
        const uint32_t* arguments = static_cast<const uint32_t*>(reader->stream->GetReadPointer(12));
        reader->checksum += arguments[0] + arguments[1] + arguments[2];
        // Released only after the arguments have been summed, because they are read in place
        // through the pointer.
        reader->stream->ReadReleaseData();
    }
    // The break above skips the release in the loop, so the stop word is released here.
    reader->stream->ReadReleaseData();
    return nullptr;
}

void BM_SmallRecords(benchmark::State& state)
{
    ThreadedStreamBuffer stream;
    stream.Create(ThreadedStreamBuffer::kModeThreaded, static_cast<uint32_t>(state.range(0)));
    RecordReader reader{&stream};
    Thread readerThread;
    readerThread.Run(ReadRecords, &reader);

    uint32_t value = 0;
    for (auto _ : state)
    {
        stream.WriteValueType(kBlock);
        uint32_t* arguments = static_cast<uint32_t*>(stream.GetWritePointer(12));
        arguments[0] = value;
        arguments[1] = value + 1;
        arguments[2] = value + 2;
        stream.WriteSubmitData();
        ++value;
    }
    stream.WriteValueType(kStop);
    stream.WriteSubmitData();
    readerThread.WaitForExit(false);
    // The checksum is used only here, which keeps the reader's loads from being discarded as dead
    // work.
    benchmark::DoNotOptimize(reader.checksum);
    state.SetItemsProcessed(state.iterations());
    // A record is 16 bytes: 4 for the command word and 12 for the arguments.
    state.SetBytesProcessed(state.iterations() * 16);
}
}

// Ring size, block size.
BENCHMARK(BM_StreamingBlocks)->Args({32 << 10, 1 << 20})->Args({8 << 20, 1 << 20})->UseRealTime();
// Ring size.
BENCHMARK(BM_SmallRecords)->Arg(64 << 10)->Arg(8 << 20)->UseRealTime();
