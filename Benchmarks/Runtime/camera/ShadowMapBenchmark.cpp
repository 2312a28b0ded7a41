// A directional light's shadow map over 500 casters of one material on a 1x1 viewport of the
// OpenGL ES 3.0 device: RenderShadowMap (caster culling, parts, the cascade fit, the sorted and
// batched caster draws), against a hand loop that makes the same map current, sets the caster
// pass once and draws the 500 meshes' buffers.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/camera/Camera.h"
#include "Runtime/camera/Light.h"
#include "Runtime/camera/LightingQualitySettings.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/camera/renderers/MeshFilter.h"
#include "Runtime/camera/renderers/MeshRenderer.h"
#include "Runtime/camera/shadows/ShadowMap.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TemporaryRenderTexturePool.h"
#include "Tests/Support/GLES30TestDevice.h"

namespace shadow_map_benchmark
{
// Both benchmarks build the same scene of 500 quads, a camera and a directional light, and cull it
// once in the constructor. The engine side passes the kept cull results and receiver bounds to
// RenderShadowMap on every iteration, so camera culling isn't part of its time. The hand loop
// takes a map from the same pool and draws the stored matrices with the caster pass. Each
// iteration gives its map back to the pool. The scene is usable only if the device was created and
// culling found a main light, which ready records.
constexpr int kCasterCount = 500;

struct ShadowMapBenchmarkScene
{
    // The order matters: quality settings, light and casters must be in place before the camera
    // culls, because the benchmarks reuse that one result. A failed device returns early with
    // ready false and the pointers null.
    ShadowMapBenchmarkScene()
    {
        StartEngineForBenchmarks();
        std::string error;
        if (!gles.Create(1, 1, error))
            return;
        // The engine start of the benchmarks makes no pool; shadow maps come from one.
        if (GetTemporaryRenderTexturePool() == nullptr)
            CreateTemporaryRenderTexturePool();
        CameraLightingSettingsFunctions quality = GetCameraLightingSettingsFunctions();
        quality.shadows = [] { return 1; };
        quality.shadowDistance = [] { return 60.0f; };
        SetCameraLightingSettingsFunctions(quality);
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 1.0f, 1.0f});
        mesh = CreateObjectOfType<Mesh>();
        mesh->AwakeFromLoad(kAwakeDefault);
        const Vector3f positions[4] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
        const uint32_t triangles[6] = {0, 2, 3, 0, 3, 1};
        mesh->SetVertices(positions, 4);
        mesh->SetTriangles(triangles, 6, 0);
        shader = CreateObjectOfType<Shader>();
        // The first pass is an ordinary one and the second carries the shadow caster tag, so the
        // material has a pass for SetShadowCasterPass to select.
        shader->SetScript("Shader \"Benchmark/Caster\" { SubShader { Pass { Lighting Off } "
                          "Pass { Tags { \"LIGHTMODE\"=\"SHADOWCASTER\" } Lighting Off } } Fallback Off }");
        material = Darev::Material::CreateMaterial(*shader, 0);

        cameraObject = CreateGameObjectWithComponents("Camera", "Transform", "Camera", nullptr);
        camera = static_cast<Camera*>(cameraObject->QueryComponentExactClassID(Camera::kClassID));
        camera->SetFar(100.0f);
        static_cast<Transform*>(cameraObject->GetTransformComponent())->SetPosition(Vector3f(0, 0, -30));
        lightObject = CreateGameObjectWithComponents("Sun", "Transform", "Light", nullptr);
        static_cast<Transform*>(lightObject->GetTransformComponent())
            ->SetRotation(EulerToQuaternion(Vector3f(0.7f, 0.2f, 0.0f)));
        auto* light = static_cast<Light*>(lightObject->QueryComponentExactClassID(Light::kClassID));
        light->SetType(kDirectionalLight);
        light->SetShadowType(1);
        for (int i = 0; i < kCasterCount; ++i)
        {
            GameObject* quad = CreateGameObjectWithComponents("Caster", "Transform", "MeshFilter", "MeshRenderer", nullptr);
            // Twenty-five columns by twenty rows, one unit apart. Caster 0 sits at (-12, -10) and
            // caster 499, in column 24 and row 19, at (12, 9). The quads are one unit wide, so
            // neighbours touch without overlapping.
            const Vector3f position(static_cast<float>(i % 25) - 12.0f, static_cast<float>(i / 25) - 10.0f, 0);
            static_cast<Transform*>(quad->GetTransformComponent())->SetPosition(position);
            static_cast<MeshFilter*>(quad->QueryComponentExactClassID(MeshFilter::kClassID))
                ->SetSharedMesh(mesh->GetInstanceID());
            auto* renderer = static_cast<MeshRenderer*>(quad->QueryComponentExactClassID(MeshRenderer::kClassID));
            renderer->SetMaterialCount(1);
            renderer->SetMaterial(0, material->GetInstanceID());
            renderer->SetCastShadows(true);
            // Stored by value once the position is set, so the hand loop can draw without going
            // back to the transforms.
            matrices.push_back(static_cast<Transform*>(quad->GetTransformComponent())->GetLocalToWorldMatrix());
            quads.push_back(quad);
        }
        Renderer::UpdatePendingRenderers();
        // Comes after the pending renderer update, so that the new casters are known to it. The
        // result stays in the scene because both the light culling context and the light are read
        // from it later.
        camera->Cull(results);
        // Starts from an empty box and grows to cover two corners. The quads span -12.5 to 12.5
        // across and -10.5 to 9.5 up at depth 0, so the box encloses them with a little room on
        // each side.
        receivers = MinMaxAABB::Empty();
        receivers.Encapsulate(Vector3f(-13, -11, -1));
        receivers.Encapsulate(Vector3f(13, 11, 1));
        // The engine benchmark reads the first culled light, so a scene without a main light must
        // not count as ready.
        ready = results.lights.hasMainLight;
    }

    // Removes casters, camera and light before the mesh, material and shader they use. The checks
    // against null are for a constructor that stopped early, and the device outlives this body
    // because members are destroyed after it.
    ~ShadowMapBenchmarkScene()
    {
        for (GameObject* quad : quads)
            DestroyObjectImmediate(quad, true);
        for (GameObject* object : {cameraObject, lightObject})
            if (object != nullptr)
                DestroyObjectImmediate(object, true);
        Renderer::UpdatePendingRenderers();
        if (mesh != nullptr)
            DestroySingleObject(mesh);
        if (material != nullptr)
            DestroySingleObject(material);
        if (shader != nullptr)
            DestroySingleObject(shader);
    }

    GLES30TestDevice gles;
    Mesh* mesh = nullptr;
    Shader* shader = nullptr;
    Darev::Material* material = nullptr;
    GameObject* cameraObject = nullptr;
    GameObject* lightObject = nullptr;
    Camera* camera = nullptr;
    std::vector<GameObject*> quads;
    std::vector<Matrix4x4f> matrices;
    CullResults results;
    MinMaxAABB receivers;
    bool ready = false;
};

