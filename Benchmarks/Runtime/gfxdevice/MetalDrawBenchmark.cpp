// Drawing on the Metal device against the stand-in's raw calls the same draws end in: a
// fixed-function draw with unchanged state through MetalVBO::DrawVBO against binding its
// constants and drawing, and draws alternating two cached blend states against switching
// between their two pipeline states and drawing. Every 256 draws the frame ends (untimed): its
// command buffer is committed and completed, as a frame of that many draws would be, so the
// constant ring reuses its buffers instead of replacing them mid-frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "Benchmarks/Runtime/Support/MetalBenchmarkDevice.h"
#include "Platform/Metal/Metal.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/gfxdevice/metal/GfxDeviceMetal.h"
#include "Runtime/gfxdevice/metal/MetalVertexBuffers.h"
#include "Runtime/graphics/image/TextureFormat.h"

namespace metal_draw_benchmark
{
constexpr int kDrawsPerPass = 256;
const uint16_t kTriangleIndices[6] = {0, 1, 2, 2, 1, 3};

// The benchmark device with a quad of positions and the default state objects.
class MetalDrawDevice : public MetalBenchmarkDevice
{
public:
    MetalDrawDevice()
    {
        blend = device->CreateBlendState(BlendStateDesc());
        device->SetBlendState(blend, 0.0f);
        device->SetDepthState(device->CreateDepthState(DepthStateDesc()));
        device->SetRasterState(device->CreateRasterState(RasterStateDesc()));
        channels.Bind(kShaderChannelVertex, 1);
        VertexBufferData data;
        data.channels[kShaderChannelVertex] = ChannelInfo{0, 0, 0, 3};
        data.streams[0].channelMask = 1;
        data.streams[0].stride = 12;
        data.vertexCount = 4;
        std::vector<uint8_t> vertices(48, 0);
        data.buffer = vertices.data();
        vbo = static_cast<MetalVBO*>(device->CreateVBO());
        vbo->UpdateVertexData(data);
        IndexBufferData indices;
        indices.indices = kTriangleIndices;
        indices.count = 6;
        vbo->UpdateIndexData(indices);
    }

    ~MetalDrawDevice() { device->DeleteVBO(vbo); }

    void Draw() { vbo->DrawVBO(channels, 0, 6, kPrimitiveTriangles, 0, 4); }

    // Commits the pass and opens a new one on the same target, untimed; the device's cached
    // encoder state is forgotten as after a readback, so its next draw binds everything again.
    void NextPass(benchmark::State& state, bool deviceState)
    {
        state.PauseTiming();
        CommitAndWait();
        FrameCompletedMetal(device->GetFrameIndex());
        device->SetFrameIndex(device->GetFrameIndex() + 1);
        ClearMetalDrawLog();
        if (deviceState)
            device->InvalidateState();
        EnsureRenderPassMetal();
        state.ResumeTiming();
    }

