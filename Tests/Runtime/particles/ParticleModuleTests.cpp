// The modules that build new particles: the emission counts of a span, the initial module's start
// values, generator and gravity, and the shape module's placement over every shape, a mesh's
// samples (and its notices) and the shape's bounds estimate.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/modules/IPhysics.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Tests/Runtime/particles/ParticleSystemTestSupport.h"

namespace particle_tests
{
namespace
{
// One row of the table in CountsOfASpan. The span runs from `from` to `to` inside a cycle of
// `duration` seconds, and a `to` below `from` means the span wrapped past the end of the cycle.
struct EmitCase
{
    const char* name;
    int32_t type;
    float rate;
    float burstTime;  // a burst of 30 there when not negative
    float from;
    float to;
    float dt;
    float duration;
    // The carry put into the state before the call; fractionAfter is what the call has to leave
    // there for the next span.
    float fractionBefore;
    int32_t total;
    int32_t continuous;
    float fractionAfter;
};

// A store of n particles as InitialModule::Start leaves them at the origin: moving along +z.
ParticleSystemParticles StartedStore(size_t n)
{
    // The shape module reads what is already in the store: it turns the existing velocity while
    // keeping its length, and multiplies the existing colour. Unit speed and white therefore let a
    // test read the shape's own direction and colour straight from the result.
    ParticleSystemParticles store;
    store.resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        store.position[i] = Vector3f(0, 0, 0);
        store.velocity[i] = Vector3f(0, 0, 1);
        store.color[i] = ColorRGBA32(255, 255, 255, 255);
    }
    return store;
}

Vector3f Direction(const ParticleSystemParticles& store, size_t i)
{
    return Normalize(store.velocity[i]);
}

// Every output of the generator 0: each draw gives u = 0.
void ZeroGenerator(ShapeModule& shape)
{
    // A reference, so the writes reach the shape's own generator. It has to happen before Start,
    // which draws from it.
    ParticleRandom& random = shape.GetRandom();
    random.x = random.y = random.z = random.w = 0;
}

// Builds a mesh with the positions and one triangle list as submesh 0. The fixture below destroys
// the mesh by the instance ID that ShapeOn records.
Mesh* MakeMesh(const std::vector<Vector3f>& positions, const std::vector<uint32_t>& triangles)
{
    Mesh* mesh = CreateObjectOfType<Mesh>();
    mesh->Reset();
    mesh->AwakeFromLoad(kAwakeInstantiated);
    mesh->SetVertices(positions.data(), static_cast<uint32_t>(positions.size()));
    mesh->SetTriangles(triangles.data(), static_cast<uint32_t>(triangles.size()), 0);
    return mesh;
}
}  // namespace

