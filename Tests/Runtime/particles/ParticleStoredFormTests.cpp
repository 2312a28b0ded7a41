// A particle system as stored: the defaults of a new component, the fields in their stored order,
// and the clamps that every read runs on outside data.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/core/objects/ObjectMap.h"
#include "Tests/Runtime/particles/ParticleSystemTestSupport.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"

namespace particle_tests
{
namespace
{
// The names keep the order of the list, so comparing the result with an expected vector checks the
// order as well as the names.
std::vector<std::string> FieldNames(const Json& fields)
{
    std::vector<std::string> names;
    for (const Json& field : fields)
        names.push_back(field["name"].get<std::string>());
    return names;
}

// A missing name marks the test as failed without ending it. The list itself is returned then,
// because the function has to give back a reference to something that outlives the call.
const Json& FieldNamed(const Json& fields, const char* name)
{
    for (const Json& field : fields)
        if (field["name"] == name)
            return field;
    ADD_FAILURE() << "no field " << name;
    return fields;
}
}  // namespace

TEST(ParticleSystemStoredForm, ANewComponentHasTheDefaultSettingsAndModules)
{
    // The component is created directly, with no stored data read into it, so the values below
    // come from its own construction. The test owns it and has to destroy it at the end.
    ParticleSystem* system = CreateObjectOfType<ParticleSystem>();
    const ParticleSystemReadOnlyState& settings = *system->readOnlyState;
    EXPECT_EQ(settings.lengthInSec, 5.0f);
    EXPECT_EQ(settings.startDelay, 0.0f);
    EXPECT_EQ(settings.speed, 1.0f);
    EXPECT_EQ(settings.randomSeed, 0u);
    EXPECT_TRUE(settings.looping && settings.playOnAwake && settings.moveWithTransform);
    EXPECT_FALSE(settings.prewarm);
    // These three modules are members held by value and start enabled. The other thirteen sit
    // behind pointers and start disabled, which is why tests that need one of them must enable it
    // first.
    EXPECT_TRUE(system->initialModule.enabled && system->shapeModule.enabled && system->emissionModule.enabled);
    for (const ParticleSystemModule* module :
         std::vector<const ParticleSystemModule*>{system->sizeModule.get(), system->rotationModule.get(), system->colorModule.get(),
                                                  system->uvModule.get(), system->velocityModule.get(), system->forceModule.get(),
                                                  system->externalForcesModule.get(), system->clampVelocityModule.get(),
                                                  system->sizeBySpeedModule.get(), system->rotationBySpeedModule.get(),
                                                  system->colorBySpeedModule.get(), system->collisionModule.get(),
                                                  system->subModule.get()})
        EXPECT_FALSE(module->enabled);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_FALSE(system->IsPaused()) << "stopped, not paused";
    EXPECT_EQ(system->GetParticleCount(), 0u);
    EXPECT_EQ(system->GetManagerIndex(), -1);
    EXPECT_EQ(system->shapeModule.type, ShapeModule::kCone);
    EXPECT_EQ(system->initialModule.maxNumParticles, 1000);
    // All 32 bits are set, so no layer is left out of collisions by default.
    EXPECT_EQ(system->collisionModule->collidesWith.m_Bits, 0xFFFFFFFFu);
    DestroySingleObject(system);
}

TEST(ParticleSystemStoredForm, TheTypeTreeListsSettingsThenTheSixteenModules)
{
    Json description;
    description["types"] = Json::array();
    // The object is described with no fields at all, so whatever the expansion writes into it is a
    // default. The empty type list is filled in the same way.
    description["objects"] = Json::array({Json{{"localID", 1}, {"class", "ParticleSystem"}, {"fields", Json::object()}}});
    std::string error;
    ASSERT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
    const Json& fields = description["types"].at(0)["fields"];
    // The comparison is exact in order and number: the game object, eight settings, then the
    // sixteen modules. A field that is added, renamed or moved in the stored form has to be
    // changed here too.
    EXPECT_EQ(FieldNames(fields),
              (std::vector<std::string>{"m_GameObject", "lengthInSec", "startDelay", "speed", "randomSeed", "looping",
                                        "prewarm", "playOnAwake", "moveWithTransform", "InitialModule", "ShapeModule",
                                        "EmissionModule", "SizeModule", "RotationModule", "ColorModule", "UVModule",
                                        "VelocityModule", "ForceModule", "ExternalForcesModule", "ClampVelocityModule",
                                        "SizeBySpeedModule", "RotationBySpeedModule", "ColorBySpeedModule",
                                        "CollisionModule", "SubModule"}));
    EXPECT_EQ(FieldNamed(fields, "EmissionModule")["type"], "EmissionModule");
    // The four bursts are stored as separate fields, all counts before all times, and not as an
    // array. The number in use follows them.
    EXPECT_EQ(FieldNames(FieldNamed(fields, "EmissionModule")["children"]),
              (std::vector<std::string>{"enabled", "m_Type", "rate", "cnt0", "cnt1", "cnt2", "cnt3", "time0", "time1",
                                        "time2", "time3", "m_BurstCount"}));
    EXPECT_EQ(FieldNames(FieldNamed(FieldNamed(fields, "InitialModule")["children"], "startLifetime")["children"]),
              (std::vector<std::string>{"scalar", "maxCurve", "minCurve", "minMaxState"}));
    EXPECT_EQ(FieldNames(FieldNamed(FieldNamed(fields, "InitialModule")["children"], "startColor")["children"]),
              (std::vector<std::string>{"maxGradient", "minGradient", "minColor", "maxColor", "minMaxState"}));
    const Json& values = description["objects"].at(0)["fields"];
    EXPECT_EQ(values["lengthInSec"], 5.0);
    EXPECT_EQ(values["InitialModule"]["enabled"], true);
    // 4 is the stored number of the cone, the default shape that the component test above checks
    // as kCone.
    EXPECT_EQ(values["ShapeModule"]["type"], 4);
    EXPECT_EQ(values["CollisionModule"]["collidesWith"]["m_Bits"], 0xFFFFFFFFu);
}

TEST_F(ParticleSystemTest, StoredValuesOutsideTheirRangesAreClampedOnRead)
{
    // Each value here lies outside its range, or breaks a relation to another field. All of them
    // are loaded at once, so one clamp must not depend on another module's field being sound.
    Json fields = {{"lengthInSec", 0}, {"startDelay", -2}, {"speed", -1}};
    SetStoredField(fields, {"InitialModule", "startLifetime", "scalar"}, 0.01);
    SetStoredField(fields, {"InitialModule", "startSize", "scalar"}, -3);
    SetStoredField(fields, {"InitialModule", "maxNumParticles"}, -5);
    SetStoredField(fields, {"EmissionModule", "rate", "scalar"}, -4);
    SetStoredField(fields, {"EmissionModule", "time0"}, -1);
    // The table has slots 0 to 3 only, so a count of 9 kept as stored would lead a loop over the
    // bursts past its end.
    SetStoredField(fields, {"EmissionModule", "m_BurstCount"}, 9);
    SetStoredField(fields, {"ShapeModule", "type"}, 12);
    SetStoredField(fields, {"ShapeModule", "angle"}, 100);
    SetStoredField(fields, {"ShapeModule", "radius"}, 0);
    SetStoredField(fields, {"ShapeModule", "boxX"}, -1);
    // The cycles are whole numbers cut downwards: 2.7 gives 2, where rounding would give 3.
    SetStoredField(fields, {"UVModule", "cycles"}, 2.7);
    SetStoredField(fields, {"UVModule", "tilesY"}, 3);
    // The highest row depends on the tile count: three tiles in y leave rows 0 to 2, so 7 becomes
    // 2.
    SetStoredField(fields, {"UVModule", "rowIndex"}, 7);
    SetStoredField(fields, {"ClampVelocityModule", "dampen"}, 1.5);
    SetStoredField(fields, {"ClampVelocityModule", "magnitude", "scalar"}, -2);
    // A range needs its lower end below its upper one. Equal ends count as broken too, and x gives
    // way here: 1 and 1 become 0.999 and 1.
    SetStoredField(fields, {"SizeBySpeedModule", "range"}, Json{{"x", 1}, {"y", 1}});
    // For the rotation the upper end gives way instead: 2 and 1 become 2 and 2.001. The color
    // range below, stored with the same numbers, keeps its upper end and becomes 0.999 and 1.
    SetStoredField(fields, {"RotationBySpeedModule", "range"}, Json{{"x", 2}, {"y", 1}});
    SetStoredField(fields, {"ColorBySpeedModule", "range"}, Json{{"x", 2}, {"y", 1}});
    SetStoredField(fields, {"CollisionModule", "bounce"}, 3);
    SetStoredField(fields, {"CollisionModule", "particleRadius"}, 0);
    ParticleSystem& system = LoadOne(fields);

    EXPECT_EQ(system.readOnlyState->lengthInSec, 0.1f);
    EXPECT_EQ(system.readOnlyState->startDelay, 0.0f);
    EXPECT_EQ(system.readOnlyState->speed, 0.0f);
    EXPECT_EQ(system.initialModule.startLifetime.scalar, 0.05f);
    EXPECT_EQ(system.initialModule.startSize.scalar, 0.0f);
    EXPECT_TRUE(system.initialModule.startLifetime.twoSegmentValid) << "the forms follow the clamped scalar";
    EXPECT_EQ(system.initialModule.maxNumParticles, 0);
    EXPECT_EQ(system.emissionModule.rate.scalar, 0.0f);
    EXPECT_EQ(system.emissionModule.m_BurstCount, 4) << "the table's four bursts";
    EXPECT_EQ(system.emissionModule.burstTimes[0], 0.0f);
    // A type above the highest one is moved down to it, so 12 is read as 9.
    EXPECT_EQ(system.shapeModule.type, 9);
    EXPECT_EQ(system.shapeModule.angle, 90.0f);
    EXPECT_EQ(system.shapeModule.radius, 0.01f);
    EXPECT_EQ(system.shapeModule.boxX, 0.0f);
    EXPECT_EQ(system.uvModule->cycles, 2.0f);
    EXPECT_EQ(system.uvModule->rowIndex, 2);
    EXPECT_EQ(system.clampVelocityModule->dampen, 1.0f);
    EXPECT_EQ(system.clampVelocityModule->magnitude.scalar, 0.0f);
    EXPECT_EQ(system.sizeBySpeedModule->range.x, 1.0f - 0.001f);
    EXPECT_EQ(system.rotationBySpeedModule->range.y, 2.0f + 0.001f);
    EXPECT_EQ(system.colorBySpeedModule->range.x, 1.0f - 0.001f);
    EXPECT_EQ(system.collisionModule->bounce, 2.0f);
    EXPECT_EQ(system.collisionModule->particleRadius, 0.01f);

    // A limit of no particles emits nothing.
    RunFrames(5, 0.1f);
    EXPECT_EQ(system.GetParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, PlaybackSettingsStoredAsNotANumberTakeTheirLowerBounds)
{
    // Comparisons with NaN are false, so a clamp that only asks whether a value is below the
    // minimum or above the maximum would let it through. The expected bounds show that it must be
    // caught.
    Json fields = {{"lengthInSec", NAN}, {"startDelay", NAN}, {"speed", NAN}};
    ParticleSystem& system = LoadOne(fields);
    EXPECT_EQ(system.readOnlyState->lengthInSec, 0.1f);
    EXPECT_EQ(system.readOnlyState->startDelay, 0.0f);
    EXPECT_EQ(system.readOnlyState->speed, 0.0f);

    // A cycle that is not a number, at a real speed: the playback time still runs and wraps.
    fields.erase("speed");
    // Three frames of 0.02 s cover 0.06 s, in which a rate of 100 makes about six particles due.
    // That is enough for the count to show that the playback time really advanced.
    SetStoredField(fields, {"EmissionModule", "rate", "scalar"}, 100);
    ParticleSystem& playing = LoadOne(fields);
    RunFrames(3, 0.02f);
    EXPECT_TRUE(std::isfinite(playing.state->t));
    EXPECT_GT(playing.GetParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, StartValuesStoredAsNotFiniteGiveFiniteParticlesAndBounds)
{
    struct Case
    {
        const char* field;
        bool curve;  // the field is a curve's scalar
        double stored;
        float loaded;
    };
    // The start lifetime falls back to its minimum of 0.05, the others to 0. An infinity is not
    // held at some largest value but treated like NaN, whatever its sign.
    const Case cases[] = {
        {"startLifetime", true, NAN, 0.05f},        {"startSize", true, NAN, 0.0f},
        {"startSize", true, INFINITY, 0.0f},        {"startSpeed", true, NAN, 0.0f},
        {"startSpeed", true, -INFINITY, 0.0f},      {"startRotation", true, INFINITY, 0.0f},
        {"gravityModifier", false, NAN, 0.0f},      {"inheritVelocity", false, NAN, 0.0f},
        {"inheritVelocity", false, INFINITY, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.field << " " << c.stored);
        Json fields;
        // A rate of 50 makes one particle due every 0.02 s, the length of a frame here. Even with
        // the start lifetime at 0.05 s some are still alive after five frames, which the count
        // check below needs.
        SetStoredField(fields, {"EmissionModule", "rate", "scalar"}, 50);
        // A curve keeps its constant one level deeper, under "scalar", while the plain floats are
        // stored directly in the module.
        if (c.curve)
            SetStoredField(fields, {"InitialModule", c.field, "scalar"}, c.stored);
        else
            SetStoredField(fields, {"InitialModule", c.field}, c.stored);
        ParticleSystem& system = LoadOne(fields);
        const InitialModule& initial = system.initialModule;
        const std::pair<const char*, float> loaded[] = {
            {"startLifetime", initial.startLifetime.scalar}, {"startSize", initial.startSize.scalar},
            {"startSpeed", initial.startSpeed.scalar},       {"startRotation", initial.startRotation.scalar},
            {"gravityModifier", initial.gravityModifier},    {"inheritVelocity", initial.inheritVelocity}};
        // Just one entry carries the name of the case's field, so only the value that was stored
        // badly is compared. The rest of the table is skipped.
        for (const auto& [name, value] : loaded)
            if (std::string(name) == c.field)
            {
                EXPECT_EQ(value, c.loaded);
            }
        RunFrames(5, 0.02f);
        // This has to end the test when it fails, because the loop below would pass without
        // checking anything if there were no particles.
        ASSERT_GT(system.GetParticleCount(), 0u);
        const ParticleSystemParticles& p = system.particles;
        for (size_t i = 0; i < p.GetParticleCount(); ++i)
        {
            for (int axis = 0; axis < 3; ++axis)
            {
                EXPECT_TRUE(std::isfinite(p.position[i][axis]));
                EXPECT_TRUE(std::isfinite(p.velocity[i][axis]));
            }
            EXPECT_TRUE(std::isfinite(p.size[i]));
            EXPECT_TRUE(std::isfinite(p.rotation[i]));
            EXPECT_TRUE(std::isfinite(p.lifetime[i]));
        }
        // Finite particles do not prove finite bounds on their own, so both corners are checked as
        // well.
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_TRUE(std::isfinite(system.state->bounds.min[axis]));
            EXPECT_TRUE(std::isfinite(system.state->bounds.max[axis]));
        }
    }
}

TEST_F(ParticleSystemTest, ModuleValuesStoredAsNotFiniteGiveFiniteParticlesAndBounds)
{
    // Unlike the start values above, these cases name no loaded value. They ask only that what is
    // simulated stays finite, whichever replacement the read picks.
    struct Case
    {
        const char* module;
        const char* field;
        bool curve;  // the field is a curve, stored with its scalar
        double stored;
    };
    const Case cases[] = {
        {"VelocityModule", "x", true, NAN},          {"VelocityModule", "y", true, INFINITY},
        {"ForceModule", "x", true, NAN},             {"ForceModule", "z", true, -INFINITY},
        {"RotationModule", "curve", true, NAN},      {"SizeModule", "curve", true, INFINITY},
        {"ShapeModule", "angle", false, NAN},        {"ShapeModule", "radius", false, INFINITY},
        {"ShapeModule", "boxX", false, INFINITY},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.module << "." << c.field << " " << c.stored);
        Json fields;
        SetStoredField(fields, {"EmissionModule", "rate", "scalar"}, 50);
        // The shape module is on by default and needs only the type that goes with the field: 4,
        // the cone, for angle and radius, and 5 for boxX. The other modules start disabled and
        // have to be enabled, or their bad value would play no part in the frames.
        if (std::string(c.module) == "ShapeModule")
            SetStoredField(fields, {"ShapeModule", "type"}, std::string(c.field) == "boxX" ? 5 : 4);
        else
            SetStoredField(fields, {c.module, "enabled"}, true);
        if (c.curve)
            SetStoredField(fields, {c.module, c.field, "scalar"}, c.stored);
        else
            SetStoredField(fields, {c.module, c.field}, c.stored);
        ParticleSystem& system = LoadOne(fields);
        RunFrames(5, 0.02f);
        ASSERT_GT(system.GetParticleCount(), 0u);
        const ParticleSystemParticles& p = system.particles;
        for (size_t i = 0; i < p.GetParticleCount(); ++i)
        {
            for (int axis = 0; axis < 3; ++axis)
            {
                EXPECT_TRUE(std::isfinite(p.position[i][axis])) << i;
                EXPECT_TRUE(std::isfinite(p.velocity[i][axis])) << i;
            }
            EXPECT_TRUE(std::isfinite(p.rotation[i])) << i;
        }
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_TRUE(std::isfinite(system.state->bounds.min[axis]));
            EXPECT_TRUE(std::isfinite(system.state->bounds.max[axis]));
        }
    }
}

