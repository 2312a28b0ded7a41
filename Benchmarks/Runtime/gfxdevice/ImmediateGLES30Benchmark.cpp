#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstddef>
#include <string>
#include <vector>

#include "Runtime/gfxdevice/opengles30/DataBufferGLES30.h"
#include "Runtime/gfxdevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/gfxdevice/opengles30/ImmediateModeGLES30.h"
#include "Tests/Support/GLES30TestDevice.h"

namespace immediate_gles30_benchmark
{
constexpr int kImmediateBenchQuads = 1000;
constexpr int kImmediateBenchVertices = kImmediateBenchQuads * 4;
const float kImmediateBenchIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The OpenGL ES 3.0 device on a 1x1 framebuffer, fixed function with vertex colours, and
// for the raw side the same 1,000 quads as immediate vertices with their index list in GL
// buffers. Made once for the program and kept to its end, as its context is.
struct ImmediateBenchmarkDevice
{
    ImmediateBenchmarkDevice()
    {
        std::string error;
        if (!gles.Create(1, 1, error))
            return;
        device = gles.Device();
        device->SetProjectionMatrix(kImmediateBenchIdentity);
        device->SetViewMatrix(kImmediateBenchIdentity);
        device->SetWorldMatrix(kImmediateBenchIdentity);

        vertices.resize(kImmediateBenchVertices);
        std::vector<uint16_t> indices;
        for (int quad = 0; quad < kImmediateBenchQuads; ++quad)
        {
            const float x = -1.0f + 2.0f * static_cast<float>(quad) / kImmediateBenchQuads;
            const float corners[4][2] = {{x, -1}, {x + 0.002f, -1}, {x + 0.002f, 1}, {x, 1}};
            for (int corner = 0; corner < 4; ++corner)
            {
                ImmediateVertexGLES30& vertex = vertices[static_cast<size_t>(quad * 4 + corner)];
                vertex = ImmediateVertexGLES30{};
                vertex.position[0] = corners[corner][0];
                vertex.position[1] = corners[corner][1];
                vertex.color[1] = vertex.color[3] = 255;
            }
            const uint16_t v = static_cast<uint16_t>(quad * 4);
            for (uint16_t index : {static_cast<uint16_t>(v + 1), static_cast<uint16_t>(v + 2), v,
                                   static_cast<uint16_t>(v + 2), static_cast<uint16_t>(v + 3), v})
                indices.push_back(index);
        }
        glGenBuffers(1, &rawVertexBuffer);
        glGenBuffers(1, &rawIndexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, rawIndexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                     indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        DrawThroughDevice();
        glFinish();
    }

    // One frame: the quads given vertex by vertex, drawn when they end, then the frame's
    // end lets the pool take its buffers back.
    void DrawThroughDevice()
    {
        device->ImmediateBegin(kPrimitiveQuads);
        device->ImmediateColor(0, 1, 0, 1);
        for (const ImmediateVertexGLES30& vertex : vertices)
            device->ImmediateVertex(vertex.position[0], vertex.position[1], vertex.position[2]);
        device->ImmediateEnd();
        GetBufferManagerGLES30().AdvanceFrame();
    }

    // The program the device prepared stays bound; the raw side sends the same vertex bytes
    // and draws them at once.
    void DrawRaw()
    {
        glBindBuffer(GL_ARRAY_BUFFER, rawVertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ImmediateVertexGLES30)),
                     vertices.data(), GL_DYNAMIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ImmediateVertexGLES30), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImmediateVertexGLES30),
                              reinterpret_cast<const void*>(offsetof(ImmediateVertexGLES30, color)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, rawIndexBuffer);
        glDrawElements(GL_TRIANGLES, kImmediateBenchQuads * 6, GL_UNSIGNED_SHORT, nullptr);
    }

    GLES30TestDevice gles;
    GfxDeviceGLES30* device = nullptr;
    std::vector<ImmediateVertexGLES30> vertices;
    GLuint rawVertexBuffer = 0;
    GLuint rawIndexBuffer = 0;
};

ImmediateBenchmarkDevice* ImmediateBenchmarkDeviceOrSkip(benchmark::State& state)
{
    static ImmediateBenchmarkDevice* bench = new ImmediateBenchmarkDevice();
    if (bench->device)
        return bench;
    state.SkipWithError("no OpenGL ES 3 context");
    return nullptr;
}

// 1,000 quads a frame through ImmediateVertex and ImmediateEnd (pooled buffers, quad indices).
static void BM_GLES30Immediate1000Quads(benchmark::State& state)
{
    ImmediateBenchmarkDevice* bench = ImmediateBenchmarkDeviceOrSkip(state);
    if (bench == nullptr)
        return;
    for (auto _ : state)
        bench->DrawThroughDevice();
    glFinish();
}
BENCHMARK(BM_GLES30Immediate1000Quads);

// The same vertices by one glBufferData and one glDrawElements a frame.
static void BM_GLES30RawBufferData1000Quads(benchmark::State& state)
{
    ImmediateBenchmarkDevice* bench = ImmediateBenchmarkDeviceOrSkip(state);
    if (bench == nullptr)
        return;
    for (auto _ : state)
        bench->DrawRaw();
    glFinish();
    // The device's record of the bound buffers and arrays is no longer true.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    bench->device->InvalidateState();
}
BENCHMARK(BM_GLES30RawBufferData1000Quads);
} // namespace immediate_gles30_benchmark
