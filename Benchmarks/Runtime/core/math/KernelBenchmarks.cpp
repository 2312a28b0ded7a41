// Vector kernels against their scalar reference: skinning vertices per second for 1, 2
// and 4 bones, and 4x4 matrix products per second.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "Runtime/core/math/MatrixKernels.h"
#include "Runtime/core/math/ScalarKernels.h"
#include "Runtime/core/math/SkinningKernels.h"

namespace
{
constexpr int kVertexCount = 4096;
constexpr int kBoneCount = 32;
constexpr int kMatrixCount = 1024;

// The same seed gives the same values in [-1, 1), so the vector and scalar runs work on equal
// input.
std::vector<float> RandomFloats(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> distribution(-1.0f, 1.0f);
    std::vector<float> values(count);
    for (float& v : values)
        v = distribution(random);
    return values;
}

// Input and output for one skinning run. All three influence arrays are filled whatever the bone
// count, and the benchmark picks the one its kernel takes.
struct SkinningData
{
    // The stride is in bytes and is divided by 4 to count floats: a stride of 12 would mean 3
    // floats per vertex and 12,288 in all.
    explicit SkinningData(SkinChannels channels)
        : stride(SkinVertexStride(channels)), bones(RandomFloats(16 * kBoneCount, 1)),
          source(RandomFloats(stride / 4 * kVertexCount, 2)), destination(stride / 4 * kVertexCount),
          single(kVertexCount), pairs(kVertexCount), quads(kVertexCount)
    {
        std::mt19937 random(3);
        for (int v = 0; v < kVertexCount; ++v)
        {
            // The three arrays share these draws, so vertex v has the same first bone in each. The
            // remainder keeps an index within 0 to 31, and a vertex may draw the same bone twice.
            uint32_t b[4];
            for (uint32_t& index : b)
                index = random() % kBoneCount;
            single[v] = b[0];
            pairs[v] = {{0.6f, 0.4f}, {b[0], b[1]}};
            // The weights add up to 1, as do those of the pair above.
            quads[v] = {{0.4f, 0.3f, 0.2f, 0.1f}, {b[0], b[1], b[2], b[3]}};
        }
    }
    const float* Begin() const { return source.data(); }
    const float* End() const { return source.data() + source.size(); }

    // Must stay the first member: members are initialised in declaration order, and the sizes of
    // source and destination are computed from it.
    int stride;
    std::vector<float> bones, source, destination;
    std::vector<uint32_t> single;
    std::vector<BoneInfluence2> pairs;
    std::vector<BoneInfluence> quads;
};

// Both choices are template constants, so each instantiation runs one kernel. The branches are
// plain ifs, so all of them must still compile for every bone count, and a count other than 1 or 2
// takes the four-bone path.
template <bool Vector, int BonesPerVertex>
void BM_Skinning(benchmark::State& state)
{
    const SkinChannels channels = static_cast<SkinChannels>(state.range(0));
    SkinningData data(channels);
    for (auto _ : state)
    {
        if (BonesPerVertex == 1)
            (Vector ? SkinVertices1Bone : ScalarKernels::SkinVertices1Bone)(
                channels, data.bones.data(), data.Begin(), data.End(), data.single.data(), data.destination.data());
        else if (BonesPerVertex == 2)
            (Vector ? SkinVertices2Bones : ScalarKernels::SkinVertices2Bones)(
                channels, data.bones.data(), data.Begin(), data.End(), data.pairs.data(), data.destination.data());
        else
            (Vector ? SkinVertices4Bones : ScalarKernels::SkinVertices4Bones)(
                channels, data.bones.data(), data.Begin(), data.End(), data.quads.data(), data.destination.data());
        // Makes the compiler assume the output is read, so the writes are kept.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}

template <bool Vector>
void BM_MultiplyMatrices4x4(benchmark::State& state)
{
    std::vector<float> a = RandomFloats(16 * kMatrixCount, 4), b = RandomFloats(16 * kMatrixCount, 5);
    std::vector<float> out(16 * kMatrixCount);
    for (auto _ : state)
    {
        // The cast picks the overload taking plain float pointers, which gives both sides of the
        // choice one type. Matrix i starts at float i * 16, so matrix 2 starts at 32.
        for (int i = 0; i < kMatrixCount; ++i)
            (Vector ? static_cast<void (*)(const float*, const float*, float*)>(MultiplyMatrices4x4)
                    : ScalarKernels::MultiplyMatrices4x4)(&a[i * 16], &b[i * 16], &out[i * 16]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMatrixCount);
}
} // namespace

// Argument: 0 position only, 1 position and normal, 2 with tangent.
BENCHMARK_TEMPLATE(BM_Skinning, true, 1)->DenseRange(0, 2);
// The scalar run over the same three channel sets, to be read against the line above.
BENCHMARK_TEMPLATE(BM_Skinning, false, 1)->DenseRange(0, 2);
BENCHMARK_TEMPLATE(BM_Skinning, true, 2)->DenseRange(0, 2);
BENCHMARK_TEMPLATE(BM_Skinning, false, 2)->DenseRange(0, 2);
BENCHMARK_TEMPLATE(BM_Skinning, true, 4)->DenseRange(0, 2);
BENCHMARK_TEMPLATE(BM_Skinning, false, 4)->DenseRange(0, 2);
BENCHMARK_TEMPLATE(BM_MultiplyMatrices4x4, true);
BENCHMARK_TEMPLATE(BM_MultiplyMatrices4x4, false);
