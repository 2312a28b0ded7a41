// The render loop's costs. A frame of 2,000 visible quads of one material through
// RenderCameras (culling, queues, sorting, one pass setup and the renderer batch) on a 1x1
// viewport, against a hand loop that sets the pass once and draws each quad's buffer; and
// 10,000 opaque keys sorted as the forward loop sorts them (SortForwardPassKeys)
// against std::sort of the same number of plain 64-bit keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/camera/Camera.h"
#include "Runtime/camera/ForwardRenderLoop.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/renderers/MeshFilter.h"
#include "Runtime/camera/renderers/MeshRenderer.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/Shader.h"
#include "Tests/Support/GLES20TestDevice.h"

namespace render_loop_benchmark
{
// Two pairs of benchmarks live here, and each pair shares a fixture built before the timed loop,
// so that setup isn't measured. The frame pair builds RenderLoopBenchmarkScene: one side goes
// through the render manager, the other reads the scene's material, mesh and stored matrices
// directly. The scene's constructor can leave early with ready still false, so both sides check
// ready before they ask for the device. The sort pair builds SortBenchmarkKeys and copies the
// unsorted keys back at the start of every iteration, because both sorts work in place.
constexpr int kQuadCount = 2000;

// The engine, a device on a 1x1 framebuffer, one quad mesh, an orthographic camera and 2,000
// quads in its view.
struct RenderLoopBenchmarkScene
{
    // Builds the shared mesh and material first, then the camera, then the quads that refer to
    // them by instance ID. If the device can't be created it returns at once, with the pointers
    // null and the vectors empty; the object still counts as constructed, so the destructor runs
    // and has to cope with that state.
    RenderLoopBenchmarkScene()
    {
        StartEngineForBenchmarks();
        std::string error;
        if (!gles.Create(1, 1, error))
            return;
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 1.0f, 1.0f});
        mesh = CreateObjectOfType<Mesh>();
        mesh->AwakeFromLoad(kAwakeDefault);
        const Vector3f positions[4] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
        const ColorRGBA32 white{255, 255, 255, 255};
        const ColorRGBA32 colours[4] = {white, white, white, white};
        // Two triangles share the diagonal from corner 0 to corner 3, and both run the same way
        // round, so the quad faces one side as a whole.
        const uint32_t triangles[6] = {0, 2, 3, 0, 3, 1};
        mesh->SetVertices(positions, 4);
        mesh->SetColors32(colours, 4);
        mesh->SetTriangles(triangles, 6, 0);
        // Unlit fixed function drawing the vertex colours.
        shader = CreateObjectOfType<Shader>();
        shader->SetScript("Shader \"Benchmark/Vertex Colour\" { SubShader { Pass { Lighting Off "
                          "ColorMaterial AmbientAndDiffuse } } Fallback Off }");
        material = Darev::Material::CreateMaterial(*shader, 0);

        cameraObject = CreateGameObjectWithComponents("Camera", "Transform", "Camera", nullptr);
        auto* camera = static_cast<Camera*>(cameraObject->QueryComponentExactClassID(Camera::kClassID));
        camera->SetOrthographic(true);
        // Quad centres reach 49 across and 39 up, and their edges 49.5 and 39.5, so a half extent
        // of 50 on the square viewport holds them all.
        camera->SetOrthographicSize(50.0f);
        camera->SetClearFlags(kCameraClearSolidColor);
        static_cast<Transform*>(cameraObject->GetTransformComponent())->SetPosition(Vector3f(0, 0, -10));
        for (int i = 0; i < kQuadCount; ++i)
        {
            GameObject* quad = CreateGameObjectWithComponents("Quad", "Transform", "MeshFilter", "MeshRenderer", nullptr);
            // Fifty columns by forty rows, two units apart. Quad 0 lands at (-49, -39) and quad
            // 1999, in column 49 and row 39, at (49, 39). The quads are one unit wide, so none
            // overlap.
            const Vector3f position(static_cast<float>(i % 50) * 2.0f - 49.0f, static_cast<float>(i / 50) * 2.0f - 39.0f, 0);
            static_cast<Transform*>(quad->GetTransformComponent())->SetPosition(position);
            static_cast<MeshFilter*>(quad->QueryComponentExactClassID(MeshFilter::kClassID))
                ->SetSharedMesh(mesh->GetInstanceID());
            auto* renderer = static_cast<MeshRenderer*>(quad->QueryComponentExactClassID(MeshRenderer::kClassID));
            renderer->SetMaterialCount(1);
            renderer->SetMaterial(0, material->GetInstanceID());
            // Read after SetPosition and stored by value, in quad order, for the hand loop. Moving
            // a quad later would leave this copy behind and the two benchmarks would draw
            // different scenes.
            matrices.push_back(static_cast<Transform*>(quad->GetTransformComponent())->GetLocalToWorldMatrix());
            quads.push_back(quad);
        }
        // Runs once after the last quad is set up, so that pending renderer work isn't left for
        // the timed frames.
        Renderer::UpdatePendingRenderers();
        // Set last, so true means that every step above was reached.
        ready = true;
    }

    // Takes down the users before what they use: quads and camera, then the pending renderer
    // update, then mesh, material and shader. The null checks cover a constructor that returned
    // early. The device member is destroyed only after this body ends, so it is still there while
    // the objects go.
    ~RenderLoopBenchmarkScene()
    {
        for (GameObject* quad : quads)
            DestroyObjectImmediate(quad, true);
        if (cameraObject != nullptr)
            DestroyObjectImmediate(cameraObject, true);
        Renderer::UpdatePendingRenderers();
        if (mesh != nullptr)
            DestroySingleObject(mesh);
        if (material != nullptr)
            DestroySingleObject(material);
        if (shader != nullptr)
            DestroySingleObject(shader);
    }

    // Declared first and therefore destroyed last, after the other members.
    GLES20TestDevice gles;
    Mesh* mesh = nullptr;
    Shader* shader = nullptr;
    Darev::Material* material = nullptr;
    GameObject* cameraObject = nullptr;
    std::vector<GameObject*> quads;
    std::vector<Matrix4x4f> matrices;
    bool ready = false;
};