// A speed range bound that is not finite, or a range too large for its 0.001 of width, would make
// the speed's place in the range not a number: the rotation would turn NaN and the size drop to
// nothing. Such a bound takes its default (0 below, 1 above), and the width is at least the
// float's smallest step.
TEST_F(ParticleSystemTest, SpeedRangesStoredAsNotFiniteTakeTheirDefaultBounds)
{
    struct Case
    {
        double x;
        double y;
        Vector2f size;      // SizeBySpeedModule: the lower end gives way
        Vector2f rotation;  // RotationBySpeedModule: the upper end gives way
        Vector2f color;     // ColorBySpeedModule: the lower end gives way
    };
    // In the third row y takes its default 1 and so lies below x = 4. The size and color ranges
    // then lower x to 0.999, while the rotation range raises y to 4.001. At 100000 neighbouring
    // floats are about 0.008 apart, so adding or taking 0.001 changes nothing and the next float
    // has to be used.
    const Case cases[] = {
        {NAN, 10, {0, 10}, {0, 10}, {0, 10}},
        {-INFINITY, 10, {0, 10}, {0, 10}, {0, 10}},
        {4, NAN, {0.999f, 1}, {4, 4.001f}, {0.999f, 1}},
        {INFINITY, INFINITY, {0, 1}, {0, 1}, {0, 1}},
        {100000, 100000, {100000, 100000}, {100000, 100000}, {100000, 100000}},
        // At the float's edges the end that gives way has no float beyond the other.
        {-FLT_MAX, -FLT_MAX, {-FLT_MAX, -FLT_MAX}, {-FLT_MAX, -FLT_MAX}, {-FLT_MAX, -FLT_MAX}},
        {FLT_MAX, FLT_MAX, {FLT_MAX, FLT_MAX}, {FLT_MAX, FLT_MAX}, {FLT_MAX, FLT_MAX}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y);
        Json fields;
        for (const char* module : {"SizeBySpeedModule", "RotationBySpeedModule", "ColorBySpeedModule"})
            SetStoredField(fields, {module, "range"}, Json{{"x", c.x}, {"y", c.y}});
        ParticleSystem& system = LoadOne(fields);
        const std::pair<Vector2f, Vector2f> loaded[] = {{system.sizeBySpeedModule->range, c.size},
                                                        {system.rotationBySpeedModule->range, c.rotation},
                                                        {system.colorBySpeedModule->range, c.color}};
        for (const auto& [range, expected] : loaded)
        {
            // This comparison allows a difference of a few float steps, so a range widened by one
            // step still matches an expected pair with equal ends. The strict check after it is
            // what proves that the width is not zero.
            EXPECT_FLOAT_EQ(range.x, expected.x);
            EXPECT_FLOAT_EQ(range.y, expected.y);
            EXPECT_LT(range.x, range.y);
        }

        // A particle at speed 5 turns by a finite angle and keeps its size.
        ParticleSystemParticles store;
        // The store is filled by hand and handed to the modules directly, so no emission or frame
        // is involved and the speed is exactly 5. That lies inside a range of 0 to 10, above one
        // of 0 to 1 and below one starting at 100000.
        store.resize(1);
        store.velocity[0] = Vector3f(5, 0, 0);
        store.animatedVelocity[0] = Vector3f(0, 0, 0);
        store.randomSeed[0] = 1;
        // The angular velocity array is empty until it is asked for, so this must come before the
        // write to its first element.
        store.SetUsesAngularVelocity();
        store.angularVelocity[0] = 0.0f;
        // The state is changed directly and not by a read, so the two-segment forms have to be
        // rebuilt by hand before Update evaluates the curve.
        system.rotationBySpeedModule->curve.minMaxState = kMinMaxCurve;
        system.rotationBySpeedModule->curve.BuildTwoSegmentCurves();
        system.rotationBySpeedModule->Update(store, 0, 1);
        EXPECT_TRUE(std::isfinite(store.angularVelocity[0]));
        system.sizeBySpeedModule->curve.minMaxState = kMinMaxCurve;
        system.sizeBySpeedModule->curve.BuildTwoSegmentCurves();
        // With the curve at 1 everywhere, any place within the range leaves this size at 1. A
        // place that is not a number would not.
        float size = 1.0f;
        system.sizeBySpeedModule->Update(store, &size, 0, 1);
        EXPECT_EQ(size, 1.0f) << "the default curve is 1 over the whole range";
    }
}

