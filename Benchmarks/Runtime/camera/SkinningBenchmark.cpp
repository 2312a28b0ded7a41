// The skinning pass and blend shapes. UpdateAllSkinnedMeshes over 200 visible renderers of
// 1,000 vertices (two bones a vertex, positions and normals, on the CPU through the recording
// device's mapped buffers, jobs run on the calling thread) against the same work by hand: the
// skin matrices by MultiplyMatrixArrays and the vector kernel for each mesh. ApplyBlendShapes
// of two channels of 400 deltas on 4,000 vertices against a memcpy and a plain delta loop.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/camera/mesh/BlendShapeApply.h"
#include "Runtime/camera/renderers/SkinnedMeshRenderer.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/math/MatrixKernels.h"
#include "Runtime/core/math/SkinningKernels.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/threads/JobScheduler.h"
#include "Runtime/core/transform/Transform.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace skinning_benchmark
{
// Two comparisons, each with its own fixture. SkinningBenchmarkScene swaps in a recording device
// and removes the job scheduler, builds one mesh shared by 200 skinned renderers, and keeps raw
// pointers to that mesh's vertices and influences for the hand-written version; its destructor
// puts the device and scheduler back. BlendShapeBenchmarkData needs no engine objects: it holds
// plain arrays and an input struct that points into them. In both pairs the two sides read the
// same source data and write to buffers made before timing starts.
constexpr int kRendererCount = 200;
constexpr int kVertexCount = 1000;

struct SkinningBenchmarkScene
{
    // The device is swapped before the mesh and renderers are made, so their buffers belong to the
    // recording device. The baseline's pointers are taken at the very end, once the mesh data no
    // longer changes.
    SkinningBenchmarkScene()
    {
        StartEngineForBenchmarks();
        // One thread on both sides: the pass's jobs run on the caller without a scheduler.
        if (GetJobScheduler() != nullptr)
        {
            DestroyJobScheduler();
            // Remembered so that the destructor recreates a scheduler only if there was one to
            // begin with.
            restoreScheduler = true;
        }
        previousDevice = GetGfxDevicePointer();
        device = std::make_unique<RecordingGfxDevice>(kGfxRendererOpenGLES20);
        SetGfxDevice(device.get());

        mesh = CreateObjectOfType<Mesh>();
        mesh->AwakeFromLoad(kAwakeDefault);
        std::vector<Vector3f> positions(kVertexCount), normals(kVertexCount, Vector3f(0, 0, 1));
        std::vector<BoneInfluence> skin(kVertexCount);
        std::vector<uint32_t> triangles;
        for (int v = 0; v < kVertexCount; ++v)
        {
            positions[v] = Vector3f(static_cast<float>(v % 50) * 0.1f, static_cast<float>(v / 50) * 0.1f, 0);
            // Even and odd vertices swap their main bone: vertex 4 takes 0.75 from bone 0 and 0.25
            // from bone 1, vertex 5 the reverse. The weights add up to 1 and the two unused slots
            // stay zero.
            skin[v] = BoneInfluence{{0.75f, 0.25f, 0, 0}, {static_cast<uint32_t>(v & 1), static_cast<uint32_t>(1 - (v & 1)), 0, 0}};
            // Each triangle uses three consecutive vertices, so the last start is vertex 997. That
            // makes 998 triangles, or 2,994 indices, all in range.
            if (v + 2 < kVertexCount)
                triangles.insert(triangles.end(), {static_cast<uint32_t>(v), static_cast<uint32_t>(v + 1),
                                                   static_cast<uint32_t>(v + 2)});
        }
        mesh->SetVertices(positions.data(), kVertexCount);
        mesh->SetNormals(normals.data(), kVertexCount);
        mesh->SetTriangles(triangles.data(), static_cast<uint32_t>(triangles.size()), 0);
        mesh->SetBoneWeights(skin.data(), kVertexCount);
        Matrix4x4f poses[2] = {kIdentityMatrix4x4f, kIdentityMatrix4x4f};
        // Undoes the position bone 1 gets below: a translation of -1 followed by +1 cancels, so
        // both bones' skin matrices come out as identity. The cost of the arithmetic is the same
        // as for a moved pose.
        poses[1].SetTranslate(Vector3f(-1, 0, 0));
        mesh->SetBindposes(poses, 2);

        for (int b = 0; b < 2; ++b)
        {
            bones[b] = CreateGameObjectWithComponents("Bone", "Transform", nullptr);
            boneIDs[b] = bones[b]->GetTransformComponent()->GetInstanceID();
        }
        static_cast<Transform*>(bones[1]->GetTransformComponent())->SetLocalPosition(Vector3f(1, 0, 0));
        for (int i = 0; i < kRendererCount; ++i)
        {
            GameObject* holder = CreateGameObjectWithComponents("Skinned", "Transform", "SkinnedMeshRenderer", nullptr);
            auto* renderer = static_cast<SkinnedMeshRenderer*>(holder->QueryComponentExactClassID(SkinnedMeshRenderer::kClassID));
            renderer->SetMesh(mesh);
            // The two bones match the two bind poses by position, so their order in boneIDs
            // matters.
            renderer->SetBones(boneIDs, 2);
            // Two influences per vertex, in line with the two-bone kernel and the two-bone weights
            // used by the hand-written version.
            renderer->SetQuality(2);
            renderer->BecameVisible();
            holders.push_back(holder);
        }
        // The first pass makes the buffers.
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshPass::kWithoutCloth, nullptr);

        // The baseline's inputs: the same vertices, influences and bones.
        const VertexData& data = mesh->GetVertexData();
        // Points into the mesh's own vertex data at the start of stream 0. Setting vertices or
        // channels again after this could leave the pointer stale.
        source = data.GetDataPtr() + data.GetStream(0).offset;
        stride = data.GetStream(0).stride;
        influences = static_cast<const BoneInfluence2*>(mesh->GetBoneWeights(2));
        // One separate output buffer per renderer, so the baseline also writes 200 different
        // blocks of memory and not the same cached one each time.
        outputs.assign(kRendererCount, std::vector<uint8_t>(static_cast<size_t>(stride) * kVertexCount));
    }

    // Renderers go before the bones and mesh they use, and the mesh goes while the recording
    // device is still current. The previous device is put back before the recording one is
    // deleted, so the global pointer never refers to a destroyed device.
    ~SkinningBenchmarkScene()
    {
        for (GameObject* holder : holders)
            DestroyObjectImmediate(holder, true);
        for (GameObject* bone : bones)
            DestroyObjectImmediate(bone, true);
        DestroySingleObject(mesh);
        SetGfxDevice(previousDevice);
        device.reset();
        if (restoreScheduler)
            CreateJobScheduler();
    }

    std::unique_ptr<RecordingGfxDevice> device;
    GfxDevice* previousDevice = nullptr;
    bool restoreScheduler = false;
    Mesh* mesh = nullptr;
    GameObject* bones[2] = {};
    InstanceID boneIDs[2] = {};
    std::vector<GameObject*> holders;
    const uint8_t* source = nullptr;
    int stride = 0;
    const BoneInfluence2* influences = nullptr;
    std::vector<std::vector<uint8_t>> outputs;
};

