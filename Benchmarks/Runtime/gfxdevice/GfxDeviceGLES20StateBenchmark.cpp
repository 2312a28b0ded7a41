#include <benchmark/benchmark.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <memory>

#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/opengles20/GfxDeviceGLES20.h"

namespace gles20_state_benchmark
{
#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

// An OpenGL ES 2 context on the surfaceless platform drawing into a small framebuffer
// object, and the device made on it; made once for the program.
struct StateBenchmarkDevice
{
    StateBenchmarkDevice()
    {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        display = getPlatformDisplay != nullptr
                      ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                      : eglGetDisplay(EGL_DEFAULT_DISPLAY);
        const EGLint configAttributes[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
        const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        EGLConfig config;
        EGLint configCount = 0;
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr) || !eglBindAPI(EGL_OPENGL_ES_API) ||
            !eglChooseConfig(display, configAttributes, &config, 1, &configCount) || configCount == 0)
            return;
        context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
        if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
            return;
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA4, 16, 16);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
        device.reset(static_cast<GfxDeviceGLES20*>(CreateGfxDeviceGLES20()));
        SetGfxDevice(device.get());

        BlendStateDesc blend;
        blend.srcBlend = kBlendSrcAlpha;
        blend.dstBlend = kBlendOneMinusSrcAlpha;
        blendStates[0] = device->CreateBlendState(blend);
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
            glTextures[i] = static_cast<GLuint>(device->GetNativeTextureID(textures[i]));
        }
    }

    void Apply(int which)
    {
        device->SetBlendState(blendStates[which], 0.5f);
        device->SetDepthState(depthStates[which]);
        device->SetRasterState(rasterStates[which]);
        device->SetTexture(kShaderFragment, 0, 0, textures[which], 2, 0.0f);
    }

    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    GLuint framebuffer = 0;
    GLuint renderbuffer = 0;
    std::unique_ptr<GfxDeviceGLES20> device;
    const BlendStateObject* blendStates[2] = {};
    const DepthStateObject* depthStates[2] = {};
    const RasterStateObject* rasterStates[2] = {};
    TextureID textures[2] = {};
    GLuint glTextures[2] = {};
};

StateBenchmarkDevice& GetStateBenchmarkDevice()
{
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
        glBlendFuncSeparate(GL_SRC_ALPHA, which == 0 ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE, GL_ONE, GL_ZERO);
        glDepthFunc(which == 0 ? GL_LEQUAL : GL_LESS);
        glCullFace(which == 0 ? GL_BACK : GL_FRONT);
        glBindTexture(GL_TEXTURE_2D, bench.glTextures[which]);
        which ^= 1;
    }
}
BENCHMARK(BM_GLES20AlternatingStateRawGL);
} // namespace gles20_state_benchmark
