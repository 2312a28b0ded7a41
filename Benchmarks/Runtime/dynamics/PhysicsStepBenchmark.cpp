// One fixed step of 1,000 dynamic spheres over 2,000 static boxes: through the physics
// manager's FixedUpdate (kit facade, report queues, the manager's hooks) against the same
// scene built directly in the rigid-body library and stepped with stepSimulation(dt, 0).
// Both runs simulate the same 300 steps from the same start, so they cover the same fall,
// impacts and settling. The "Reporting" form puts every actor in the reporting group that
// asks for start, end and touching reports.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Benchmarks/Runtime/dynamics/PhysicsBenchManagers.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitScene.h"

namespace
{
constexpr int kPhysicsBenchBoxColumns = 50;  // 50 x 40 static boxes
constexpr int kPhysicsBenchBoxRows = 40;
constexpr int kPhysicsBenchSphereColumns = 25;  // 25 x 40 spheres
constexpr int kPhysicsBenchSteps = 300;
constexpr float kPhysicsBenchStep = 0.02f;

Vector3f PhysicsBenchBoxPosition(int column, int row)
{
    return Vector3f(column * 1.0f - 25.0f, -0.5f + 0.1f * static_cast<float>((column + row) % 3), row * 1.0f - 20.0f);
}

Vector3f PhysicsBenchSpherePosition(int index)
{
    int column = index % kPhysicsBenchSphereColumns;
    int row = index / kPhysicsBenchSphereColumns;
    return Vector3f(column * 2.0f - 25.0f + 0.3f, 2.0f + static_cast<float>(index % 5), row * 1.0f - 20.0f);
}

void RunPhysicsManagerSteps(benchmark::State& state, uint16_t reportGroup)
{
    StartEngineForBenchmarks();
    PhysicsBenchManagers managers;
    KitScene& scene = *GetActiveScene();
    std::vector<KitActor*> actors;

    KitActorDesc boxDesc;
    KitShapeDesc box;
    box.type = kKitShapeBox;
    box.dimensions = Vector3f(0.5f, 0.5f, 0.5f);
    boxDesc.shapes.push_back(box);
    boxDesc.group = reportGroup;
    for (int row = 0; row < kPhysicsBenchBoxRows; ++row)
    {
        for (int column = 0; column < kPhysicsBenchBoxColumns; ++column)
        {
            boxDesc.globalPose.position = PhysicsBenchBoxPosition(column, row);
            actors.push_back(scene.CreateActor(boxDesc));
        }
    }
    KitBodyDesc body;
    body.mass = 1.0f;
    body.massSpaceInertia = Vector3f(0.1f, 0.1f, 0.1f);
    body.solverIterationCount = managers.Physics().GetSolverIterationCount();
    KitActorDesc sphereDesc;
    sphereDesc.body = &body;
    KitShapeDesc sphere;
    sphere.type = kKitShapeSphere;
    sphere.radius = 0.5f;
    sphereDesc.shapes.push_back(sphere);
    sphereDesc.group = reportGroup;
    for (int i = 0; i < kPhysicsBenchSphereColumns * kPhysicsBenchBoxRows; ++i)
    {
        sphereDesc.globalPose.position = PhysicsBenchSpherePosition(i);
        actors.push_back(scene.CreateActor(sphereDesc));
    }

    for (auto _ : state)
        managers.Physics().FixedUpdate();

    for (KitActor* actor : actors)
        scene.ReleaseActor(*actor);
}

void BM_PhysicsManagerFixedUpdate1000Over2000(benchmark::State& state)
{
    RunPhysicsManagerSteps(state, 0);
}
BENCHMARK(BM_PhysicsManagerFixedUpdate1000Over2000)->Iterations(kPhysicsBenchSteps)->Unit(benchmark::kMicrosecond);

void BM_PhysicsManagerFixedUpdateReporting1000Over2000(benchmark::State& state)
{
    RunPhysicsManagerSteps(state, 2);
}
BENCHMARK(BM_PhysicsManagerFixedUpdateReporting1000Over2000)
    ->Iterations(kPhysicsBenchSteps)
    ->Unit(benchmark::kMicrosecond);

// The baseline: the library's own world, objects and step, set up as the kit sets them up
// (sleep velocities, damping, margins, gravity).
void BM_RawBulletStep1000Over2000(benchmark::State& state)
{
    StartEngineForBenchmarks();  // the same process state (allocator hooks included)
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));

    btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
    boxShape.setMargin(0.01f);
    btSphereShape sphereShape(0.5f);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int row = 0; row < kPhysicsBenchBoxRows; ++row)
    {
        for (int column = 0; column < kPhysicsBenchBoxColumns; ++column)
        {
            Vector3f p = PhysicsBenchBoxPosition(column, row);
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &boxShape);
            info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
            bodies.push_back(std::make_unique<btRigidBody>(info));
            world.addRigidBody(bodies.back().get());
        }
    }
    btVector3 inertia;
    sphereShape.calculateLocalInertia(1.0f, inertia);
    for (int i = 0; i < kPhysicsBenchSphereColumns * kPhysicsBenchBoxRows; ++i)
    {
        Vector3f p = PhysicsBenchSpherePosition(i);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &sphereShape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
        info.m_linearSleepingThreshold = 0.15f;
        info.m_angularSleepingThreshold = 0.14f;
        info.m_angularDamping = 1.0f - std::exp(-0.05f);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
    }

    for (auto _ : state)
        world.stepSimulation(kPhysicsBenchStep, 0);

    for (auto& body : bodies)
        world.removeRigidBody(body.get());
}
BENCHMARK(BM_RawBulletStep1000Over2000)->Iterations(kPhysicsBenchSteps)->Unit(benchmark::kMicrosecond);
}
