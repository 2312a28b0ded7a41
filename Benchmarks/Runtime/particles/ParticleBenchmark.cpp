// Particles: one frame of 100 default systems of 1,000 particles each through the frame update
// on no workers, against a plain loop over the same arrays doing the same work (gravity, the
// resets, ageing with swap-with-last kills, integration, emission with the same reseeded draws
// and start values, the same bounds estimate); and 10,000 starts (initial values, the cone, the
// start speed) against the same draws and placement written plainly.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Benchmarks/Runtime/dynamics/PhysicsBenchManagers.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/threads/JobScheduler.h"
#include "Runtime/particles/ParticleSystem.h"

namespace
{
constexpr int kParticleBenchSystems = 100;
constexpr int32_t kParticleBenchLimit = 1000;
constexpr float kParticleBenchRate = 1000.0f;  // with a lifetime of 1 s the store stays at its limit
constexpr float kParticleBenchFrame = 1.0f / 60.0f;
// 90 frames of 1/60 s make 1.5 s, longer than the 1 s lifetime, so deaths and births are both
// under way before timing starts.
constexpr int kParticleBenchWarmUpFrames = 90;
constexpr size_t kParticleBenchStarts = 10000;
constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;

// The program's scheduler goes while a benchmark runs on no workers.
class NoWorkers
{
public:
    // The initialiser notes whether a scheduler exists before the body destroys it; read
    // afterwards, the answer would be lost.
    NoWorkers() : m_Had(GetJobScheduler() != nullptr) { DestroyJobScheduler(); }
    ~NoWorkers()
    {
        if (m_Had)
            CreateJobScheduler();
    }
    // A copy would run the destructor a second time and create the scheduler twice.
    NoWorkers(const NoWorkers&) = delete;
    NoWorkers& operator=(const NoWorkers&) = delete;

private:
    bool m_Had;
};

// The seed is written first because both ResetSeed calls are handed the state that holds it. The
// curves are rebuilt after the scalar they belong to has changed.
void ConfigureBenchSystem(ParticleSystem& system, uint32_t seed)
{
    system.readOnlyState->randomSeed = seed;
    system.emissionModule.rate.scalar = kParticleBenchRate;
    system.emissionModule.rate.BuildTwoSegmentCurves();
    system.initialModule.gravityModifier = 1.0f;
    system.initialModule.maxNumParticles = kParticleBenchLimit;
    system.initialModule.ResetSeed(*system.readOnlyState);
    system.shapeModule.ResetSeed(*system.readOnlyState);
}

// The clock steps before the systems are updated, and the begin is matched by its end before the
// next frame can start.
void RunEngineFrame(TimeManager& time)
{
    time.Update();
    ParticleSystem::BeginUpdateAll();
    ParticleSystem::EndUpdateAll();
}

void BM_ParticleFrame100Systems1000(benchmark::State& state)
{
    StartEngineForBenchmarks();
    PhysicsBenchManagers managers;
    // Declared after the managers, so it is destroyed before them: the scheduler is back by the
    // time they go.
    NoWorkers noWorkers;
    TimeManager& time = GetTimeManager();
    time.SetFrameTimeStep(kParticleBenchFrame);
    std::vector<GameObject*> holders;
    for (int i = 0; i < kParticleBenchSystems; ++i)
    {
        GameObject* holder = CreateGameObjectWithTransform("particles");
        auto* system = static_cast<ParticleSystem*>(AddComponentByClassName(holder, "ParticleSystem"));
        // Seeds run from 1 to 100, the same ones the plain benchmark gives its systems.
        ConfigureBenchSystem(*system, static_cast<uint32_t>(i + 1));
        holders.push_back(holder);
    }
    for (int frame = 0; frame < kParticleBenchWarmUpFrames; ++frame)
        RunEngineFrame(time);

    for (auto _ : state)
        RunEngineFrame(time);
    // Counted outside the timed loop. The counter lets a reader check that this run and the plain
    // one carried the same number of particles.
    size_t particles = 0;
    for (size_t i = 0; i < ParticleSystem::GetManagedCount(); ++i)
        particles += ParticleSystem::GetManagedSystem(i)->GetParticleCount();
    benchmark::DoNotOptimize(particles);
    state.counters["particles"] = static_cast<double>(particles);

    // The holders go while the managers, which are locals of this function, still exist.
    for (GameObject* holder : holders)
        DestroyObjectImmediate(holder, true);
}
BENCHMARK(BM_ParticleFrame100Systems1000)->Unit(benchmark::kMicrosecond);

// The baseline's store and carry of one system, as plain vectors.
struct PlainParticles
{
    std::vector<Vector3f> position;
    std::vector<Vector3f> velocity;
    std::vector<Vector3f> animatedVelocity;
    std::vector<float> rotation;
    std::vector<float> size;
    std::vector<ColorRGBA32> color;
    std::vector<uint32_t> randomSeed;
    std::vector<float> lifetime;
    std::vector<float> startLifetime;
    ParticleRandom startRandom;
    ParticleRandom shapeRandom;
    // The part of a particle still owed after a frame's emission. At 1000 per second and 1/60 s a
    // frame owes 16.667: it starts 16 and keeps 0.667, the next has 17.333 and starts 17, and so
    // on.
    float fraction = 0.0f;
    float interval = 0.0f;
    MinMaxAABB bounds;

