// Sprite batches. 1,000 sprite renderers (4 vertices, one texture) drawn through
// SpriteRenderer::RenderBatch on a 1x1 viewport, against the device's sprite batching fed the
// same sprites in the same runs of at most 2048 indices: the renderers' walk, runs and fences
// against the bare batching calls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/renderers/SpriteRenderer.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/textures/Texture2D.h"
#include "Tests/Support/GLES20TestDevice.h"

namespace sprite_renderer_benchmark
{
constexpr int kSpriteCount = 1000;

// Everything both benchmarks draw: one textured sprite, one material and a renderer per entry.
// Each benchmark builds its own scene outside its timed loop and must check ready before it
// touches the device.
struct SpriteBenchmarkScene
{
    SpriteBenchmarkScene()
    {
        StartEngineForBenchmarks();
        std::string error;
        // Leaving here keeps ready false, the asset pointers null and both lists empty, a state
        // the destructor can handle.
        if (!gles.Create(1, 1, error))
            return;
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 1.0f, 1.0f});
        texture = CreateObjectOfType<Texture2D>();
        texture->InitTexture(4, 4, kTexFormatRGBA32, 0);
        texture->Apply(false, false);
        sprite = CreateObjectOfType<Sprite>();
        SpriteRenderData& data = sprite->GetRenderData();
        // A unit square centred on the origin, its corners in the order bottom left, bottom right,
        // top left, top right. The triangles 0-2-3 and 0-3-1 share the diagonal 0-3 and wind the
        // same way.
        data.vertices = {{{-0.5f, -0.5f, 0}, {0, 0}}, {{0.5f, -0.5f, 0}, {1, 0}}, {{-0.5f, 0.5f, 0}, {0, 1}},
                         {{0.5f, 0.5f, 0}, {1, 1}}};
        data.indices = {0, 2, 3, 0, 3, 1};
        data.texture = PPtr<Texture2D>(texture);
        shader = CreateObjectOfType<Shader>();
        shader->SetScript("Shader \"Benchmark/Sprite\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } "
                          "SubShader { Pass { Cull Off ZWrite Off Blend SrcAlpha OneMinusSrcAlpha "
                          "ColorMaterial AmbientAndDiffuse SetTexture [_MainTex] { combine texture * primary } } } "
                          "Fallback Off }");
        material = Darev::Material::CreateMaterial(*shader, 0);
        for (int i = 0; i < kSpriteCount; ++i)
        {
            GameObject* holder = CreateGameObjectWithComponents("Sprite", "Transform", "SpriteRenderer", nullptr);
            auto* renderer =
                static_cast<SpriteRenderer*>(holder->QueryComponentExactClassID(SpriteRenderer::kClassID));
            // All renderers name the same sprite by instance id, so they also share its texture
            // and geometry.
            renderer->SetSprite(sprite->GetInstanceID());
            RendererBatchEntry entry{};
            Matrix4x4f matrix;
            matrix.SetIdentity();
            // Element 12 is the x translation. The sprites repeat over 40 columns: i = 0 gives
            // -20, i = 39 gives 19 and i = 40 starts again at -20.
            matrix.m_Data[12] = static_cast<float>(i % 40) - 20.0f;
            std::memcpy(entry.matrix, matrix.m_Data, sizeof(entry.matrix));
            entry.renderer = renderer;
            entries.push_back(entry);
            holders.push_back(holder);
        }
        // Set last, so that true means every object and entry exists.
        ready = true;
    }

    // Renderers go before the assets they refer to. Among the assets, the material goes before its
    // shader and the sprite before its texture.
    ~SpriteBenchmarkScene()
    {
        for (GameObject* holder : holders)
            DestroyObjectImmediate(holder, true);
        Renderer::UpdatePendingRenderers();
        // The pointers are still null if the device could not be created.
        for (Object* object : std::initializer_list<Object*>{material, shader, sprite, texture})
            if (object != nullptr)
                DestroySingleObject(object);
    }

    // Members are destroyed only after the destructor body has run, so the device outlives the
    // objects released there.
    GLES20TestDevice gles;
    Texture2D* texture = nullptr;
    Sprite* sprite = nullptr;
    Shader* shader = nullptr;
    Darev::Material* material = nullptr;
    std::vector<GameObject*> holders;
    std::vector<RendererBatchEntry> entries;
    bool ready = false;
};

static void BM_SpriteRendererRenderBatch1000(benchmark::State& state)
{
    SpriteBenchmarkScene scene;
    if (!scene.ready)
    {
        state.SkipWithError("no device");
        return;
    }
    GfxDevice& device = GetGfxDevice();
    for (auto _ : state)
    {
        device.BeginFrame();
        const ChannelBindings* channels = scene.material->SetPass(0, 0);
        SpriteRenderer::RenderBatch(scene.entries.data(), kSpriteCount, *channels);
        device.EndFrame();
    }
    // Called after the loop, so its cost stays out of the measured time.
    device.FinishRendering();
}
BENCHMARK(BM_SpriteRendererRenderBatch1000);

// The baseline: it repeats the frame and pass setup of the renderer benchmark, but feeds the
// matrices to the device itself.
static void BM_DeviceSpriteBatching1000(benchmark::State& state)
{
    SpriteBenchmarkScene scene;
    if (!scene.ready)
    {
        state.SkipWithError("no device");
        return;
    }
    GfxDevice& device = GetGfxDevice();
    const SpriteRenderDataView view = scene.sprite->GetRenderData().GetView();
    const uint32_t colour = 0xffffffffu;
    // Integer division keeps whole sprites in a run. With 2048 indices at most and 6 per sprite, a
    // run holds 341 sprites, or 2046 indices.
    const int runLength = static_cast<int>(SpriteRenderer::kMaxBatchIndices) / view.indexCount;
    for (auto _ : state)
    {
        device.BeginFrame();
        const ChannelBindings* channels = scene.material->SetPass(0, 0);
        const uint32_t mask = Sprite::GetVertexChannelMask(channels->sourceMask);
        for (int first = 0; first < kSpriteCount; first += runLength)
        {
            // The last run is shorter: 1,000 sprites split into 341, 341 and 318.
            const int count = std::min(runLength, kSpriteCount - first);
            // The totals must cover the sprites added below: a full run announces 1364 vertices
            // and 2046 indices, the last one 1272 and 1908.
            device.BeginDynamicBatching(*channels, mask, static_cast<uint32_t>(count * view.vertexCount),
                                        static_cast<uint32_t>(count * view.indexCount), kPrimitiveTriangles);
            for (int i = first; i < first + count; ++i)
                device.DynamicBatchSprite(scene.entries[static_cast<size_t>(i)].matrix, &view, colour);
            device.EndDynamicBatching(0);
        }
        device.EndFrame();
    }
    device.FinishRendering();
}
BENCHMARK(BM_DeviceSpriteBatching1000);
} // namespace sprite_renderer_benchmark