void BM_UpdateAllSkinnedMeshes200x1000(benchmark::State& state)
{
    SkinningBenchmarkScene scene;
    for (auto _ : state)
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshPass::kWithoutCloth, nullptr);
    // Counts vertices: 200 renderers of 1,000 make 200,000 items per iteration. The hand-written
    // version reports the same number, so their rates compare directly.
    state.SetItemsProcessed(state.iterations() * kRendererCount * kVertexCount);
}
BENCHMARK(BM_UpdateAllSkinnedMeshes200x1000);

void BM_HandSkinning200x1000(benchmark::State& state)
{
    SkinningBenchmarkScene scene;
    // Must stay equal to the bind poses given to the mesh in the scene, or the two sides would
    // compute different skin matrices.
    Matrix4x4f poses[2] = {kIdentityMatrix4x4f, kIdentityMatrix4x4f};
    poses[1].SetTranslate(Vector3f(-1, 0, 0));
    Matrix4x4f world[2];
    Matrix4x4f matrices[2];
    for (auto _ : state)
    {
        for (int i = 0; i < kRendererCount; ++i)
        {
            // Fetched again for each renderer although all share the same two bones, so the
            // baseline pays for the lookup 200 times per iteration.
            for (int b = 0; b < 2; ++b)
                world[b] = static_cast<Transform*>(scene.bones[b]->GetTransformComponent())->GetLocalToWorldMatrix();
            // Works on both bones in one call: each pointer is the first of two adjacent matrices,
            // and world and bind pose are combined pairwise into matrices.
            MultiplyMatrixArrays(kIdentityMatrix4x4f.m_Data, world[0].m_Data, poses[0].m_Data, matrices[0].m_Data, 2);
            // The second source pointer is the end of the range, one stride past the last vertex.
            // It also relies on the vertices being laid out as position then normal in this
            // stream.
            SkinVertices2Bones(kSkinPositionNormal, matrices[0].m_Data, scene.source,
                               scene.source + static_cast<size_t>(scene.stride) * kVertexCount, scene.influences,
                               scene.outputs[i].data());
        }
        benchmark::DoNotOptimize(scene.outputs.data());
    }
    state.SetItemsProcessed(state.iterations() * kRendererCount * kVertexCount);
}
BENCHMARK(BM_HandSkinning200x1000);

