// The liquid surface's frame: a 100-unit surface (1,001 columns) with the camera over 40 of them,
// its LateUpdate summing the default wave where the camera looks, refreshing every vertex and
// uploading them, against a loop summing the same wave for those columns into the vertex array
// and assigning it through the script mesh's vertices.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "Benchmarks/Game/GameScripts.h"
#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Game/Doodads/Liquid.h"
#include "Game/Doodads/LiquidSineWave.h"
#include "Game/World/TobbinCamera.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/core/time/TimeManager.h"
#include "ScriptEngine/Mesh.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"

namespace LiquidBenchmarks
{
namespace SE = RevazErevav;
using Corvane::Speck::Liquid;
using Corvane::Speck::LiquidSineWave;
using SE::Vector3;

constexpr float kWidth = 100.0f;
// Two units each side: 40 columns in view.
constexpr float kHalfView = 2.0f;

// The engine with the game's scripts awake and a time manager, once for the program.
void StartGameScriptsWithClock()
{
    StartGameScripts();
    static const bool started = [] {
        // The camera's view is worked out once a frame, by the engine's frame count.
        if (GetManagerFromContext(kTimeManagerSlot) == nullptr)
            SetManagerInContext(kTimeManagerSlot, CreateObjectOfType<TimeManager>(kMemManager));
        return true;
    }();
    (void)started;
}

// The surface from x 0 and the camera rig over its middle.
class SurfaceScene
{
public:
    SurfaceScene()
    {
        TagManager::ResetDefaults();
        SE::GameObject* cameraObject = Made("GameCamera", kWidth / 2.0f);
        cameraObject->set_tag(ScriptRuntime::StringNewUTF8("MainCamera"));
        auto* camera = cameraObject->AddComponent<SE::Camera>();
        m_Rig = cameraObject->AddComponent<Corvane::Speck::TobbinCamera>();
        m_Rig->set_enabled(false);
        m_Rig->m_orthoGameplayCameras = ScriptNewArray<SE::Camera*>(1);
        (*m_Rig->m_orthoGameplayCameras)[0] = camera;
        m_Rig->m_halfWidth = kHalfView;
        m_Rig->m_halfHeight = kHalfView;
        Corvane::Speck::TobbinCamera::set_instance(m_Rig);

        SE::GameObject* surface = Made("Surface", 0.0f);
        surface->AddComponent<SE::MeshFilter>();
        surface->AddComponent<SE::MeshRenderer>();
        m_Liquid = surface->AddComponent<Liquid>();
        m_Liquid->m_defaultSineWaves = ScriptNewArray<LiquidSineWave*>(1);
        (*m_Liquid->m_defaultSineWaves)[0] = ScriptNew<LiquidSineWave>();
        m_Liquid->SpawnWater(kWidth);
    }
    ~SurfaceScene()
    {
        Corvane::Speck::TobbinCamera::set_instance(nullptr);
        for (SE::GameObject* object : m_Objects)
            SE::Object::DestroyImmediate(object);
    }
    SurfaceScene(const SurfaceScene&) = delete;
    SurfaceScene& operator=(const SurfaceScene&) = delete;

    Liquid* m_Liquid = nullptr;
    Corvane::Speck::TobbinCamera* m_Rig = nullptr;

private:
    SE::GameObject* Made(const char* name, float x)
    {
        auto* object = ScriptNew<SE::GameObject>(ScriptRuntime::StringNewUTF8(name));
        object->get_transform()->set_position(Vector3(x, 0.0f, -10.0f));
        m_Objects.push_back(object);
        return object;
    }
    std::vector<SE::GameObject*, traceable_allocator<SE::GameObject*>> m_Objects;
};

void BM_LiquidLateUpdate1001Columns(benchmark::State& state)
{
    StartGameScriptsWithClock();
    SurfaceScene scene;
    for (auto _ : state)
        scene.m_Liquid->LateUpdate();
    benchmark::DoNotOptimize(scene.m_Liquid->m_vertices);
}
BENCHMARK(BM_LiquidLateUpdate1001Columns)->Unit(benchmark::kMicrosecond);

void BM_PlainWaveColumnsAndUpload1001(benchmark::State& state)
{
    StartGameScriptsWithClock();
    SurfaceScene scene;
    const int32_t columns = scene.m_Liquid->XPos->GetLength();
    std::vector<float> heights(static_cast<std::size_t>(columns), 0.0f);
    ScriptArrayOf<Vector3>* vertices = ScriptNewArray<Vector3>(2 * columns);
    SE::Mesh* mesh = scene.m_Liquid->m_liquidMesh;
    const float minX = kWidth / 2.0f - kHalfView - 0.1f;
    const float maxX = kWidth / 2.0f + kHalfView + 0.1f;
    const float t = 0.0f;
    for (auto _ : state)
    {
        for (int32_t j = 0; j < columns; ++j)
        {
            const float x = static_cast<float>(j) * 0.1f;
            if (x >= minX && x <= maxX)
                heights[j] = std::sin(2.0f * std::numbers::pi_v<float> * (t * 10.0f + x) / 2.0f);
            (*vertices)[2 * j] = Vector3(x, heights[j], -1.0f);
            (*vertices)[2 * j + 1] = Vector3(x, -0.5f, -1.0f);
        }
        mesh->set_vertices(vertices);
    }
    benchmark::DoNotOptimize(heights.data());
}
BENCHMARK(BM_PlainWaveColumnsAndUpload1001)->Unit(benchmark::kMicrosecond);
}
