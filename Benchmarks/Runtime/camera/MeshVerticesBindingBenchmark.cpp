// Mesh.vertices read from script code (the script member, its internal call, a new script array
// and the gather from the interleaved vertex data) against copying the same positions out of the
// interleaved data into a plain array, for a mesh of 10,000 vertices with normals and uv.
#include <benchmark/benchmark.h>

#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace mesh_vertices_binding_benchmark
{
constexpr uint32_t kVertexCount = 10000;

Mesh* MakeInterleavedMesh()
{
    std::vector<Vector3f> positions(kVertexCount);
    std::vector<Vector3f> normals(kVertexCount, Vector3f(0.0f, 0.0f, -1.0f));
    std::vector<float> uvs(kVertexCount * 2);
    for (uint32_t v = 0; v < kVertexCount; ++v)
    {
        positions[v] = Vector3f(static_cast<float>(v % 100), static_cast<float>(v / 100), 0.0f);
        uvs[v * 2] = positions[v].x / 100.0f;
        uvs[v * 2 + 1] = positions[v].y / 100.0f;
    }
    Mesh* mesh = CreateObjectOfType<Mesh>();
    mesh->Reset();
    mesh->AwakeFromLoad(kAwakeInstantiated);
    mesh->SetVertices(positions.data(), kVertexCount);
    mesh->SetNormals(normals.data(), kVertexCount);
    mesh->SetUv(0, uvs.data(), kVertexCount);
    return mesh;
}
}

static void BM_ScriptMeshVertices10k(benchmark::State& state)
{
    StartScriptingForBenchmarks();
    ScopedRecordingGfxDevice device;
    Mesh* mesh = mesh_vertices_binding_benchmark::MakeInterleavedMesh();
    auto* script = static_cast<RevazErevav::Mesh*>(GetScriptingWrapper(mesh));
    for (auto _ : state)
        benchmark::DoNotOptimize(script->get_vertices());
    DestroySingleObject(mesh);
}
BENCHMARK(BM_ScriptMeshVertices10k);

static void BM_StridedPositionCopy10k(benchmark::State& state)
{
    StartScriptingForBenchmarks();
    ScopedRecordingGfxDevice device;
    Mesh* mesh = mesh_vertices_binding_benchmark::MakeInterleavedMesh();
    const VertexData& data = mesh->GetVertexData();
    for (auto _ : state)
    {
        std::vector<Vector3f> positions(mesh->GetVertexCount());
        StrideIterator<Vector3f> source = data.GetChannelBegin<Vector3f>(kVertexChannelPosition);
        for (Vector3f& position : positions)
        {
            position = *source;
            ++source;
        }
        benchmark::DoNotOptimize(positions.data());
    }
    DestroySingleObject(mesh);
}
BENCHMARK(BM_StridedPositionCopy10k);
