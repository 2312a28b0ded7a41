// Per-object lights: one camera's light culling of 8 point lights and a directional light,
// then for 1,000 renderers the lights reaching each and its light set, against a plain loop
// of each renderer's 8 sphere-box tests and a sort of 8 floats.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/camera/Camera.h"
#include "Runtime/camera/Light.h"
#include "Runtime/camera/LightCulling.h"
#include "Runtime/camera/ObjectLights.h"
#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/camera/renderers/MeshRenderer.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/transform/Transform.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace lights_benchmark
{
// Times the per-object light work of one frame against a bare geometric loop over the same data.
// LightsBenchmarkScene creates the camera, the lights and the renderer records once, and works out
// the culling parameters from the camera. The engine benchmark then culls the lights for the
// camera and, for each record, collects the lights that reach it and builds a set from them. The
// baseline needs only the point lights' positions and the records' world boxes.
constexpr int kRendererCount = 1000;
constexpr int kPointLightCount = 8;

// A camera at (0, 0, -20) looking along +z, the lights in its view and 1,000 renderer records
// spread over the same space (their bounds as culling left them).
struct LightsBenchmarkScene
{
    LightsBenchmarkScene()
    {
        StartEngineForBenchmarks();
        cameraObject = CreateGameObjectWithComponents("Camera", "Transform", "Camera", nullptr);
        camera = static_cast<Camera*>(cameraObject->QueryComponentExactClassID(Camera::kClassID));
        static_cast<Transform*>(cameraObject->GetTransformComponent())->SetPosition(Vector3f(0, 0, -20));
        rendererObject = CreateGameObjectWithComponents("Renderer", "Transform", "MeshFilter", "MeshRenderer", nullptr);
        // The cast goes down to MeshRenderer and then up to BaseRenderer, so that the compiler
        // knows the full type and can adjust the pointer to that base.
        auto* renderer = static_cast<BaseRenderer*>(
            static_cast<MeshRenderer*>(rendererObject->QueryComponentExactClassID(MeshRenderer::kClassID)));

        // A fixed seed, so both benchmarks get the same lights and boxes.
        std::mt19937 random(5);
        std::uniform_real_distribution<float> across(-8.0f, 8.0f), size(0.2f, 1.0f);
        // The directional light must stay first: the baseline starts at index 1 to leave it out.
        lightObjects.push_back(CreateGameObjectWithComponents("Sun", "Transform", "Light", nullptr));
        static_cast<Light*>(lightObjects.back()->QueryComponentExactClassID(Light::kClassID))->SetType(kDirectionalLight);
        for (int i = 0; i < kPointLightCount; ++i)
        {
            GameObject* holder = CreateGameObjectWithComponents("Point", "Transform", "Light", nullptr);
            static_cast<Transform*>(holder->GetTransformComponent())
                ->SetPosition(Vector3f(across(random), across(random), across(random)));
            auto* light = static_cast<Light*>(holder->QueryComponentExactClassID(Light::kClassID));
            light->SetType(kPointLight);
            // The baseline repeats this range as the 6.0f in its sphere test; the two must change
            // together.
            light->SetRange(6.0f);
            lightObjects.push_back(holder);
        }
        nodes.resize(kRendererCount);
        for (VisibleNode& node : nodes)
        {
            // All records share one renderer; they differ only in their transforms and boxes.
            node.renderer = renderer;
            const Vector3f centre(across(random), across(random), across(random));
            const float extent = size(random);
            // The matrix only moves the box, without turning or scaling it, so the local and world
            // boxes have the same extents and differ only in their centres.
            node.transformInfo.worldMatrix.SetTranslate(centre);
            node.transformInfo.localAABB = AABB{Vector3f(0, 0, 0), Vector3f(extent, extent, extent)};
            node.transformInfo.worldAABB = AABB{centre, Vector3f(extent, extent, extent)};
        }
        // Comes after the camera has been moved to z = -20, so the parameters describe its final
        // place.
        camera->CalculateCullingParameters(parameters);
    }
    ~LightsBenchmarkScene()
    {
        for (GameObject* holder : lightObjects)
            DestroyObjectImmediate(holder, true);
        DestroyObjectImmediate(rendererObject, true);
        DestroyObjectImmediate(cameraObject, true);
    }

    // Declared first, so the recording device exists before the constructor's body starts the
    // engine, and outlives the objects that the destructor destroys.
    ScopedRecordingGfxDevice device;
    GameObject* cameraObject = nullptr;
    GameObject* rendererObject = nullptr;
    Camera* camera = nullptr;
    std::vector<GameObject*> lightObjects;
    std::vector<VisibleNode> nodes;
    SceneCullingParameters parameters;
};

static void BM_ObjectLights1000Renderers(benchmark::State& state)
{
    LightsBenchmarkScene scene;
    LightCullingContext context;
    CameraLights lights;
    ObjectLightSetBuffer buffer;
    std::vector<int32_t> indices;
    // More than the 9 lights of the scene, so the list need not grow inside the timed loop.
    indices.reserve(16);
    size_t additive = 0;
    for (auto _ : state)
    {
        PrepareLightCullingContext(*scene.camera, scene.camera->GetPosition(), nullptr, 0, false, &scene.parameters,
                                   context);
        CullCameraLights(scene.parameters, context, lights);
        // The buffer is shared by all renderers of an iteration and emptied at the start of the
        // next; otherwise the sets would pile up for as long as the benchmark runs.
        buffer.Clear();
        for (const VisibleNode& node : scene.nodes)
        {
            // Drops the previous renderer's lights but keeps the reserved storage.
            indices.clear();
            const TransformInfo& info = node.transformInfo;
            CollectLightsAffectingObject(lights, info.worldAABB, info.localAABB, info.worldMatrix, kRendererMesh, 1u,
                                         false, false, 1.0f, indices);
            const size_t offset = BuildObjectLightSet(buffer, indices.data(), static_cast<int>(indices.size()), lights,
                                                      node, false, false, false, 4, false, ColorRGBAf{});
            // The set is read back through its offset in the buffer, and the running sum gives the
            // loop a result that DoNotOptimize keeps alive.
            additive += static_cast<size_t>(buffer.At(offset).additiveLightCount);
        }
        benchmark::DoNotOptimize(additive);
    }
    // Expects 9 lights, the 8 point lights and the directional one. It looks at the last
    // iteration's result, after timing has ended.
    if (lights.lights.size() != kPointLightCount + 1)
        state.SkipWithError("every light should reach the camera");
}
BENCHMARK(BM_ObjectLights1000Renderers);

static void BM_PlainSphereBoxLoop1000Renderers(benchmark::State& state)
{
    LightsBenchmarkScene scene;
    std::vector<Vector3f> centres;
    // Skips the directional light, which has no sphere to test. The positions are read here once,
    // outside the timed loop.
    for (size_t i = 1; i < scene.lightObjects.size(); ++i)
        centres.push_back(static_cast<Transform*>(scene.lightObjects[i]->GetTransformComponent())->GetPosition());
    float importance[kPointLightCount];
    for (auto _ : state)
    {
        for (const VisibleNode& node : scene.nodes)
        {
            // A light that reaches the box is given its squared distance, 9 for a light 3 units
            // away, and one that misses gets 0. All 8 entries are rewritten for each renderer, so
            // the order left by the last sort does no harm.
            for (int i = 0; i < kPointLightCount; ++i)
                importance[i] = IntersectAABBSphere(node.transformInfo.worldAABB, centres[static_cast<size_t>(i)], 6.0f)
                                    ? SqrMagnitude(centres[static_cast<size_t>(i)] - node.transformInfo.worldAABB.center)
                                    : 0.0f;
            std::sort(importance, importance + kPointLightCount);
            benchmark::DoNotOptimize(importance);
        }
    }
}
BENCHMARK(BM_PlainSphereBoxLoop1000Renderers);
}
