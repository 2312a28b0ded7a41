// The Metal device's texture paths against the stand-in's raw calls they end in: binding eight
// units of which four change per draw against the four bind pairs a draw needs, and a 512x512
// RGBA32 mip chain uploaded through the device against replaceRegion of its levels.
#include <benchmark/benchmark.h>

#include <vector>

#include "Benchmarks/Runtime/Support/MetalBenchmarkDevice.h"
#include "Platform/Metal/Metal.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/metal/GfxDeviceMetal.h"
#include "Runtime/gfxdevice/metal/MetalTextures.h"
#include "Runtime/graphics/image/TextureFormat.h"

namespace metal_texture_benchmark
{
// The benchmark device with the one-texel textures a benchmark made.
class MetalTextureDevice : public MetalBenchmarkDevice
{
public:
    // Uploads one RGBA32 texel as a 1x1 texture with a single level and gives every texture the
    // same parameters, so textures made here differ only in their id. The id is remembered so that
    // DeleteTextures can release it later.
    TextureID NewTexture()
    {
        const uint8_t pixel[4] = {1, 2, 3, 4};
        const TextureID id = device->CreateTextureID();
        device->UploadTexture2D(id, 2, pixel, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0, 0);
        device->SetTextureParams(id, 2, 1, 0, 1, false, 0);
        m_Textures.push_back(id);
        return id;
    }

    // Called after a timed loop, while the device still exists. Clearing the list afterwards means
    // a second call deletes nothing twice.
    void DeleteTextures()
    {
        for (TextureID id : m_Textures)
            device->DeleteTexture(id);
        m_Textures.clear();
    }

private:
    std::vector<TextureID> m_Textures;
};

// Units 0 to 3 receive the same ids on every pass, while units 4 to 7 swap between two sets. All
// eight calls are made each time, so the cost of recognising the four unchanged bindings is part
// of the measurement.
void BM_MetalSetTexture8Units4Changing(benchmark::State& state)
{
    MetalTextureDevice metal;
    TextureID fixed[4];
    TextureID changing[2][4];
    for (TextureID& id : fixed)
        id = metal.NewTexture();
    for (auto& set : changing)
        for (TextureID& id : set)
            id = metal.NewTexture();
    // Through the interface, as the engine's callers bind.
    GfxDevice& device = *metal.device;
    int draw = 0;
    for (auto _ : state)
    {
        // The low bit of the counter picks the set: draw 0 takes set 0, draw 1 set 1, draw 2 set 0
        // again. Units 4 to 7 therefore never see the id they were given one iteration earlier.
        const TextureID* set = changing[draw & 1];
        for (int unit = 0; unit < 4; ++unit)
            device.SetTexture(kShaderFragment, unit, unit, fixed[unit], 2, 0.0f);
        for (int unit = 0; unit < 4; ++unit)
            device.SetTexture(kShaderFragment, 4 + unit, 4 + unit, set[unit], 2, 0.0f);
        ++draw;
    }
    metal.DeleteTextures();
}
BENCHMARK(BM_MetalSetTexture8Units4Changing);

// The raw side issues only the texture and sampler calls for the four changing units, with no
// lookup or comparison inside the loop.
void BM_MetalRawBind4Units(benchmark::State& state)
{
    MetalTextureDevice metal;
    MTLTexture* changing[2][4];
    MTLSamplerState* sampler = nullptr;
    for (auto& set : changing)
        for (MTLTexture*& texture : set)
        {
            const TextureID id = metal.NewTexture();
            texture = static_cast<MTLTexture*>(metal.device->GetNativeTexture(id));
            // Overwritten for each texture, so the last one's sampler serves all eight. That holds
            // because NewTexture gives them identical parameters.
            sampler = metal.device->GetSamplerStateMetal(*FindMetalTextureEntry(id));
        }
    MTLRenderCommandEncoder* encoder = GetMetalDeviceState().encoder;
    int draw = 0;
    for (auto _ : state)
    {
        MTLTexture* const* set = changing[draw & 1];
        for (uint32_t unit = 0; unit < 4; ++unit)
        {
            encoder->setFragmentTexture(set[unit], 4 + unit);
            encoder->setFragmentSamplerState(sampler, 4 + unit);
        }
        ++draw;
    }
    metal.DeleteTextures();
}
BENCHMARK(BM_MetalRawBind4Units);

constexpr int kChainSize = 512;
// Halving 512 nine times reaches 1, so ten levels make the full chain: 512, 256, 128 and so on
// down to 1.
constexpr int kChainLevels = 10;

void BM_MetalUploadTexture2D512Chain(benchmark::State& state)
{
    MetalTextureDevice metal;
    std::vector<uint8_t> chain(size_t(CalculateMipChainSize(kChainSize, kChainSize, kTexFormatRGBA32, kChainLevels)),
                               7);
    const TextureID id = metal.device->CreateTextureID();
    for (auto _ : state)
    {
        // Re-uploads write into the texture the first one made.
        metal.device->UploadTexture2D(id, 2, chain.data(), static_cast<int>(chain.size()), kChainSize, kChainSize,
                                      kTexFormatRGBA32, kChainLevels, 0, 0, 0, 0, 0);
    }
    metal.device->DeleteTexture(id);
}
BENCHMARK(BM_MetalUploadTexture2D512Chain);

void BM_MetalReplaceRegion512Chain(benchmark::State& state)
{
    MetalTextureDevice metal;
    std::vector<uint8_t> chain(size_t(CalculateMipChainSize(kChainSize, kChainSize, kTexFormatRGBA32, kChainLevels)),
                               7);
    // The last argument asks for a mipmapped texture, without which levels 1 to 9 would not exist
    // for replaceRegion to fill. Descriptor and texture are made once, outside the timed loop.
    MTLRef<MTLTextureDescriptor> desc = MTLRef<MTLTextureDescriptor>::Adopt(
        MTLTextureDescriptor::texture2DDescriptorWithVaderFormat(MTLVaderFormatRGBA8Unorm, kChainSize, kChainSize,
                                                                 true));
    MTLRef<MTLTexture> texture =
        MTLRef<MTLTexture>::Adopt(GetMetalDeviceState().device->newTextureWithDescriptor(desc.get()));
    for (auto _ : state)
    {
        const uint8_t* data = chain.data();
        // The levels lie back to back in the buffer. Level 0 takes 512 * 512 * 4 = 1,048,576
        // bytes, level 1 starts there and takes 262,144, and level 9 takes 4, which makes
        // 1,398,100 bytes in total. The size stops at 1 rather than falling to 0.
        for (uint32_t level = 0, size = kChainSize; level < kChainLevels; ++level, size = size > 1 ? size / 2 : 1)
        {
            texture->replaceRegion(MTLRegionMake2D(0, 0, size, size), level, 0, data, size * 4, size * size * 4);
            data += size_t(size) * size * 4;
        }
    }
}
BENCHMARK(BM_MetalReplaceRegion512Chain);
} // namespace metal_texture_benchmark