static void BM_RenderCameras2000Quads(benchmark::State& state)
{
    RenderLoopBenchmarkScene scene;
    if (!scene.ready)
    {
        state.SkipWithError("no device");
        // SkipWithError only marks the run and doesn't leave the function, so the return is what
        // keeps the code below from running without a scene.
        return;
    }
    GfxDevice& device = GetGfxDevice();
    for (auto _ : state)
    {
        device.BeginFrame();
        GetRenderManager().RenderCameras();
        device.EndFrame();
    }
    // Sits after the loop, so the time it takes isn't counted in any iteration.
    device.FinishRendering();
}
BENCHMARK(BM_RenderCameras2000Quads);

// The floor to compare with: no culling, queues or sorting, just one pass setup and 2,000 matrix
// and draw calls per frame.
static void BM_HandLoopDrawVBO2000Quads(benchmark::State& state)
{
    RenderLoopBenchmarkScene scene;
    if (!scene.ready)
    {
        state.SkipWithError("no device");
        return;
    }
    GfxDevice& device = GetGfxDevice();
    for (auto _ : state)
    {
        device.BeginFrame();
        // Done inside the loop, so each frame pays for one pass setup. The returned bindings are
        // needed twice: their source mask selects the vertex buffer, and every draw takes them
        // again.
        const ChannelBindings* channels = scene.material->SetPass(0, 0);
        VBO* buffer = scene.mesh->GetSharedVBO(channels->sourceMask);
        const SubMesh& subMesh = scene.mesh->GetSubMesh(0);
        for (const Matrix4x4f& matrix : scene.matrices)
        {
            // Has to come before the draw it belongs to. It is the only state that changes from
            // quad to quad.
            device.SetWorldMatrix(matrix.m_Data);
            buffer->DrawVBO(*channels, subMesh.firstByte, subMesh.indexCount,
                            static_cast<PrimitiveTopology>(subMesh.topology), subMesh.firstVertex,
                            subMesh.vertexCount);
        }
        device.EndFrame();
    }
    device.FinishRendering();
}
BENCHMARK(BM_HandLoopDrawVBO2000Quads);

constexpr int kKeyCount = 10000;

// Entries of a few materials, layers and queues at random distances, and one key per entry.
struct SortBenchmarkKeys
{
    // The fixed seed gives every run and both sort benchmarks the same data. The number drawn for
    // each field depends on the draws before it, so adding or reordering a draw changes all the
    // data that follows.
    SortBenchmarkKeys() : entries(kKeyCount)
    {
        std::mt19937 random(5);
        std::uniform_int_distribution<int> small(0, 7);
        std::uniform_real_distribution<float> distance(-1000.0f, 0.0f);
        for (int i = 0; i < kKeyCount; ++i)
        {
            RenderQueueEntry& entry = entries[static_cast<size_t>(i)];
            // Draws 0 to 7 give eight queues from 2000 to 2350; a draw of 3, for example, gives
            // 2150.
            entry.queue = static_cast<int16_t>(2000 + small(random) * 50);
            entry.materialSlot = static_cast<uint16_t>(small(random) & 1);
            entry.lightmapIndex = 255;
            entry.sortDistance = distance(random);
            keys.push_back(MakeForwardPassKey(static_cast<uint32_t>(i), small(random) & 1, 0, true, false));
            // The 32 random bits land on bits 20 to 51, so the low 20 bits and the top 12 stay as
            // they are in the pass key.
            plain.push_back(keys.back() ^ (uint64_t(random()) << 20));
        }
    }

    std::vector<RenderQueueEntry> entries;
    std::vector<ForwardPassKey> keys;
    std::vector<uint64_t> plain;
};

static void BM_ForwardPassSortOpaque10k(benchmark::State& state)
{
    SortBenchmarkKeys data;
    std::vector<ForwardPassKey> keys;
    for (auto _ : state)
    {
        // Restores the unsorted order; without it every iteration after the first would sort
        // sorted keys. The copy is timed, but the std::sort benchmark pays for one too. After the
        // first iteration the vector already has the room.
        keys = data.keys;
        SortForwardPassKeys(data.entries.data(), keys.data(), keys.size(), true);
        benchmark::DoNotOptimize(keys.data());
    }
}
BENCHMARK(BM_ForwardPassSortOpaque10k);

static void BM_StdSortKeys10k(benchmark::State& state)
{
    SortBenchmarkKeys data;
    std::vector<uint64_t> keys;
    for (auto _ : state)
    {
        keys = data.plain;
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
}
BENCHMARK(BM_StdSortKeys10k);
}
