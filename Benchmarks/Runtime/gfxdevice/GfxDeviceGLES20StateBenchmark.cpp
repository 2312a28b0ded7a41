/*
 * Measures the cost of setting render state through the device against issuing the GL calls
 * directly, for two patterns: the same state repeated, and two states in turn. One shared device
 * holds two sets of blend, depth, raster and texture objects, and Apply sends one whole set. The
 * raw benchmarks use the same GL textures and spell out the matching values by hand, so a change
 * to either set must be repeated there. Nothing is drawn, so the times cover state calls alone.
 */
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <string>

#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/opengles20/GfxDeviceGLES20.h"
#include "Tests/Support/GLES20TestDevice.h"

namespace gles20_state_benchmark
{
// The device on a 16x16 framebuffer; made once for the program.
struct StateBenchmarkDevice
{
    StateBenchmarkDevice()
    {
        std::string error;
        if (!gles.Create(16, 16, error))
            return;
        device = gles.Device();

        BlendStateDesc blend;
        blend.srcBlend = kBlendSrcAlpha;
        blend.dstBlend = kBlendOneMinusSrcAlpha;
        blendStates[0] = device->CreateBlendState(blend);
        // The descriptor is reused, so the second blend state differs from the first in its
        // destination factor alone. The depth and raster pairs below likewise differ in one field
        // each.
        blend.dstBlend = kBlendOne;
        blendStates[1] = device->CreateBlendState(blend);
        DepthStateDesc depth;
        depthStates[0] = device->CreateDepthState(depth);
        depth.depthFunc = kFuncLess;
        depthStates[1] = device->CreateDepthState(depth);
        RasterStateDesc raster;
        rasterStates[0] = device->CreateRasterState(raster);
        raster.cullMode = kCullFront;
        rasterStates[1] = device->CreateRasterState(raster);
        for (int i = 0; i < 2; ++i)
        {
            textures[i] = device->CreateTextureID();
            device->SetTextureParams(textures[i], 2, 1, 0, 1, false, 0);
            // The native name lets the raw benchmarks bind the very texture objects the device
            // uses.
            glTextures[i] = static_cast<GLuint>(device->GetNativeTextureID(textures[i]));
        }
    }

    // Index 0 or 1 picks a complete set. The alpha reference, shader stage, unit and sampler
    // arguments are the same for both, so switching sets changes just the four objects.
    void Apply(int which)
    {
        device->SetBlendState(blendStates[which], 0.5f);
        device->SetDepthState(depthStates[which]);
        device->SetRasterState(rasterStates[which]);
        device->SetTexture(kShaderFragment, 0, 0, textures[which], 2, 0.0f);
    }

    GLES20TestDevice gles;
    // Null unless the context was created; StateBenchmarkDeviceOrSkip tests this.
    GfxDeviceGLES20* device = nullptr;
    const BlendStateObject* blendStates[2] = {};
    const DepthStateObject* depthStates[2] = {};
    const RasterStateObject* rasterStates[2] = {};
    TextureID textures[2] = {};
    GLuint glTextures[2] = {};
};

StateBenchmarkDevice& GetStateBenchmarkDevice()
{
    // Built on the first call and then kept, so a failed creation is not retried and later
    // benchmarks skip as well.
    static StateBenchmarkDevice device;
    return device;
}

// The shared device, or null with the benchmark marked skipped when no context could be made.
StateBenchmarkDevice* StateBenchmarkDeviceOrSkip(benchmark::State& state)
{
    StateBenchmarkDevice& bench = GetStateBenchmarkDevice();
    if (bench.device)
        return &bench;
    state.SkipWithError("no OpenGL ES 2 context");
    return nullptr;
}

// Blend, depth, raster and texture requests that repeat the current state.
static void BM_GLES20RepeatedStateThroughCache(benchmark::State& state)
{
    StateBenchmarkDevice* device = StateBenchmarkDeviceOrSkip(state);
    if (device == nullptr)
        return;
    StateBenchmarkDevice& bench = *device;
    // Puts set 0 in place before timing, so that even the first timed Apply repeats the current
    // state.
    bench.Apply(0);
    for (auto _ : state)
        bench.Apply(0);
}
BENCHMARK(BM_GLES20RepeatedStateThroughCache);

// The GL calls those requests stand for, issued raw.
static void BM_GLES20RepeatedStateRawGL(benchmark::State& state)
{
    StateBenchmarkDevice* device = StateBenchmarkDeviceOrSkip(state);
    if (device == nullptr)
        return;
    StateBenchmarkDevice& bench = *device;
    for (auto _ : state)
    {
        // All thirteen calls go to the driver on every iteration although their values never
        // change. They are the values of set 0, so an edit to that set belongs here too.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO);
        glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
        glEnable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glCullFace(GL_BACK);
        glEnable(GL_CULL_FACE);
        glPolygonOffset(0.0f, 0.0f);
        glDisable(GL_POLYGON_OFFSET_FILL);
        // glBindTexture acts on the active unit, so the unit is selected first.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, bench.glTextures[0]);
    }
}
BENCHMARK(BM_GLES20RepeatedStateRawGL);

// Two full state sets in turn through the device.
static void BM_GLES20AlternatingStateThroughCache(benchmark::State& state)
{
    StateBenchmarkDevice* device = StateBenchmarkDeviceOrSkip(state);
    if (device == nullptr)
        return;
    StateBenchmarkDevice& bench = *device;
    int which = 0;
    for (auto _ : state)
    {
        bench.Apply(which);
        // Flips between 0 and 1, so each Apply after the first asks for the set that is not
        // current.
        which ^= 1;
    }
}
BENCHMARK(BM_GLES20AlternatingStateThroughCache);

// The raw calls each change needs: blend factors, depth function, cull face, texture.
static void BM_GLES20AlternatingStateRawGL(benchmark::State& state)
{
    StateBenchmarkDevice* device = StateBenchmarkDeviceOrSkip(state);
    if (device == nullptr)
        return;
    StateBenchmarkDevice& bench = *device;
    int which = 0;
    for (auto _ : state)
    {
        // Only values that differ between the sets are sent. For which = 0 these are
        // one-minus-source-alpha, less-or-equal, back and texture 0; for 1 they are one, less,
        // front and texture 1. Enables, masks and the active unit are left as they stand.
        glBlendFuncSeparate(GL_SRC_ALPHA, which == 0 ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE, GL_ONE, GL_ZERO);
        glDepthFunc(which == 0 ? GL_LEQUAL : GL_LESS);
        glCullFace(which == 0 ? GL_BACK : GL_FRONT);
        glBindTexture(GL_TEXTURE_2D, bench.glTextures[which]);
        which ^= 1;
    }
}
BENCHMARK(BM_GLES20AlternatingStateRawGL);
} // namespace gles20_state_benchmark
