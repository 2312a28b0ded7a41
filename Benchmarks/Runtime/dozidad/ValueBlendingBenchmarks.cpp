// The layer's clip blend: three value arrays of 1,000 positions and 1,000 rotations blended
// with BlendValueArrays against a hand-written loop over plain float4 arrays doing the same
// arithmetic (weighted positions; sign-aligned weighted rotations normalised once).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Runtime/dozidad/memory/ChainedAllocator.h"
#include "Runtime/dozidad/runtime/ValueBlending.h"

namespace value_blending_benchmarks
{
using namespace dozidad;
constexpr uint32_t kValues = 1000;
// They add up to 1, so the blended positions need no rescaling.
const float kWeights[3] = {0.2f, 0.5f, 0.3f};

// A turn about y that grows with i and is 0.6 radians further in each following array, as the half
// angle rises by 0.3. For every i exactly one of the three arrays holds the negated quaternion, so
// the blends have to deal with opposite signs throughout.
float4 Rotation(uint32_t i, uint32_t array)
{
    const float half = 0.001f * static_cast<float>(i) + 0.3f * static_cast<float>(array);
    const float sign = (i + array) % 3 == 0 ? -1.0f : 1.0f;
    return float4{0.0f, sign * std::sin(half), 0.0f, sign * std::cos(half)};
}

float4 Position(uint32_t i, uint32_t array)
{
    const float f = static_cast<float>(i + array);
    return float4{f, 0.5f * f, -f, 0.0f};
}

void BM_BlendValueArrays3x1000(benchmark::State& state)
{
    memory::ChainedAllocator allocator(1 << 20);
    std::vector<ValueConstant> entries;
    for (uint32_t i = 0; i < kValues; ++i)
    {
        // Positions and rotations alternate with ids 2i and 2i + 1, while the last field counts
        // from 0 within each type and matches the index used to fill the arrays.
        entries.push_back(ValueConstant{2 * i, 0, kPositionType, i});
        entries.push_back(ValueConstant{2 * i + 1, 0, kQuaternionType, i});
    }
    const uint32_t count = static_cast<uint32_t>(entries.size());
    ValueArray* arrays[3];
    for (uint32_t a = 0; a < 3; ++a)
    {
        arrays[a] = CreateValueArray(entries.data(), count, allocator);
        for (uint32_t i = 0; i < kValues; ++i)
        {
            arrays[a]->m_PositionValues[i] = Position(i, a);
            arrays[a]->m_QuaternionValues[i] = Rotation(i, a);
        }
    }
    // Output and mask are created from the same entries as the inputs, so one entry number stands
    // for the same value in all of them.
    ValueArray* output = CreateValueArray(entries.data(), count, allocator);
    ValueArrayMask* mask = CreateValueArrayMask(entries.data(), count, allocator);
    // Every value is switched on, so the call blends all 2,000 of them, as the plain loop does.
    SetValueArrayMask(*mask, true);
    const ValueArray* const inputs[3] = {arrays[0], arrays[1], arrays[2]};
    for (auto _ : state)
    {
        BlendValueArrays(nullptr, *output, inputs, kWeights, 3, *mask);
        benchmark::DoNotOptimize(output->m_QuaternionValues[kValues - 1]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BlendValueArrays3x1000);

void BM_PlainFloat4Blend3x1000(benchmark::State& state)
{
    std::vector<float4> positions[3];
    std::vector<float4> rotations[3];
    for (uint32_t a = 0; a < 3; ++a)
    {
        for (uint32_t i = 0; i < kValues; ++i)
        {
            positions[a].push_back(Position(i, a));
            rotations[a].push_back(Rotation(i, a));
        }
    }
    std::vector<float4> outPositions(kValues);
    std::vector<float4> outRotations(kValues);
    for (auto _ : state)
    {
        for (uint32_t i = 0; i < kValues; ++i)
        {
            // Both sums start from zero on each value; the sign test below therefore sees a zero
            // dot product for the first array.
            float4 p{};
            float4 q{};
            for (uint32_t a = 0; a < 3; ++a)
            {
                const float w = kWeights[a];
                const float4& v = positions[a][i];
                p.x += w * v.x;
                p.y += w * v.y;
                p.z += w * v.z;
                p.w += w * v.w;
                const float4& r = rotations[a][i];
                const float dot = q.x * r.x + q.y * r.y + q.z * r.z + q.w * r.w;
                // Flips a rotation that points away from the sum so far. For i = 0 the first array
                // leaves q.w at -0.2; the second has w = 0.955, the dot is negative, and it is
                // added with -0.5, giving about -0.678 instead of cancelling.
                const float s = std::signbit(dot) ? -w : w;
                q.x += s * r.x;
                q.y += s * r.y;
                q.z += s * r.z;
                q.w += s * r.w;
            }
            // Aligned terms can only lengthen the sum, so the length is not 0 and the division is
            // defined.
            const float inverse = 1.0f / std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
            outPositions[i] = p;
            outRotations[i] = float4{q.x * inverse, q.y * inverse, q.z * inverse, q.w * inverse};
        }
        benchmark::DoNotOptimize(outRotations[kValues - 1]);
        // Only the last rotation is named above; this makes the compiler assume the other stored
        // results, positions included, are read as well.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainFloat4Blend3x1000);
}
