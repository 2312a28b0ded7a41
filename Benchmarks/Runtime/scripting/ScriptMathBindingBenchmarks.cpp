// Quaternion.Euler and Quaternion.Slerp as scripts call them (the script member, its internal
// call and the binding's record conversions) against the engine's own EulerToQuaternion and
// clamped Slerp called directly on the same inputs.
#include <benchmark/benchmark.h>

#include <array>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/core/math/Quaternion.h"
#include "ScriptEngine/EngineAssembly.h"

namespace MathBindingBenchmarks
{
namespace
{
// Pi divided by 180: 90 degrees times this gives about 1.5708 radians.
constexpr float kDegreesToRadians = 0.017453292f;

// A handful of different angles, so neither side sees one repeated input.
constexpr std::array<std::array<float, 3>, 8> kAngles = {{
    {10.0f, 20.0f, 30.0f},
    {-45.0f, 90.0f, 12.5f},
    {170.0f, -5.0f, 60.0f},
    {0.0f, 0.0f, 359.0f},
    {33.0f, 270.0f, -80.0f},
    {89.0f, 1.0f, 2.0f},
    {-120.0f, 45.0f, 45.0f},
    {5.0f, 185.0f, 300.0f},
}};

// Eight entries, as in kAngles, because the loops pick one with & 7. All lie between 0 and 1.
constexpr std::array<float, 8> kFractions = {0.1f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.9f, 0.33f};
}

void BM_ScriptQuaternionEuler(benchmark::State& state)
{
    StartEngineForBenchmarks();
    std::size_t i = 0;
    for (auto _ : state)
    {
        // The mask steps through the eight entries and wraps: i = 7 takes the last and i = 8 the
        // first again. It works only while the table size is a power of two that matches the mask.
        const std::array<float, 3>& angles = kAngles[i++ & 7];
        RevazErevav::Quaternion q = RevazErevav::Quaternion::Euler(angles[0], angles[1], angles[2]);
        benchmark::DoNotOptimize(q);
    }
}
BENCHMARK(BM_ScriptQuaternionEuler);

// Takes its angles in the same order as the script benchmark. The engine function is given
// radians, so the three multiplications are timed along with it.
void BM_EngineEulerToQuaternion(benchmark::State& state)
{
    StartEngineForBenchmarks();
    std::size_t i = 0;
    for (auto _ : state)
    {
        const std::array<float, 3>& angles = kAngles[i++ & 7];
        Quaternionf q = EulerToQuaternion(
            Vector3f(angles[0] * kDegreesToRadians, angles[1] * kDegreesToRadians, angles[2] * kDegreesToRadians));
        benchmark::DoNotOptimize(q);
    }
}
BENCHMARK(BM_EngineEulerToQuaternion);

void BM_ScriptQuaternionSlerp(benchmark::State& state)
{
    StartEngineForBenchmarks();
    // Both end points are made before the loop, so the Euler conversions stay out of the Slerp
    // timing.
    const RevazErevav::Quaternion from = RevazErevav::Quaternion::Euler(10.0f, 20.0f, 30.0f);
    const RevazErevav::Quaternion to = RevazErevav::Quaternion::Euler(-40.0f, 100.0f, 5.0f);
    std::size_t i = 0;
    for (auto _ : state)
    {
        RevazErevav::Quaternion q = RevazErevav::Quaternion::Slerp(from, to, kFractions[i++ & 7]);
        benchmark::DoNotOptimize(q);
    }
}
BENCHMARK(BM_ScriptQuaternionSlerp);

void BM_EngineSlerp(benchmark::State& state)
{
    StartEngineForBenchmarks();
    // The same two rotations as in the script benchmark, converted to radians first; a change to
    // one pair needs the same change in the other.
    const Quaternionf from = EulerToQuaternion(Vector3f(10.0f, 20.0f, 30.0f) * kDegreesToRadians);
    const Quaternionf to = EulerToQuaternion(Vector3f(-40.0f, 100.0f, 5.0f) * kDegreesToRadians);
    std::size_t i = 0;
    for (auto _ : state)
    {
        float t = kFractions[i++ & 7];
        // Limits t to 0..1, so 1.2 would become 1 and -0.3 would become 0. The fractions in the
        // table pass through unchanged, but the comparisons still count as part of a clamped
        // Slerp.
        t = t > 1.0f ? 1.0f : (t < 0.0f ? 0.0f : t);
        Quaternionf q = Slerp(from, to, t);
        benchmark::DoNotOptimize(q);
    }
}
BENCHMARK(BM_EngineSlerp);
}
