// One camera culling 10,000 scene renderers (half of them in view) through
// CullRendererListsByPlanes with its per-node test, against a plain loop that tests the same
// boxes against the same six planes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "Runtime/camera/culling/CullRendererLists.h"

namespace culling_benchmark
{
// Builds a fixed scene of boxes and six planes and times two ways of finding the boxes that reach
// inside them. CullingBenchmarkScene fills parallel arrays of nodes and bounds, points the dynamic
// source of the culling parameters at them and sizes the output lists. One benchmark passes all
// this to the culler and checks the resulting count; the other walks the same bounds itself.
constexpr int kSceneRendererCount = 10000;

// The parameters hold raw pointers into nodes and bounds, so resizing either vector or copying the
// scene would leave them pointing at the wrong storage.
struct CullingBenchmarkScene
{
    CullingBenchmarkScene() : nodes(kSceneRendererCount), bounds(kSceneRendererCount)
    {
        // The fixed seed gives both benchmarks the same boxes.
        std::mt19937 random(11);
        std::uniform_real_distribution<float> across(-9.0f, 9.0f), depth(1.0f, 90.0f), size(0.1f, 1.0f);
        for (int i = 0; i < kSceneRendererCount; ++i)
        {
            // Every second renderer stands behind the camera.
            const float z = (i & 1) ? -depth(random) : depth(random);
            // The ranges make the visible count exact. Centres in front lie within 9 of the axis
            // and at z from 1 to 90, inside every plane; those behind have z of -1 or less and
            // extents up to 1, so they stay short of the near plane at 0.3.
            bounds[i].center = Vector3f(across(random), across(random), z);
            bounds[i].extents = Vector3f(size(random), size(random), size(random));
            // Culling never dereferences the renderer; it only needs one.
            nodes[i].renderer = reinterpret_cast<BaseRenderer*>(uintptr_t(16));
            nodes[i].layer = i % 4;
        }
        Plane* planes = parameters.cullingPlanes;
        // Normals point inwards and a point is inside when dot(normal, point) + distance is not
        // negative: here x + 10 >= 0, so x >= -10.
        planes[0] = {Vector3f(1, 0, 0), 10};
        planes[1] = {Vector3f(-1, 0, 0), 10};
        planes[2] = {Vector3f(0, 1, 0), 10};
        planes[3] = {Vector3f(0, -1, 0), 10};
        planes[4] = {Vector3f(0, 0, 1), -0.3f};
        planes[5] = {Vector3f(0, 0, -1), 100};
        parameters.cullingPlaneCount = 6;
        // A camera's defaults: every layer planar at the far plane.
        parameters.layerCull = kLayerCullPlanar;
        for (float& value : parameters.layerFarCullDistances)
            value = 100;
        parameters.renderers[kDynamicSceneNodes] = {bounds.data(), nodes.data(), kSceneRendererCount};
        // Room for the worst case, every renderer visible. The entries hold no meaningful values
        // until culling writes them.
        for (VisibleIndexList& list : lists)
            list.indices.resize_uninitialized(kSceneRendererCount);
    }

    std::vector<SceneNode> nodes;
    std::vector<AABB> bounds;
    SceneCullingParameters parameters;
    VisibleIndexList lists[kCullingSourceCount];
};

static void BM_CullRendererListsByPlanes10k(benchmark::State& state)
{
    CullingBenchmarkScene scene;
    for (auto _ : state)
    {
        CullRendererListsByPlanes(scene.parameters, scene.lists);
        benchmark::DoNotOptimize(scene.lists[kDynamicSceneNodes].count);
    }
    if (scene.lists[kDynamicSceneNodes].count != kSceneRendererCount / 2)
        state.SkipWithError("half of the renderers should be visible");
}
BENCHMARK(BM_CullRendererListsByPlanes10k);

static void BM_PlainPlaneLoop10k(benchmark::State& state)
{
    CullingBenchmarkScene scene;
    std::vector<int32_t> visible(kSceneRendererCount);
    for (auto _ : state)
    {
        int count = 0;
        for (int i = 0; i < kSceneRendererCount; ++i)
        {
            if (IntersectAABBPlanes(scene.bounds[i], scene.parameters.cullingPlanes, 6))
                visible[count++] = i;
        }
        benchmark::DoNotOptimize(visible.data());
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_PlainPlaneLoop10k);
}