    // The nine arrays must keep one length, because the loops take the particle count from
    // position alone. Shrinking a vector keeps its capacity, so a store that has reached its limit
    // stops allocating.
    void Resize(size_t n)
    {
        position.resize(n);
        velocity.resize(n);
        animatedVelocity.resize(n);
        rotation.resize(n);
        size.resize(n);
        color.resize(n);
        randomSeed.resize(n);
        lifetime.resize(n);
        startLifetime.resize(n);
    }
    // Overwrites one slot with another and leaves the source as it was; the caller drops the tail
    // afterwards with Resize. Equal indices are harmless, which happens when the last particle is
    // the one that dies.
    void Move(size_t to, size_t from)
    {
        position[to] = position[from];
        velocity[to] = velocity[from];
        animatedVelocity[to] = animatedVelocity[from];
        rotation[to] = rotation[from];
        size[to] = size[from];
        color[to] = color[from];
        randomSeed[to] = randomSeed[from];
        lifetime[to] = lifetime[from];
        startLifetime[to] = startLifetime[from];
    }
};

// The default start values (lifetime, size and rotation 1, white) from one output, the seed from
// a second; the default cone of radius 1 and 25 degrees placed as every shape is: the offset under
// the emitter's scale and the emission matrix, the direction at the start speed; the constant start
// speed 1.
void PlainStart(PlainParticles& p, size_t from, const Matrix4x4f& matrix, const Vector3f& scale)
{
    // 25 degrees as radians, about 0.436, giving a sine of 0.423 and a cosine of 0.906.
    const float halfAngle = ((25.0f / 360.0f) * 2.0f) * kPi;
    const float sinA = std::sin(halfAngle);
    const float cosA = std::cos(halfAngle);
    const uint32_t speedConstant = 0u - InitialModule::kStartSpeedRandomConstant;
    for (size_t i = from; i < p.position.size(); ++i)
    {
        // No start value depends on this output, but it has to be drawn so that the seed below
        // comes from the second one. DoNotOptimize keeps the unused draw in the measurement.
        const uint32_t output = p.startRandom.Next();
        benchmark::DoNotOptimize(output);
        p.lifetime[i] = p.startLifetime[i] = 1.0f;
        p.size[i] = 1.0f;
        p.rotation[i] = 1.0f;
        p.color[i] = ColorRGBA32(255, 255, 255, 255);
        p.animatedVelocity[i] = Vector3f(0, 0, 0);
        p.randomSeed[i] = p.startRandom.Next();
        // The angle is drawn before the radius, and swapping the two would hand each the other's
        // number.
        const float azimuth = kTwoPi * (1.0f - p.shapeRandom.NextFloat());
        // The square root spreads the points evenly over the disc: a quarter of the draws land
        // within radius 0.5, which holds a quarter of the area.
        const float rho = std::sqrt(1.0f - p.shapeRandom.NextFloat());
        const float bx = rho * std::cos(azimuth);
        const float by = rho * std::sin(azimuth);
        const Vector3f offset = Scale(Vector3f(bx, by, 0.0f), scale);
        p.position[i] = matrix.GetPosition() + matrix.MultiplyVector3(offset);
        // The length of the transformed forward axis carries the matrix's scale into the speed;
        // with the identity it is 1.
        const Vector3f start = matrix.MultiplyVector3(Vector3f(0.0f, 0.0f, 1.0f));
        // Straight ahead at the centre, 25 degrees outwards at the rim. Its length is 1 just at
        // the rim (at radius 0.5 it is about 0.931), hence the division by the magnitude below.
        const Vector3f direction(sinA * bx, sinA * by, cosA);
        // A constant start speed still draws the particle's value.
        const float r = ParticleRandomValue(p.randomSeed[i], speedConstant);
        benchmark::DoNotOptimize(r);
        p.velocity[i] = matrix.MultiplyVector3(direction / Magnitude(direction) * Magnitude(start));
    }
}

void PlainFrame(std::vector<PlainParticles>& systems, const Matrix4x4f& matrix, const Vector3f& scale,
                const Vector3f& gravity, float dt)
{
    const Vector3f change = gravity * dt;
    for (PlainParticles& p : systems)
    {
        size_t n = p.position.size();
        for (size_t i = 0; i < n; ++i)
        {
            p.velocity[i] = p.velocity[i] + change;
            p.animatedVelocity[i] = Vector3f(0, 0, 0);
        }
        // After a kill the index stays put, because the particle moved into the slot has not been
        // aged yet. A survivor moves it on, so each particle ages once per frame. A lifetime of
        // exactly 0 still survives.
        for (size_t i = 0; i < n;)
        {
            p.lifetime[i] -= dt;
            if (p.lifetime[i] < 0.0f)
                p.Move(i, --n);
            else
                ++i;
        }
        // The dead tail must go before emission, which appends from the new end.
        p.Resize(n);
        for (size_t i = 0; i < n; ++i)
            p.position[i] = p.position[i] + (p.velocity[i] + p.animatedVelocity[i]) * dt;

        const float amount = dt * kParticleBenchRate;
        // The share of the frame between two births: 1 / 16.667 = 0.06. This needs a dt above
        // zero.
        p.interval = 1.0f / amount;
        const float carried = amount + p.fraction;
        const int32_t whole = static_cast<int32_t>(carried);
        p.fraction = carried - static_cast<float>(whole);
        const size_t from = n;
        // With 990 alive and 17 due, 10 are started. The other 7 are dropped rather than carried,
        // since the fraction was taken before this cut.
        const size_t count = std::min<size_t>(kParticleBenchLimit, n + static_cast<size_t>(whole));
        p.Resize(count);
        PlainStart(p, from, matrix, scale);
        for (size_t i = from, k = 0; i < count; ++i, ++k)
        {
            // How much of the frame a new particle has already lived. With a fraction of 0.667 and
            // 16 births, the first gets 0.667 * 0.06 = 0.04 and the last 15.667 * 0.06 = 0.94,
            // which spreads them along the frame instead of starting them in clumps.
            const float share = std::clamp((static_cast<float>(k) + p.fraction) * p.interval, 0.0f, 1.0f);
            const float shareDt = share * dt;
            // New particles missed the loops above, so gravity, ageing and movement are applied
            // here for their share of the frame.
            p.velocity[i] = p.velocity[i] + gravity * shareDt;
            p.animatedVelocity[i] = Vector3f(0, 0, 0);
            p.lifetime[i] -= shareDt;
            p.position[i] = p.position[i] + (p.velocity[i] + p.animatedVelocity[i]) * share * dt;
        }
        // The estimate of a default system: its start distances along the cone, the fall, the sizes.
        MinMaxAABB bounds = MinMaxAABB::Empty();
        bounds.Encapsulate(Vector3f(0, 0, 0));
        bounds.Encapsulate(Vector3f(0, 0, 1));
        // The drop over a lifetime of 1 s, half of g times 1 squared: -4.905 in y. With the
        // margin, y runs from -5.615 to 0.71 and z from -0.71 to 1.71.
        const Vector3f fall = gravity * 0.5f;
        bounds.min = bounds.min + Vector3f(std::min(fall.x, 0.0f), std::min(fall.y, 0.0f), std::min(fall.z, 0.0f)) -
                     Vector3f(0.71f, 0.71f, 0.71f);
        bounds.max = bounds.max + Vector3f(0.71f, 0.71f, 0.71f);
        p.bounds = bounds;
    }
}

void BM_PlainParticleFrame100Systems1000(benchmark::State& state)
{
    StartEngineForBenchmarks();
    const Vector3f gravity(0.0f, -9.81f, 0.0f);
    const Matrix4x4f matrix = kIdentityMatrix4x4f;
    const Vector3f scale(1.0f, 1.0f, 1.0f);
    std::vector<PlainParticles> systems(kParticleBenchSystems);
    for (size_t i = 0; i < systems.size(); ++i)
    {
        systems[i].startRandom.Seed(static_cast<uint32_t>(i + 1));
        systems[i].shapeRandom.Seed(static_cast<uint32_t>(i + 1));
    }
    // The systems start empty, so they need the same run-up to reach a full store.
    for (int frame = 0; frame < kParticleBenchWarmUpFrames; ++frame)
        PlainFrame(systems, matrix, scale, gravity, kParticleBenchFrame);

    for (auto _ : state)
        PlainFrame(systems, matrix, scale, gravity, kParticleBenchFrame);
    size_t particles = 0;
    for (const PlainParticles& p : systems)
        particles += p.position.size();
    benchmark::DoNotOptimize(particles);
    state.counters["particles"] = static_cast<double>(particles);
}
BENCHMARK(BM_PlainParticleFrame100Systems1000)->Unit(benchmark::kMicrosecond);

void BM_ParticleStart10k(benchmark::State& state)
{
    StartEngineForBenchmarks();
    GameObject* holder = CreateGameObjectWithTransform("particles");
    auto* system = static_cast<ParticleSystem*>(AddComponentByClassName(holder, "ParticleSystem"));
    system->Pause();
    ConfigureBenchSystem(*system, 1);
    // A store apart from the system's own. Each pass overwrites it from index 0, so its size never
    // changes inside the loop.
    ParticleSystemParticles store;
    store.resize(kParticleBenchStarts);
    const Vector3f still(0.0f, 0.0f, 0.0f);
    for (auto _ : state)
    {
        // Values and seeds come first, then placement and direction, then the speed. PlainStart
        // keeps this order too: its speed draw reads the particle's fresh seed.
        system->initialModule.Start(*system->readOnlyState, store, kIdentityMatrix4x4f, 0, 1.0f);
        system->shapeModule.Start(*system->state, store, kIdentityMatrix4x4f, 0);
        system->ApplyStartSpeed(store, 0, 1.0f, still);
        benchmark::DoNotOptimize(store.velocity.data());
    }
    DestroyObjectImmediate(holder, true);
}
BENCHMARK(BM_ParticleStart10k)->Unit(benchmark::kMicrosecond);

void BM_PlainParticleStart10k(benchmark::State& state)
{
    StartEngineForBenchmarks();
    const Matrix4x4f matrix = kIdentityMatrix4x4f;
    const Vector3f scale(1.0f, 1.0f, 1.0f);
    PlainParticles p;
    p.startRandom.Seed(1);
    p.shapeRandom.Seed(1);
    p.Resize(kParticleBenchStarts);
    for (auto _ : state)
    {
        // The generators are not reseeded between passes, so every pass draws new numbers while
        // the amount of work stays the same.
        PlainStart(p, 0, matrix, scale);
        benchmark::DoNotOptimize(p.velocity.data());
    }
}
BENCHMARK(BM_PlainParticleStart10k)->Unit(benchmark::kMicrosecond);
}