TEST(EmissionModule, CountsOfASpan)
{
    // A burst belongs to the span that starts at it and not to the one that ends at it, so two
    // adjoining spans fire it once: 1.9 to 2.0 misses the burst at 2.0, and 2.0 to 2.1 takes it. A
    // burst at the very end of the cycle has no span starting there and fires in the wrap instead.
    // The wrap from 3.75 to 0.25 in a cycle of 4 covers 0.25 + 0.25 seconds, which at rate 8 makes
    // 4 particles.
    const EmitCase cases[] = {
        {"half a particle carries", 0, 8.0f, -1.0f, 1.0f, 1.0625f, 0.0625f, 5.0f, 0.0f, 0, 0, 0.5f},
        {"the next half completes it", 0, 8.0f, -1.0f, 1.0625f, 1.125f, 0.0625f, 5.0f, 0.5f, 1, 1, 0.0f},
        {"a wrap counts both pieces", 0, 8.0f, -1.0f, 3.75f, 0.25f, 0.5f, 4.0f, 0.0f, 4, 4, 0.0f},
        {"a burst at the end fires in the wrap", 0, 0.0f, 5.0f, 4.95f, 0.05f, 0.1f, 5.0f, 0.0f, 30, 0, 0.0f},
        {"a burst at 0 fires where a span starts", 0, 0.0f, 0.0f, 0.0f, 0.1f, 0.1f, 5.0f, 0.0f, 30, 0, 0.0f},
        {"not in a span that ends at 0", 0, 0.0f, 0.0f, 4.9f, 0.0f, 0.1f, 5.0f, 0.0f, 0, 0, 0.0f},
        {"a burst at 0 fires in a span that wraps past it", 0, 0.0f, 0.0f, 4.95f, 0.05f, 0.1f, 5.0f, 0.0f, 30, 0, 0.0f},
        {"nor in a wrap that ends exactly at 0", 0, 0.0f, 0.0f, 4.95f, 0.0f, 0.05f, 5.0f, 0.0f, 0, 0, 0.0f},
        {"not where the span ends at it", 0, 0.0f, 2.0f, 1.9f, 2.0f, 0.1f, 5.0f, 0.0f, 0, 0, 0.0f},
        {"where the span starts at it", 0, 0.0f, 2.0f, 2.0f, 2.1f, 0.1f, 5.0f, 0.0f, 30, 0, 0.0f},
        {"by distance, without bursts", 1, 2.0f, 0.0f, 0.0f, 0.1f, 0.1f, 5.0f, 0.0f, 1, 1, 0.0f},
    };
    for (const EmitCase& c : cases)
    {
        EmissionModule module;
        module.m_Type = c.type;
        module.rate.scalar = c.rate;
        module.rate.BuildTwoSegmentCurves();
        if (c.burstTime >= 0.0f)
        {
            // The distance row gets a burst at 0 in a span that starts at 0, which would fire for
            // type 0. Its expected total of 1 shows that bursts do not count there.
            module.m_BurstCount = c.type == 1 ? 4 : 1;
            module.burstTimes[0] = c.burstTime;
        }
        ParticleSystemEmissionState state;
        state.emissionFraction = c.fractionBefore;
        // The velocity has length 5 and matters only to the row of type 1: 5 * 0.1 seconds is a
        // distance of 0.5, and at rate 2 that is one particle. The rows of type 0 use rate times
        // seconds whatever the velocity is.
        const EmissionCounts counts = EmissionModule::Emit(state, module, Vector3f(3, 4, 0), c.from, c.to, c.dt, c.duration);
        EXPECT_EQ(counts.total, c.total) << c.name;
        EXPECT_EQ(counts.continuous, c.continuous) << c.name;
        EXPECT_NEAR(state.emissionFraction, c.fractionAfter, 1e-5f) << c.name;
    }

    EmissionModule module;
    // The two-segment curves are not rebuilt after this change and the new scalar still counts: 8
    // * 0.0625 is an amount of 0.5, whose reciprocal is the interval of 2.
    module.rate.scalar = 8.0f;
    ParticleSystemEmissionState state;
    EmissionModule::Emit(state, module, Vector3f(0, 0, 0), 1.0f, 1.0625f, 0.0625f, 5.0f);
    EXPECT_EQ(state.emissionInterval, 2.0f) << "the reciprocal of the amount";
    // 0.0008 * 0.0625 is 0.00005. Its reciprocal would be an interval of 20000, so an amount this
    // small gets the fixed interval of 1.
    module.rate.scalar = 0.0008f;
    EmissionModule::Emit(state, module, Vector3f(0, 0, 0), 0.0f, 0.0625f, 0.0625f, 5.0f);
    EXPECT_EQ(state.emissionInterval, 1.0f) << "an amount below 0.0001";

    // Random between the constants 2 and 8: the rate takes the upper one.
    module.rate.minMaxState = kMinMaxRandomBetweenConstants;
    SetConstantCurve(module.rate.minCurve, module.rate.minTwoSegment, 2.0f);
    SetConstantCurve(module.rate.maxCurve, module.rate.maxTwoSegment, 8.0f);
    // The scalar still holds 0.0008 from the step above. With 1 the constants count as they stand:
    // one second at the upper constant gives 8 particles, at the lower one it would give 2.
    module.rate.scalar = 1.0f;
    module.rate.BuildTwoSegmentCurves();
    // A new state, because the first one still carries about half a particle from the spans above.
    ParticleSystemEmissionState fresh;
    EXPECT_EQ(EmissionModule::Emit(fresh, module, Vector3f(0, 0, 0), 0.0f, 1.0f, 1.0f, 5.0f).total, 8);
}

// A script may set any rate: an amount past what can be counted (infinite, or infinity times a
// standing emitter) carries no fraction, so the rate set back later emits as from a fresh start.
TEST(EmissionModule, AnAmountPastCountingCarriesNothingToTheNextSpan)
{
    const float infinity = std::numeric_limits<float>::infinity();
    // An amount that is too large is held at the largest int32: 1e30 * 0.0625 is 6.25e28, far past
    // 2147483647. Infinity times a speed of 0 is not a number, and that counts as no particles at
    // all.
    const struct
    {
        const char* name;
        int type;
        float rate;
        Vector3f velocity;
        int32_t continuous;
    } cases[] = {
        {"an infinite rate", 0, infinity, Vector3f(0, 0, 0), std::numeric_limits<int32_t>::max()},
        {"a rate past the counts", 0, 1e30f, Vector3f(0, 0, 0), std::numeric_limits<int32_t>::max()},
        {"an infinite rate on a standing emitter", 1, infinity, Vector3f(0, 0, 0), 0},
    };
    for (const auto& c : cases)
    {
        EmissionModule module;
        module.m_Type = c.type;
        module.rate.scalar = c.rate;
        module.rate.BuildTwoSegmentCurves();
        ParticleSystemEmissionState state;
        EXPECT_EQ(EmissionModule::Emit(state, module, c.velocity, 1.0f, 1.0625f, 0.0625f, 5.0f).continuous,
                  c.continuous)
            << c.name;
        // An infinite or NaN carry would survive every later addition, so the emitter could not
        // recover once its rate is set back.
        EXPECT_EQ(state.emissionFraction, 0.0f) << c.name;

        // The same state goes on with an ordinary rate. Each span adds 8 * 0.0625 = 0.5, so the
        // first one emits nothing and carries 0.5, and the second one completes a particle.
        module.m_Type = 0;
        module.rate.scalar = 8.0f;
        module.rate.BuildTwoSegmentCurves();
        EXPECT_EQ(EmissionModule::Emit(state, module, c.velocity, 1.0625f, 1.125f, 0.0625f, 5.0f).total, 0) << c.name;
        EXPECT_EQ(state.emissionFraction, 0.5f) << c.name;
        EXPECT_EQ(EmissionModule::Emit(state, module, c.velocity, 1.125f, 1.1875f, 0.0625f, 5.0f).total, 1) << c.name;
    }
}

