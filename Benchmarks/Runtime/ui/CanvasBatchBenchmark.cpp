// A canvas's batching: 1,000 quads of two materials, every other one overlapping its
// neighbour, rebuilt into batches and a mesh, against a plain loop doing the same keys (a
// backwards overlap scan), the same sort and the same vertex writes into arrays; and a frame in
// which nothing changed (the canvas prepared again) against that rebatch.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/materials/Material.h"
#include "Runtime/ui/Canvas.h"
#include "Runtime/ui/CanvasBatchBuilder.h"
#include "Runtime/ui/CanvasRenderer.h"
#include "Runtime/ui/RectTransform.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace canvas_batch_benchmark
{
constexpr int kQuadCount = 1000;
constexpr InstanceID kFirstMaterial = 1000;
constexpr InstanceID kSecondMaterial = 1001;

// Quad i sits in column i % 40, row i / 40, 20 units apart; an odd quad is moved onto its even
// neighbour and has the other material, so half the quads overlap one of the other material.
Rectf QuadRect(int i)
{
    float x = static_cast<float>(i % 40) * 20.0f;
    const float y = static_cast<float>(i / 40) * 20.0f;
    if (i % 2 == 1)
        x -= 12.0f;
    return Rectf{x, y, 16.0f, 16.0f};
}

std::vector<UI::UIVertex> QuadVertices(const Rectf& r)
{
    auto vertex = [](float x, float y, float u, float v) {
        UI::UIVertex out{};
        out.position = Vector3f(x, y, 0.0f);
        out.normal = Vector3f(0.0f, 0.0f, -1.0f);
        out.color = ColorRGBA32(255, 255, 255, 255);
        out.uv0 = Vector2f{u, v};
        out.tangent = Vector4f(1.0f, 0.0f, 0.0f, -1.0f);
        return out;
    };
    return {vertex(r.x, r.y, 0, 0), vertex(r.x, r.GetTop(), 0, 1), vertex(r.GetRight(), r.GetTop(), 1, 1),
            vertex(r.GetRight(), r.y, 1, 0)};
}

struct QuadSet
{
    std::vector<UI::UIVertex> vertices;
    std::vector<UI::CanvasElement> elements;
};

QuadSet MakeQuads()
{
    QuadSet set;
    set.vertices.reserve(static_cast<size_t>(kQuadCount) * 4);
    for (int i = 0; i < kQuadCount; ++i)
    {
        const std::vector<UI::UIVertex> quad = QuadVertices(QuadRect(i));
        set.vertices.insert(set.vertices.end(), quad.begin(), quad.end());
    }
    for (int i = 0; i < kQuadCount; ++i)
    {
        UI::CanvasElement element;
        element.material = i % 2 == 0 ? kFirstMaterial : kSecondMaterial;
        element.orderIndex = i;
        element.canvasRect = QuadRect(i);
        element.vertices = set.vertices.data() + static_cast<size_t>(i) * 4;
        element.vertexCount = 4;
        set.elements.push_back(element);
    }
    return set;
}

void BM_CanvasRebatch1000Quads(benchmark::State& state)
{
    StartEngineForBenchmarks();
    ScopedRecordingGfxDevice device;
    const QuadSet set = MakeQuads();
    UI::CanvasBatchedMeshes meshes;
    for (auto _ : state)
    {
        UI::CanvasBatchBuilder::BuildBatches(set.elements.data(), kQuadCount, meshes, 1.0f);
        benchmark::DoNotOptimize(meshes.begin()->second.batches.size());
    }
    UI::CanvasBatchBuilder::ClearMeshes(meshes);
}
BENCHMARK(BM_CanvasRebatch1000Quads);

bool Overlap(const Rectf& a, const Rectf& b)
{
    return a.GetRight() >= b.x && b.GetRight() >= a.x && a.GetTop() >= b.y && b.GetTop() >= a.y;
}

// The same work written plainly: a key from the last eight elements of another material that
// overlap, the sort by key and index, each vertex transformed and coloured into one array and
// two triangles a quad.
void BM_PlainBatchLoop1000Quads(benchmark::State& state)
{
    const QuadSet set = MakeQuads();
    const Matrix4x4f matrix = kIdentityMatrix4x4f;
    struct Pair
    {
        int index;
        int key;
    };
    std::vector<int> keys(kQuadCount);
    std::vector<Pair> order(kQuadCount);
    std::vector<UI::UIVertex> out(static_cast<size_t>(kQuadCount) * 4);
    std::vector<uint16_t> indices(static_cast<size_t>(kQuadCount) * 6);
    for (auto _ : state)
    {
        for (int i = 0; i < kQuadCount; ++i)
        {
            const UI::CanvasElement& element = set.elements[i];
            int key = 0;
            for (int k = std::max(0, i - 8); k < i; ++k)
            {
                const UI::CanvasElement& earlier = set.elements[k];
                if (earlier.material != element.material && Overlap(earlier.canvasRect, element.canvasRect))
                    key = std::max(key, keys[k] + 1);
            }
            keys[i] = key;
            order[i] = Pair{i, key};
        }
        std::sort(order.begin(), order.end(),
                  [](const Pair& a, const Pair& b) { return a.key != b.key ? a.key < b.key : a.index < b.index; });
        size_t next = 0;
        for (const Pair& pair : order)
        {
            const UI::CanvasElement& element = set.elements[pair.index];
            for (int v = 0; v < element.vertexCount; ++v)
            {
                const UI::UIVertex& in = element.vertices[v];
                UI::UIVertex& vertex = out[next + v];
                vertex.position = matrix.MultiplyPoint3(in.position);
                vertex.normal = matrix.MultiplyVector3(in.normal);
                vertex.color = ToColorRGBA32(ColorRGBAf{in.color.r / 255.0f * element.color.r,
                                                        in.color.g / 255.0f * element.color.g,
                                                        in.color.b / 255.0f * element.color.b,
                                                        in.color.a / 255.0f * element.color.a});
                vertex.uv0 = in.uv0;
                vertex.uv1 = in.uv1;
                const Vector3f tangent = matrix.MultiplyVector3(Vector3f(in.tangent.x, in.tangent.y, in.tangent.z));
                vertex.tangent = Vector4f(tangent.x, tangent.y, tangent.z, in.tangent.w);
            }
            const uint16_t first = static_cast<uint16_t>(next);
            const uint16_t quad[6] = {first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2),
                                      static_cast<uint16_t>(first + 2), static_cast<uint16_t>(first + 3), first};
            std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(next / 4 * 6));
            next += static_cast<size_t>(element.vertexCount);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(indices.data());
    }
}
BENCHMARK(BM_PlainBatchLoop1000Quads);

