/*
 * Times 100,000 random boxes tested against six planes, once through IntersectAABBFrustum and once
 * with the arithmetic in the loop, so the gap between the results shows what the call costs. Each
 * benchmark builds its own CullingScene before timing starts, and the fixed seed gives both the
 * same boxes.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "Runtime/gfxdevice/BoundsGeometry.h"

namespace bounds_geometry_benchmark
{
constexpr int kBenchmarkBoxCount = 100000;

struct CullingScene
{
    CullingScene()
    {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> position(-100.0f, 100.0f);
        std::uniform_real_distribution<float> size(0.1f, 5.0f);
        boxes.resize(kBenchmarkBoxCount);
        for (AABB& box : boxes)
        {
            box.center = Vector3f(position(random), position(random), position(random));
            box.extents = Vector3f(size(random), size(random), size(random));
        }
        // A box-shaped frustum around the centre of the scene.
        planes[0] = {Vector3f(1, 0, 0), 50};
        // A point is inside where dot(normal, point) + distance >= 0, so the first two planes keep
        // x from -50 to 50. Centres range over -100 to 100 per axis, so about one in eight lies in
        // the cube.
        planes[1] = {Vector3f(-1, 0, 0), 50};
        planes[2] = {Vector3f(0, 1, 0), 50};
        planes[3] = {Vector3f(0, -1, 0), 50};
        planes[4] = {Vector3f(0, 0, 1), 50};
        planes[5] = {Vector3f(0, 0, -1), 50};
    }

    std::vector<AABB> boxes;
    Plane planes[6];
};

static void BM_IntersectAABBFrustum100k(benchmark::State& state)
{
    CullingScene scene;
    for (auto _ : state)
    {
        int visible = 0;
        for (const AABB& box : scene.boxes)
            visible += IntersectAABBFrustum(box, scene.planes) ? 1 : 0;
        // Keeps the count, and with it the loop that produces it, from being optimized away.
        benchmark::DoNotOptimize(visible);
    }
}
BENCHMARK(BM_IntersectAABBFrustum100k);

// The same arithmetic written out in the loop: the reference for the call above.
static void BM_InlinedFrustumArithmetic100k(benchmark::State& state)
{
    CullingScene scene;
    for (auto _ : state)
    {
        int visible = 0;
        for (const AABB& box : scene.boxes)
        {
            bool inside = true;
            for (int i = 0; i < 6 && inside; ++i)
            {
                const Plane& p = scene.planes[i];
                // The box's half-size along the normal. With centre x -52 and extent x 3, plane 0
                // gives distance -2 and reach 3; the sum of 1 keeps the box.
                const float reach = std::fabs(p.normal.x) * box.extents.x + std::fabs(p.normal.y) * box.extents.y +
                                    std::fabs(p.normal.z) * box.extents.z;
                const float distance = p.normal.x * box.center.x + p.normal.y * box.center.y +
                                       p.normal.z * box.center.z + p.distance;
                inside = distance + reach >= 0.0f;
            }
            visible += inside ? 1 : 0;
        }
        benchmark::DoNotOptimize(visible);
    }
}
BENCHMARK(BM_InlinedFrustumArithmetic100k);
} // namespace bounds_geometry_benchmark