// Fixes the order in which Start draws. For each particle the first output supplies the value for
// the start curves and the second is stored as the particle's seed. Drawing one more or one less
// would change every following particle of a seeded system.
TEST(InitialModule, StartValuesShareOneOutputAndEachParticleTakesTwo)
{
    ParticleSystemReadOnlyState readOnly;
    readOnly.randomSeed = 7;
    InitialModule module;
    module.startSize.minMaxState = kMinMaxRandomBetweenConstants;
    SetConstantCurve(module.startSize.minCurve, module.startSize.minTwoSegment, 1.0f);
    SetConstantCurve(module.startSize.maxCurve, module.startSize.maxTwoSegment, 3.0f);
    // Start draws from the module's generator, so the seed has to be in place first.
    module.ResetSeed(readOnly);
    ParticleSystemParticles store;
    store.resize(2);
    module.Start(readOnly, store, kIdentityMatrix4x4f, 0, 1.0f);

    ParticleRandom expected;
    // A second generator with the same seed replays the module's draws one by one beside it.
    expected.Seed(7);
    const uint32_t first = expected.Next();
    EXPECT_EQ(store.randomSeed[0], expected.Next());
    const float r = ParticleRandomFloatOf(first);
    // Compared exactly, so the module has to blend in this same form. With r = 0.25 the size would
    // be 0.25 * 3 + 0.75 * 1 = 1.5.
    EXPECT_EQ(store.size[0], r * 3.0f + (1.0f - r) * 1.0f) << "from the first keys, by the output's value";
    // Skips the output that gives the second particle its start values; the next one is its seed.
    expected.Next();
    EXPECT_EQ(store.randomSeed[1], expected.Next());
    EXPECT_NE(store.size[0], store.size[1]);
    EXPECT_EQ(store.velocity[0].z, 1.0f);
    EXPECT_EQ(store.lifetime[0], 1.0f);
    EXPECT_EQ(store.rotation[0], 1.0f) << "the default start rotation";

    // Restarted with the same seed, the same values come again.
    ParticleSystemParticles again;
    again.resize(2);
    // Rewinds the generator. Without this the second Start would go on from the fifth output,
    // since the two particles above used four.
    module.ResetSeed(readOnly);
    module.Start(readOnly, again, kIdentityMatrix4x4f, 0, 1.0f);
    // The second particle depends on the third and fourth outputs, so its match also shows that
    // the first particle drew as many as before.
    EXPECT_EQ(again.randomSeed[1], store.randomSeed[1]);
    EXPECT_EQ(again.size[1], store.size[1]);

    // Two unseeded systems draw different seeds.
    readOnly.randomSeed = 0;
    InitialModule other;
    // Seed 0 means that no seed was chosen, and each reset then picks its own. Both modules are
    // reset from the same read-only state, so the difference comes from the reset alone.
    module.ResetSeed(readOnly);
    other.ResetSeed(readOnly);
    EXPECT_NE(module.random.x, other.random.x);
}

TEST(InitialModule, NegativeCurveValuesStartAtZeroSize)
{
    ParticleSystemReadOnlyState readOnly;
    InitialModule module;
    module.startSize.minMaxState = kMinMaxCurve;
    // Both keys hold -2, so the sampled size is negative at whatever time the curve is read, and
    // Start has to raise it to 0.
    module.startSize.maxCurve.m_Curve = {Keyframe<float>(0.0f, -2.0f), Keyframe<float>(1.0f, -2.0f)};
    module.startSize.BuildTwoSegmentCurves();
    ParticleSystemParticles store;
    store.resize(3);
    module.Start(readOnly, store, kIdentityMatrix4x4f, 0, 2.5f);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(store.size[i], 0.0f);
}

