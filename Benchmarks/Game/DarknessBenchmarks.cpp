// A dark room's frame: 50 lights before the main camera, ten of them in view, each light's Update
// (its viewport position, the visibility test, its slot kept) and the manager's LateUpdate (the
// aspect and ten hole positions), against 50 viewport positions with their visibility tests and 11
// material writes in a plain loop.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Benchmarks/Game/GameScripts.h"
#include "Game/Visuals/DarkRemover.h"
#include "Game/Visuals/DarknessManager.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/core/time/TimeManager.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"

namespace DarknessBenchmarks
{
namespace SE = RevazErevav;
using Corvane::Speck::DarknessManager;
using Corvane::Speck::DarkRemover;
using SE::Vector3;

constexpr int kLights = 50;

// The main camera over a 10 x 10 view, the manager, and lights along x: the first ten in view,
// the others far to the right.
class DarkRoom
{
public:
    DarkRoom()
    {
        TagManager::ResetDefaults();
        SE::GameObject* eye = Made("Main Camera", Vector3(0.0f, 0.0f, -10.0f));
        // Camera::get_main looks a camera up by this tag, and the plain loop depends on finding it
        // that way.
        eye->set_tag(ScriptRuntime::StringNewUTF8("MainCamera"));
        m_Camera = eye->AddComponent<SE::Camera>();
        m_Camera->set_orthographic(true);
        // The orthographic size is half the view's height, so 5 gives 10 units, and an aspect of 1
        // makes the width 10 too: x and y from -5 to 5.
        m_Camera->set_orthographicSize(5.0f);
        m_Camera->set_aspect(1.0f);
        m_Manager = Made("Darkness", Vector3(0.0f, -1000.0f, 0.0f))->AddComponent<DarknessManager>();
        for (int i = 0; i < kLights; ++i)
        {
            // Lights 0 to 9 stand at x -4.5 to 4.5, which is 0.05 to 0.95 across the viewport.
            // Lights 10 to 49 stand at 110 to 149; the nearest of them maps to 11.5, far outside 0
            // to 1.
            const float x = i < 10 ? -4.5f + static_cast<float>(i) : 100.0f + static_cast<float>(i);
            m_Lights.push_back(Made("Lamp", Vector3(x, 0.0f, 0.0f))->AddComponent<DarkRemover>());
        }
    }
    ~DarkRoom()
    {
        for (SE::GameObject* object : m_Objects)
            SE::Object::DestroyImmediate(object);
        // These two are static and outlive the room. Left set, they would still point at the
        // destroyed manager when the next room is built.
        DarknessManager::set_instance(nullptr);
        DarknessManager::m_instanceObject = nullptr;
    }
    DarkRoom(const DarkRoom&) = delete;
    DarkRoom& operator=(const DarkRoom&) = delete;

    SE::Camera* m_Camera = nullptr;
    DarknessManager* m_Manager = nullptr;
    std::vector<DarkRemover*, traceable_allocator<DarkRemover*>> m_Lights;

private:
    SE::GameObject* Made(const char* name, Vector3 at)
    {
        auto* object = ScriptNew<SE::GameObject>(ScriptRuntime::StringNewUTF8(name));
        object->get_transform()->set_position(at);
        m_Objects.push_back(object);
        return object;
    }
    std::vector<SE::GameObject*, traceable_allocator<SE::GameObject*>> m_Objects;
};

void BM_DarknessFrame50Lights(benchmark::State& state)
{
    StartGameScripts();
    DarkRoom room;
    for (auto _ : state)
    {
        // All lights update before the manager's LateUpdate, the order of an engine frame, so the
        // manager works from this frame's slots.
        for (DarkRemover* light : room.m_Lights)
            light->Update();
        room.m_Manager->LateUpdate();
    }
    benchmark::DoNotOptimize(room.m_Manager->m_darkRemovers);
}
BENCHMARK(BM_DarknessFrame50Lights)->Unit(benchmark::kMicrosecond);

void BM_PlainViewportTestsAndMaterialWrites50(benchmark::State& state)
{
    StartGameScripts();
    DarkRoom room;
    SE::Material* material = room.m_Manager->m_darkMaterial;
    // The property names are turned into ids once, before the timing, so the loop measures writes
    // by id and no string lookups.
    const int32_t aspect = SE::Shader::PropertyToID(ScriptRuntime::StringNewUTF8("_Aspect"));
    int32_t holes[DarknessManager::kSlotCount];
    for (int32_t i = 0; i < DarknessManager::kSlotCount; ++i)
        holes[i] = SE::Shader::PropertyToID(ScriptRuntime::StringNewUTF8(("_HolePosition" + std::to_string(i)).c_str()));
    // The transforms are also fetched ahead, which leaves only the position reads in the loop.
    std::vector<SE::Transform*, traceable_allocator<SE::Transform*>> places;
    for (DarkRemover* light : room.m_Lights)
        places.push_back(light->get_transform());
    for (auto _ : state)
    {
        SE::Camera* main = SE::Camera::get_main();
        int lit = 0;
        SE::Vector3 first[DarknessManager::kSlotCount];
        for (SE::Transform* place : places)
        {
            const SE::Vector3 at = main->WorldToViewportPoint(place->get_position());
            // The visibility test comes first and so runs for all 50 lights. The slot test then
            // drops any light beyond kSlotCount, which would otherwise be written past the end of
            // the array.
            if (DarkRemover::LightIsVisible(SE::Vector2(at.x, at.y)) && lit < DarknessManager::kSlotCount)
                first[lit++] = at;
        }
        material->SetFloat(aspect, main->get_aspect());
        for (int32_t i = 0; i < DarknessManager::kSlotCount; ++i)
        {
            // Every slot is written each frame, so one without a light can't keep an earlier
            // position. It gets (-1, -1), which lies outside the viewport's 0 to 1 range.
            const SE::Vector3 at = i < lit ? first[i] : SE::Vector3(-1.0f, -1.0f, 0.0f);
            material->SetVector(holes[i], SE::Vector4(at.x, at.y, at.z, 0.0f));
        }
        benchmark::DoNotOptimize(lit);
    }
}
BENCHMARK(BM_PlainViewportTestsAndMaterialWrites50)->Unit(benchmark::kMicrosecond);
}