static void BM_RenderShadowMap500Casters(benchmark::State& state)
{
    ShadowMapBenchmarkScene scene;
    if (!scene.ready)
    {
        state.SkipWithError("no device or no light");
        return;
    }
    GfxDevice& device = GetGfxDevice();
    TemporaryRenderTexturePool& pool = *GetTemporaryRenderTexturePool();
    for (auto _ : state)
    {
        device.BeginFrame();
        // A fresh context for each iteration, so nothing carries over from the previous map.
        ShadowPassContext context;
        context.culling = scene.results.lightCullingContext;
        Matrix4x4f matrices[4];
        RenderTexture* map = RenderShadowMap(context, scene.results.lights.lights[0], scene.receivers, matrices);
        // No map means there is nothing to release or measure, so the run is marked as failed and
        // the loop ends.
        if (map == nullptr)
        {
            state.SkipWithError("no shadow map");
            break;
        }
        // Returned on every pass of the loop, so the pool can hand it out again and maps don't
        // pile up as iterations go on.
        pool.Release(map);
        device.EndFrame();
    }
    device.FinishRendering();
}
BENCHMARK(BM_RenderShadowMap500Casters);

static void BM_HandLoopCasterPass500Meshes(benchmark::State& state)
{
    ShadowMapBenchmarkScene scene;
    if (!scene.ready)
    {
        state.SkipWithError("no device or no light");
        return;
    }
    GfxDevice& device = GetGfxDevice();
    TemporaryRenderTexturePool& pool = *GetTemporaryRenderTexturePool();
    const float white[4] = {1, 1, 1, 1};
    for (auto _ : state)
    {
        device.BeginFrame();
        // The same map RenderShadowMap takes on this screen: 32 texels, a shadow map format.
        RenderTexture* map = pool.GetTemporary(32, 32, kDepthFormat16, kRTFormatShadowMap, 0,
                                               TemporaryRenderTexturePool::kReadWriteDefault, 1);
        // The map has to be the active target before the clear and the draws, or they would go to
        // whatever target was active before.
        RenderTexture::SetActive(map, 0, -1, RenderTexture::kActivationDeviceFlag1 | RenderTexture::kActivationDeviceFlag2);
        // Depth 1 is the far end of the range, so every caster drawn afterwards is nearer than the
        // cleared map. The colour is cleared to 1 as well.
        device.Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, white, 1.0f, 0);
        // Set once per iteration for all 500 draws. The source mask of the returned bindings then
        // picks the mesh buffer that carries the channels this pass reads.
        const ChannelBindings* channels = scene.material->SetShadowCasterPass(0);
        VBO* buffer = scene.mesh->GetSharedVBO(channels->sourceMask);
        const SubMesh& subMesh = scene.mesh->GetSubMesh(0);
        for (const Matrix4x4f& matrix : scene.matrices)
        {
            // The one piece of state that differs between casters, so it must be set before each
            // draw.
            device.SetWorldMatrix(matrix.m_Data);
            buffer->DrawVBO(*channels, subMesh.firstByte, subMesh.indexCount,
                            static_cast<PrimitiveTopology>(subMesh.topology), subMesh.firstVertex, subMesh.vertexCount);
        }
        pool.Release(map);
        device.EndFrame();
    }
    device.FinishRendering();
}
BENCHMARK(BM_HandLoopCasterPass500Meshes);
}
