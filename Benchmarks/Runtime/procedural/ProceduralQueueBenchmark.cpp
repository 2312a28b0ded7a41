// The procedural queue's integration: one update uploading 41 finished 64 x 64 RGBA32 records
// into their textures (OpenGL ES 2.0 test device) against 41 plain device uploads of the same
// pixels into as many texture ids. Both sides write their 41 images afresh (untimed) before each
// pass, so that both upload from memory the pixels were just written to.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/procedural/ProceduralQueue.h"
#include "Runtime/procedural/ProceduralSetup.h"
#include "Runtime/procedural/ProceduralTexture.h"
#include "Runtime/textures/Texture2D.h"
#include "Tests/Support/GLES20TestDevice.h"

namespace procedural_benchmark
{
constexpr int kRecords = 41;
constexpr int kSide = 64;
// Four bytes per pixel: 64 * 64 * 4 = 16,384 bytes an image, or 671,744 bytes for the 41 images of
// one pass.
constexpr int kBytes = kSide * kSide * 4;

// Made once for the program and kept to its end, as its context is.
struct ProceduralBenchmarkDevice
{
    // Sizes the pixel buffers first, then starts the engine, then the device, and only then
    // creates textures and texture ids, which need that device. ready is set last, so it is true
    // only when all the steps ran.
    ProceduralBenchmarkDevice() : pixels(kBytes), plainImages(kRecords, std::vector<uint8_t>(kBytes))
    {
        StartEngineForBenchmarks();
        std::string error;
        // Without a context the object still exists, but queue stays null and the texture lists
        // stay empty. Callers therefore have to test ready before they use anything else.
        if (!gles.Create(1, 1, error))
            return;
        // A repeating byte pattern; the cast keeps the low 8 bits, so index 36 gives 252 and index
        // 37 gives 259 - 256 = 3.
        for (int index = 0; index < kBytes; ++index)
            pixels[index] = static_cast<uint8_t>(index * 7);
        RegisterProceduralClasses();
        queue = &CreateProceduralQueue(false);
        for (int index = 0; index < kRecords; ++index)
        {
            ProceduralTexture* texture = ProceduralTexture::Create(kAwakeInstantiated);
            texture->SetFormat(1);
            texture->ResolveTextureFormat();
            textures.push_back(texture);
            plainIDs.push_back(GetRealGfxDevice().CreateTextureID());
        }
        ready = true;
    }

    GLES20TestDevice gles;
    ProceduralQueue* queue = nullptr;
    std::vector<ProceduralTexture*> textures;
    std::vector<TextureID> plainIDs;
    std::vector<uint8_t> pixels;
    std::vector<std::vector<uint8_t>> plainImages;
    bool ready = false;
};

ProceduralBenchmarkDevice& Device()
{
    // Built on the first call and shared by both benchmarks. They call Device() ahead of their
    // timed loops, so the setup is not measured whichever of them runs first.
    static ProceduralBenchmarkDevice device;
    return device;
}

// Appends one record per texture, each with a single image. The pixels are copied into a new
// labelled allocation for each record, and after AppendFinished neither the record nor its copy is
// touched here again.
void QueueFinishedRecords(ProceduralBenchmarkDevice& device)
{
    for (ProceduralTexture* texture : device.textures)
    {
        auto* record = new ProceduralQueueRecord();
        auto* copy = static_cast<uint8_t*>(AllocateWithLabel(kBytes, 16, kMemProcedural, 0, __FILE__, __LINE__));
        std::memcpy(copy, device.pixels.data(), kBytes);
        record->images[texture] = ProceduralGeneratedImage{copy, kSide, kSide, 1};
        device.queue->AppendFinished(record);
    }
}
}

using namespace procedural_benchmark;

static void BM_ProceduralQueueIntegrate41(benchmark::State& state)
{
    ProceduralBenchmarkDevice& device = Device();
    if (!device.ready)
    {
        state.SkipWithError("no OpenGL ES 2 context");
        // SkipWithError only marks the run and does not leave the function, so the return is what
        // keeps the null queue from being used.
        return;
    }
    for (auto _ : state)
    {
        // The refill belongs inside the loop: Update is handed 41 new finished records each pass,
        // and without them later iterations would not measure the uploads. Pausing the timer keeps
        // the allocations and copies out of the result.
        state.PauseTiming();
        QueueFinishedRecords(device);
        state.ResumeTiming();
        device.queue->Update(false);
    }
}
BENCHMARK(BM_ProceduralQueueIntegrate41);

static void BM_UploadTexture2D41Textures(benchmark::State& state)
{
    ProceduralBenchmarkDevice& device = Device();
    if (!device.ready)
    {
        state.SkipWithError("no OpenGL ES 2 context");
        return;
    }
    GfxDevice& gfx = GetGfxDevice();
    // The first pass uploads with the create flag and clears it at the end, so later passes upload
    // into textures that already exist. It is a local, so each new run of the function starts with
    // a creating pass again.
    uint32_t flags = kUploadTextureCreate;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (std::vector<uint8_t>& image : device.plainImages)
            std::memcpy(image.data(), device.pixels.data(), kBytes);
        state.ResumeTiming();
        for (int index = 0; index < kRecords; ++index)
            gfx.UploadTexture2D(device.plainIDs[index], 2, device.plainImages[index].data(), kBytes, kSide, kSide,
                                kTexFormatRGBA32, 1, flags, 0, 0, 0, 0);
        flags = 0;
    }
}
BENCHMARK(BM_UploadTexture2D41Textures);

