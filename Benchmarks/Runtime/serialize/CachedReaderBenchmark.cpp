// Read throughput of the cached reader: small fixed-size values one at a time (the inline
// path, with a block move every few hundred values) and bulk arrays (one run per array),
// over memory blocks as a download leaves them and over a file on disk.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/core/files/FileUtility.h"
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/FileCacherRead.h"
#include "Runtime/serialize/MemoryCacher.h"

namespace
{
// 8 MiB, or 8,388,608 bytes. That is 81 full download blocks and 94,208 bytes of an 82nd.
constexpr size_t kStreamBytes = 8 << 20;
constexpr size_t kDownloadBlockSize = 102400;
constexpr size_t kFileBlockSize = 7168;

// The vectors in storage own the bytes, and blocks holds the plain pointers that the cacher takes.
// A copy of this struct would still point into the original's storage, so it is handed out by
// reference.
struct BlockStream
{
    std::vector<std::vector<uint8_t>> storage;
    std::vector<uint8_t*> blocks;

    BlockStream()
    {
        for (size_t offset = 0; offset < kStreamBytes; offset += kDownloadBlockSize)
        {
            // Every block is allocated at full size, the last one too, although the stream ends
            // inside it. Each is filled with its own index, 0 to 81.
            storage.emplace_back(kDownloadBlockSize, uint8_t(offset / kDownloadBlockSize));
            // This pointer stays valid when storage grows, because moving the inner vectors keeps
            // their heap buffers in place.
            blocks.push_back(storage.back().data());
        }
    }
};

BlockStream& GetBlockStream()
{
    // Built on the first call and then shared by the benchmarks that read from it, so its set-up
    // falls outside their timed loops.
    static BlockStream stream;
    return stream;
}

// A file of the stream's bytes, removed when the benchmark ends.
class StreamFile
{
public:
    // The path is fixed, so two of these alive at once would write and remove the same file.
    explicit StreamFile(const std::vector<uint8_t>& content) : m_Path("/tmp/brambleton-cached-reader-benchmark")
    {
        WriteBytesToFile(content.data(), static_cast<int>(content.size()), m_Path);
    }
    ~StreamFile() { std::remove(m_Path.c_str()); }
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

// Each pass reads the whole stream from offset 0 with a new reader: 2,097,152 values for uint32_t.
// The sum makes every value count towards a result, and it may wrap, which is well defined for the
// unsigned types used here.
template <class Value>
void ReadSmallValues(CacheReaderBase& cacher, benchmark::State& state)
{
    for (auto _ : state)
    {
        CachedReader reader;
        reader.InitRead(cacher, 0, kStreamBytes);
        Value sum = 0;
        for (size_t i = 0; i < kStreamBytes / sizeof(Value); ++i)
        {
            Value value;
            reader.Read(value);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
        reader.End();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kStreamBytes));
}

// Arrays of floats as a class would hold them, read through the binary transfer.
void ReadBulkArrays(CacheReaderBase& cacher, benchmark::State& state)
{
    const size_t arrayBytes = static_cast<size_t>(state.range(0));
    // Each array takes its bytes plus a 4-byte count. Only whole arrays are read: 256 bytes gives
    // 8,388,608 / 260 = 32,263 arrays, and 1 MiB gives 7, not 8.
    const size_t arrayCount = kStreamBytes / (arrayBytes + 4);
    // Kept outside the loop, so later passes read into a vector that already has its size.
    std::vector<float> values;
    for (auto _ : state)
    {
        BinaryReadTransfer transfer;
        transfer.GetCachedReader().InitRead(cacher, 0, kStreamBytes);
        // Has to stop at the number of arrays that FillWithArrays laid down, since a further read
        // would take a count from bytes where none was written.
        for (size_t i = 0; i < arrayCount; ++i)
            transfer.Transfer(values, "values");
        benchmark::DoNotOptimize(values.data());
        transfer.GetCachedReader().End();
    }
    // Counts the arrays with their count words, but not the unread tail of the stream.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * arrayCount * (arrayBytes + 4)));
}

// The stream holds a count word followed by that many floats, back to back.
void FillWithArrays(uint8_t* stream, size_t arrayBytes)
{
    // The count is in floats, so 256 bytes gives 64. Only the count words are written; the float
    // bytes keep the zeros the caller's vector began with.
    const uint32_t count = static_cast<uint32_t>(arrayBytes / 4);
    for (size_t offset = 0; offset + arrayBytes + 4 <= kStreamBytes; offset += arrayBytes + 4)
        std::memcpy(stream + offset, &count, 4);
}

void BM_CachedReaderSmallValuesFromMemoryBlocks(benchmark::State& state)
{
    MemoryCacherReadBlocks cacher(GetBlockStream().blocks.data(), kStreamBytes, kDownloadBlockSize);
    ReadSmallValues<uint32_t>(cacher, state);
}
BENCHMARK(BM_CachedReaderSmallValuesFromMemoryBlocks);

void BM_CachedReaderBytesFromMemoryBlocks(benchmark::State& state)
{
    MemoryCacherReadBlocks cacher(GetBlockStream().blocks.data(), kStreamBytes, kDownloadBlockSize);
    ReadSmallValues<uint8_t>(cacher, state);
}
BENCHMARK(BM_CachedReaderBytesFromMemoryBlocks);

void BM_CachedReaderSmallValuesFromFile(benchmark::State& state)
{
    // Declared before the cacher, so it is destroyed after it and the file is removed only once
    // the cacher is gone.
    StreamFile file(std::vector<uint8_t>(kStreamBytes, 3));
    FileCacherRead cacher(file.Path(), kFileBlockSize, 2);
    ReadSmallValues<uint32_t>(cacher, state);
}
BENCHMARK(BM_CachedReaderSmallValuesFromFile);

void BM_CachedReaderSmallValuesFromByteArray(benchmark::State& state)
{
    DynamicArray<uint8_t> array;
    array.resize_initialized(kStreamBytes, 1);
    MemoryCacheReader cacher(array);
    ReadSmallValues<uint32_t>(cacher, state);
}
BENCHMARK(BM_CachedReaderSmallValuesFromByteArray);

void BM_CachedReaderBulkArraysFromMemoryBlocks(benchmark::State& state)
{
    std::vector<uint8_t> stream(kStreamBytes);
    FillWithArrays(stream.data(), static_cast<size_t>(state.range(0)));
    std::vector<uint8_t*> blocks;
    // Here the blocks are slices of one vector, which has to outlive the cacher. The last slice is
    // shorter than a block, and the total size passed below marks where the data ends.
    for (size_t offset = 0; offset < kStreamBytes; offset += kDownloadBlockSize)
        blocks.push_back(stream.data() + offset);
    MemoryCacherReadBlocks cacher(blocks.data(), kStreamBytes, kDownloadBlockSize);
    ReadBulkArrays(cacher, state);
}
BENCHMARK(BM_CachedReaderBulkArraysFromMemoryBlocks)->Arg(256)->Arg(64 << 10)->Arg(1 << 20);

void BM_CachedReaderBulkArraysFromFile(benchmark::State& state)
{
    std::vector<uint8_t> stream(kStreamBytes);
    FillWithArrays(stream.data(), static_cast<size_t>(state.range(0)));
    // The constructor writes the stream to disk before the cacher opens the path, so the file
    // holds the same arrays as the memory benchmark for the same argument.
    StreamFile file(stream);
    FileCacherRead cacher(file.Path(), kFileBlockSize, 2);
    ReadBulkArrays(cacher, state);
}
BENCHMARK(BM_CachedReaderBulkArraysFromFile)->Arg(256)->Arg(64 << 10)->Arg(1 << 20);
}