TEST_F(ParticleSystemTest, CollisionValuesStoredAsNotANumberTakeTheirLowerBounds)
{
    Json fields;
    // The four fields share one rule but not one bound: the first three may go down to 0, while
    // the radius stops at 0.01.
    for (const char* name : {"dampen", "bounce", "energyLossOnCollision", "particleRadius"})
        SetStoredField(fields, {"CollisionModule", name}, NAN);
    ParticleSystem& system = LoadOne(fields);
    EXPECT_EQ(system.collisionModule->dampen, 0.0f);
    EXPECT_EQ(system.collisionModule->bounce, 0.0f);
    EXPECT_EQ(system.collisionModule->energyLossOnCollision, 0.0f);
    EXPECT_EQ(system.collisionModule->particleRadius, 0.01f);
}

// An infinite radius would collide every particle with the first plane and put it an infinite
// way along its line, that is at a position that is not a number: it takes the lower bound too.
TEST_F(ParticleSystemTest, AnInfiniteCollisionRadiusTakesItsLowerBound)
{
    // Positive infinity does not go to an upper limit, as a bounce of 3 goes to 2, but to the same
    // 0.01 as negative infinity.
    for (const double radius : {INFINITY, -INFINITY})
    {
        Json fields;
        SetStoredField(fields, {"CollisionModule", "particleRadius"}, radius);
        EXPECT_EQ(LoadOne(fields).collisionModule->particleRadius, 0.01f) << radius;
    }
}

TEST_F(ParticleSystemTest, LongCyclesAndLifetimesAreHeldAtTheirMaximum)
{
    // Both values are finite, so they are held at the upper limit of 100000 and not replaced by a
    // lower bound as NaN is. The cycle length and the start lifetime share that limit.
    Json fields = {{"lengthInSec", 200000}};
    SetStoredField(fields, {"InitialModule", "startLifetime", "scalar"}, 250000);
    ParticleSystem& system = LoadOne(fields);
    EXPECT_EQ(system.readOnlyState->lengthInSec, 100000.0f);
    EXPECT_EQ(system.initialModule.startLifetime.scalar, 100000.0f);
}
}
