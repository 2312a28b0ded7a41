#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <string>
#include <vector>

#include "Runtime/gfxdevice/GfxDeviceBatching.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/gfxdevice/opengles20/GfxDeviceGLES20.h"
#include "Tests/Support/GLES20TestDevice.h"

namespace sprite_batching_benchmark
{
constexpr int kSpriteCount = 1000;

// The device on a 1x1 framebuffer, one sprite quad as sprite data and as a vertex buffer,
// and a world matrix per sprite.
struct SpriteBenchmarkDevice
{
    SpriteBenchmarkDevice()
    {
        std::string error;
        if (!gles.Create(1, 1, error))
            return;
        device = gles.Device();

        bindings.Bind(kShaderChannelVertex, 1);
        bindings.Bind(kShaderChannelColor, 2);
        bindings.Bind(kShaderChannelTexCoord0, 5);
        sprite.vertices = kQuadVertices;
        sprite.vertexCount = 4;
        sprite.indices = kQuadIndices;
        sprite.indexCount = 6;
        matrices.resize(kSpriteCount * 16);
        for (int index = 0; index < kSpriteCount; ++index)
        {
            float* matrix = &matrices[index * 16];
            const float values[16] = {0.001f, 0, 0, 0, 0, 0.001f, 0, 0, 0, 0, 1, 0, -1.0f + 0.002f * index, 0, 0, 1};
            std::copy(values, values + 16, matrix);
        }

        // The separate draws' quad: position, colour, texture coordinate (24 bytes a vertex).
        struct QuadVertex
        {
            float position[3];
            uint32_t color;
            float uv[2];
        };
        const QuadVertex quad[4] = {{{0, 0, 0}, 0xFFFFFFFFu, {0, 0}},
                                    {{1, 0, 0}, 0xFFFFFFFFu, {1, 0}},
                                    {{1, 1, 0}, 0xFFFFFFFFu, {1, 1}},
                                    {{0, 1, 0}, 0xFFFFFFFFu, {0, 1}}};
        VertexBufferData data;
        data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
        data.channels[kShaderChannelColor] = {0, 12, 2, 1};
        data.channels[kShaderChannelTexCoord0] = {0, 16, 0, 2};
        data.streams[0].channelMask = 0xD;
        data.streams[0].stride = sizeof(QuadVertex);
        data.buffer = reinterpret_cast<const uint8_t*>(quad);
        data.bufferSize = sizeof(quad);
        data.vertexCount = 4;
        quadVBO = device->CreateVBO();
        quadVBO->UpdateVertexData(data);
        quadVBO->UpdateIndexData({kQuadIndices, 6});
    }

    static constexpr float kQuadVertices[4][5] = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {1, 1, 0, 1, 1}, {0, 1, 0, 0, 1}};
    static constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 3, 0};

    GLES20TestDevice gles;
    GfxDeviceGLES20* device = nullptr;
    ChannelBindings bindings;
    SpriteRenderDataView sprite;
    std::vector<float> matrices;
    VBO* quadVBO = nullptr;
};

SpriteBenchmarkDevice* SpriteBenchmarkDeviceOrSkip(benchmark::State& state)
{
    // Lives to the end of the process, as its context does: nothing it holds is torn down
    // after the caches its draws filled.
    static SpriteBenchmarkDevice* bench = new SpriteBenchmarkDevice();
    if (bench->device)
        return bench;
    state.SkipWithError("no OpenGL ES 2 context");
    return nullptr;
}

// Neither side waits for the driver inside the loop: the pair measures what each road costs
// the drawing thread (vertex shading included, which the software driver runs there); the
// rasterizer threads' hand-over would add the same wait to both.

// 1,000 sprite quads transformed into one dynamic batch and drawn once.
static void BM_GLES20SpritesBatched1000(benchmark::State& state)
{
    SpriteBenchmarkDevice* bench = SpriteBenchmarkDeviceOrSkip(state);
    if (bench == nullptr)
        return;
    GfxDeviceGLES20& device = *bench->device;
    for (auto _ : state)
    {
        device.BeginDynamicBatching(bench->bindings, 0xD, 4 * kSpriteCount, 6 * kSpriteCount, kPrimitiveTriangles);
        for (int index = 0; index < kSpriteCount; ++index)
            device.DynamicBatchSprite(&bench->matrices[index * 16], &bench->sprite, 0xFFFFFFFFu);
        device.EndDynamicBatching(0);
    }
    glFinish();
}
BENCHMARK(BM_GLES20SpritesBatched1000);

// The same quads as 1,000 draws of one vertex buffer, each with its own world matrix.
static void BM_GLES20SpritesSeparate1000(benchmark::State& state)
{
    SpriteBenchmarkDevice* bench = SpriteBenchmarkDeviceOrSkip(state);
    if (bench == nullptr)
        return;
    GfxDeviceGLES20& device = *bench->device;
    for (auto _ : state)
    {
        for (int index = 0; index < kSpriteCount; ++index)
        {
            device.SetWorldMatrix(&bench->matrices[index * 16]);
            bench->quadVBO->DrawVBO(bench->bindings, 0, 6, kPrimitiveTriangles, 0, 4);
        }
    }
    glFinish();
}
BENCHMARK(BM_GLES20SpritesSeparate1000);
} // namespace sprite_batching_benchmark