// NaN or infinity in a size, lifetime or rotation would spread into everything computed from it
// later. Start replaces such a value with 0 at the point where the particle is made.
TEST(InitialModule, StartValuesThatAreNotFiniteStartAtZero)
{
    for (float value : {NAN, INFINITY, -INFINITY})
    {
        SCOPED_TRACE(value);
        ParticleSystemReadOnlyState readOnly;
        InitialModule module;
        for (MinMaxCurve* curve : {&module.startSize, &module.startLifetime, &module.startRotation})
        {
            curve->minMaxState = kMinMaxCurve;
            curve->maxCurve.m_Curve = {Keyframe<float>(0.0f, value), Keyframe<float>(1.0f, value)};
            curve->BuildTwoSegmentCurves();
        }
        // Only the upper constant is not finite here, to show that the two are checked separately:
        // At(1) gives the upper one, replaced by 0, and At(0) gives the lower one, still 1.
        module.startSpeed.minMaxState = kMinMaxRandomBetweenConstants;
        SetConstantCurve(module.startSpeed.maxCurve, module.startSpeed.maxTwoSegment, value);
        SetConstantCurve(module.startSpeed.minCurve, module.startSpeed.minTwoSegment, 1.0f);
        module.startSpeed.BuildTwoSegmentCurves();
        ParticleSystemParticles store;
        store.resize(3);
        module.Start(readOnly, store, kIdentityMatrix4x4f, 0, 2.5f);
        for (size_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ(store.size[i], 0.0f);
            EXPECT_EQ(store.lifetime[i], 0.0f);
            // The start lifetime is stored beside the remaining one, so it has to be replaced as
            // well.
            EXPECT_EQ(store.startLifetime[i], 0.0f);
            EXPECT_EQ(store.rotation[i], 0.0f);
        }
        const MinMaxCurve::Sampled speed = module.SampleStartSpeed(0.5f);
        EXPECT_EQ(speed.At(1.0f), 0.0f);
        EXPECT_EQ(speed.At(0.0f), 1.0f) << "the finite constant stays";
    }
}

TEST(InitialModule, TheParticleLimitIsTheStoredOneUpToWhatAStoreCanHold)
{
    // Each row is the stored limit and the expected one, where -1 stands for
    // kLargestParticleCount. A negative limit becomes 0, and one beyond what a store can hold is
    // cut down to that count.
    const int32_t limits[][2] = {{-5, 0}, {0, 0}, {1000, 1000}, {INT32_MAX, -1}};
    for (const auto& limit : limits)
    {
        SCOPED_TRACE(limit[0]);
        InitialModule module;
        module.maxNumParticles = limit[0];
        module.CheckConsistency();
        const size_t expected = limit[1] >= 0 ? static_cast<size_t>(limit[1]) : InitialModule::kLargestParticleCount;
        EXPECT_EQ(module.GetParticleLimit(), expected);
    }
    // The widest array of a store that full is still one the allocators give.
    EXPECT_LT(InitialModule::kLargestParticleCount * sizeof(Vector3f), kMaxAllocationSize);
    // Together with the check above, this pins the constant to the largest count whose Vector3f
    // array stays below the allocation limit. With 12 bytes per vector and a limit of 100 bytes it
    // would be 8, since 96 is below 100 and 108 is not.
    EXPECT_GE((InitialModule::kLargestParticleCount + 1) * sizeof(Vector3f), kMaxAllocationSize);
}

TEST(InitialModule, GravityTurnsIntoTheEmittersSpaceAndANegligibleChangeIsDropped)
{
    // An assertion that stops the test, because the next line and later ones use the pointer.
    ASSERT_NE(GetIPhysics(), nullptr);
    const Vector3f world = GetIPhysics()->GetGravity();
    ParticleSystemReadOnlyState readOnly;
    ParticleSystemState state;
    // A quarter turn about z plus an offset. Going from world to emitter space turns the other
    // way, so (x, y) becomes (y, -x): a gravity of (0, -9.81, 0) is (-9.81, 0, 0) to the emitter.
    // The offset must not show, since gravity is a direction and not a point.
    state.localToWorld.SetTR(Vector3f(5, 0, 0), Quaternionf(0.0f, 0.0f, 0.70710677f, 0.70710677f));
    InitialModule module;
    EXPECT_EQ(module.GetGravity(readOnly, state).y, 0.0f) << "modifier 0";
    module.gravityModifier = 1.0f;
    const Vector3f local = module.GetGravity(readOnly, state);
    EXPECT_NEAR(local.x, world.y, 1e-5f);
    EXPECT_NEAR(local.y, -world.x, 1e-5f);
    readOnly.moveWithTransform = false;
    EXPECT_EQ(module.GetGravity(readOnly, state).y, world.y) << "world-space particles take it as it is";

    ParticleSystemParticles store = StartedStore(2);
    // Update clears the animated velocity as it applies gravity, so a leftover from the previous
    // step does not add up.
    store.animatedVelocity[0] = Vector3f(1, 1, 1);
    module.Update(store, 0, 2, module.GetGravity(readOnly, state), 0.5f);
    EXPECT_EQ(store.velocity[0].y, 0.5f * world.y);
    EXPECT_EQ(store.animatedVelocity[0].x, 0.0f);
    // For a gravity of 9.81 the change is 9.81 * 1e-6 * 0.001, about 9.8e-9, just under the length
    // of 1e-8 at which it starts to count.
    module.gravityModifier = 1e-6f;
    module.Update(store, 0, 2, module.GetGravity(readOnly, state), 0.001f);
    EXPECT_EQ(store.velocity[1].y, 0.5f * world.y) << "a change below 1e-8 squared is dropped";

    // Without the physics module there is no gravity.
    IPhysics* physics = GetIPhysics();
    // The physics pointer is shared by the whole process and has to be put back before the test
    // ends. The check in between does not stop the test when it fails, so the restoring line is
    // still reached.
    SetIPhysics(nullptr);
    EXPECT_EQ(module.GetGravity(readOnly, state).y, 0.0f);
    SetIPhysics(physics);
}

