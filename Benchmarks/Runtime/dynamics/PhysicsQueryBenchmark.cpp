// Queries over 2,000 static boxes. Ray casts: 10,000 closest-hit casts through
// PhysicsManager::Raycast against the same casts as the library's rayTest with its
// closest-hit callback over the same boxes. Character moves: CharacterController::Move of
// one step into a wall against one bare capsule convexSweepTest of the same move.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <limits>
#include <memory>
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
#include "Runtime/dynamics/CharacterController.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/dynamics/PhysicsQueries.h"
#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitScene.h"

namespace
{
// Lays the same grid of boxes into the engine's active scene and into a bare collision world, then
// times equal queries on each. Both scenes take their positions from one function and both ray
// loops take their rays from another, so the geometry and the casts match. A scene object is built
// before the timed loop and removes its boxes when the benchmark returns. Sizes, margin and start
// heights are written out separately on each side and have to be kept equal by hand.
constexpr int kQueryBenchColumns = 50;  // 50 x 40 static boxes on a grid
constexpr int kQueryBenchRows = 40;
constexpr int kQueryBenchRays = 10000;

Vector3f QueryBenchBoxPosition(int column, int row)
{
    // Centres lie 2 apart and the boxes are 1 wide, leaving gaps that a ray can pass through. The
    // height cycles through 0, 0.1 and 0.2: box (10, 10) has remainder 2 and sits at (-30, 0.2,
    // -20).
    return Vector3f(column * 2.0f - 50.0f, 0.1f * static_cast<float>((column + row) % 3), row * 2.0f - 40.0f);
}

// Rays from above the grid, down and slightly across, spread over it.
Ray QueryBenchRay(int index)
{
    // Two coprime periods spread the origins over the grid without random numbers: ray 100 has
    // remainders 3 and 17 and starts at x = -46.91, z = -23.51. The pattern repeats after 97 * 83
    // = 8,051 rays, so the last 1,949 of the 10,000 are repeats.
    float x = static_cast<float>(index % 97) * 1.03f - 50.0f;
    float z = static_cast<float>(index % 83) * 0.97f - 40.0f;
    Vector3f direction = Normalize(Vector3f(0.3f, -1.0f, 0.2f));
    return Ray{Vector3f(x, 10.0f, z), direction};
}

// A time manager and a physics manager in their slots, and the 2,000 boxes in the active scene.
class QueryBenchScene
{
public:
    QueryBenchScene()
    {
        // One description serves all the boxes: the shape is added once and only the position
        // changes between calls.
        KitActorDesc boxDesc;
        KitShapeDesc box;
        box.type = kKitShapeBox;
        box.dimensions = Vector3f(0.5f, 0.5f, 0.5f);
        boxDesc.shapes.push_back(box);
        for (int row = 0; row < kQueryBenchRows; ++row)
        {
            for (int column = 0; column < kQueryBenchColumns; ++column)
            {
                boxDesc.globalPose.position = QueryBenchBoxPosition(column, row);
                m_Actors.push_back(GetActiveScene()->CreateActor(boxDesc));
            }
        }
    }
    ~QueryBenchScene()
    {
        // Runs before the members are destroyed, so the actors are released while the physics
        // manager is still in its slot.
        for (KitActor* actor : m_Actors)
            GetActiveScene()->ReleaseActor(*actor);
    }
    PhysicsManager& Physics() { return m_Managers.Physics(); }

private:
    // Members are initialised in declaration order, so this one starts the engine before the
    // managers below are created. It has to stay first; its value is never read.
    bool m_Started = (StartEngineForBenchmarks(), true);
    PhysicsBenchManagers m_Managers;
    std::vector<KitActor*> m_Actors;
};

// The library's own world with the same boxes.
struct RawQueryWorld
{
    RawQueryWorld() : dispatcher(&configuration), world(&dispatcher, &broadphase, &configuration)
    {
        StartEngineForBenchmarks();
        // The margin is set before any object is added, so the bounds are computed with it. A box
        // shape keeps its outer size when its margin changes.
        boxShape.setMargin(0.01f);
        for (int row = 0; row < kQueryBenchRows; ++row)
        {
            for (int column = 0; column < kQueryBenchColumns; ++column)
            {
                auto object = std::make_unique<btCollisionObject>();
                object->setCollisionShape(&boxShape);
                Vector3f position = QueryBenchBoxPosition(column, row);
                object->setWorldTransform(
                    btTransform(btQuaternion::getIdentity(), btVector3(position.x, position.y, position.z)));
                world.addCollisionObject(object.get());
                objects.push_back(std::move(object));
            }
        }
        world.updateAabbs();
    }
    ~RawQueryWorld()
    {
        // The members below are destroyed in reverse order, objects before world. The world's
        // destructor walks the objects it still holds, so they have to be taken out here first.
        for (auto& object : objects)
            world.removeCollisionObject(object.get());
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    // The library takes half extents, so each box is a cube of side 1.
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
};

void BM_PhysicsManagerRaycast10k(benchmark::State& state)
{
    QueryBenchScene scene;
    for (auto _ : state)
    {
        int hits = 0;
        for (int i = 0; i < kQueryBenchRays; ++i)
        {
            RaycastHit hit;
            // The rays slant down from height 10 and cross the boxes' level after about 10 units,
            // well within the limit of 100. The mask has every bit set.
            hits += scene.Physics().Raycast(QueryBenchRay(i), hit, 100.0f, 0xFFFFFFFFu) ? 1 : 0;
        }
        // Using the count keeps the casts from being optimised away. One pass is 10,000 casts, so
        // 1 ms means 100 ns a cast.
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_PhysicsManagerRaycast10k)->Unit(benchmark::kMillisecond);

void BM_RawBulletRayTest10k(benchmark::State& state)
{
    RawQueryWorld raw;
    for (auto _ : state)
    {
        int hits = 0;
        for (int i = 0; i < kQueryBenchRays; ++i)
        {
            Ray ray = QueryBenchRay(i);
            btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
            // The library wants two end points, so the unit direction is stretched to the same 100
            // units.
            btVector3 to = from + btVector3(ray.direction.x, ray.direction.y, ray.direction.z) * 100.0f;
            // The callback holds the closest fraction found so far, so each ray needs a new one.
            btCollisionWorld::ClosestRayResultCallback result(from, to);
            raw.world.rayTest(from, to, result);
            hits += result.hasHit() ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_RawBulletRayTest10k)->Unit(benchmark::kMillisecond);

// A character standing on the boxes, moved back and forth by one step into its neighbour's
// side; the move touches the floor and sweeps three times (up, across, down).
void BM_CharacterControllerMove(benchmark::State& state)
{
    QueryBenchScene scene;
    GameObject* hero = CreateGameObjectWithTransform("Hero");
    auto* transform = static_cast<Transform*>(hero->GetTransformComponent());
    // Box (10, 10) has its top at 0.7; 0.08 of clearance puts the feet at 0.78 and the transform,
    // 1 higher, at 1.78.
    Vector3f feet = QueryBenchBoxPosition(10, 10) + Vector3f(0.0f, 0.5f + 0.08f, 0.0f);
    transform->SetPosition(feet + Vector3f(0.0f, 1.0f, 0.0f));
    std::string error;
    auto* controller =
        static_cast<CharacterController*>(ProduceComponent(*hero, CharacterController::kClassID, nullptr, error));
    controller->SetRadius(0.3f);
    float direction = 1.0f;
    for (auto _ : state)
    {
        // The sideways steps alternate and cancel over two passes, so the character does not walk
        // off its box.
        benchmark::DoNotOptimize(controller->Move(Vector3f(0.05f * direction, -0.01f, 0.0f)));
        direction = -direction;
    }
    DestroyGameObjectHierarchy(*hero);
}
BENCHMARK(BM_CharacterControllerMove);

void BM_RawBulletCapsuleSweep(benchmark::State& state)
{
    RawQueryWorld raw;
    // The second argument is the height without the caps: 1.4 plus two radii of 0.3 makes 2, which
    // is why the centre is 1 above the feet.
    btCapsuleShape capsule(0.3f, 1.4f);
    Vector3f center = QueryBenchBoxPosition(10, 10) + Vector3f(0.0f, 0.5f + 0.08f + 1.0f, 0.0f);
    btTransform from(btQuaternion::getIdentity(), btVector3(center.x, center.y, center.z));
    float direction = 1.0f;
    for (auto _ : state)
    {
        // Every sweep starts from the same pose, since nothing here moves the capsule. Copying it
        // keeps the rotation the same at both ends.
        btTransform to = from;
        to.setOrigin(from.getOrigin() + btVector3(0.05f * direction, -0.01f, 0.0f));
        btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
        raw.world.convexSweepTest(&capsule, from, to, result);
        benchmark::DoNotOptimize(result.hasHit());
        direction = -direction;
    }
}
BENCHMARK(BM_RawBulletCapsuleSweep);
}
