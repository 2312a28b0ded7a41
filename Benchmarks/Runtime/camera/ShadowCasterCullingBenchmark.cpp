// A directional light's shadow casters culled among 10,000 scene renderers through
// CullShadowCasters (caster planes, the per-node test, the caster candidates), against a plain
// loop testing the same boxes against the same caster planes.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/camera/Camera.h"
#include "Runtime/camera/Light.h"
#include "Runtime/camera/LightCulling.h"
#include "Runtime/camera/LightingQualitySettings.h"
#include "Runtime/camera/renderers/MeshRenderer.h"
#include "Runtime/camera/shadows/ShadowCasterCulling.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/transform/Transform.h"

namespace shadow_caster_culling_benchmark
{
// The load is 10,000 boxes and scene nodes that share one renderer object, which avoids creating
// 10,000 game objects. ShadowCasterScene's constructor sets up camera and light, fills the culling
// parameters, prepares the light culling context from them and derives a set of caster planes. The
// engine benchmark hands light and context to CullShadowCasters, which fills the scene's index
// lists. The baseline uses only the boxes and the ready-made planes.
constexpr int kRendererCount = 10000;

struct ShadowCasterScene
{
    // Both vectors get their full size up front, because the culling parameters later keep raw
    // pointers into them.
    ShadowCasterScene() : nodes(kRendererCount), bounds(kRendererCount)
    {
        StartEngineForBenchmarks();
        CameraLightingSettingsFunctions quality = GetCameraLightingSettingsFunctions();
        // Starts from the current set of functions and replaces two, so the others stay in force.
        // This comes before the context is prepared. The shadow distance of 40 is well inside the
        // far plane of 100.
        quality.shadows = [] { return 1; };
        quality.shadowDistance = [] { return 40.0f; };
        SetCameraLightingSettingsFunctions(quality);
        cameraObject = CreateGameObjectWithComponents("Camera", "Transform", "Camera", nullptr);
        camera = static_cast<Camera*>(cameraObject->QueryComponentExactClassID(Camera::kClassID));
        camera->SetFar(100.0f);
        rendererObject = CreateGameObjectWithComponents("Renderer", "Transform", "MeshFilter", "MeshRenderer", nullptr);
        // Goes down to MeshRenderer first and then up to BaseRenderer, so that the compiler can
        // apply whatever pointer offset that base needs.
        auto* renderer = static_cast<BaseRenderer*>(
            static_cast<MeshRenderer*>(rendererObject->QueryComponentExactClassID(MeshRenderer::kClassID)));
        renderer->SetCastShadows(true);
        lightObject = CreateGameObjectWithComponents("Sun", "Transform", "Light", nullptr);
        static_cast<Transform*>(lightObject->GetTransformComponent())
            ->SetRotation(EulerToQuaternion(Vector3f(0.8f, 0.3f, 0.0f)));
        light = static_cast<Light*>(lightObject->QueryComponentExactClassID(Light::kClassID));
        light->SetType(kDirectionalLight);

        std::mt19937 random(7);
        // Heights are scaled by 0.3 below, so centres span -60 to 60 across, -18 to 18 up and -30
        // to 120 in depth. That is far more than the shadow distance covers, so some boxes should
        // cast and others not, which the engine benchmark checks at its end.
        std::uniform_real_distribution<float> across(-60.0f, 60.0f), depth(-30.0f, 120.0f), size(0.2f, 1.0f);
        for (int i = 0; i < kRendererCount; ++i)
        {
            nodes[i].renderer = renderer;
            nodes[i].layer = 0;
            const float extent = size(random);
            bounds[i] = AABB{Vector3f(across(random), across(random) * 0.3f, depth(random)),
                             Vector3f(extent, extent, extent)};
        }
        camera->CalculateCullingParameters(parameters);
        // Filled in after CalculateCullingParameters, which is given the same struct, and before
        // the context is prepared from it. The pointers stay good only while the two vectors
        // aren't resized.
        parameters.renderers[kDynamicSceneNodes] = {bounds.data(), nodes.data(), kRendererCount};
        PrepareLightCullingContext(*camera, camera->GetPosition(), nullptr, 0, false, &parameters, context);
        // Room for every renderer in each list, so even a result that keeps them all fits. The
        // contents are left unset, so only entries below a list's count mean anything.
        for (VisibleIndexList& list : lists)
            list.indices.resize_uninitialized(kRendererCount);
        const bool noSkip[6] = {};
        // These planes serve the baseline alone, which therefore times just the box tests. They
        // come from the same context and light direction as the engine's call, so both sides cull
        // against the same volume.
        BuildShadowCasterCullingPlanes(context.shadowFrustumPlanes, context.cullClipToWorld, context.eyePosition,
                                       kDirectionalLight, light->GetWorldDirection(1.0f), planes, noSkip, 1.0f,
                                       context.shadowDistanceOverFar);
    }
    // Needs no null checks, since the constructor has no early return.
    ~ShadowCasterScene()
    {
        DestroyObjectImmediate(lightObject, true);
        DestroyObjectImmediate(rendererObject, true);
        DestroyObjectImmediate(cameraObject, true);
    }

    GameObject* cameraObject = nullptr;
    GameObject* rendererObject = nullptr;
    GameObject* lightObject = nullptr;
    Camera* camera = nullptr;
    Light* light = nullptr;
    std::vector<SceneNode> nodes;
    std::vector<AABB> bounds;
    SceneCullingParameters parameters;
    LightCullingContext context;
    ShadowCasterPlanes planes;
    VisibleIndexList lists[kCullingSourceCount];
};

static void BM_CullShadowCasters10k(benchmark::State& state)
{
    ShadowCasterScene scene;
    for (auto _ : state)
    {
        CullShadowCasters(*scene.light, scene.context, false, scene.lists);
        benchmark::DoNotOptimize(scene.lists[kDynamicSceneNodes].count);
    }
    // A count of zero or of all 10,000 would mean the planes separated nothing, and the timing
    // would say little about culling. The check is outside the loop and isn't timed.
    if (scene.lists[kDynamicSceneNodes].count == 0 || scene.lists[kDynamicSceneNodes].count == kRendererCount)
        state.SkipWithError("some renderers and not all should cast into the view");
}
BENCHMARK(BM_CullShadowCasters10k);

static void BM_PlainCasterPlaneLoop10k(benchmark::State& state)
{
    ShadowCasterScene scene;
    // Sized for the case where every box passes, so the write index below can't run past the end.
    std::vector<int32_t> casters(kRendererCount);
    for (auto _ : state)
    {
        int count = 0;
        // Packs the passing indices to the front: if only boxes 2 and 5 pass, casters starts with
        // 2, 5 and count ends at 2.
        for (int i = 0; i < kRendererCount; ++i)
            if (IntersectAABBPlanes(scene.bounds[i], scene.planes.planes, scene.planes.count))
                casters[count++] = i;
        benchmark::DoNotOptimize(casters.data());
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_PlainCasterPlaneLoop10k);
}