TEST(InitialModule, ARecordRebuildsOnlyItsLivingParticlesAndStillAdvancesTheGenerator)
{
    ParticleSystemReadOnlyState readOnly;
    readOnly.randomSeed = 3;
    ParticleSystemState state;
    InitialModule module;
    module.ResetSeed(readOnly);
    ParticleSystemParticles store;
    // Lifetime 1: two continuous particles 0.5 s apart, then two burst particles.
    module.StartProcedural(readOnly, state, store, EmissionRecord{1.0f, 0.5f, 0.5f, 0.5f, 4, 2});
    ASSERT_EQ(store.GetParticleCount(), 3u);
    EXPECT_EQ(store.lifetime[0], 1.0f - 0.5f - 0.5f * 0.5f);
    EXPECT_EQ(store.lifetime[1], 0.5f) << "the second continuous one is already dead: bursts follow";
    EXPECT_EQ(store.lifetime[2], 0.5f);
    EXPECT_EQ(store.startLifetime[2], 1.0f);

    // A copy, so the draws below step the reference and not the module.
    ParticleRandom reference = module.random;
    // Three burst particles with a lifetime of 1, already 5 seconds old: none is alive, so the
    // store keeps its three. The generator must still move on, or the particles of the next record
    // would get different values from those they had when first emitted.
    module.StartProcedural(readOnly, state, store, EmissionRecord{1.0f, 5.0f, 0.0f, 0.0f, 3, 0});
    EXPECT_EQ(store.GetParticleCount(), 3u);
    for (int i = 0; i < 3; ++i)
        reference.Next();
    EXPECT_EQ(module.random.w, reference.w) << "one output per dead particle";
}

TEST(ShapeModule, TheDefaultConeStartsOnTheUnitDiscAndLeavesThroughTheCone)
{
    ShapeModule shape;
    ParticleSystemState state;
    ParticleSystemParticles store = StartedStore(200);
    shape.Start(state, store, kIdentityMatrix4x4f, 0);
    // The default cone opens 25 degrees from its axis, turned into radians here.
    const float sinA = std::sin(25.0f / 180.0f * 3.1415927f);
    const float cosA = std::cos(25.0f / 180.0f * 3.1415927f);
    for (size_t i = 0; i < store.GetParticleCount(); ++i)
    {
        const Vector3f& p = store.position[i];
        EXPECT_EQ(p.z, 0.0f);
        EXPECT_LE(p.x * p.x + p.y * p.y, 1.0f + 1e-5f);
        // Through the cone from where it starts: the disc's centre leaves along +z.
        const Vector3f expected = Normalize(Vector3f(sinA * p.x, sinA * p.y, cosA));
        // The tilt grows with the distance from the centre. A particle at (1, 0) leaves at the
        // full 25 degrees, while one at (0.5, 0) has the direction (0.211, 0, 0.906) before
        // normalizing, which is about 13 degrees.
        EXPECT_NEAR(Magnitude(Direction(store, i) - expected), 0.0f, 1e-5f);
        EXPECT_NEAR(Magnitude(store.velocity[i]), 1.0f, 1e-5f) << "the speed is kept";
    }
}

TEST(ShapeModule, ShapesPlaceWithinTheirVolumes)
{
    ParticleSystemState state;
    {
        ShapeModule box;
        box.type = ShapeModule::kBox;
        // Only x differs from the default edge of 1, so an edge applied to the wrong axis would
        // show: with u = 0 the position is 1 in x and 0.5 in y.
        box.boxX = 2.0f;
        ZeroGenerator(box);
        ParticleSystemParticles store = StartedStore(1);
        box.Start(state, store, kIdentityMatrix4x4f, 0);
        EXPECT_EQ(store.position[0].x, 1.0f) << "u = 0 gives half the edge";
        EXPECT_EQ(store.position[0].y, 0.5f);
        EXPECT_EQ(Direction(store, 0).z, 1.0f);
    }
    for (int32_t type : {ShapeModule::kHemiSphere, ShapeModule::kHemiSphereShell})
    {
        ShapeModule hemisphere;
        hemisphere.type = type;
        hemisphere.radius = 2.0f;
        ParticleSystemParticles store = StartedStore(500);
        hemisphere.Start(state, store, kIdentityMatrix4x4f, 0);
        for (size_t i = 0; i < store.GetParticleCount(); ++i)
        {
            EXPECT_GE(store.position[i].z, 0.0f) << type;
            EXPECT_LE(Magnitude(store.position[i]), 2.0f + 1e-5f) << type;
        }
    }
    // The two ends of the angle's range. At 0 every particle leaves exactly along +z; at 90 the
    // directions lie flat in the disc and point outwards, with a small tolerance because the
    // computed cosine of 90 degrees is not exactly 0.
    for (float angle : {0.0f, 90.0f})
    {
        ShapeModule cone;
        cone.angle = angle;
        ParticleSystemParticles store = StartedStore(50);
        cone.Start(state, store, kIdentityMatrix4x4f, 0);
        for (size_t i = 0; i < store.GetParticleCount(); ++i)
        {
            const Vector3f d = Direction(store, i);
            if (angle == 0.0f)
                EXPECT_EQ(d.z, 1.0f);
            else
            {
                EXPECT_NEAR(d.z, 0.0f, 1e-5f);
                EXPECT_GT(Dot(d, store.position[i]), 0.0f) << "away from the centre";
            }
        }
    }
}

