// The per-step modules that move and spin particles: forces and wind zones, the velocity limit,
// both rotations and the velocity over life, each in its step form and in the closed form that
// procedural playback uses.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/core/modules/WindZoneList.h"
#include "Runtime/particles/ParticleCurveForms.h"
#include "Runtime/particles/ParticleRandom.h"
#include "Runtime/particles/ParticleSystemParticles.h"
#include "Runtime/particles/ParticleSystemState.h"
#include "Runtime/particles/modules/ClampVelocityModule.h"
#include "Runtime/particles/modules/ForceModules.h"
#include "Runtime/particles/modules/RotationModules.h"
#include "Runtime/particles/modules/VelocityModule.h"

namespace particle_dynamics_tests
{
namespace
{
// n particles at rest at the origin, start lifetime 4 with `left` seconds to live.
ParticleSystemParticles Store(size_t n, float left = 4.0f)
{
    ParticleSystemParticles store;
    store.resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        store.position[i] = Vector3f(0, 0, 0);
        store.velocity[i] = Vector3f(0, 0, 0);
        store.animatedVelocity[i] = Vector3f(0, 0, 0);
        store.rotation[i] = 0.0f;
        // Fixed seeds 77 apart (1000, 1077, 1154) give the particles different draws that repeat
        // on every run, so a test can work out a particle's draw from its seed.
        store.randomSeed[i] = static_cast<uint32_t>(1000 + i * 77);
        store.startLifetime[i] = 4.0f;
        // Start lifetime and time left together set the normalised age, (4 - left) / 4: with 3 s
        // left it is 0.25, with 2 s left 0.5, and with the default 0.
        store.lifetime[i] = left;
    }
    return store;
}

void Constant(MinMaxCurve& curve, float value)
{
    curve.minMaxState = kMinMaxConstant;
    curve.scalar = value;
    // Built last, from the mode and scalar just set. Tests call this again on a curve already in
    // use, which would otherwise keep the form built for its former setting.
    curve.BuildTwoSegmentCurves();
}

// The scalar multiplies the curves, so it is set to 1 to let `lower` and `upper` stand as the real
// ends of the range. Both curves have to be in place before the final build.
void ConstantsBetween(MinMaxCurve& curve, float lower, float upper)
{
    curve.minMaxState = kMinMaxRandomBetweenConstants;
    curve.scalar = 1.0f;
    SetConstantCurve(curve.minCurve, curve.minTwoSegment, lower);
    SetConstantCurve(curve.maxCurve, curve.maxTwoSegment, upper);
    curve.BuildTwoSegmentCurves();
}

// The tolerance is absolute and applies to each component, so a test whose values are themselves
// near 1e-5 has to pass a smaller one.
void ExpectVector(const Vector3f& actual, const Vector3f& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A world-space system (the default moves with its transform) at the origin, unrotated.
struct Setting
{
    // Nothing is changed from the defaults here, so a test that needs the simulation to run in
    // world space has to clear moveWithTransform itself.
    ParticleSystemReadOnlyState readOnly;
    ParticleSystemState state;
};

// A zone linked into the global list for one test.
struct LinkedZone
{
    WindZoneListNode node;
    explicit LinkedZone(const WindZoneValues& values)
    {
        node.zone = values;
        // The list links this very node instead of a copy, so the object must stay alive and in
        // place while it is listed. The values go in first, so the zone is complete once it can be
        // found.
        GetWindZoneList().push_back(node);
    }
    // Runs at the end of the scope, also when a failed ASSERT leaves the test early, so the global
    // list keeps no pointer to a dead node and later tests do not see this zone.
    ~LinkedZone() { WindZoneList::erase(node); }
};
}  // namespace

TEST(ForceModule, AConstantForceAddsItsValueTimesTheStepAndTurnsIntoTheSimulationSpace)
{
    Setting setting;
    ForceModule force;
    Constant(force.x, 2.0f);
    Constant(force.y, 0.0f);
    Constant(force.z, 0.0f);
    ParticleSystemParticles store = Store(3);
    force.Update(setting.readOnly, setting.state, store, 0, 3, 0.5f);
    // The second pass starts at index 1. Each pass adds 2 x 0.5 = 1, so particle 0 stays at 1
    // while particle 2, covered twice, reaches 2.
    force.Update(setting.readOnly, setting.state, store, 1, 3, 0.5f);
    ExpectVector(store.velocity[0], Vector3f(1, 0, 0));
    ExpectVector(store.velocity[2], Vector3f(2, 0, 0));

    // A local system with world forces: the world x axis seen from an emitter turned +90 degrees
    // about z is its local -y.
    force.inWorldSpace = true;
    // The arguments are the position and then the emitter's x, y and z axes in world space. The
    // offset of 5 is there to be ignored: a force is a direction, and only the axes may turn it.
    setting.state.localToWorld.SetPositionAndOrthoNormalBasis(Vector3f(5, 0, 0), Vector3f(0, 1, 0), Vector3f(-1, 0, 0),
                                                               Vector3f(0, 0, 1));
    ParticleSystemParticles turned = Store(1);
    force.Update(setting.readOnly, setting.state, turned, 0, 1, 0.5f);
    // The force gives 2 x 0.5 = 1 along world x. Its dot product with the emitter's x axis (0, 1,
    // 0) is 0 and with its y axis (-1, 0, 0) is -1, hence (0, -1, 0).
    ExpectVector(turned.velocity[0], Vector3f(0, -1, 0));
}

TEST(ForceModule, PerFrameRandomnessDrawsAfreshEachStepAndRepeatsAcrossSystems)
{
    Setting setting;
    ForceModule a;
    ForceModule b;
    for (ForceModule* force : {&a, &b})
    {
        force->randomizePerFrame = true;
        ConstantsBetween(force->x, 0.0f, 1.0f);
        Constant(force->y, 0.0f);
        Constant(force->z, 0.0f);
    }
    ParticleSystemParticles first = Store(1);
    ParticleSystemParticles second = Store(1);
    a.Update(setting.readOnly, setting.state, first, 0, 1, 1.0f);
    const float step1 = first.velocity[0].x;
    a.Update(setting.readOnly, setting.state, first, 0, 1, 1.0f);
    // Velocity accumulates, so the first step is subtracted to get the second one's share. With a
    // step of 1 s the change in velocity is the drawn force itself.
    const float step2 = first.velocity[0].x - step1;
    // The particle and its seed are the same in both steps, so a different value shows that the
    // draw comes from a generator in the module that moves on from step to step.
    EXPECT_NE(step1, step2);
    // This is the first step of b, to be compared with the first step of a. The generators are
    // separate, so the two steps a has already taken do not shift it.
    b.Update(setting.readOnly, setting.state, second, 0, 1, 1.0f);
    EXPECT_EQ(second.velocity[0].x, step1) << "both generators start from seed 0";
}

TEST(ForceModule, ACurveAxisBesideARandomOneTakesOnlyTheUpperForm)
{
    Setting setting;
    ForceModule force;
    force.x.minMaxState = kMinMaxCurve;
    // The curve keeps its default shape, which evaluates to 1 here. Its part is to put an axis in
    // curve mode beside the random one.
    force.x.BuildTwoSegmentCurves();
    force.y.minMaxState = kMinMaxRandomBetweenCurves;
    SetConstantCurve(force.y.minCurve, force.y.minTwoSegment, -5.0f);
    SetConstantCurve(force.y.maxCurve, force.y.maxTwoSegment, 3.0f);
    force.y.BuildTwoSegmentCurves();
    Constant(force.z, 0.0f);
    ParticleSystemParticles store = Store(4);
    // The four particles have different seeds, yet all get exactly 3 on y. A blend of the two
    // curves would give each its own value between -5 and 3.
    force.Update(setting.readOnly, setting.state, store, 0, 4, 1.0f);
    for (size_t i = 0; i < 4; ++i)
        ExpectVector(store.velocity[i], Vector3f(1, 3, 0));
}

TEST(ForceModule, TheProceduralPassGivesTheIntegralsOverTheAgeAndTheBoundsTheirRange)
{
    Setting setting;
    ForceModule force;
    Constant(force.x, 2.0f);
    Constant(force.y, 0.0f);
    Constant(force.z, 0.0f);
    ParticleSystemParticles store = Store(1, 2.0f);  // lifetime 4, age 0.5
    // No step length is passed: the elapsed time comes from the store, 4 - 2 = 2 s. A constant
    // force of 2 then gives the velocity 2 x 2 = 4 and the displacement 2 x 2^2 / 2 = 4.
    force.UpdateProcedural(setting.readOnly, setting.state, store);
    ExpectVector(store.velocity[0], Vector3f(4, 0, 0));
    ExpectVector(store.position[0], Vector3f(4, 0, 0));

    MinMaxAABB bounds;
    // The last argument is the time span to cover. The range includes the starting point as well
    // as the farthest one, which is why the minimum stays at 0.
    force.CalculateProceduralBounds(bounds, kIdentityMatrix4x4f, 2.0f);
    EXPECT_NEAR(bounds.min.x, 0.0f, 1e-5f);
    EXPECT_NEAR(bounds.max.x, 4.0f, 1e-5f) << "a constant 2 over 2 s moves 2 x 2^2 / 2";
}

TEST(ExternalForcesModule, ZonesPushByModeStrengthAndFallOff)
{
    Setting setting;
    setting.readOnly.moveWithTransform = false;
    ExternalForcesModule wind;
    wind.multiplier = 2.0f;
    // The last two values are radius and strength. A directional zone pushes everywhere along its
    // direction, so its radius of 0 does not matter here.
    setting.state.windZones.push_back(
        ParticleSystemWindZone{Vector3f(0, 0, 0), Vector3f(0, 0, 1), WindZoneValues::kDirectional, 0.0f, 3.0f});
    ParticleSystemParticles store = Store(2);
    wind.Update(setting.readOnly, setting.state, store, 0, 2, 0.1f);
    // Strength 3 x multiplier 2 x step 0.1 = 0.6, along the zone's direction.
    ExpectVector(store.velocity[1], Vector3f(0, 0, 0.6f));

    // Spherical, radius 10, strength 1 at (0, 0, 0): particles at 5, 10 and the centre.
    setting.state.windZones.clear();
    setting.state.windZones.push_back(
        ParticleSystemWindZone{Vector3f(0, 0, 0), Vector3f(0, 0, 1), WindZoneValues::kSpherical, 10.0f, 1.0f});
    // These bounds enclose all the particles placed below, so testing the sphere against them
    // cannot drop the zone before the particles are looked at.
    setting.state.bounds = MinMaxAABB{Vector3f(-10, -10, -10), Vector3f(10, 10, 10)};
    wind.multiplier = 1.0f;
    ParticleSystemParticles sphere = Store(3);
    sphere.position[0] = Vector3f(5, 0, 0);
    sphere.position[1] = Vector3f(0, 10, 0);
    wind.Update(setting.readOnly, setting.state, sphere, 0, 3, 0.1f);
    // At half the radius the push is 1 x 0.1 x 0.75, which fits a fall-off of 1 - (5 / 10)^2, and
    // its sign is towards the centre. At distance 10 the fall-off reaches 0, and at the centre
    // there is no direction to push in.
    ExpectVector(sphere.velocity[0], Vector3f(-0.075f, 0, 0));
    ExpectVector(sphere.velocity[1], Vector3f(0, 0, 0));
    ExpectVector(sphere.velocity[2], Vector3f(0, 0, 0));

    // A sphere of radius 0 reaches nothing, not even a particle at its centre.
    setting.state.windZones[0].radius = 0.0f;
    // Particle 0 sits exactly at the centre, where distance over radius would be 0 / 0. A NaN from
    // that would fail the comparison below, since NaN is within no tolerance.
    ParticleSystemParticles point = Store(2);
    point.position[1] = Vector3f(0.001f, 0, 0);
    wind.Update(setting.readOnly, setting.state, point, 0, 2, 0.1f);
    ExpectVector(point.velocity[0], Vector3f(0, 0, 0));
    ExpectVector(point.velocity[1], Vector3f(0, 0, 0));
    // The radius is restored so that the next case depends on the sphere's distance and not on an
    // empty sphere.
    setting.state.windZones[0].radius = 10.0f;

    // A sphere that does not reach the bounds changes nothing; an unknown mode blows nowhere.
    setting.state.windZones[0].position = Vector3f(100, 0, 0);
    // Mode 7 is neither directional nor spherical. The values would show if it were taken for one
    // of them: 0.1 along z as directional, or -0.075 along x as spherical for the particle at 5.
    setting.state.windZones.push_back(
        ParticleSystemWindZone{Vector3f(0, 0, 0), Vector3f(0, 0, 1), 7, 10.0f, 1.0f});
    ParticleSystemParticles far = Store(1);
    far.position[0] = Vector3f(5, 0, 0);
    wind.Update(setting.readOnly, setting.state, far, 0, 1, 0.1f);
    ExpectVector(far.velocity[0], Vector3f(0, 0, 0));
}

TEST(ExternalForcesModule, GatheringReadsTheListedZonesAndFreeingEmptiesTheArray)
{
    ParticleSystemState state;
    // Expects an empty global list, so it relies on other tests having unlinked their zones.
    ExternalForcesModule::GatherWindZones(state);
    EXPECT_EQ(state.windZones.size(), 0u);
    WindZoneValues values;
    values.mode = WindZoneValues::kSpherical;
    values.radius = 7.0f;
    values.strength = 3.0f;
    // Without a pulse the gathered strength does not vary with time and can be compared with the
    // stored 3.
    values.pulseMagnitude = 0.0f;
    LinkedZone zone(values);
    ExternalForcesModule::GatherWindZones(state);
    ASSERT_EQ(state.windZones.size(), 1u);
    EXPECT_EQ(state.windZones[0].mode, WindZoneValues::kSpherical);
    EXPECT_EQ(state.windZones[0].radius, 7.0f);
    EXPECT_FLOAT_EQ(state.windZones[0].strength, 3.0f);
    // The test sets no orientation for the zone, so this is the direction a default one blows in.
    ExpectVector(state.windZones[0].direction, Vector3f(0, 0, 1));
    // The zone is still linked in the global list at this point. The freeing empties the system's
    // own array and leaves the list alone.
    ExternalForcesModule::FreeWindZones(state);
    EXPECT_EQ(state.windZones.size(), 0u);
}

TEST(ClampVelocityModule, TheSpeedOrEachAxisMovesTowardsItsLimit)
{
    Setting setting;
    ClampVelocityModule limit;
    Constant(limit.magnitude, 5.0f);
    struct Case
    {
        float dampen;
        Vector3f velocity;
        Vector3f animated;
        Vector3f expected;
    };
    // The limit is 5 and acts on velocity plus animated velocity. Speed 10 with dampen 1 drops to
    // 5, so (6, 8) becomes (3, 4); with dampen 0.5 it goes half the way, to 7.5, giving (4.5, 6).
    // Speed 4 is under the limit and stays. Only the velocity is written back, as the new total
    // minus the animated part, so it may end at zero or even point against the animated velocity.
    const Case cases[] = {
        {1.0f, Vector3f(6, 8, 0), Vector3f(0, 0, 0), Vector3f(3, 4, 0)},
        {0.5f, Vector3f(6, 8, 0), Vector3f(0, 0, 0), Vector3f(4.5f, 6, 0)},
        {0.5f, Vector3f(0, 4, 0), Vector3f(0, 0, 0), Vector3f(0, 4, 0)},
        {1.0f, Vector3f(6, 8, 0), Vector3f(3, 4, 0), Vector3f(0, 0, 0)},  // total (9, 12): (3, 4) left
        // Too slow to have a direction: the total velocity becomes exactly zero.
        {1.0f, Vector3f(0.000005f, 0, 0), Vector3f(0, 0, 0), Vector3f(0, 0, 0)},
        {1.0f, Vector3f(0.000003f, 0, 0), Vector3f(0, 0.000002f, 0), Vector3f(0, -0.000002f, 0)},
    };
    for (const Case& c : cases)
    {
        limit.dampen = c.dampen;
        ParticleSystemParticles store = Store(1);
        store.velocity[0] = c.velocity;
        store.animatedVelocity[0] = c.animated;
        limit.Update(setting.readOnly, setting.state, store, 0, 1);
        // The last two cases hold values of a few millionths. The default tolerance of 1e-5 would
        // accept them even if the limit had left them unchanged.
        ExpectVector(store.velocity[0], c.expected, 1e-7f);
    }

    limit.separateAxis = true;
    limit.dampen = 1.0f;
    Constant(limit.x, 1.0f);
    Constant(limit.y, 10.0f);
    Constant(limit.z, 10.0f);
    ParticleSystemParticles axes = Store(1);
    axes.velocity[0] = Vector3f(-3, 2, 0);
    limit.Update(setting.readOnly, setting.state, axes, 0, 1);
    // The limit is compared with the size of the component and the sign is kept: -3 becomes -1,
    // while 2 is below its limit of 10.
    ExpectVector(axes.velocity[0], Vector3f(-1, 2, 0));

    // World limits on a local system turned +90 degrees about z: local x is world y.
    limit.inWorldSpace = true;
    // The x limit stays at 1 from the case above, so with y and z this wide only motion along
    // world x can be cut.
    Constant(limit.y, 100.0f);
    Constant(limit.z, 100.0f);
    setting.state.localToWorld.SetPositionAndOrthoNormalBasis(Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(-1, 0, 0),
                                                               Vector3f(0, 0, 1));
    ParticleSystemParticles turned = Store(2);
    turned.velocity[0] = Vector3f(5, 0, 0);
    turned.velocity[1] = Vector3f(0, -5, 0);
    limit.Update(setting.readOnly, setting.state, turned, 0, 2);
    ExpectVector(turned.velocity[0], Vector3f(5, 0, 0));
    // Local (0, -5, 0) is world (5, 0, 0), which the x limit cuts to 1 and the way back turns into
    // local -1. The other particle moves at 5 along world y, well below 100.
    ExpectVector(turned.velocity[1], Vector3f(0, -1, 0));
}

TEST(ClampVelocityModule, AStoredDampenIsHeldWithinZeroAndOneAndOneThatIsNotANumberLimitsNothing)
{
    Setting setting;
    // Each pair is the stored dampen and the value expected after the check. NaN needs a case of
    // its own because it compares false with both ends of the range.
    const float cases[][2] = {{1.5f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}, {INFINITY, 1.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c[0]);
        ClampVelocityModule limit;
        Constant(limit.magnitude, 5.0f);
        limit.dampen = c[0];
        // Has to come before Update, which then works with the corrected value.
        limit.CheckConsistency();
        EXPECT_EQ(limit.dampen, c[1]);
        ParticleSystemParticles store = Store(1);
        store.velocity[0] = Vector3f(6, 8, 0);
        limit.Update(setting.readOnly, setting.state, store, 0, 1);
        // Dampen 1 takes the speed of 10 all the way to the limit of 5, and dampen 0 leaves it as
        // it was.
        ExpectVector(store.velocity[0], c[1] == 1.0f ? Vector3f(3, 4, 0) : Vector3f(6, 8, 0));
    }
}

TEST(RotationModules, AngularVelocityFollowsTheAgeOrTheSpeedAndTheProceduralAngleItsIntegral)
{
    RotationModule overLife;
    RotationBySpeedModule bySpeed;
    Constant(overLife.curve, 1.0f);
    Constant(bySpeed.curve, 0.5f);
    ParticleSystemParticles store = Store(2);
    // Values left in the array while the store keeps no angular velocities are not the modules' to touch.
    store.angularVelocity.resize_uninitialized(2);
    store.angularVelocity[0] = store.angularVelocity[1] = 7.0f;
    ASSERT_FALSE(store.usesAngularVelocity);
    overLife.Update(store, 0, 2);
    bySpeed.Update(store, 0, 2);
    EXPECT_EQ(store.angularVelocity[0], 7.0f) << "nothing without angular velocities";
    EXPECT_EQ(store.angularVelocity[1], 7.0f) << "nothing without angular velocities";
    EXPECT_EQ(store.rotation[0], 0.0f);
    // Switching angular velocities on must also clear the array. Both modules add to it, so the
    // result is 1 + 0.5 = 1.5, where the leftover 7 would make it 8.5.
    store.SetUsesAngularVelocity();
    overLife.Update(store, 0, 2);
    bySpeed.Update(store, 0, 2);
    EXPECT_FLOAT_EQ(store.angularVelocity[1], 1.5f);

    // (0, 0) to (1, 1) with slopes 1, times 2, over speeds (0, 10).
    bySpeed.curve.minMaxState = kMinMaxCurve;
    bySpeed.curve.scalar = 2.0f;
    Keyframe<float> start(0.0f, 0.0f);
    start.outSlope = 1.0f;
    start.inSlope = 1.0f;
    Keyframe<float> end(1.0f, 1.0f);
    end.inSlope = 1.0f;
    end.outSlope = 1.0f;
    bySpeed.curve.maxCurve.m_Curve.assign({start, end});
    // The keys were written straight into the curve, so values cached from the former keys have to
    // be dropped before anything evaluates it. The two-segment form is built after that, from the
    // new keys.
    bySpeed.curve.maxCurve.InvalidateCache();
    bySpeed.curve.BuildTwoSegmentCurves();
    bySpeed.range = Vector2f{0.0f, 10.0f};
    const float speeds[] = {5.0f, 10.0f, 20.0f, 0.0f};
    // The range maps speed to curve time: 5 gives 0.5 and, times the scalar 2, an angular velocity
    // of 1. Speed 20 lies beyond the range and is held at its end, so it gets the same 2 as speed
    // 10.
    const float expected[] = {1.0f, 2.0f, 2.0f, 0.0f};
    ParticleSystemParticles moving = Store(4);
    moving.SetUsesAngularVelocity();
    for (size_t i = 0; i < 4; ++i)
        moving.velocity[i] = Vector3f(speeds[i], 0, 0);
    bySpeed.Update(moving, 0, 4);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(moving.angularVelocity[i], expected[i], 1e-5f) << speeds[i];

    Constant(overLife.curve, 2.0f);
    ParticleSystemParticles aged = Store(1, 3.0f);  // lifetime 4, age 0.25
    aged.rotation[0] = 0.5f;
    // One second has passed (4 - 3), so 2 x 1 is added to the starting angle of 0.5. This store
    // never switches angular velocities on: the closed form writes the angle directly.
    overLife.UpdateProcedural(aged);
    EXPECT_NEAR(aged.rotation[0], 2.5f, 1e-5f);
}

// Each rotation module draws its own per-particle value from the particle's seed, so one particle
// may take a different blend of the two curves in each module, and keeps it all its life.
TEST(RotationModules, RandomModesBlendTheTwoCurvesByEachParticlesOwnSeed)
{
    // Repeats the modules' own draw: a generator seeded with the particle's seed plus a constant
    // of the module, of which the first float is taken. The constants here must match those in the
    // modules.
    auto draw = [](uint32_t seed, uint32_t constant) {
        ParticleRandom random;
        random.Seed(seed + constant);
        return random.NextFloat();
    };
    ParticleSystemParticles store = Store(3, 3.0f);  // normalised age 0.25
    store.SetUsesAngularVelocity();

    // Mode 3: constants 1 and 3 in either module.
    RotationModule overLife;
    ConstantsBetween(overLife.curve, 1.0f, 3.0f);
    overLife.Update(store, 0, 3);
    for (size_t i = 0; i < 3; ++i)
    {
        const float r = draw(store.randomSeed[i], 0x6AED452Eu);
        // The draw weighs the upper value: r = 0 gives 1, r = 0.25 gives 0.75 + 0.75 = 1.5, and r
        // = 1 gives 3.
        EXPECT_NEAR(store.angularVelocity[i], r * 3.0f + (1.0f - r) * 1.0f, 1e-5f) << i;
    }
    EXPECT_NE(store.angularVelocity[0], store.angularVelocity[1]) << "every particle draws its own value";
    const float firstStep = store.angularVelocity[0];
    // Update adds to the array, so the old value is cleared first to compare one step with one
    // step.
    store.angularVelocity[0] = 0.0f;
    overLife.Update(store, 0, 1);
    EXPECT_EQ(store.angularVelocity[0], firstStep) << "the same draw in every step";

    RotationBySpeedModule bySpeed;
    ConstantsBetween(bySpeed.curve, 1.0f, 3.0f);
    ParticleSystemParticles fast = Store(3, 3.0f);
    fast.SetUsesAngularVelocity();
    // The particles are at rest, which does not matter here because constants do not depend on the
    // speed. The seeds are those of the store above, so only the module's constant changes the
    // draws.
    bySpeed.Update(fast, 0, 3);
    for (size_t i = 0; i < 3; ++i)
    {
        const float r = draw(fast.randomSeed[i], 0xDEC4AEA1u);
        EXPECT_NEAR(fast.angularVelocity[i], r * 3.0f + (1.0f - r) * 1.0f, 1e-5f) << i;
    }

    // Mode 2 over the age: upper 2t, lower 1, both linear so their two-segment forms hold.
    auto line = [](AnimationCurve<float>& curve, float from, float to) {
        Keyframe<float> a(0.0f, from);
        Keyframe<float> b(1.0f, to);
        // With both tangents equal to the slope between the keys, the cubic between them is a
        // straight line, for example 0 to 2 with slope 2.
        a.inSlope = a.outSlope = b.inSlope = b.outSlope = to - from;
        curve.m_Curve.assign({a, b});
        curve.InvalidateCache();
    };
    RotationModule blended;
    blended.curve.minMaxState = kMinMaxRandomBetweenCurves;
    blended.curve.scalar = 1.0f;
    line(blended.curve.maxCurve, 0.0f, 2.0f);
    line(blended.curve.minCurve, 1.0f, 1.0f);
    blended.curve.BuildTwoSegmentCurves();
    // Makes sure that the comparison below really runs on curves that have a valid two-segment
    // form.
    ASSERT_TRUE(blended.curve.twoSegmentValid);
    ParticleSystemParticles aged = Store(2, 3.0f);
    aged.SetUsesAngularVelocity();
    blended.Update(aged, 0, 2);
    for (size_t i = 0; i < 2; ++i)
    {
        const float r = draw(aged.randomSeed[i], 0x6AED452Eu);
        EXPECT_NEAR(aged.angularVelocity[i], r * 0.5f + (1.0f - r) * 1.0f, 1e-5f) << i;
    }

    // By speed in mode 2, range (0, 10): speeds 0, 5 and 10 sit at 0, 0.5 and 1.
    RotationBySpeedModule blendedBySpeed;
    blendedBySpeed.curve.minMaxState = kMinMaxRandomBetweenCurves;
    blendedBySpeed.curve.scalar = 1.0f;
    line(blendedBySpeed.curve.maxCurve, 0.0f, 2.0f);
    line(blendedBySpeed.curve.minCurve, 1.0f, 1.0f);
    blendedBySpeed.curve.BuildTwoSegmentCurves();
    blendedBySpeed.range = Vector2f{0.0f, 10.0f};
    // All these particles have age 0. If the curve were read by age instead of speed, the upper
    // part would be 0 for all three.
    ParticleSystemParticles moving = Store(3);
    moving.SetUsesAngularVelocity();
    const float speeds[] = {0.0f, 5.0f, 10.0f};
    for (size_t i = 0; i < 3; ++i)
        moving.velocity[i] = Vector3f(speeds[i], 0, 0);
    blendedBySpeed.Update(moving, 0, 3);
    for (size_t i = 0; i < 3; ++i)
    {
        const float r = draw(moving.randomSeed[i], 0xDEC4AEA1u);
        const float t = speeds[i] / 10.0f;
        // The upper line is 2t and the lower one 1. At speed 0 the result is 1 - r, at speed 5 it
        // is 1 whatever the draw, and at speed 10 it is 1 + r.
        EXPECT_NEAR(moving.angularVelocity[i], r * 2.0f * t + (1.0f - r) * 1.0f, 1e-5f) << speeds[i];
    }
}

TEST(VelocityModule, CurvesAddToTheAnimatedVelocityInTheirSpaceAndInClosedForm)
{
    Setting setting;
    VelocityModule velocity;
    // The curves keep their defaults, which evaluate to 1. Only the derived forms are built, since
    // the module is used here without being loaded.
    for (MinMaxCurve* curve : {&velocity.x, &velocity.y, &velocity.z})
        curve->BuildTwoSegmentCurves();
    ParticleSystemParticles store = Store(2);
    velocity.Update(setting.readOnly, setting.state, store, 0, 2);
    ExpectVector(store.animatedVelocity[1], Vector3f(1, 1, 1));

    // x = 2 local in a world-space system: twice the emitter's x axis; in world space (2, 0, 0).
    setting.readOnly.moveWithTransform = false;
    setting.state.localToWorld.SetPositionAndOrthoNormalBasis(Vector3f(3, 0, 0), Vector3f(0, 1, 0), Vector3f(-1, 0, 0),
                                                               Vector3f(0, 0, 1));
    Constant(velocity.x, 2.0f);
    Constant(velocity.y, 0.0f);
    Constant(velocity.z, 0.0f);
    ParticleSystemParticles local = Store(1);
    velocity.Update(setting.readOnly, setting.state, local, 0, 1);
    // The emitter's x axis is (0, 1, 0) in the world, so 2 along it is (0, 2, 0). The emitter's
    // position of 3 plays no part in a velocity.
    ExpectVector(local.animatedVelocity[0], Vector3f(0, 2, 0));
    velocity.inWorldSpace = true;
    ParticleSystemParticles world = Store(1);
    velocity.Update(setting.readOnly, setting.state, world, 0, 1);
    ExpectVector(world.animatedVelocity[0], Vector3f(2, 0, 0));

    // Random between constants (-1, 1): a fixed value per particle within the range.
    for (MinMaxCurve* curve : {&velocity.x, &velocity.y, &velocity.z})
        ConstantsBetween(*curve, -1.0f, 1.0f);
    ParticleSystemParticles random = Store(3);
    velocity.Update(setting.readOnly, setting.state, random, 0, 3);
    const Vector3f once = random.animatedVelocity[2];
    // The module adds to the animated velocity and does not reset it, so a second pass with the
    // same draws gives exactly twice the first. Whoever runs the steps has to clear it in between.
    velocity.Update(setting.readOnly, setting.state, random, 0, 3);
    ExpectVector(random.animatedVelocity[2], once * 2.0f);
    EXPECT_NE(random.animatedVelocity[0].x, random.animatedVelocity[1].x);
    EXPECT_LE(std::fabs(once.x), 1.0f);

    // Procedural start: lifetime 4 with 2 s left, x = 2: displaced 4, animated (2, 0, 0).
    velocity.inWorldSpace = false;
    // Curve space and simulation space are now both the emitter's, so the turned matrix left from
    // above no longer changes the result.
    setting.readOnly.moveWithTransform = true;
    Constant(velocity.x, 2.0f);
    Constant(velocity.y, 0.0f);
    Constant(velocity.z, 0.0f);
    ParticleSystemParticles replay = Store(1, 2.0f);
    velocity.StartProcedural(setting.readOnly, setting.state, replay);
    // Two seconds have passed, so the particle is moved 2 x 2 = 4. The animated velocity is the
    // curve's present value, not an integral.
    ExpectVector(replay.position[0], Vector3f(4, 0, 0));
    ExpectVector(replay.animatedVelocity[0], Vector3f(2, 0, 0));

    Constant(velocity.x, 0.0f);
    Constant(velocity.y, 3.0f);
    MinMaxAABB bounds;
    // A constant 3 over 2 s reaches 6. The minimum is 0 because the starting point belongs to the
    // range.
    velocity.CalculateBounds(bounds, kIdentityMatrix4x4f, 2.0f);
    EXPECT_NEAR(bounds.min.y, 0.0f, 1e-5f);
    EXPECT_NEAR(bounds.max.y, 6.0f, 1e-5f);
}
}  // namespace particle_dynamics_tests
