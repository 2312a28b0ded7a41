// Materials: applying a pass and drawing a quad through the dynamic vertex buffer against the
// same draw in raw GL (1x1 viewport, OpenGL ES 2.0), and setting a colour no render state reads
// against setting the vector on the material's sheet directly.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cstring>
#include <string>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/materials/Material.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/GLES20TestDevice.h"

namespace material_benchmark
{
// A single lazily built MaterialBenchmarkDevice serves the four benchmarks and holds the GL
// context, the material and the raw handles into the same compiled program. Two benchmarks draw
// one quad, through the material or with plain GL calls; the other two change the _Unread
// property, through the material or on its sheet. _Unread is declared in the shader below but used
// by neither of its stages. Since raw GL bypasses the device, the raw benchmark has to invalidate
// the device's cached state before others use it again.
const char* const kBenchUnlitShader = R"(Shader "Bench/Unlit" {
Properties { _MainTex ("Base", 2D) = "white" {} _Color ("Color", Color) = (1,1,1,1) _Unread ("Unread", Color) = (1,1,1,1) }
SubShader { Pass { Cull Off
 Program "vp" { SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 xlv_TEXCOORD0;
void main () { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_TEXCOORD0 = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
varying highp vec2 xlv_TEXCOORD0;
void main () { gl_FragData[0] = texture2D (_MainTex, xlv_TEXCOORD0) * _Color; }
#endif
" } }
 Program "fp" { SubProgram "gles " { "!!GLES" } }
} }
Fallback Off
})";

// With identity matrices the quad's corners at -1 and 1 are already clip coordinates, so it fills
// the viewport in both paths.
const float kBenchIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Position, colour, uv: the 24-byte vertex of channel mask 0b1101.
struct BenchVertex
{
    float x, y, z;
    uint8_t color[4];
    float u, v;
};
const BenchVertex kBenchQuad[4] = {{-1, -1, 0, {255, 255, 255, 255}, 0, 0},
                                   {-1, 1, 0, {255, 255, 255, 255}, 0, 1},
                                   {1, 1, 0, {255, 255, 255, 255}, 1, 1},
                                   {1, -1, 0, {255, 255, 255, 255}, 1, 0}};
// Two triangles sharing the edge between corners 2 and 0. Only the raw draw uses them; the dynamic
// buffer is asked for quads with no indices.
const uint16_t kBenchQuadIndices[6] = {1, 2, 0, 2, 3, 0};

// The device on a 1x1 framebuffer, one material on the unlit shader, and the shader's compiled
// program for the raw side. Made once for the program and kept to its end, as its context is.
struct MaterialBenchmarkDevice
{
    MaterialBenchmarkDevice()
    {
        StartEngineForBenchmarks();
        // The factory has to be registered before the shader text is set below, so that its GLSL
        // programs can be created.
        RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
        std::string error;
        if (!gles.Create(1, 1, error))
            return;
        device = gles.Device();
        device->SetProjectionMatrix(kBenchIdentity);
        device->SetViewMatrix(kBenchIdentity);
        device->SetWorldMatrix(kBenchIdentity);
        {
            // Console output from building the shader is captured for the length of this block
            // only.
            ConsoleCapture quiet;
            shader = CreateObjectOfType<Shader>();
            shader->SetScript(kBenchUnlitShader);
        }
        if (!shader->IsSupported())
        {
            // A null device doubles as the failure mark that MaterialBenchmarkDeviceOrSkip tests.
            device = nullptr;
            return;
        }
        material = Darev::CreateMaterialObject(kAwakeInstantiated);
        material->SetShader(shader);
        // One draw passes through the material before the GL program is fetched, which also keeps
        // first-use work out of the timed loops.
        DrawThroughMaterial();

        ShaderLab::Program* vertex =
            shader->GetRuntimeShader()->GetSubShader(0).GetPass(0)->GetState().GetProgram(kShaderVertex);
        // The cast relies on the factory registered above, which makes the programs of the GLSL
        // kind.
        rawProgram = static_cast<GlslGpuProgramGLES*>(vertex->GetVariant(0)->program)->GetGLProgram(0);
        rawMVP = glGetUniformLocation(rawProgram, "glstate_matrix_mvp");
        rawColor = glGetUniformLocation(rawProgram, "_Color");
        rawTexture = glGetUniformLocation(rawProgram, "_MainTex");
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // A white texel times the white colour uniform gives plain white in the raw draw.
        const uint8_t white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        // Waits for the setup work, so that it is not charged to the first benchmark.
        glFinish();
    }

