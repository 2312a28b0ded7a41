// The threaded device against the direct one on OpenGL ES 2.0 (1x1 viewport): the main
// thread's share of a frame of 2,000 state changes and draws, the same frame until the render
// thread has finished it, and a 1 MiB upload through a 64 KiB ring against a plain copy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/gfxdevice/threaded/GfxDeviceClient.h"
#include "Tests/Support/GLES20TestDevice.h"

namespace threaded_device_benchmark
{
constexpr int kDrawsPerFrame = 2000;

VBO* MakeTriangle(GfxDevice& device)
{
    static const float positions[9] = {-1, -1, 0, 1, -1, 0, 0, 1, 0};
    static const uint16_t indices[3] = {0, 1, 2};
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    data.streams[0].channelMask = 1u << kShaderChannelVertex;
    data.streams[0].stride = 12;
    data.buffer = reinterpret_cast<const uint8_t*>(positions);
    data.bufferSize = sizeof(positions);
    data.vertexCount = 3;
    VBO* vbo = device.CreateVBO();
    vbo->UpdateVertexData(data);
    vbo->UpdateIndexData({indices, 3});
    return vbo;
}

void DrawFrame(GfxDevice& device, VBO& triangle, const ChannelBindings& bindings)
{
    for (int draw = 0; draw < kDrawsPerFrame; ++draw)
    {
        const float color[4] = {static_cast<float>(draw & 1), 0.5f, 0.25f, 1.0f};
        device.SetColor(color);
        triangle.DrawVBO(bindings, 0, 3, kPrimitiveTriangles, 0, 3);
    }
}

template <bool Threaded, bool UntilFence> void FrameBenchmark(benchmark::State& state)
{
    GLES20TestDevice gles;
    std::string error;
    const bool made = Threaded ? gles.CreateThreaded(1, 1, 0, error) : gles.Create(1, 1, error);
    if (!made || (Threaded && gles.Client() == nullptr))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    GfxDevice& device = gles.Gfx();
    VBO* triangle = MakeTriangle(device);
    ChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    for (auto _ : state)
    {
        DrawFrame(device, *triangle, bindings);
        if (!Threaded)
            continue;
        if (UntilFence)
        {
            device.WaitOnCPUFence(device.InsertCPUFence());
            continue;
        }
        // Only the main thread's share is measured; the render thread catches up unmeasured.
        state.PauseTiming();
        device.WaitOnCPUFence(device.InsertCPUFence());
        state.ResumeTiming();
    }
    device.DeleteVBO(triangle);
}

static void BM_DirectDeviceFrame2000(benchmark::State& state)
{
    FrameBenchmark<false, false>(state);
}
BENCHMARK(BM_DirectDeviceFrame2000);

static void BM_ThreadedClientFrame2000(benchmark::State& state)
{
    FrameBenchmark<true, false>(state);
}
BENCHMARK(BM_ThreadedClientFrame2000);

static void BM_ThreadedClientFrame2000UntilFence(benchmark::State& state)
{
    FrameBenchmark<true, true>(state);
}
BENCHMARK(BM_ThreadedClientFrame2000UntilFence);

constexpr size_t kUploadBytes = 1024 * 1024;

static void BM_ThreadedUpload1MiBThrough64KiBRing(benchmark::State& state)
{
    GLES20TestDevice gles;
    std::string error;
    if (!gles.CreateThreaded(1, 1, 64 * 1024, error) || gles.Client() == nullptr)
    {
        state.SkipWithError(error.c_str());
        return;
    }
    GfxDeviceClient& client = *gles.Client();
    std::vector<uint8_t> pixels(kUploadBytes, 0x3C);
    const TextureID texture = client.CreateTextureID();
    for (auto _ : state)
    {
        client.UploadTexture2D(texture, 2, pixels.data(), static_cast<int>(kUploadBytes), 512, 512, 4, 1, 0, 0, 0, 0,
                               0);
    }
    // The ring holds 64 KiB: the writer is never further ahead than that, so the loop measures
    // the transport; a fence per iteration would add its 1 ms polling step instead.
    client.WaitOnCPUFence(client.InsertCPUFence());
    client.DeleteTexture(texture);
    client.FreeTextureID(texture);
}
BENCHMARK(BM_ThreadedUpload1MiBThrough64KiBRing);

// The transport alone: a block that always streams, to a device operation that does nothing.
static void BM_ThreadedStream1MiBThrough64KiBRing(benchmark::State& state)
{
    GLES20TestDevice gles;
    std::string error;
    if (!gles.CreateThreaded(1, 1, 64 * 1024, error) || gles.Client() == nullptr)
    {
        state.SkipWithError(error.c_str());
        return;
    }
    GfxDeviceClient& client = *gles.Client();
    std::vector<uint8_t> block(kUploadBytes, 0x3C);
    for (auto _ : state)
    {
        client.ReservedOp163(1, block.data(), block.size());
    }
    client.WaitOnCPUFence(client.InsertCPUFence());
}
BENCHMARK(BM_ThreadedStream1MiBThrough64KiBRing);

static void BM_Memcpy1MiB(benchmark::State& state)
{
    std::vector<uint8_t> source(kUploadBytes, 0x3C);
    std::vector<uint8_t> target(kUploadBytes);
    for (auto _ : state)
    {
        memcpy(target.data(), source.data(), kUploadBytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memcpy1MiB);
} // namespace threaded_device_benchmark