TEST(ShapeModule, RandomDirectionsStayInTheConeOnlyForTheBaseShapes)
{
    ParticleSystemState state;
    const float cosA = std::cos(25.0f / 180.0f * 3.1415927f);
    ShapeModule cone;
    cone.randomDirection = true;
    ParticleSystemParticles store = StartedStore(300);
    cone.Start(state, store, kIdentityMatrix4x4f, 0);
    for (size_t i = 0; i < store.GetParticleCount(); ++i)
        EXPECT_GE(Direction(store, i).z, cosA - 1e-5f);

    ShapeModule volume;
    volume.type = ShapeModule::kConeVolume;
    volume.randomDirection = true;
    ParticleSystemParticles spread = StartedStore(300);
    volume.Start(state, spread, kIdentityMatrix4x4f, 0);
    int backwards = 0;
    for (size_t i = 0; i < spread.GetParticleCount(); ++i)
        backwards += Direction(spread, i).z < 0.0f ? 1 : 0;
    // Directions over a whole sphere send about half of the 300 particles backwards, so 50 leaves
    // a wide margin, while directions kept in the cone would give 0.
    EXPECT_GT(backwards, 50) << "over the whole sphere";
}

TEST(ShapeModule, TheEmitterScaleStretchesOffsetsNotDirectionsAndAxesFollowTheDirection)
{
    ShapeModule sphere;
    sphere.type = ShapeModule::kSphereShell;
    ParticleSystemState state;
    state.emitterScale = Vector3f(2, 1, 1);
    ParticleSystemParticles store = StartedStore(100);
    // The axis array is optional in a store, so it is requested before Start, which fills it.
    store.SetUsesAxisOfRotation();
    sphere.Start(state, store, kIdentityMatrix4x4f, 0);
    float widest = 0.0f;
    for (size_t i = 0; i < store.GetParticleCount(); ++i)
    {
        widest = std::max(widest, std::fabs(store.position[i].x));
        const Vector3f d = Direction(store, i);
        // Undoes the stretch. On the unit shell the offset is also the direction: a particle at
        // (1.2, 0.8, 0) came from (0.6, 0.8, 0), and that is the way it must leave.
        const Vector3f unscaled(store.position[i].x / 2.0f, store.position[i].y, store.position[i].z);
        EXPECT_NEAR(Magnitude(d - unscaled), 0.0f, 1e-5f) << "the direction of the unscaled offset";
        EXPECT_NEAR(Magnitude(store.axisOfRotation[i]), 1.0f, 1e-5f);
        EXPECT_NEAR(Dot(store.axisOfRotation[i], d), 0.0f, 1e-5f);
    }
    // Without the scale no offset on the unit shell would pass 1, so this shows that the stretch
    // took place.
    EXPECT_GT(widest, 1.5f);

    // No direction to turn about and no offset: the axis is +y.
    ShapeModule point;
    point.type = ShapeModule::kBox;
    // Edges of 0 put the particle at the centre whatever is drawn.
    point.boxX = point.boxY = point.boxZ = 0.0f;
    ParticleSystemParticles single = StartedStore(1);
    single.SetUsesAxisOfRotation();
    point.Start(ParticleSystemState(), single, kIdentityMatrix4x4f, 0);
    EXPECT_EQ(single.axisOfRotation[0].y, 1.0f);
}