    void DrawThroughMaterial()
    {
        // SetPass comes first because it applies the pass and returns the channel bindings that
        // DrawChunk needs; a null result means there is nothing to draw with.
        const ChannelBindings* channels = material->SetPass(0, 0);
        DynamicVBO& buffer = device->GetDynamicVBO();
        void* vertices = nullptr;
        void* indices = nullptr;
        // Asks for four vertices and no indices. The chunk is filled, released with the count
        // actually written, and only then drawn.
        if (channels == nullptr || !buffer.GetChunk(0b1101, 4, 0, DynamicVBO::kDrawQuads, &vertices, &indices))
            return;
        std::memcpy(vertices, kBenchQuad, sizeof(kBenchQuad));
        buffer.ReleaseChunk(4, 0);
        buffer.DrawChunk(*channels);
    }

    // Program, two uniforms, the texture and client arrays, then the draw.
    void DrawRaw()
    {
        // The uniforms and the texture are set again on each call, so the loop pays for a full
        // state setup and not for the draw alone.
        glUseProgram(rawProgram);
        glUniformMatrix4fv(rawMVP, 1, GL_FALSE, kBenchIdentity);
        glUniform4f(rawColor, 1, 1, 1, 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1i(rawTexture, 0);
        // Attributes 0 and 3 carry position and uv. The vertex colour is skipped because the
        // shader has no attribute for it; the stride of 24 bytes steps over it.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BenchVertex), &kBenchQuad[0].x);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(BenchVertex), &kBenchQuad[0].u);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, kBenchQuadIndices);
    }

    GLES20TestDevice gles;
    GfxDeviceGLES20* device = nullptr;
    Shader* shader = nullptr;
    Darev::Material* material = nullptr;
    GLuint rawProgram = 0;
    GLint rawMVP = -1;
    GLint rawColor = -1;
    GLint rawTexture = -1;
    GLuint texture = 0;
};

MaterialBenchmarkDevice* MaterialBenchmarkDeviceOrSkip(benchmark::State& state)
{
    // Built on the first call and never deleted. A failed build is kept as well, so later
    // benchmarks skip without trying again.
    static MaterialBenchmarkDevice* bench = new MaterialBenchmarkDevice();
    if (bench->device != nullptr)
        return bench;
    state.SkipWithError("no OpenGL ES 2 context or the shader did not build");
    return nullptr;
}

static void BM_MaterialSetPassDynamicQuad(benchmark::State& state)
{
    MaterialBenchmarkDevice* bench = MaterialBenchmarkDeviceOrSkip(state);
    if (bench == nullptr)
        return;
    for (auto _ : state)
        bench->DrawThroughMaterial();
    // Drains the queued draws so that they do not run on into the next benchmark.
    glFinish();
}
BENCHMARK(BM_MaterialSetPassDynamicQuad);

static void BM_RawGLTexturedQuad(benchmark::State& state)
{
    MaterialBenchmarkDevice* bench = MaterialBenchmarkDeviceOrSkip(state);
    if (bench == nullptr)
        return;
    // With no buffers bound, GL reads the pointers in DrawRaw as client memory; with one bound it
    // would take them as offsets into that buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(3);
    for (auto _ : state)
        bench->DrawRaw();
    glFinish();
    // The device's record of the bound program, buffers and arrays is no longer true.
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(3);
    bench->device->InvalidateState();
}
BENCHMARK(BM_RawGLTexturedQuad);

// A colour property that no render state and no shadow pass reads: the saved entry, the sheet
// and the hash checks.
static void BM_MaterialSetColorUnreadProperty(benchmark::State& state)
{
    MaterialBenchmarkDevice* bench = MaterialBenchmarkDeviceOrSkip(state);
    if (bench == nullptr)
        return;
    // The name is looked up once, outside the loop, so the loop times the set call alone.
    const int id = FastPropertyName("_Unread").index;
    ColorRGBAf color{0.5f, 0.25f, 0.125f, 1.0f};
    for (auto _ : state)
    {
        // Between 0.5 and 1 neighbouring floats are about 6e-8 apart, so adding 1e-7 really
        // changes the colour and a check for an equal value would not cut the work short.
        color.r += 1e-7f;
        bench->material->SetColor(id, color);
    }
    benchmark::DoNotOptimize(bench->material->GetPropertiesIfBuilt());
}
BENCHMARK(BM_MaterialSetColorUnreadProperty);

static void BM_PropertySheetSetVector(benchmark::State& state)
{
    MaterialBenchmarkDevice* bench = MaterialBenchmarkDeviceOrSkip(state);
    if (bench == nullptr)
        return;
    const int id = FastPropertyName("_Unread").index;
    // The material hands out its sheet as const. Writing to it directly goes past the material's
    // own bookkeeping, which is the cost being compared.
    ShaderLab::PropertySheet& sheet = const_cast<ShaderLab::PropertySheet&>(*bench->material->GetProperties());
    float values[4] = {0.5f, 0.25f, 0.125f, 1.0f};
    for (auto _ : state)
    {
        values[0] += 1e-7f;
        sheet.SetVector(id, values);
    }
    benchmark::DoNotOptimize(&sheet);
}
BENCHMARK(BM_PropertySheetSetVector);
} // namespace material_benchmark
