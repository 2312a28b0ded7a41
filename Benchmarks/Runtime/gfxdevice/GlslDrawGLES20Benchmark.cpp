#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <string>

#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/gfxdevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/GLES20TestDevice.h"

namespace glsl_draw_benchmark
{
const float kGlslBenchIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const float kGlslBenchTriangle[9] = {-1, -1, 0, 3, -1, 0, -1, 3, 0};
const uint16_t kGlslBenchIndices[3] = {0, 1, 2};
const char* const kGlslBenchSource = "!!GLES\n"
                                     "#ifdef VERTEX\n"
                                     "attribute vec4 _glesVertex;\nuniform mat4 glstate_matrix_mvp;\n"
                                     "void main() {\n  gl_Position = glstate_matrix_mvp * _glesVertex;\n}\n"
                                     "#endif\n"
                                     "#ifdef FRAGMENT\n"
                                     "uniform lowp vec4 _Color;\nvoid main() {\n  gl_FragColor = _Color;\n}\n"
                                     "#endif\n";

// The device on a 1x1 framebuffer with one GLSL program bound through SetShaders, a
// triangle in a vertex buffer, and the same program and triangle in plain GL buffers for
// the raw side. Made once for the program and kept to its end, as its context is.
struct GlslDrawBenchmarkDevice
{
    GlslDrawBenchmarkDevice()
    {
        RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
        std::string error;
        if (!gles.Create(1, 1, error))
            return;
        device = gles.Device();
        device->SetProjectionMatrix(kGlslBenchIdentity);
        device->SetViewMatrix(kGlslBenchIdentity);
        device->SetWorldMatrix(kGlslBenchIdentity);

        CreateGpuProgramOutput output;
        {
            // A failed build's log would land in the benchmark's JSON output on stdout.
            ConsoleCapture quiet;
            entry.program = device->CreateGpuProgram(kGlslBenchSource, output);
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
        data.buffer = reinterpret_cast<const uint8_t*>(kGlslBenchTriangle);
        data.bufferSize = sizeof(kGlslBenchTriangle);
        data.vertexCount = 3;
        vbo = device->CreateVBO();
        vbo->UpdateVertexData(data);
        vbo->UpdateIndexData({kGlslBenchIndices, 3});

        rawProgram = static_cast<GlslGpuProgramGLES*>(entry.program)->GetGLProgram(0);
        rawMVPLocation = glGetUniformLocation(rawProgram, "glstate_matrix_mvp");
        glGenBuffers(1, &rawVertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, rawVertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof(kGlslBenchTriangle), kGlslBenchTriangle, GL_STATIC_DRAW);
        glGenBuffers(1, &rawIndexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, rawIndexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(kGlslBenchIndices), kGlslBenchIndices, GL_STATIC_DRAW);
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
        glUniformMatrix4fv(rawMVPLocation, 1, GL_FALSE, kGlslBenchIdentity);
        glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, nullptr);
    }

    GLES20TestDevice gles;
    GfxDeviceGLES20* device = nullptr;
    GpuProgramStageEntry entry;
    ShaderLab::PropertySheet sheet;
    VBO* vbo = nullptr;
    GLuint rawProgram = 0;
    GLint rawMVPLocation = -1;
    GLuint rawVertexBuffer = 0;
    GLuint rawIndexBuffer = 0;
};

GlslDrawBenchmarkDevice* GlslDrawBenchmarkDeviceOrSkip(benchmark::State& state)
{
    static GlslDrawBenchmarkDevice* bench = new GlslDrawBenchmarkDevice();
    if (bench->device)
        return bench;
    state.SkipWithError("no OpenGL ES 2 context or the program did not build");
    return nullptr;
}

// A GLSL draw with nothing changed since the last one: the draw preparation binds the
// program's variant, finds every value unchanged in its cache, sends the per-object matrix
// and the vertex buffer issues the draw.
static void BM_GLES20GlslDrawUnchangedState(benchmark::State& state)
{
    GlslDrawBenchmarkDevice* bench = GlslDrawBenchmarkDeviceOrSkip(state);
    if (bench == nullptr)
        return;
    for (auto _ : state)
        bench->DrawThroughDevice();
    glFinish();
}
BENCHMARK(BM_GLES20GlslDrawUnchangedState);

// The same draw issued with raw GL calls on the same program, its state set beforehand.
static void BM_GLES20GlslRawDraw(benchmark::State& state)
{
    GlslDrawBenchmarkDevice* bench = GlslDrawBenchmarkDeviceOrSkip(state);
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
BENCHMARK(BM_GLES20GlslRawDraw);
} // namespace glsl_draw_benchmark