TEST(ShapeModule, BoundsHoldTheShapeAndTheTravelAlongItsDirections)
{
    struct BoundsCase
    {
        int32_t type;
        bool randomDirection;
        Vector3f min;
        Vector3f max;
    } cases[] = {
        {ShapeModule::kSphere, false, {-3, -3, -3}, {3, 3, 3}},
        {ShapeModule::kHemiSphere, false, {-3, -3, 0}, {3, 3, 3}},
        {ShapeModule::kBox, false, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 2.5f}},
        {ShapeModule::kBox, true, {-2.5f, -2.5f, -2.5f}, {2.5f, 2.5f, 2.5f}},
    };
    // The travel is 2 here, added to a radius of 1 or a half edge of 0.5. It extends the box only
    // towards +z, where its particles go, to 0.5 + 2 = 2.5. With random directions it extends all
    // six sides.
    for (const BoundsCase& c : cases)
    {
        ShapeModule shape;
        shape.type = c.type;
        shape.randomDirection = c.randomDirection;
        MinMaxAABB bounds = MinMaxAABB::Empty();
        shape.CalculateBounds(bounds, Vector3f(1, 1, 1), 1.0f, 2.0f);
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_EQ(bounds.min[axis], c.min[axis]) << c.type << " " << axis;
            EXPECT_EQ(bounds.max[axis], c.max[axis]) << c.type << " " << axis;
        }
    }
}

// Loads a particle system whose shape samples a mesh made by the test. The mesh is remembered by
// instance ID and not by pointer, because a test may destroy it itself; TearDown then finds
// nothing under that ID and skips it.
class ShapeMeshTest : public ParticleSystemTest
{
protected:
    void TearDown() override
    {
        if (Object* mesh = FindObjectInMap(m_MeshID))
            DestroySingleObject(mesh);
        ParticleSystemTest::TearDown();
    }

    // The loaded system's shape samples the mesh, placed as `placement`.
    ShapeModule& ShapeOn(Mesh& mesh, int32_t placement)
    {
        m_MeshID = mesh.GetInstanceID();
        m_System = &LoadOne();
        ShapeModule& shape = m_System->shapeModule;
        shape.type = ShapeModule::kMesh;
        shape.placementMode = placement;
        shape.m_Mesh.SetInstanceID(m_MeshID);
        // Comes last, because it looks up the mesh and gathers the samples from the type,
        // placement and mesh ID set above.
        shape.AwakeFromLoad(*m_System, *m_System->readOnlyState);
        return shape;
    }

    // Needs ShapeOn to have run, as m_System is null until then.
    ParticleSystemParticles Place(ShapeModule& shape, size_t count)
    {
        ParticleSystemParticles store = StartedStore(count);
        shape.Start(*m_System->state, store, kIdentityMatrix4x4f, 0);
        return store;
    }

    InstanceID m_MeshID = 0;
    ParticleSystem* m_System = nullptr;
};

TEST_F(ShapeMeshTest, VerticesCarryTheirColourAndMissingChannelsChangeNothing)
{
    Mesh* mesh = MakeMesh({Vector3f(1, 2, 3)}, {});
    const ColorRGBA32 color(128, 255, 0, 255);
    mesh->SetColors32(&color, 1);
    // One triangle that names the only vertex three times. It has no area, but placement on
    // vertices does not need any.
    const uint32_t triangle[3] = {0, 0, 0};
    mesh->SetTriangles(triangle, 3, 0);
    ShapeModule& shape = ShapeOn(*mesh, ShapeModule::kVertex);
    ParticleSystemParticles store = Place(shape, 20);
    for (size_t i = 0; i < store.GetParticleCount(); ++i)
    {
        EXPECT_EQ(store.position[i].x, 1.0f);
        EXPECT_EQ(store.position[i].z, 3.0f);
        // White is multiplied by the vertex colour as (255 * (c + 1)) >> 8. For 128 that is 32895
        // >> 8 = 128, while 255 and 0 come out unchanged.
        EXPECT_EQ(store.color[i], ColorRGBA32((255 * 129) >> 8, 255, 0, 255));
        EXPECT_EQ(Magnitude(store.velocity[i]), 0.0f) << "a mesh without normals gives no direction";
    }

    // The mesh's change reaches the system: without colours, white.
    mesh->SetColors32(nullptr, 0);
    // Nothing wakes the shape again here; the mesh's own notice has refreshed the samples the
    // shape keeps.
    EXPECT_EQ(shape.GetMeshVertices().at(0).color, ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(Place(shape, 1).color[0], ColorRGBA32(255, 255, 255, 255));

    // Deleted: the shape keeps its samples but emits from the origin.
    DestroySingleObject(mesh);
    EXPECT_EQ(shape.GetResolvedMesh(), nullptr);
    // The vertex was at x = 1, so 0 shows that the samples still held are not used once the mesh
    // is gone.
    EXPECT_EQ(Place(shape, 1).position[0].x, 0.0f);
}

TEST_F(ShapeMeshTest, TrianglesComeLargestFirstAndOnesNamingMissingVerticesAreDropped)
{
    Mesh* mesh = MakeMesh({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 3, 0)},
                          {0, 1, 2, 0, 1, 3, 1, 2, 3});
    // Stored data nothing checked: one index past the vertices.
    mesh->GetSubMeshIndexDataForWriting(0)[8] = 40;
    ShapeModule& shape = ShapeOn(*mesh, ShapeModule::kTriangle);
    // The third triangle names vertex 40 of a mesh that has four, so two remain. They were given
    // as 0.5 and then 1.5 and come back in the opposite order.
    ASSERT_EQ(shape.GetMeshTriangles().size(), 2u);
    EXPECT_EQ(shape.GetMeshTriangles()[0].area, 1.5f);
    EXPECT_EQ(shape.GetMeshTriangles()[1].area, 0.5f);
    EXPECT_EQ(shape.GetTotalTriangleArea(), 2.0f);
    ParticleSystemParticles store = Place(shape, 200);
    for (size_t i = 0; i < store.GetParticleCount(); ++i)
    {
        EXPECT_GE(store.position[i].x, -1e-6f);
        // The line from (1, 0) to (0, 3) bounds the larger triangle, which also contains the
        // smaller one, so one test covers both.
        EXPECT_LE(store.position[i].x + store.position[i].y / 3.0f, 1.0f + 1e-5f);
    }
}