constexpr int kBlendVertexCount = 4000;
constexpr int kDeltasPerChannel = 400;

// Position and normal vertices and two single-frame channels of 400 deltas each.
struct BlendShapeBenchmarkData
{
    // The output's size is taken from source, which works because source is declared, and so
    // initialised, first. Each vertex is six floats, which makes 24,000 floats in both arrays.
    BlendShapeBenchmarkData() : source(kBlendVertexCount * 6, 0.5f), output(source.size())
    {
        for (int c = 0; c < 2; ++c)
        {
            MeshBlendShape frame;
            // Read before this channel's deltas are added, so it is the start of its block: 0 for
            // the first channel and 400 for the second.
            frame.firstVertex = static_cast<uint32_t>(shapes.vertices.size());
            frame.vertexCount = kDeltasPerChannel;
            frame.hasNormals = true;
            for (int d = 0; d < kDeltasPerChannel; ++d)
            {
                BlendShapeVertex delta;
                // Steps of 9 spread the deltas out, and the largest index is 399 * 9 + 5 = 3596,
                // so the modulo never wraps. The two channels never hit the same vertex, because
                // their indices differ by 5 modulo 9.
                delta.index = static_cast<uint32_t>((d * 9 + c * 5) % kBlendVertexCount);
                delta.vertex = Vector3f(0.01f, 0.02f, 0.03f);
                delta.normal = Vector3f(0.001f, 0, 0);
                shapes.vertices.push_back(delta);
            }
            shapes.shapes.push_back(frame);
            shapes.fullWeights.push_back(100.0f);
            MeshBlendShapeChannel channel;
            channel.frameIndex = c;
            channel.frameCount = 1;
            shapes.channels.push_back(channel);
        }
        // The input keeps addresses of this object's own members, so a copied or moved instance
        // would still point at the old one.
        input.sourceVertices = source.data();
        // Bytes, not floats: three position floats take 12 bytes, the normal starts there, and
        // both together make 24.
        input.stride = 24;
        input.vertexCount = kBlendVertexCount;
        input.normalOffset = 12;
        input.hasNormals = true;
        input.weights = weights;
        input.weightCount = 2;
        input.shapes = &shapes;
    }

    std::vector<float> source;
    std::vector<float> output;
    BlendShapeData shapes;
    float weights[2] = {40.0f, 70.0f};
    BlendShapeSkinInput input;
};

void BM_ApplyBlendShapes4000(benchmark::State& state)
{
    BlendShapeBenchmarkData data;
    for (auto _ : state)
    {
        ApplyBlendShapes(data.input, data.output.data());
        benchmark::DoNotOptimize(data.output.data());
    }
}
BENCHMARK(BM_ApplyBlendShapes4000);

void BM_MemcpyAndDeltaLoop4000(benchmark::State& state)
{
    BlendShapeBenchmarkData data;
    for (auto _ : state)
    {
        // Also resets the output. Without it the deltas would add up from one iteration to the
        // next.
        std::memcpy(data.output.data(), data.source.data(), data.source.size() * sizeof(float));
        for (int c = 0; c < 2; ++c)
        {
            // The same scale as the full weight of 100 stored per frame: 40 becomes 0.4, so a
            // delta of 0.01 moves the vertex by 0.004.
            const float weight = data.weights[c] / 100.0f;
            // Relies on the channels' deltas lying back to back in blocks of 400, as the
            // constructor stores them.
            const BlendShapeVertex* deltas = data.shapes.vertices.data() + c * kDeltasPerChannel;
            for (int d = 0; d < kDeltasPerChannel; ++d)
            {
                // The index counts vertices, so it is multiplied by six floats: vertex 9 starts at
                // float 54.
                float* vertex = data.output.data() + deltas[d].index * 6;
                vertex[0] += deltas[d].vertex.x * weight;
                vertex[1] += deltas[d].vertex.y * weight;
                vertex[2] += deltas[d].vertex.z * weight;
                vertex[3] += deltas[d].normal.x * weight;
                vertex[4] += deltas[d].normal.y * weight;
                vertex[5] += deltas[d].normal.z * weight;
            }
        }
        benchmark::DoNotOptimize(data.output.data());
    }
}
BENCHMARK(BM_MemcpyAndDeltaLoop4000);
}
