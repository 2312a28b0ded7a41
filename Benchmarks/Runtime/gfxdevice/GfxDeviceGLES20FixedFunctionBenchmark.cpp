/*
 * Compares the device's fixed-function draw path with hand-written GL calls that do the same
 * program switches. Both benchmarks share one lazily built device, whose constructor draws once
 * with each blend state and then records the resulting GL programs and uniform locations for the
 * raw side. Each loop alternates between the two states, so consecutive draws use different
 * programs. The raw loop changes GL behind the device's back and has to invalidate the device's
 * state when it ends.
 */
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <string>

#include "Runtime/gfxdevice/opengles20/GfxDeviceGLES20.h"
#include "Tests/Support/GLES20TestDevice.h"

namespace gles20_fixed_function_benchmark
{
const float kFFBenchIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const float kFFBenchTriangle[6] = {-1, -1, 3, -1, -1, 3};

// The device on a 1x1 framebuffer with two fixed-function states (alpha test greater and
// less) whose programs are already cached; made once for the program.
struct FixedFunctionBenchmarkDevice
{
    FixedFunctionBenchmarkDevice()
    {
        std::string error;
        // On failure device stays null, which is what makes the benchmarks skip.
        if (!gles.Create(1, 1, error))
            return;
        device = gles.Device();
        device->SetProjectionMatrix(kFFBenchIdentity);
        device->SetViewMatrix(kFFBenchIdentity);
        device->SetWorldMatrix(kFFBenchIdentity);
        device->GetState().vertexColorPresent = 0;
        for (int which = 0; which < 2; ++which)
        {
            BlendStateDesc blend;
            blend.alphaTest = which == 0 ? kFuncGreater : kFuncLess;
            blendStates[which] = device->CreateBlendState(blend);
        }
        // With no array buffer bound, the attribute pointer below is read as a client memory
        // address. The array is a namespace constant, so it stays valid for the later draws.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kFFBenchTriangle);
        for (int which = 0; which < 2; ++which)
        {
            // The draw has to come first: currentGLProgram is read back afterwards to learn which
            // program this state uses.
            Draw(which);
            programs[which] = device->GetState().currentGLProgram;
            mvpLocations[which] = glGetUniformLocation(programs[which], "glstate_matrix_mvp");
            colorLocations[which] = glGetUniformLocation(programs[which], "_glesFFColor");
            alphaLocations[which] = glGetUniformLocation(programs[which], "_glesAlphaTestReference");
        }
        glFinish();
    }

    // The state is set before BeforeDrawCall so that the preparation sees the new alpha test; the
    // raw GL draw then uses whatever program and uniforms that left bound.
    void Draw(int which)
    {
        device->SetBlendState(blendStates[which], 0.5f);
        device->BeforeDrawCall(false);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    GLES20TestDevice gles;
    GfxDeviceGLES20* device = nullptr;
    const BlendStateObject* blendStates[2] = {};
    GLuint programs[2] = {};
    GLint mvpLocations[2] = {};
    GLint colorLocations[2] = {};
    GLint alphaLocations[2] = {};
};

FixedFunctionBenchmarkDevice* FixedFunctionBenchmarkDeviceOrSkip(benchmark::State& state)
{
    static FixedFunctionBenchmarkDevice bench;
    if (bench.device)
        return &bench;
    state.SkipWithError("no OpenGL ES 2 context");
    return nullptr;
}

// Fixed-function draws alternating between two cached keys: key built and looked up,
// program bound, built-ins sent, then the draw.
static void BM_GLES20FixedFunctionAlternatingKeys(benchmark::State& state)
{
    FixedFunctionBenchmarkDevice* bench = FixedFunctionBenchmarkDeviceOrSkip(state);
    if (bench == nullptr)
        return;
    int which = 0;
    for (auto _ : state)
    {
        bench->Draw(which);
        which ^= 1;
    }
    // Outside the timed loop, this waits for the queued draws so that they do not run on into the
    // next benchmark.
    glFinish();
}
BENCHMARK(BM_GLES20FixedFunctionAlternatingKeys);

// The same two programs switched by hand with the uniforms each draw needs.
static void BM_GLES20FixedFunctionRawProgramSwitch(benchmark::State& state)
{
    FixedFunctionBenchmarkDevice* bench = FixedFunctionBenchmarkDeviceOrSkip(state);
    if (bench == nullptr)
        return;
    const float color[4] = {1, 1, 1, 1};
    int which = 0;
    for (auto _ : state)
    {
        glUseProgram(bench->programs[which]);
        glUniformMatrix4fv(bench->mvpLocations[which], 1, GL_FALSE, kFFBenchIdentity);
        glUniform4fv(bench->colorLocations[which], 1, color);
        glUniform1f(bench->alphaLocations[which], 0.5f);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        which ^= 1;
    }
    glFinish();
    // glUseProgram and the uniform calls above bypassed the device, so its remembered state may no
    // longer match GL.
    bench->device->InvalidateState();
}
BENCHMARK(BM_GLES20FixedFunctionRawProgramSwitch);
} // namespace gles20_fixed_function_benchmark
