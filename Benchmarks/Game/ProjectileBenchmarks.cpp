// Projectiles in flight: 500 projectiles moved 9 units a second at 60 frames a second for 100
// frames above a floor of 2,000 static boxes, each frame's Update running the sweep from the last
// frame's position and the test against the camera's widened view, against a loop casting the
// same rays through Physics.Raycast and making the same bounds comparisons.
#include <benchmark/benchmark.h>

#include <vector>

#include "Benchmarks/Game/GameScripts.h"
#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Benchmarks/Runtime/dynamics/PhysicsBenchManagers.h"
#include "Game/Characters/AnimationHitDetector.h"
#include "Game/Characters/Projectile.h"
#include "Game/World/TobbinCamera.h"
#include "Runtime/core/tags/TagManager.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"

namespace ProjectileBenchmarks
{
namespace SE = RevazErevav;
using Corvane::Speck::Projectile;
using SE::Vector2;
using SE::Vector3;

// The boxes are one unit wide with centres at x 0 to 1999, and sit at y -0.5 with height 1, so the
// floor's top is at y 0.
constexpr int kFloorBoxes = 2000;
constexpr int kProjectiles = 500;
constexpr int kFrames = 100;
// At 9 units a second a frame moves a projectile 0.15 units, so the 100 frames of a flight cover
// 15 units.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpeed = 9.0f;

// The floor, the camera rig viewing all of it, and the projectiles launched above it.
class FlightScene
{
public:
    FlightScene()
    {
        // The tags are reset before the camera object below takes its tag by name.
        TagManager::ResetDefaults();
        for (int i = 0; i < kFloorBoxes; ++i)
            Made("Tile", static_cast<float>(i), -0.5f, 10)->AddComponent<SE::BoxCollider>()->set_size(Vector3(1.0f, 1.0f, 1.0f));
        // The camera stands over the middle of the floor at x 1000. The shots start between x 0
        // and 1497 and end at most at about 1512, well inside the floor's length.
        SE::GameObject* cameraObject = Made("GameCamera", kFloorBoxes / 2.0f, 0.0f, 0);
        cameraObject->set_tag(ScriptRuntime::StringNewUTF8("MainCamera"));
        m_Camera = cameraObject->AddComponent<SE::Camera>();
        m_Rig = cameraObject->AddComponent<Corvane::Speck::TobbinCamera>();
        m_Rig->m_orthoGameplayCameras = ScriptNewArray<SE::Camera*>(1);
        (*m_Rig->m_orthoGameplayCameras)[0] = m_Camera;
        m_Rig->m_halfWidth = kFloorBoxes;
        m_Rig->m_halfHeight = 20.0f;
        // The rig is reached through a static instance, so only one FlightScene can be current at
        // a time. The destructor clears it.
        Corvane::Speck::TobbinCamera::set_instance(m_Rig);
        for (int i = 0; i < kProjectiles; ++i)
        {
            // The shots are on layer 21 and the floor boxes on layer 10.
            SE::GameObject* object = Made("Shot", Start(i).x, Start(i).y, 21);
            object->AddComponent<SE::Rigidbody>()->set_isKinematic(true);
            auto* projectile = object->AddComponent<Projectile>();
            projectile->m_destroyEffectPrefab = nullptr;
            SE::GameObject* detector = Made("Detector", 0.0f, 0.0f, 21);
            // Passing false keeps the detector's local position of zero, so it sits on its
            // projectile and travels with it.
            detector->get_transform()->SetParent(object->get_transform(), false);
            detector->AddComponent<Corvane::Speck::AnimationHitDetector>();
            m_Projectiles.push_back(projectile);
            m_Transforms.push_back(object->get_transform());
        }
    }
    ~FlightScene()
    {
        // Cleared before the objects are destroyed, so that the static never refers to a destroyed
        // rig.
        Corvane::Speck::TobbinCamera::set_instance(nullptr);
        for (SE::GameObject* object : m_Objects)
            SE::Object::DestroyImmediate(object);
    }
    FlightScene(const FlightScene&) = delete;
    FlightScene& operator=(const FlightScene&) = delete;

    // Starts are 3 units apart in x and cycle through eight heights from 1 to 8, so i = 10 gives
    // (30, 3). The lowest shot flies 1 unit above the floor's top, and a level flight does not
    // meet it.
    static Vector2 Start(int i) { return Vector2(3.0f * static_cast<float>(i), 1.0f + static_cast<float>(i % 8)); }
    // Every projectile back at its start and launched again.
    void Launch()
    {
        for (int i = 0; i < kProjectiles; ++i)
        {
            // The transform goes back before Init, so a launch begins at the start point and not
            // where the previous flight ended.
            m_Transforms[i]->set_position(Vector3(Start(i).x, Start(i).y, 0.0f));
            m_Projectiles[i]->Init(m_Projectiles[i], Vector2(kSpeed, 0.0f));
        }
    }
    // Every transform one frame further.
    void Move(int i)
    {
        // Only x advances, for example from 3.0 to 3.15. The height is kept and z is set to 0.
        const Vector3 at = m_Transforms[i]->get_position();
        m_Transforms[i]->set_position(Vector3(at.x + kSpeed * kFrame, at.y, 0.0f));
    }

