// The animator runtime's hot loops against plain equivalents: 100 streamed curves of a compiled
// clip sampled forward at 60 Hz against the same cubics kept decoded in an array with a cursor
// per curve; and the local-to-global pose of 100 nodes against a scalar loop over the core's
// Quaternionf and Vector3f.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/dozidad/memory/ChainedAllocator.h"
#include "Runtime/dozidad/runtime/ClipSampling.h"
#include "Runtime/dozidad/runtime/Skeleton.h"
#include "Tools/AnimatorDataBuilder/AnimatorDataBuilder.h"

namespace
{
constexpr int kCurves = 100;
constexpr int kKeysPerCurve = 61; // 2 seconds at 30 Hz
constexpr float kKeyStep = 1.0f / 30.0f;
// 61 keys bound 60 intervals, so the clip lasts 60 / 30 = 2 seconds; using the key count itself
// would run past the last key.
constexpr float kLength = (kKeysPerCurve - 1) * kKeyStep;
constexpr int kNodes = 100;

// Gives each curve its own frequency, from 1 rad/s for curve 0 to 1.99 for curve 99, so no two
// curves carry the same cubics.
float CurveValue(int curve, float t)
{
    return std::sin(t * (1.0f + 0.01f * static_cast<float>(curve)));
}
// The exact derivative of CurveValue: with f the frequency, d/dt sin(f t) = f cos(f t). The two
// must change together, or the keys' slopes no longer fit their values.
float CurveSlope(int curve, float t)
{
    const float f = 1.0f + 0.01f * static_cast<float>(curve);
    return f * std::cos(t * f);
}

std::string StreamedClipJson()
{
    std::string json = R"({"streamed": [)";
    for (int c = 0; c < kCurves; ++c)
    {
        // The comma goes in front of every curve but the first, because JSON allows none after the
        // last element; the keys below do the same.
        json += c == 0 ? "{\"keys\": [" : ", {\"keys\": [";
        for (int k = 0; k < kKeysPerCurve; ++k)
        {
            const float t = static_cast<float>(k) * kKeyStep;
            // A key is written as time, value, slope, slope. Giving the same slope twice keeps the
            // curve smooth through the key.
            json += (k == 0 ? "[" : ", [") + std::to_string(t) + ", " + std::to_string(CurveValue(c, t)) + ", " +
                    std::to_string(CurveSlope(c, t)) + ", " + std::to_string(CurveSlope(c, t)) + "]";
        }
        json += "]}";
    }
    return json + "]}";
}

// The clip and its memory come from the allocator held here and live only as long as the fixture.
// Anything needed later has to be copied out first.
struct StreamedFixture
{
    dozidad::memory::ChainedAllocator allocator{1 << 16};
    dozidad::animation::Clip* clip = nullptr;
    dozidad::animation::ClipMemory* memory = nullptr;
    std::vector<float> output = std::vector<float>(kCurves);

