// Atlas packing of 64 ARGB32 128 x 128 textures (maximum 2048, no upload) next to copying their
// rows into a 1024 x 1024 buffer with memcpy: the placement tree and the blits against the
// bare byte moves the packing cannot avoid.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/textures/TextureAtlas.h"

namespace texture_atlas_benchmark
{
constexpr int kTextureCount = 64;
constexpr int kTextureSide = 128;
constexpr int kAtlasSide = 1024;

std::vector<Texture2D*> MakeAtlasInputs()
{
    std::vector<Texture2D*> textures;
    for (int i = 0; i < kTextureCount; ++i)
    {
        Texture2D* texture = CreateObjectOfType<Texture2D>();
        texture->InitTexture(kTextureSide, kTextureSide, kTexFormatARGB32, 0);
        std::memset(texture->GetRawImageData(), i * 3, static_cast<size_t>(texture->GetCompleteImageSize()));
        textures.push_back(texture);
    }
    return textures;
}

void BM_PackTexturesIntoAtlas64(benchmark::State& state)
{
    StartEngineForBenchmarks();
    const int savedMaximum = GetDeviceCapabilities().maxTextureSize;
    GetDeviceCapabilities().maxTextureSize = 4096;
    std::vector<Texture2D*> textures = MakeAtlasInputs();
    Texture2D* atlas = CreateObjectOfType<Texture2D>();
    std::vector<Rectf> rects(kTextureCount);
    for (auto _ : state)
    {
        PackTexturesIntoAtlas(*atlas, 2048, kTextureCount, textures.data(), rects.data(), 0, false, false);
        benchmark::DoNotOptimize(atlas->GetRawImageData());
    }
    for (Texture2D* texture : textures)
        DestroySingleObject(texture);
    DestroySingleObject(atlas);
    GetDeviceCapabilities().maxTextureSize = savedMaximum;
}
BENCHMARK(BM_PackTexturesIntoAtlas64)->Unit(benchmark::kMillisecond);

void BM_PlainAtlasRowCopy64(benchmark::State& state)
{
    std::vector<std::vector<uint8_t>> sources(kTextureCount,
                                              std::vector<uint8_t>(kTextureSide * kTextureSide * 4));
    for (int i = 0; i < kTextureCount; ++i)
        std::memset(sources[i].data(), i * 3, sources[i].size());
    std::vector<uint8_t> atlas(static_cast<size_t>(kAtlasSide) * kAtlasSide * 4);
    constexpr int kPerRow = kAtlasSide / kTextureSide;
    for (auto _ : state)
    {
        for (int i = 0; i < kTextureCount; ++i)
        {
            const int x = (i % kPerRow) * kTextureSide, y = (i / kPerRow) * kTextureSide;
            for (int row = 0; row < kTextureSide; ++row)
                std::memcpy(atlas.data() + (static_cast<size_t>(y + row) * kAtlasSide + x) * 4,
                            sources[i].data() + static_cast<size_t>(row) * kTextureSide * 4, kTextureSide * 4);
        }
        benchmark::DoNotOptimize(atlas.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainAtlasRowCopy64)->Unit(benchmark::kMillisecond);
}