// A corner that is not a number, or so far out that the area overflows, gives no area to weigh
// the triangles by (and would leave the largest-first sort without an order): such a triangle is
// dropped, and the others share the emission by their areas.
TEST_F(ShapeMeshTest, TrianglesWithoutAFiniteAreaAreDropped)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In order, the triangles have a NaN corner, an area of 0.5, corners whose products overflow a
    // float (3e38 * 3e38), and an area of 1.5. Only the second and the fourth remain, with a total
    // of 2.
    Mesh* mesh = MakeMesh({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(nan, 0, 0),
                           Vector3f(0, 3, 0), Vector3f(3e38f, 3e38f, 0), Vector3f(-3e38f, 3e38f, 0)},
                          {0, 1, 3, 0, 1, 2, 0, 5, 6, 0, 1, 4});
    ShapeModule& shape = ShapeOn(*mesh, ShapeModule::kTriangle);
    ASSERT_EQ(shape.GetMeshTriangles().size(), 2u);
    EXPECT_EQ(shape.GetTotalTriangleArea(), 2.0f);
    ParticleSystemParticles store = Place(shape, 200);
    size_t aboveTheSmallOne = 0;
    for (size_t i = 0; i < store.GetParticleCount(); ++i)
    {
        ASSERT_TRUE(std::isfinite(store.position[i].x) && std::isfinite(store.position[i].y)) << i;
        EXPECT_LE(store.position[i].x + store.position[i].y / 3.0f, 1.0f + 1e-5f);
        // Points beyond x + y = 1 lie only in the larger triangle. It takes 1.5 of the total area
        // of 2 and two thirds of it lie out there, so about half of the 200 particles should
        // count.
        aboveTheSmallOne += store.position[i].x + store.position[i].y > 1.0f ? 1 : 0;
    }
    EXPECT_GT(aboveTheSmallOne, 0u) << "the larger triangle emits too";
}

TEST_F(ShapeMeshTest, EdgePlacementReachesEveryEdge)
{
    Mesh* mesh = MakeMesh({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)}, {0, 1, 2});
    ShapeModule& shape = ShapeOn(*mesh, ShapeModule::kEdge);
    ParticleSystemParticles store = Place(shape, 300);
    std::set<int> edges;
    for (size_t i = 0; i < store.GetParticleCount(); ++i)
    {
        const Vector3f& p = store.position[i];
        // The edges are told apart by position: y = 0, x = 0 and the slanted x + y = 1. A particle
        // on a corner counts for the first that matches.
        if (std::fabs(p.y) < 1e-6f)
            edges.insert(0);
        else if (std::fabs(p.x) < 1e-6f)
            edges.insert(1);
        else if (std::fabs(p.x + p.y - 1.0f) < 1e-5f)
            edges.insert(2);
        else
            ADD_FAILURE() << "off every edge: " << p.x << " " << p.y;
    }
    EXPECT_EQ(edges.size(), 3u);
}

TEST_F(ShapeMeshTest, StripsSkipDegenerateTrianglesAndOtherTopologiesDropTheMesh)
{
    Mesh* mesh = MakeMesh({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0)}, {0, 1, 2});
    // A strip makes a triangle of every three consecutive indices: (0, 1, 2), (1, 2, 2), (2, 2, 3)
    // and (2, 3, 3). The last three repeat a vertex and are skipped.
    const uint16_t strip[6] = {0, 1, 2, 2, 3, 3};
    mesh->SetIndices(strip, 6, 0, kPrimitiveTriangleStrip, kIndices16Bit);
    ShapeModule& shape = ShapeOn(*mesh, ShapeModule::kTriangle);
    EXPECT_EQ(shape.GetMeshTriangles().size(), 1u) << "one of the four is not degenerate";

    const uint16_t lines[4] = {0, 1, 2, 3};
    // The mesh itself still exists; the shape lets go of it on the change notice, because lines
    // offer no triangles to sample.
    mesh->SetIndices(lines, 4, 0, kPrimitiveLines, kIndices16Bit);
    EXPECT_EQ(shape.GetResolvedMesh(), nullptr);
    EXPECT_TRUE(shape.GetMeshTriangles().empty());
    EXPECT_EQ(Place(shape, 1).position[0].x, 0.0f) << "from the emitter's origin";
}
}
