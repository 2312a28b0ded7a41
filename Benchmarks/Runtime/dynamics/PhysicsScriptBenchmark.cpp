// The physics as scripts reach it, against the engine calls behind it, over 2,000 box
// colliders: 10,000 closest-hit ray casts through Physics.Raycast (direction normalised, hit
// record converted, collider turned into its script object) against PhysicsManager::Raycast of
// the same rays; CharacterController.Move from script against the engine's Move of the same step.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Benchmarks/Runtime/dynamics/PhysicsBenchManagers.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/dynamics/BoxCollider.h"
#include "Runtime/dynamics/CharacterController.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/dynamics/PhysicsQueries.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace
{
// Times two calls, a ray cast and a character move, through the script classes and then directly
// on the engine objects. All four benchmarks build the same scene of game objects with box
// colliders, and both moves use the same hero, so the gap within a pair is the cost of the script
// layer. The scene object starts scripting, installs the managers and creates the boxes before
// timing begins. A hero is made by the benchmark itself and has to be destroyed before the scene
// is.
constexpr int kScriptBenchColumns = 50;  // 50 x 40 box colliders on a grid
constexpr int kScriptBenchRows = 40;
constexpr int kScriptBenchRays = 10000;

Vector3f ScriptBenchBoxPosition(int column, int row)
{
    // A grid 2 apart, x from -50 to 48 and z from -40 to 38, with heights cycling through 0, 0.1
    // and 0.2. Box (0, 1) has remainder 1 and sits at (-50, 0.1, -38).
    return Vector3f(column * 2.0f - 50.0f, 0.1f * static_cast<float>((column + row) % 3), row * 2.0f - 40.0f);
}

// Rays from above the grid, down and slightly across; the script side gets them unnormalised.
Vector3f ScriptBenchOrigin(int index)
{
    // The periods 97 and 83 share no factor, so 8,051 different origins come up before the first
    // repeats. Ray 97 is back at x = -50, but its z has moved on to -26.42.
    return Vector3f(static_cast<float>(index % 97) * 1.03f - 50.0f, 10.0f, static_cast<float>(index % 83) * 0.97f - 40.0f);
}
// Its length is about 1.063. It is left that way so that the script call has normalising to do.
const Vector3f kScriptBenchDirection(0.3f, -1.0f, 0.2f);

class ScriptBenchScene
{
public:
    ScriptBenchScene()
    {
        for (int row = 0; row < kScriptBenchRows; ++row)
        {
            for (int column = 0; column < kScriptBenchColumns; ++column)
            {
                GameObject* box = CreateGameObjectWithTransform("Box");
                // The box is placed before its collider is added, so the collider is created at
                // its final position.
                static_cast<Transform*>(box->GetTransformComponent())->SetPosition(ScriptBenchBoxPosition(column, row));
                std::string error;
                ProduceComponent(*box, BoxCollider::kClassID, nullptr, error);
                m_Boxes.push_back(box);
            }
        }
    }
    ~ScriptBenchScene()
    {
        // The boxes are destroyed in the destructor body, while the managers, a member, are still
        // installed.
        for (GameObject* box : m_Boxes)
            DestroyGameObjectHierarchy(*box);
    }
    PhysicsManager& Physics() { return m_Managers.Physics(); }

private:
    // Has to stay ahead of the managers: members are initialised in declaration order, and
    // scripting must be running before they are created.
    bool m_Started = (StartScriptingForBenchmarks(), true);
    PhysicsBenchManagers m_Managers;
    std::vector<GameObject*> m_Boxes;
};

void BM_ScriptPhysicsRaycast10k(benchmark::State& state)
{
    ScriptBenchScene scene;
    // Converted once outside the loop, while each origin is converted inside it, as part of the
    // script side's time.
    const RevazErevav::Vector3 direction(kScriptBenchDirection.x, kScriptBenchDirection.y, kScriptBenchDirection.z);
    for (auto _ : state)
    {
        int hits = 0;
        for (int i = 0; i < kScriptBenchRays; ++i)
        {
            const Vector3f origin = ScriptBenchOrigin(i);
            // A new zeroed record for every ray, so no result carries over from the previous cast.
            RevazErevav::RaycastHit hit{};
            // The mask -1 has all bits set, the same as 0xFFFFFFFF in the engine benchmark.
            hits += RevazErevav::Physics::Raycast(RevazErevav::Vector3(origin.x, origin.y, origin.z), direction, hit,
                                                  100.0f, -1)
                        ? 1
                        : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_ScriptPhysicsRaycast10k)->Unit(benchmark::kMillisecond);

void BM_EnginePhysicsRaycastOfScriptRays10k(benchmark::State& state)
{
    ScriptBenchScene scene;
    // Normalised once, before timing, so the engine loop carries none of that cost. Moving it
    // inside would hide part of the difference being measured.
    const Vector3f direction = Normalize(kScriptBenchDirection);
    for (auto _ : state)
    {
        int hits = 0;
        for (int i = 0; i < kScriptBenchRays; ++i)
        {
            RaycastHit hit;
            hits += scene.Physics().Raycast(Ray{ScriptBenchOrigin(i), direction}, hit, 100.0f, 0xFFFFFFFFu) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_EnginePhysicsRaycastOfScriptRays10k)->Unit(benchmark::kMillisecond);

// A character standing on the boxes, moved back and forth by one step into its neighbour's side.
CharacterController* MakeScriptBenchHero(GameObject*& hero)
{
    // The new object is handed back through the reference because the caller has to destroy it;
    // the returned controller is only a component of it.
    hero = CreateGameObjectWithTransform("Hero");
    auto* transform = static_cast<Transform*>(hero->GetTransformComponent());
    // Box (10, 10) is centred at height 0.2: half a box, 0.08 of clearance and 1 up to the middle
    // of the body give 1.78.
    transform->SetPosition(ScriptBenchBoxPosition(10, 10) + Vector3f(0.0f, 0.5f + 0.08f + 1.0f, 0.0f));
    std::string error;
    auto* controller =
        static_cast<CharacterController*>(ProduceComponent(*hero, CharacterController::kClassID, nullptr, error));
    controller->SetRadius(0.3f);
    return controller;
}

void BM_ScriptCharacterControllerMove(benchmark::State& state)
{
    ScriptBenchScene scene;
    GameObject* hero = nullptr;
    // The script object is looked up once, so the loop times the move and not the lookup.
    auto* controller = static_cast<RevazErevav::CharacterController*>(GetScriptingWrapper(MakeScriptBenchHero(hero)));
    float direction = 1.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(controller->Move(RevazErevav::Vector3(0.05f * direction, -0.01f, 0.0f)));
        // Turning round after each move keeps the character near its start, however many passes
        // are run.
        direction = -direction;
    }
    // Destroyed here explicitly, since the scene's destructor knows only its boxes and runs after
    // this line.
    DestroyGameObjectHierarchy(*hero);
}
BENCHMARK(BM_ScriptCharacterControllerMove);

void BM_EngineCharacterControllerMoveOfScriptScene(benchmark::State& state)
{
    ScriptBenchScene scene;
    GameObject* hero = nullptr;
    CharacterController* controller = MakeScriptBenchHero(hero);
    float direction = 1.0f;
    for (auto _ : state)
    {
        // The same displacement as in the script benchmark, built as an engine vector, so there is
        // nothing to convert.
        benchmark::DoNotOptimize(controller->Move(Vector3f(0.05f * direction, -0.01f, 0.0f)));
        direction = -direction;
    }
    DestroyGameObjectHierarchy(*hero);
}
BENCHMARK(BM_EngineCharacterControllerMoveOfScriptScene);
}
