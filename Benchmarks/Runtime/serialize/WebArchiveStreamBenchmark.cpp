// The archive streams against the plain work they wrap: 32 MB of LZMA body fed in 128 KiB pieces
// through the memory stream (blocks, directory, CRC) against one decode into a flat buffer plus a
// CRC; the stored stream against a copy plus a CRC.
#include <benchmark/benchmark.h>
#include <lzma.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Runtime/serialize/CompressedFileStream.h"
#include "Runtime/serialize/UncompressedFileStream.h"
#include "Tools/WebArchiveWriter/WebArchiveBuilder.h"

namespace web_archive_stream_benchmark
{
constexpr size_t kBodyFileSize = 32u << 20;
constexpr size_t kFeedPieceSize = 128u << 10;

struct ArchiveSample
{
    // The uncompressed archive bytes, which also serve as the stored stream's input and as the
    // byte count for throughput.
    std::vector<uint8_t> body;
    // The same body compressed: 13 header bytes, of which the first five are the LZMA properties,
    // followed by the raw LZMA data.
    std::vector<uint8_t> lzmaPayload;
    // Computed from the contained file, not from the body. Both streams receive it as the checksum
    // to expect.
    uint32_t crc = 0;
};

const ArchiveSample& GetArchiveSample()
{
    // Built on the first call and then shared. Each benchmark asks for it before its loop, so
    // building and compressing the sample is never timed.
    static const ArchiveSample sample = [] {
        ArchiveSample made;
        WebArchiveTools::ContainedFile file{"CAB-bench", std::vector<uint8_t>(kBodyFileSize)};
        // Runs of words and noise: compresses about as well as typical asset data.
        std::mt19937 random(3);
        // One 4096-byte block in three is noise and the other two are a slow ramp: i = 4096 gives
        // 28672 >> 3 = 3584, byte 0, and i = 4104 gives 3591, byte 7. The fixed seed repeats the
        // same noise in every run.
        for (size_t i = 0; i < file.bytes.size(); ++i)
            file.bytes[i] = (i / 4096) % 3 == 0 ? uint8_t(random()) : uint8_t((i * 7) >> 3);
        made.crc = WebArchiveTools::ComputeArchiveCrc({file});
        made.body = WebArchiveTools::BuildArchiveBody({file});
        std::string error;
        WebArchiveTools::CompressLzma(made.body, made.lzmaPayload, error);
        return made;
    }();
    return sample;
}

void FeedInPieces(FileStream& stream, const std::vector<uint8_t>& payload)
{
    // The last piece is cut to what remains, and an empty payload feeds nothing.
    for (size_t position = 0; position < payload.size(); position += kFeedPieceSize)
        stream.Feed(payload.data() + position, std::min(kFeedPieceSize, payload.size() - position));
}
} // namespace web_archive_stream_benchmark

using namespace web_archive_stream_benchmark;

static void BM_CompressedFileStreamMemory32MB(benchmark::State& state)
{
    const ArchiveSample& sample = GetArchiveSample();
    for (auto _ : state)
    {
        // A new stream for every iteration, so its construction and destruction are part of the
        // time. The expected CRC is set before the first piece, and the error is read only after
        // Finish.
        CompressedFileStreamMemory stream;
        stream.SetExpectedCrc(sample.crc);
        FeedInPieces(stream, sample.lzmaPayload);
        stream.Finish();
        if (!stream.GetError().empty())
            state.SkipWithError(stream.GetError().c_str());
    }
    // Counts decoded bytes rather than compressed ones, so the rate compares directly with the
    // flat decode.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sample.body.size()));
}
BENCHMARK(BM_CompressedFileStreamMemory32MB)->Unit(benchmark::kMillisecond);

static void BM_FlatLzmaDecodeAndCrc32MB(benchmark::State& state)
{
    const ArchiveSample& sample = GetArchiveSample();
    // Allocated once outside the loop and large enough for the whole body, so a single lzma_code
    // call can write all the output.
    std::unique_ptr<uint8_t[]> flat(new uint8_t[sample.body.size()]);
    for (auto _ : state)
    {
        // The LZMA_VLI_UNKNOWN entry ends the filter chain.
        lzma_filter filters[2] = {{LZMA_FILTER_LZMA1, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
        lzma_stream decoder = LZMA_STREAM_INIT;
        if (lzma_properties_decode(&filters[0], nullptr, sample.lzmaPayload.data(), 5) != LZMA_OK ||
            lzma_raw_decoder(&decoder, filters) != LZMA_OK)
        {
            state.SkipWithError("LZMA decoder refused the payload");
            break;
        }
        // lzma_properties_decode allocated these options with malloc, as it was given no
        // allocator. The decoder needs them only while it is initialised.
        std::free(filters[0].options);
        // A raw decoder takes no header, so the five property bytes and the eight size bytes after
        // them are skipped.
        decoder.next_in = sample.lzmaPayload.data() + 13;
        decoder.avail_in = sample.lzmaPayload.size() - 13;
        decoder.next_out = flat.get();
        decoder.avail_out = sample.body.size();
        const lzma_ret decoded = lzma_code(&decoder, LZMA_RUN);
        lzma_end(&decoder);
        // LZMA_OK also counts as success: a raw decoder is not told the decoded size, so without
        // an end marker it fills the output and reports no stream end.
        if (decoded != LZMA_OK && decoded != LZMA_STREAM_END)
        {
            state.SkipWithError("LZMA decoding failed");
            break;
        }
        // The checksum is compared with nothing; DoNotOptimize keeps the compiler from dropping
        // the work.
        benchmark::DoNotOptimize(crc32(crc32(0L, Z_NULL, 0), flat.get(), static_cast<uInt>(sample.body.size())));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sample.body.size()));
}
BENCHMARK(BM_FlatLzmaDecodeAndCrc32MB)->Unit(benchmark::kMillisecond);

static void BM_UncompressedFileStream32MB(benchmark::State& state)
{
    const ArchiveSample& sample = GetArchiveSample();
    for (auto _ : state)
    {
        UncompressedFileStream stream;
        // Unlike the compressed stream, this one is told its total size before the first piece.
        stream.SetTotalSize(sample.body.size());
        stream.SetExpectedCrc(sample.crc);
        FeedInPieces(stream, sample.body);
        stream.Finish();
        if (!stream.GetError().empty())
            state.SkipWithError(stream.GetError().c_str());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sample.body.size()));
}
BENCHMARK(BM_UncompressedFileStream32MB)->Unit(benchmark::kMillisecond);

static void BM_MemcpyAndCrc32MB(benchmark::State& state)
{
    const ArchiveSample& sample = GetArchiveSample();
    std::unique_ptr<uint8_t[]> flat(new uint8_t[sample.body.size()]);
    for (auto _ : state)
    {
        std::memcpy(flat.get(), sample.body.data(), sample.body.size());
        benchmark::DoNotOptimize(crc32(crc32(0L, Z_NULL, 0), flat.get(), static_cast<uInt>(sample.body.size())));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sample.body.size()));
}
BENCHMARK(BM_MemcpyAndCrc32MB)->Unit(benchmark::kMillisecond);