    // The traceable allocator lets the garbage collector scan the vector's storage, so objects
    // referred to only from here stay alive.
    std::vector<Projectile*, traceable_allocator<Projectile*>> m_Projectiles;
    std::vector<SE::Transform*, traceable_allocator<SE::Transform*>> m_Transforms;
    Corvane::Speck::TobbinCamera* m_Rig = nullptr;
    SE::Camera* m_Camera = nullptr;

private:
    SE::GameObject* Made(const char* name, float x, float y, int32_t layer)
    {
        auto* object = ScriptNew<SE::GameObject>(ScriptRuntime::StringNewUTF8(name));
        object->set_layer(layer);
        object->get_transform()->set_position(Vector3(x, y, 0.0f));
        m_Objects.push_back(object);
        return object;
    }
    std::vector<SE::GameObject*, traceable_allocator<SE::GameObject*>> m_Objects;
};

void BM_ProjectileFlights500x100(benchmark::State& state)
{
    StartGameScripts();
    // The managers are declared before the scene, so they are destroyed after it and still exist
    // while the scene's objects are taken down.
    PhysicsBenchManagers managers;
    FlightScene scene;
    for (auto _ : state)
    {
        // Relaunching 500 projectiles is kept out of the measured time. What remains is 50,000
        // pairs of Move and Update per iteration.
        state.PauseTiming();
        scene.Launch();
        state.ResumeTiming();
        for (int frame = 0; frame < kFrames; ++frame)
            for (int i = 0; i < kProjectiles; ++i)
            {
                scene.Move(i);
                // Runs after Move, so the sweep has this frame's 0.15 units to cover.
                scene.m_Projectiles[i]->Update();
            }
    }
    // A projectile that ended early would leave less work to time. Launch restarts them each
    // iteration, so this check sees the state after the last one.
    for (Projectile* projectile : scene.m_Projectiles)
        if (!projectile->get_initialized())
            state.SkipWithError("a projectile ended its flight");
}
BENCHMARK(BM_ProjectileFlights500x100)->Unit(benchmark::kMillisecond);

void BM_PlainSweepsAndViewTests500x100(benchmark::State& state)
{
    StartGameScripts();
    PhysicsBenchManagers managers;
    FlightScene scene;
    // The previous position of each projectile, kept here because this loop does not call Update.
    // It is reset with each launch, otherwise the first ray would run back from the end of the
    // last flight.
    std::vector<Vector2> last(kProjectiles);
    int outcomes = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        scene.Launch();
        for (int i = 0; i < kProjectiles; ++i)
            last[i] = FlightScene::Start(i);
        state.ResumeTiming();
        for (int frame = 0; frame < kFrames; ++frame)
            for (int i = 0; i < kProjectiles; ++i)
            {
                scene.Move(i);
                const Vector3 at = scene.m_Transforms[i]->get_position();
                // The step serves as the ray's direction and its length as the ray's reach, so the
                // ray ends at the current position.
                const Vector3 step(at.x - last[i].x, at.y - last[i].y, 0.0f);
                outcomes += SE::Physics::Raycast(Vector3(last[i].x, last[i].y, 0.0f), step, step.get_magnitude(),
                                                 Projectile::_collisionLayerMask);
                // Stored only after the cast. Stored earlier, it would make the step zero.
                last[i] = Vector2(at.x, at.y);
                // Fetched anew for each projectile and not once a frame, so the baseline pays for
                // the view as often as it tests against it.
                const SE::Bounds view = scene.m_Rig->get_cameraBounds();
                const Vector3 min = view.get_min();
                const Vector3 max = view.get_max();
                // Adds 1 when the position lies strictly inside the view widened by 10 units on
                // each side. With a view from x 0 to 100, -9.9 counts and -10 does not.
                outcomes += min.x - 10.0f < at.x && at.x < max.x + 10.0f && min.y - 10.0f < at.y && at.y < max.y + 10.0f;
            }
    }
    // Using the sum keeps the compiler from dropping the casts' results and the comparisons.
    benchmark::DoNotOptimize(outcomes);
}
BENCHMARK(BM_PlainSweepsAndViewTests500x100)->Unit(benchmark::kMillisecond);
}