    MetalVBO* vbo = nullptr;
    ChannelBindings channels;
    BlendStateObject* blend = nullptr;
};

// After one draw through the device, the raw side replays what that draw sent: the stream, the
// two constant areas of the ring and the pipeline.
struct RawDraw
{
    MTLRenderPipelineState* pipeline;
    MTLBuffer* constants;
    uint32_t vertexOffset;
    uint32_t fragmentOffset;
};

RawDraw LastDrawOf(MetalDrawDevice& metal)
{
    const std::vector<MetalDrawRecord> log = GetMetalDrawLog();
    const MetalDrawRecord& record = log.back();
    RawDraw raw{};
    raw.pipeline = const_cast<MTLRenderPipelineState*>(record.pipeline);
    raw.constants = metal.device->GetConstantRing().GetBuffer(metal.device->GetConstantRing().GetCurrent());
    raw.vertexOffset = record.VertexBuffer(0)->offset;
    raw.fragmentOffset = record.FragmentBuffer(0)->offset;
    return raw;
}

void RestoreStateAfterPass(MetalDrawDevice& metal)
{
    metal.device->SetBlendState(metal.blend, 0.0f);
    metal.device->SetDepthState(metal.device->CreateDepthState(DepthStateDesc()));
    metal.device->SetRasterState(metal.device->CreateRasterState(RasterStateDesc()));
}

void BM_MetalFixedFunctionDrawUnchangedState(benchmark::State& state)
{
    MetalDrawDevice metal;
    metal.Draw();
    int draws = 0;
    for (auto _ : state)
    {
        metal.Draw();
        if (++draws % kDrawsPerPass == 0)
        {
            metal.NextPass(state, true);
            RestoreStateAfterPass(metal);
        }
    }
}
BENCHMARK(BM_MetalFixedFunctionDrawUnchangedState);

void BM_MetalRawFixedFunctionDraw(benchmark::State& state)
{
    MetalDrawDevice metal;
    metal.Draw();
    const RawDraw raw = LastDrawOf(metal);
    MTLRenderCommandEncoder* encoder = GetMetalDeviceState().encoder;
    MTLBuffer* vertices = metal.vbo->GetVertexBuffer(0);
    MTLBuffer* indices = metal.vbo->GetIndexBuffer();
    encoder->setVertexBuffer(vertices, 0, 1);
    encoder->setRenderPipelineState(raw.pipeline);
    int draws = 0;
    for (auto _ : state)
    {
        encoder->setVertexBuffer(raw.constants, raw.vertexOffset, 0);
        encoder->setFragmentBuffer(raw.constants, raw.fragmentOffset, 0);
        encoder->drawIndexedPrimitives(MTLPrimitiveTypeTriangle, 6, MTLIndexTypeUInt16, indices, 0);
        if (++draws % kDrawsPerPass == 0)
        {
            metal.NextPass(state, false);
            encoder = GetMetalDeviceState().encoder;
            encoder->setVertexBuffer(vertices, 0, 1);
            encoder->setRenderPipelineState(raw.pipeline);
        }
    }
}
BENCHMARK(BM_MetalRawFixedFunctionDraw);

BlendStateObject* AlphaBlend(GfxDeviceMetal& device)
{
    BlendStateDesc alpha;
    alpha.srcBlend = alpha.srcBlendAlpha = kBlendSrcAlpha;
    alpha.dstBlend = alpha.dstBlendAlpha = kBlendOneMinusSrcAlpha;
    return device.CreateBlendState(alpha);
}

void BM_MetalDrawAlternatingBlendStates(benchmark::State& state)
{
    MetalDrawDevice metal;
    BlendStateObject* states[2] = {metal.blend, AlphaBlend(*metal.device)};
    for (BlendStateObject* blend : states)
    {
        metal.device->SetBlendState(blend, 0.0f);
        metal.Draw();
    }
    int draws = 0;
    for (auto _ : state)
    {
        metal.device->SetBlendState(states[draws & 1], 0.0f);
        metal.Draw();
        if (++draws % kDrawsPerPass == 0)
        {
            metal.NextPass(state, true);
            RestoreStateAfterPass(metal);
        }
    }
}
BENCHMARK(BM_MetalDrawAlternatingBlendStates);

void BM_MetalRawPipelineSwitchAndDraw(benchmark::State& state)
{
    MetalDrawDevice metal;
    BlendStateObject* states[2] = {metal.blend, AlphaBlend(*metal.device)};
    RawDraw raw[2];
    for (int i = 0; i < 2; ++i)
    {
        metal.device->SetBlendState(states[i], 0.0f);
        metal.Draw();
        raw[i] = LastDrawOf(metal);
    }
    MTLRenderCommandEncoder* encoder = GetMetalDeviceState().encoder;
    MTLBuffer* vertices = metal.vbo->GetVertexBuffer(0);
    MTLBuffer* indices = metal.vbo->GetIndexBuffer();
    encoder->setVertexBuffer(vertices, 0, 1);
    int draws = 0;
    for (auto _ : state)
    {
        const RawDraw& draw = raw[draws & 1];
        encoder->setRenderPipelineState(draw.pipeline);
        encoder->setVertexBuffer(draw.constants, draw.vertexOffset, 0);
        encoder->setFragmentBuffer(draw.constants, draw.fragmentOffset, 0);
        encoder->drawIndexedPrimitives(MTLPrimitiveTypeTriangle, 6, MTLIndexTypeUInt16, indices, 0);
        if (++draws % kDrawsPerPass == 0)
        {
            metal.NextPass(state, false);
            encoder = GetMetalDeviceState().encoder;
            encoder->setVertexBuffer(vertices, 0, 1);
        }
    }
}
BENCHMARK(BM_MetalRawPipelineSwitchAndDraw);
} // namespace metal_draw_benchmark