// A world canvas of 1,000 renderers prepared once; every later frame finds nothing changed.
void BM_CanvasUnchangedFrame1000Quads(benchmark::State& state)
{
    StartEngineForBenchmarks();
    ScopedRecordingGfxDevice device;
    Darev::Material* first = Darev::CreateMaterialObject(kAwakeInstantiated);
    Darev::Material* second = Darev::CreateMaterialObject(kAwakeInstantiated);
    GameObject* root = CreateGameObjectWithComponents("Canvas", "RectTransform", "Canvas", nullptr);
    UI::Canvas& canvas = *UI::CanvasOf(*root);
    for (int i = 0; i < kQuadCount; ++i)
    {
        GameObject* element = CreateGameObjectWithComponents("Quad", "RectTransform", "CanvasRenderer", nullptr);
        UI::RectTransformOf(*element)->SetParent(UI::RectTransformOf(*root), 0);
        auto* renderer = static_cast<UI::CanvasRenderer*>(element->QueryComponentExactClassID(UI::CanvasRenderer::kClassID));
        const std::vector<UI::UIVertex> quad = QuadVertices(QuadRect(i));
        renderer->SetVertices(quad.data(), 4);
        renderer->SetMaterial(i % 2 == 0 ? first : second, nullptr);
    }
    canvas.PrepareForRendering();
    for (auto _ : state)
        benchmark::DoNotOptimize(canvas.PrepareForRendering());
    DestroyObjectImmediate(root, true);
    DestroySingleObject(first);
    DestroySingleObject(second);
}
BENCHMARK(BM_CanvasUnchangedFrame1000Quads);
} // namespace canvas_batch_benchmark
