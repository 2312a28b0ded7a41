// Particle dynamics: the collision step of 1,000 world-colliding particles among 200 static boxes
// at medium quality (a budget of 100 rays, the rest from the voxel cache) against high quality
// (every particle cast); and a system of about 1,000 particles caught up 100 s in closed form (procedural playback, as
// when a culled system becomes visible) against stepping those 100 s in fixed steps.
#include <benchmark/benchmark.h>

#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Benchmarks/Runtime/dynamics/PhysicsBenchManagers.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/dynamics/BoxCollider.h"
#include "Runtime/particles/ParticleSystem.h"

namespace
{
constexpr int kCollisionBenchBoxes = 200;
constexpr size_t kCollisionBenchParticles = 1000;
constexpr int64_t kCollisionBenchBudget = 100;
constexpr float kCollisionBenchStep = 0.02f;
constexpr float kCatchUpSeconds = 100.0f;
constexpr float kCatchUpRate = 200.0f;

// A fixed scatter over a cube of side 20 around the origin.
Vector3f Scatter(ParticleRandom& random)
{
    const float x = random.NextFloat() * 20.0f - 10.0f;
    const float y = random.NextFloat() * 20.0f - 10.0f;
    const float z = random.NextFloat() * 20.0f - 10.0f;
    return Vector3f(x, y, z);
}

// 200 static unit boxes and a world-space system of 1,000 particles falling among them.
class CollisionScene
{
public:
    explicit CollisionScene(int32_t quality)
    {
        ParticleRandom random;
        random.Seed(11);
        for (int i = 0; i < kCollisionBenchBoxes; ++i)
        {
            GameObject* box = CreateGameObjectWithTransform("box");
            static_cast<Transform*>(box->GetTransformComponent())->SetPosition(Scatter(random));
            static_cast<BoxCollider*>(AddComponentByClassName(box, "BoxCollider"))->SetSize(Vector3f(1, 1, 1));
            m_Holders.push_back(box);
        }
        GameObject* holder = CreateGameObjectWithTransform("particles");
        m_Holders.push_back(holder);
        m_System = static_cast<ParticleSystem*>(AddComponentByClassName(holder, "ParticleSystem"));
        m_System->readOnlyState->moveWithTransform = false;
        CollisionModule& collision = *m_System->collisionModule;
        collision.enabled = true;
        collision.type = CollisionModule::kWorld;
        collision.quality = quality;
        m_Start.resize(kCollisionBenchParticles);
        for (Vector3f& p : m_Start)
            p = Scatter(random);
        Refill();
    }
    ~CollisionScene()
    {
        for (GameObject* holder : m_Holders)
            DestroyObjectImmediate(holder, true);
    }
    CollisionScene(const CollisionScene&) = delete;
    CollisionScene& operator=(const CollisionScene&) = delete;

    void Refill()
    {
        ParticleSystemParticles& store = m_System->particles;
        store.resize(kCollisionBenchParticles);
        for (size_t i = 0; i < kCollisionBenchParticles; ++i)
        {
            store.position[i] = m_Start[i];
            store.velocity[i] = Vector3f(0.0f, -5.0f, 0.0f);
            store.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
            store.lifetime[i] = 10.0f;
            store.startLifetime[i] = 10.0f;
        }
    }

    // One frame's collision step with the given ray budget.
    void Step(int64_t budget)
    {
        m_System->state->raycastBudget = budget;
        m_System->collisionModule->Update(*m_System, m_System->particles, 0, kCollisionBenchStep);
    }

    size_t Count() const { return m_System->GetParticleCount(); }

private:
    std::vector<GameObject*> m_Holders;
    std::vector<Vector3f> m_Start;
    ParticleSystem* m_System = nullptr;
};

void RunCollisionBench(benchmark::State& state, int32_t quality, int64_t budget)
{
    StartEngineForBenchmarks();
    PhysicsBenchManagers managers;
    CollisionScene scene(quality);
    // The cache warms up over the first sweeps, as in a running effect.
    for (int i = 0; i < 20; ++i)
    {
        scene.Refill();
        scene.Step(budget);
    }
    for (auto _ : state)
    {
        scene.Refill();
        scene.Step(budget);
    }
    benchmark::DoNotOptimize(scene.Count());
}

void BM_ParticleCollisionMedium1000(benchmark::State& state)
{
    RunCollisionBench(state, CollisionModule::kQualityMedium, kCollisionBenchBudget);
}
BENCHMARK(BM_ParticleCollisionMedium1000)->Unit(benchmark::kMicrosecond);

void BM_ParticleCollisionHigh1000(benchmark::State& state)
{
    RunCollisionBench(state, CollisionModule::kQualityHigh, static_cast<int64_t>(kCollisionBenchParticles));
}
BENCHMARK(BM_ParticleCollisionHigh1000)->Unit(benchmark::kMicrosecond);

// A default system (the cone, five-second lives) emitting 200 a second, so that about 1,000
// particles live, which allows procedural playback.
class CatchUpScene
{
public:
    CatchUpScene()
    {
        m_Holder = CreateGameObjectWithTransform("particles");
        m_System = static_cast<ParticleSystem*>(AddComponentByClassName(m_Holder, "ParticleSystem"));
        m_System->readOnlyState->randomSeed = 3;
        m_System->emissionModule.rate.scalar = kCatchUpRate;
        m_System->emissionModule.rate.BuildTwoSegmentCurves();
        m_System->state->supportsProcedural = m_System->SupportsProcedural();
        m_System->state->invalidateProcedural = false;
    }
    ~CatchUpScene() { DestroyObjectImmediate(m_Holder, true); }
    CatchUpScene(const CatchUpScene&) = delete;
    CatchUpScene& operator=(const CatchUpScene&) = delete;

    ParticleSystem& System() { return *m_System; }

private:
    GameObject* m_Holder = nullptr;
    ParticleSystem* m_System = nullptr;
};

void BM_ParticleCatchUp100s(benchmark::State& state)
{
    StartEngineForBenchmarks();
    PhysicsBenchManagers managers;
    CatchUpScene scene;
    for (auto _ : state)
        scene.System().Simulate(true, kCatchUpSeconds);
    benchmark::DoNotOptimize(scene.System().GetParticleCount());
    state.counters["particles"] = static_cast<double>(scene.System().GetParticleCount());
}
BENCHMARK(BM_ParticleCatchUp100s)->Unit(benchmark::kMicrosecond);

void BM_ParticleStepped100s(benchmark::State& state)
{
    StartEngineForBenchmarks();
    PhysicsBenchManagers managers;
    CatchUpScene scene;
    for (auto _ : state)
    {
        scene.System().Clear(true);
        scene.System().Simulate(false, kCatchUpSeconds);
    }
    benchmark::DoNotOptimize(scene.System().GetParticleCount());
    state.counters["particles"] = static_cast<double>(scene.System().GetParticleCount());
}
BENCHMARK(BM_ParticleStepped100s)->Unit(benchmark::kMicrosecond);
}  // namespace
