// Delta packing of a 16-float state against writing it plainly. The delta pass compares
// each value with the previous state and keeps the new state; half the values move.
#include <benchmark/benchmark.h>

#include <vector>

#include "Platform/NetworkPeer/BitStream.h"
#include "Runtime/network/StatePacker.h"

namespace StatePackerBenchmarks
{
constexpr int kStateFloats = 16;

// Even slots hold their index on every frame and odd slots add the frame number, so 8 of the 16
// values differ from the frame before. At frame 3, slot 4 holds 4 and slot 5 holds 8.
void FillState(float* values, int frame)
{
    for (int i = 0; i < kStateFloats; ++i)
        values[i] = (i % 2 == 0) ? static_cast<float>(i) : static_cast<float>(i + frame);
}
}

using namespace StatePackerBenchmarks;

static void BM_StatePackerPlainSixteenFloats(benchmark::State& state)
{
    float values[kStateFloats];
    BitStream stream;
    int frame = 0;
    for (auto _ : state)
    {
        FillState(values, ++frame);
        stream.Reset();
        StatePacker packer(stream, false);
        for (float& value : values)
            packer.Serialize(value, 0.01f);
        benchmark::DoNotOptimize(stream.GetData());
    }
}
BENCHMARK(BM_StatePackerPlainSixteenFloats);

static void BM_StatePackerDeltaSixteenFloats(benchmark::State& state)
{
    float values[kStateFloats];
    BitStream stream;
    // Four bytes per float, 64 in all. Against these zeros the first pass also sees the even slots
    // from 2 up as changed; from the second pass on, just the odd ones move.
    std::vector<uint8_t> previous(kStateFloats * 4, 0);
    std::vector<uint8_t> next;
    next.reserve(previous.size());
    int frame = 0;
    for (auto _ : state)
    {
        FillState(values, ++frame);
        stream.Reset();
        next.clear();
        StatePacker packer(stream, &next, previous.data(), static_cast<int32_t>(previous.size()), false);
        for (float& value : values)
            packer.Serialize(value, 0.01f);
        // The state just kept becomes the next pass's reference. Both buffers keep their storage,
        // and the packer, which was given their addresses, is rebuilt on the next pass.
        previous.swap(next);
        benchmark::DoNotOptimize(stream.GetData());
    }
}
BENCHMARK(BM_StatePackerDeltaSixteenFloats);
