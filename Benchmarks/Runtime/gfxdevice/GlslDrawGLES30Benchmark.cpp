#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <string>

#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/gfxdevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/GLES30TestDevice.h"

namespace glsl_draw_gles30_benchmark
{
const float kGles3BenchIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const float kGles3BenchTriangle[9] = {-1, -1, 0, 3, -1, 0, -1, 3, 0};
const uint16_t kGles3BenchIndices[3] = {0, 1, 2};
const char* const kGles3BenchSource = "!!GLES3\n"
                                     "#ifdef VERTEX\n#version 300 es\n"
                                     "in vec4 _glesVertex;\nuniform mat4 glstate_matrix_mvp;\n"
                                     "void main() {\n  gl_Position = glstate_matrix_mvp * _glesVertex;\n}\n"
                                     "#endif\n"
                                     "#ifdef FRAGMENT\n#version 300 es\n"
                                     "uniform lowp vec4 _Color;\nout lowp vec4 fragColor;\n"
                                     "void main() {\n  fragColor = _Color;\n}\n"
                                     "#endif\n";

// The OpenGL ES 3.0 device on a 1x1 framebuffer with one GLES3 program bound through SetShaders, a
// triangle in a vertex buffer, and the same program and triangle in plain GL buffers for
// the raw side. Made once for the program and kept to its end, as its context is.
struct Gles3DrawBenchmarkDevice
{
    Gles3DrawBenchmarkDevice()
    {
        RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
        std::string error;
        if (!gles.Create(1, 1, error))
            return;
        device = gles.Device();
        device->SetProjectionMatrix(kGles3BenchIdentity);
        device->SetViewMatrix(kGles3BenchIdentity);
        device->SetWorldMatrix(kGles3BenchIdentity);

        CreateGpuProgramOutput output;
        {
            // A failed build's log would land in the benchmark's JSON output on stdout.
            ConsoleCapture quiet;
            entry.program = device->CreateGpuProgram(kGles3BenchSource, output);
        }
        entry.params[0] = output.params;
        entry.channels = output.channels;
        output.params = nullptr;
        output.channels = nullptr;
        if (entry.program == nullptr || !entry.program->IsSupported())
        {
            gles.DestroyDevice();
            device = nullptr;
            return;
        }
        sheet.SetVector(InternPropertyName("_Color"), 0, 0, 1, 1);
        GpuProgramStageEntry* entries[kShaderTypeCount] = {};
        entries[kShaderVertex] = &entry;
        GraphicsHelper::SetShaders(*device, entries, &sheet);

        VertexBufferData data;
        data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
        data.streams[0].channelMask = 1u << kShaderChannelVertex;
        data.streams[0].stride = sizeof(float) * 3;
        data.buffer = reinterpret_cast<const uint8_t*>(kGles3BenchTriangle);
        data.bufferSize = sizeof(kGles3BenchTriangle);
        data.vertexCount = 3;
        vbo = device->CreateVBO();
        vbo->UpdateVertexData(data);
        vbo->UpdateIndexData({kGles3BenchIndices, 3});

        rawProgram = static_cast<GlslGpuProgramGLES*>(entry.program)->GetGLProgram(0);
        rawMVPLocation = glGetUniformLocation(rawProgram, "glstate_matrix_mvp");
        glGenBuffers(1, &rawVertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, rawVertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof(kGles3BenchTriangle), kGles3BenchTriangle, GL_STATIC_DRAW);
        glGenBuffers(1, &rawIndexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, rawIndexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(kGles3BenchIndices), kGles3BenchIndices, GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        DrawThroughDevice();
        glFinish();
    }

    void DrawThroughDevice() { vbo->DrawVBO(*entry.channels, 0, 3, kPrimitiveTriangles, 0, 3); }

    // The raw side's state, set once: its loop then issues only what a draw with unchanged
    // state needs, the per-object matrix and the indexed draw.
    void BindRawState()
    {
        glUseProgram(rawProgram);
        glBindBuffer(GL_ARRAY_BUFFER, rawVertexBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(float) * 3, nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, rawIndexBuffer);
    }

    void DrawRaw()
    {
        glUniformMatrix4fv(rawMVPLocation, 1, GL_FALSE, kGles3BenchIdentity);
        glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, nullptr);
    }

    GLES30TestDevice gles;
    GfxDeviceGLES30* device = nullptr;
    GpuProgramStageEntry entry;
    ShaderLab::PropertySheet sheet;
    VBO* vbo = nullptr;
    GLuint rawProgram = 0;
    GLint rawMVPLocation = -1;
    GLuint rawVertexBuffer = 0;
    GLuint rawIndexBuffer = 0;
};

Gles3DrawBenchmarkDevice* Gles3DrawBenchmarkDeviceOrSkip(benchmark::State& state)
{
    static Gles3DrawBenchmarkDevice* bench = new Gles3DrawBenchmarkDevice();
    if (bench->device)
        return bench;
    state.SkipWithError("no OpenGL ES 3 context or the program did not build");
    return nullptr;
}

// A GLSL draw with nothing changed since the last one: the draw preparation binds the
// program's variant, finds every value unchanged in its cache, sends the per-object matrix
// and the vertex buffer issues the draw.
static void BM_GLES30GlslDrawUnchangedState(benchmark::State& state)
{
    Gles3DrawBenchmarkDevice* bench = Gles3DrawBenchmarkDeviceOrSkip(state);
    if (bench == nullptr)
        return;
    for (auto _ : state)
        bench->DrawThroughDevice();
    glFinish();
}
BENCHMARK(BM_GLES30GlslDrawUnchangedState);

// The same draw issued with raw GL calls on the same program, its state set beforehand.
static void BM_GLES30GlslRawDraw(benchmark::State& state)
{
    Gles3DrawBenchmarkDevice* bench = Gles3DrawBenchmarkDeviceOrSkip(state);
    if (bench == nullptr)
        return;
    bench->BindRawState();
    for (auto _ : state)
        bench->DrawRaw();
    glFinish();
    // The device's record of the bound program and buffers is no longer true.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDisableVertexAttribArray(0);
    bench->device->InvalidateState();
    GpuProgramStageEntry* entries[kShaderTypeCount] = {};
    entries[kShaderVertex] = &bench->entry;
    GraphicsHelper::SetShaders(*bench->device, entries, &bench->sheet);
}
BENCHMARK(BM_GLES30GlslRawDraw);
} // namespace glsl_draw_gles30_benchmark
