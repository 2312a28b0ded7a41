// One host frame (input step, surface preparation, an engine frame that only clears, present with
// the copy of a 640x960 target onto the 750x1334 screen, headless) against the same GL work done
// bare: clear the target, blit it onto the screen's buffer, copy that onto the pbuffer and swap.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include <memory>
#include <string>

#include "Classes/DarevAppController.h"
#include "Classes/Darev/DisplayManager.h"
#include "Classes/Darev/GlesHelper.h"
#include "Platform/Host/EAGL.h"
#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostEGL.h"
#include "Tests/Support/FramebufferBlitGLES.h"
#include "Tests/Support/RecordingHostInterface.h"

namespace
{
// The started host the benchmarks share; null when the machine has no EGL.
struct BenchmarkHost
{
    RecordingHostInterface recording;
    std::unique_ptr<DarevAppController> controller;
    std::unique_ptr<HostApplication> application;
};

BenchmarkHost* StartBenchmarkHost()
{
    static BenchmarkHost* host = []() -> BenchmarkHost*
    {
        std::string error;
        if (!InitHeadlessEGLTarget(750, 1334, error))
            return nullptr;
        auto* started = new BenchmarkHost();
        started->recording.targetResolution = 6;
        DarevAppControllerOptions options;
        started->controller = std::make_unique<DarevAppController>(started->recording, options);
        started->application = std::make_unique<HostApplication>(*started->controller, true);
        // The lifecycle lines would land in the benchmark's JSON on standard output.
        std::fflush(stdout);
        const int savedStdout = dup(STDOUT_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        started->application->Launch();
        started->application->RunOneTurn();
        std::fflush(stdout);
        dup2(savedStdout, STDOUT_FILENO);
        close(devNull);
        close(savedStdout);
        return started;
    }();
    return host;
}

void BM_HostFrame(benchmark::State& state)
{
    BenchmarkHost* host = StartBenchmarkHost();
    if (host == nullptr)
    {
        state.SkipWithError("no EGL display");
        return;
    }
    for (auto _ : state)
    {
        host->controller->RepaintFrame(false);
        glFinish();
    }
}
BENCHMARK(BM_HostFrame);

void BM_BareClearBlitSwap(benchmark::State& state)
{
    BenchmarkHost* host = StartBenchmarkHost();
    if (host == nullptr)
    {
        state.SkipWithError("no EGL display");
        return;
    }
    DarevDisplaySurfaceGLES* surface = host->controller->mainDisplay()->surfaceGLES();
    EAGLContextSetCurrentAutoRestore current(surface->context);
    for (auto _ : state)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, surface->targetFramebuffer);
        glViewport(0, 0, static_cast<GLsizei>(surface->targetWidth), static_cast<GLsizei>(surface->targetHeight));
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        BlitTextureToFramebufferGLES(surface->targetColorTexture, static_cast<int>(surface->targetWidth),
                                     static_cast<int>(surface->targetHeight), surface->systemFramebuffer,
                                     static_cast<int>(surface->systemWidth), static_cast<int>(surface->systemHeight));
        glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRenderbuffer);
        surface->context->PresentRenderbuffer(GL_RENDERBUFFER);
        glFinish();
    }
}
BENCHMARK(BM_BareClearBlitSwap);
} // namespace