    StreamedFixture()
    {
        std::string error;
        clip = animator_data::BuildClip(StreamedClipJson(), allocator, error);
        memory = dozidad::animation::CreateClipMemory(*clip, kCurves, allocator);
    }
};

// The baseline: per curve, its segments decoded as {start time, c0..c3} and a forward cursor.
struct Segment
{
    // The start time is the origin of the cubic: the coefficients apply to time - start, highest
    // power first, so c[0] multiplies the cube and c[3] is the value at the start.
    float time;
    float c[4];
};

void BM_StreamedClipForward100Curves(benchmark::State& state)
{
    // Built before the loop, so writing and compiling the JSON stays out of the measured time.
    StreamedFixture fixture;
    float time = 0.0f;
    for (auto _ : state)
    {
        // The same memory goes into each call, so the segments cached by one sample are there for
        // the next one.
        dozidad::animation::SampleClip(*fixture.clip, time, *fixture.memory, fixture.output.data());
        benchmark::DoNotOptimize(fixture.output.data());
        time += 1.0f / 60.0f;
        // A lap is about 120 samples, 2 seconds at 60 Hz, and then time jumps back to the first
        // key.
        if (time > kLength)
            time = 0.0f;
    }
}
BENCHMARK(BM_StreamedClipForward100Curves);

void BM_DecodedCubicsForward100Curves(benchmark::State& state)
{
    // The same cubics as the compiled clip, read back from its cache after each key.
    std::vector<std::vector<Segment>> segments(kCurves);
    {
        // The inner scope releases the clip and its memory before timing starts; only the copied
        // segments remain.
        StreamedFixture fixture;
        for (int k = 0; k < kKeysPerCurve; ++k)
        {
            const float t = static_cast<float>(k) * kKeyStep;
            dozidad::animation::SampleClip(*fixture.clip, t, *fixture.memory, fixture.output.data());
            for (int c = 0; c < kCurves; ++c)
            {
                // This refers into the live cache, which later samples overwrite, so the numbers
                // are copied into a Segment at once.
                const auto& key = fixture.memory->m_Cache[c];
                segments[c].push_back(Segment{key.time, {key.coefficient[0], key.coefficient[1], key.coefficient[2],
                                                         key.coefficient[3]}});
            }
        }
    }
    std::vector<size_t> cursor(kCurves, 0);
    std::vector<float> output(kCurves);
    float time = 0.0f;
    for (auto _ : state)
    {
        for (int c = 0; c < kCurves; ++c)
        {
            const std::vector<Segment>& list = segments[c];
            size_t& at = cursor[c];
            // Steps on while the next segment has already started. With keys at 30 Hz and samples
            // at 60 Hz that is about every second sample. The size test keeps the last segment in
            // use up to the end of the clip.
            while (at + 1 < list.size() && list[at + 1].time <= time)
                ++at;
            const Segment& s = list[at];
            // Horner's form needs three multiplications and three additions. With c = {0, 0, 2, 5}
            // and d = 0.5 it gives 5 + 0.5 * 2 = 6.
            const float d = time - s.time;
            output[c] = s.c[3] + d * (s.c[2] + d * (s.c[1] + d * s.c[0]));
        }
        benchmark::DoNotOptimize(output.data());
        time += 1.0f / 60.0f;
        if (time > kLength)
        {
            time = 0.0f;
            // The search above only moves forward, so the cursors must go back together with the
            // time; otherwise time 0 would be evaluated in the last segment with a negative
            // offset.
            std::fill(cursor.begin(), cursor.end(), 0);
        }
    }
}
BENCHMARK(BM_DecodedCubicsForward100Curves);

// A chain-and-branches rig: node i hangs under node (i - 1) / 2.
std::vector<int32_t> Parents()
{
    std::vector<int32_t> parents(kNodes);
    parents[0] = -1;
    // Halving puts nodes 1 and 2 under 0, 3 and 4 under 1, and 99 under 49. A parent's index is
    // thus below its child's, which lets a single ascending pass compute global poses.
    for (int i = 1; i < kNodes; ++i)
        parents[i] = (i - 1) / 2;
    return parents;
}

void BM_LocalToGlobalPose100Nodes(benchmark::State& state)
{
    dozidad::memory::ChainedAllocator allocator(1 << 16);
    const std::vector<int32_t> parents = Parents();
    std::vector<uint32_t> ids(kNodes);
    for (int i = 0; i < kNodes; ++i)
        ids[i] = static_cast<uint32_t>(i);
    dozidad::Skeleton* skeleton = dozidad::CreateSkeleton(kNodes, parents.data(), ids.data(), allocator);
    dozidad::SkeletonPose* local = dozidad::CreateSkeletonPose(*skeleton, allocator);
    dozidad::SkeletonPose* global = dozidad::CreateSkeletonPose(*skeleton, allocator);
    for (int i = 0; i < kNodes; ++i)
    {
        const float a = 0.01f * static_cast<float>(i);
        local->m_X[i].t = dozidad::float4{0.1f, 0.2f, 0.3f, 0};
        // A unit quaternion for a turn of 2a about x, since sine and cosine take the half angle:
        // node 99 has a = 0.99 and turns 1.98 radians.
        local->m_X[i].q = dozidad::float4{std::sin(a), 0, 0, std::cos(a)};
    }
    for (auto _ : state)
    {
        dozidad::LocalToGlobalPose(*skeleton, *local, *global);
        benchmark::DoNotOptimize(global->m_X.Get());
    }
}
BENCHMARK(BM_LocalToGlobalPose100Nodes);

struct ScalarTransform
{
    Vector3f t;
    Quaternionf q;
    Vector3f s;
};

void BM_ScalarQuaternionPose100Nodes(benchmark::State& state)
{
    const std::vector<int32_t> parents = Parents();
    std::vector<ScalarTransform> local(kNodes);
    std::vector<ScalarTransform> global(kNodes);
    for (int i = 0; i < kNodes; ++i)
    {
        const float a = 0.01f * static_cast<float>(i);
        local[i] = ScalarTransform{Vector3f(0.1f, 0.2f, 0.3f), Quaternionf(std::sin(a), 0, 0, std::cos(a)),
                                   Vector3f(1, 1, 1)};
    }
    for (auto _ : state)
    {
        // The root has parent -1, which must not be used as an index, so it is copied and the loop
        // starts at 1.
        global[0] = local[0];
        for (int i = 1; i < kNodes; ++i)
        {
            // Already final for this pass, because the parent's index is smaller than i.
            const ScalarTransform& p = global[parents[i]];
            // The parent's scale applies before its rotation, and its position is added last;
            // another order would move the child elsewhere when the scale is uneven.
            global[i].t = p.t + RotateVectorByQuat(p.q, Scale(p.s, local[i].t));
            // Normalising at each node keeps rounding errors from building up down the chain.
            global[i].q = Normalize(p.q * local[i].q);
            global[i].s = Scale(p.s, local[i].s);
        }
        benchmark::DoNotOptimize(global.data());
    }
}
BENCHMARK(BM_ScalarQuaternionPose100Nodes);
}
