// Blitter throughput on 1024 x 1024 images, in bytes per second next to a plain memcpy of
// the same bytes in the same run: conversions and copies count destination bytes, the
// bilinear halving counts source bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "Runtime/graphics/blitter/Blitter.h"
#include "Runtime/graphics/image/TextureFormat.h"

namespace blitter_benchmarks
{
constexpr int kBenchmarkImageSize = 1024;

// The image is a view into the byte vector beside it, so the two must stay together: a copied
// BenchmarkImage would still point at the original's pixels.
struct BenchmarkImage
{
    std::vector<uint8_t> bytes;
    BlitterImage image;

    BenchmarkImage(int size, int textureFormat)
    {
        image.format = GetBlitterVaderFormat(textureFormat);
        image.width = size;
        image.height = size;
        // Rows are packed without padding. At 4 bytes per pixel a 1024-wide image has a pitch of
        // 4,096 and 4,194,304 bytes in all.
        image.pitch = size * static_cast<int>(image.format.BytesPerVader());
        bytes.resize(static_cast<size_t>(image.pitch) * size);
        // The fixed seed gives the same bytes on every run, which keeps results comparable.
        std::mt19937 random(17);
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(random());
        // Set only after the resize, which may move the vector's storage.
        image.pixels = bytes.data();
    }
};

void MemcpyReference(benchmark::State& state)
{
    const size_t bytes = static_cast<size_t>(state.range(0));
    std::vector<uint8_t> source(bytes, 1), destination(bytes);
    for (auto _ : state)
    {
        std::memcpy(destination.data(), source.data(), bytes);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
// 1024 * 1024 * 4 = 4,194,304 bytes, the size of one 32-bit benchmark image.
BENCHMARK(MemcpyReference)->Arg(kBenchmarkImageSize * kBenchmarkImageSize * 4);

// Both images are built before timing starts, and each iteration blits over the same destination.
void BlitBetween(benchmark::State& state, int destinationFormat, int sourceFormat, int destinationSize,
                 BlitFilter filter, bool countSourceBytes)
{
    BenchmarkImage source(kBenchmarkImageSize, sourceFormat);
    BenchmarkImage destination(destinationSize, destinationFormat);
    for (auto _ : state)
    {
        Blit(destination.image, source.image, filter);
        benchmark::DoNotOptimize(destination.bytes.data());
        benchmark::ClobberMemory();
    }
    // The choice matters when the sizes differ. Halving reads 4,194,304 bytes but writes 512 * 512
    // * 4 = 1,048,576, so counting the destination would report a quarter of the rate.
    const size_t counted = countSourceBytes ? source.bytes.size() : destination.bytes.size();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(counted));
}

void SameFormatCopy(benchmark::State& state)
{
    BlitBetween(state, kTexFormatRGBA32, kTexFormatRGBA32, kBenchmarkImageSize, kBlitFilterNone, false);
}
BENCHMARK(SameFormatCopy);

void RGBA32ToBGRA32(benchmark::State& state)
{
    BlitBetween(state, kTexFormatBGRA32, kTexFormatRGBA32, kBenchmarkImageSize, kBlitFilterNone, false);
}
BENCHMARK(RGBA32ToBGRA32);

void RGB565ToBGRA32(benchmark::State& state)
{
    // The source holds 2 bytes per pixel and the destination 4, so the reported rate covers twice
    // the bytes read.
    BlitBetween(state, kTexFormatBGRA32, kTexFormatRGB565, kBenchmarkImageSize, kBlitFilterNone, false);
}
BENCHMARK(RGB565ToBGRA32);

void BilinearHalvingA8R8G8B8(benchmark::State& state)
{
    BlitBetween(state, kTexFormatBGRA32, kTexFormatBGRA32, kBenchmarkImageSize / 2, kBlitFilterBilinear, true);
}
BENCHMARK(BilinearHalvingA8R8G8B8);
} // namespace blitter_benchmarks
