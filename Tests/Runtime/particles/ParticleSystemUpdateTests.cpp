// The frame update through the player loop on an exact frame step: steps and their length, the
// start delay, the cycle's end, the particle limit, placement along a moving emitter's path, the
// bounds, the collision ray budget, the same particles on 0 and 4 workers, and the ways a system
// leaves the update.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/modules/IPhysics.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/threads/JobScheduler.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/settings/QualitySettings.h"
#include "Tests/Runtime/particles/ParticleSystemTestSupport.h"

namespace particle_tests
{
namespace
{
// Lifetime and start lifetime are equal, so SetParticles has nothing to clamp. The 100 seconds
// outlast the frames run in these tests, and the velocity stays zero unless a test sets it.
ScriptRecords::ParticleSystemParticle RecordAt(const Vector3f& position, float lifetime = 100.0f, float size = 1.0f)
{
    ScriptRecords::ParticleSystemParticle record{};
    record.m_Position = ScriptRecords::Vector3{position.x, position.y, position.z};
    record.m_Size = size;
    record.m_Lifetime = lifetime;
    record.m_StartLifetime = lifetime;
    record.m_Color = ScriptRecords::Color32{255, 255, 255, 255};
    return record;
}

// Emits nothing by itself: no rate, no bursts.
Json Silent(Json fields = Json::object())
{
    // Only the rate is set to 0. A test that wants an exact number of particles adds a burst
    // afterwards, which the rate does not affect.
    SetStoredField(fields, {"EmissionModule", "rate", "scalar"}, 0);
    return fields;
}

// The program's scheduler with `workers` workers (none: no scheduler) while it lives; the one it
// found is made again afterwards.
class ScopedWorkers
{
public:
    // Whether a scheduler existed is noted in the initialiser, before the body destroys it. With 0
    // workers none is made in its place.
    explicit ScopedWorkers(int workers) : m_Had(GetJobScheduler() != nullptr)
    {
        DestroyJobScheduler();
        if (workers > 0)
            CreateJobScheduler(workers);
    }
    // The scheduler is made again with the default number of workers, not with the number the
    // earlier one had.
    ~ScopedWorkers()
    {
        DestroyJobScheduler();
        if (m_Had)
            CreateJobScheduler();
    }

private:
    bool m_Had;
};
}  // namespace

// The frame time multiplied by the speed is cut into equal steps of at most 0.03 seconds. The
// number of steps is not read directly; it shows in how far a particle falls.
TEST_F(ParticleSystemTest, AFrameIsSteppedInEqualStepsOfAtMostThreeHundredthsBySpeed)
{
    ASSERT_NE(GetIPhysics(), nullptr);
    const float g = GetIPhysics()->GetGravity().y;
    // Without gravity the expected fall would be 0 for any number of steps, and the test would
    // prove nothing.
    ASSERT_NE(g, 0.0f);
    // 0.02 fits into one step. 0.07 takes three of about 0.0233, since two would be 0.035 each.
    // 0.05 at speed 2 makes 0.1 and takes four of 0.025, since three would be about 0.0333 each.
    struct StepCase
    {
        float speed;
        float frame;
        int steps;
    } cases[] = {{1.0f, 0.02f, 1}, {1.0f, 0.07f, 3}, {2.0f, 0.05f, 4}};
    for (const StepCase& c : cases)
    {
        Json fields = Silent({{"speed", c.speed}});
        SetStoredField(fields, {"InitialModule", "gravityModifier"}, 1);
        SetStoredField(fields, {"ShapeModule", "enabled"}, false);
        ParticleSystem& system = LoadOne(fields);
        ScriptRecords::ParticleSystemParticle record = RecordAt(Vector3f(0, 0, 0));
        system.SetParticles(&record, 1);
        RunFrames(1, c.frame);
        // Each step adds gravity, then moves: after n steps of h the fall is g h^2 n (n + 1) / 2.
        const float step = c.speed * c.frame / static_cast<float>(c.steps);
        // For the frame of 0.07 three steps give 6 h^2 = 0.00327 times g, while a single step
        // would give 0.0049 times g, far outside the tolerance.
        EXPECT_NEAR(system.particles.position[0].y, g * step * step * c.steps * (c.steps + 1) / 2.0f, 1e-6f)
            << c.frame;
        EXPECT_NEAR(system.state->t, c.speed * c.frame, 1e-6f);
        // The system is removed before the next case, so it does not run along in the frames of
        // the later ones.
        SceneFileDescription::DestroySceneObjects({&GameObjectOf(0)});
    }
}

TEST_F(ParticleSystemTest, AtSpeedZeroNothingMovesNotEvenTheBounds)
{
    ParticleSystem& system = LoadOne(Silent());
    ScriptRecords::ParticleSystemParticle record = RecordAt(Vector3f(1, 0, 0));
    record.m_Velocity = ScriptRecords::Vector3{1, 0, 0};
    system.SetParticles(&record, 1);
    // One frame at normal speed comes first, so that the bounds copied next are those of a
    // particle that has moved.
    RunFrames(1, 0.02f);
    const MinMaxAABB bounds = system.state->bounds;
    // The speed is changed on the loaded system, because the first frame needed it to be other
    // than 0.
    system.readOnlyState->speed = 0.0f;
    RunFrames(3, 0.02f);
    // The position is 1 + 1 * 0.02 from the first frame alone; three more moving frames would have
    // brought it to 1.08.
    EXPECT_EQ(system.particles.position[0].x, 1.02f);
    // The bytes are compared, so even a box worked out anew with a tiny rounding difference would
    // be noticed.
    EXPECT_EQ(std::memcmp(&bounds, &system.state->bounds, sizeof(bounds)), 0);
}

// Four frames of 0.25 use up the delay of 1 second exactly and leave no time to emit in. A quarter
// is exact in binary, so the sum has no rounding error that could move the start by a frame.
TEST_F(ParticleSystemTest, TheStartDelaySwallowsFramesUntilItIsUsedUp)
{
    Json fields = {{"startDelay", 1}};
    SetStoredField(fields, {"EmissionModule", "rate", "scalar"}, 10);
    ParticleSystem& system = LoadOne(fields);
    for (int frame = 1; frame <= 4; ++frame)
    {
        RunFrames(1, 0.25f);
        EXPECT_EQ(system.GetParticleCount(), 0u) << frame;
    }
    // The fifth frame is the first with time left over: 0.25 seconds at 10 a second ask for 2.5
    // particles.
    RunFrames(1, 0.25f);
    EXPECT_GT(system.GetParticleCount(), 0u);
}

// With m_Type 1 the rate counts particles for each unit travelled instead of for each second. Such
// emission depends on the emitter's movement, so neither the start delay nor Stop holds it back.
TEST_F(ParticleSystemTest, DistanceEmissionCountsBeforeTheDelayAndAfterStop)
{
    Json fields = {{"startDelay", 5}, {"moveWithTransform", false}};
    SetStoredField(fields, {"EmissionModule", "m_Type"}, 1);
    SetStoredField(fields, {"EmissionModule", "rate", "scalar"}, 10);
    ParticleSystem& system = LoadOne(fields);
    Transform& transform = TransformOf(0);
    for (int frame = 1; frame <= 3; ++frame)
    {
        // The emitter is moved before the frame runs, so that the frame sees the whole unit as its
        // movement.
        transform.SetPosition(Vector3f(static_cast<float>(frame), 0, 0));
        RunFrames(1, 0.1f);
    }
    // One unit a frame at 10 per unit, while the delay has not ended.
    EXPECT_EQ(system.GetParticleCount(), 30u);
    system.Stop();
    transform.SetPosition(Vector3f(4, 0, 0));
    RunFrames(1, 0.1f);
    // Stop has been called, yet the fourth unit adds 10 more to the 30.
    EXPECT_EQ(system.GetParticleCount(), 40u);
}

TEST_F(ParticleSystemTest, DistanceEmissionOfASystemMovingWithItsTransformEmitsNothing)
{
    // Moving with the transform, the emitter has no velocity of its own however far it goes.
    Json fields = {{"moveWithTransform", true}};
    SetStoredField(fields, {"EmissionModule", "m_Type"}, 1);
    SetStoredField(fields, {"EmissionModule", "rate", "scalar"}, 10);
    ParticleSystem& system = LoadOne(fields);
    Transform& transform = TransformOf(0);
    for (int frame = 1; frame <= 3; ++frame)
    {
        transform.SetPosition(Vector3f(static_cast<float>(frame), 0, 0));
        RunFrames(1, 0.1f);
    }
    // The system is still playing, so the count of 0 below comes from the missing velocity and not
    // from a system at rest.
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_EQ(system.GetParticleCount(), 0u);
    EXPECT_EQ(system.state->emitterVelocity, Vector3f(0, 0, 0));
}

TEST_F(ParticleSystemTest, ACycleEndsEmissionAndTheSystemStopsWhenItsLastParticleDies)
{
    Json fields = {{"lengthInSec", 2}, {"looping", false}};
    SetStoredField(fields, {"EmissionModule", "rate", "scalar"}, 10);
    SetStoredField(fields, {"InitialModule", "startLifetime", "scalar"}, 0.5);
    ParticleSystem& system = LoadOne(fields);
    // 21 frames make 2.1 seconds, one frame more than the cycle of 2, so rounding in the sum
    // cannot leave the cycle just short of its end.
    RunFrames(21, 0.1f);
    EXPECT_EQ(system.state->t, 2.0f) << "held at the cycle's end";
    EXPECT_TRUE(system.state->stopEmitting);
    // Particles born near the end still have part of their 0.5 seconds left.
    EXPECT_GT(system.GetParticleCount(), 0u);
    EXPECT_TRUE(system.IsPlaying()) << "until the last particle dies";
    // These 0.6 seconds are longer than the lifetime of 0.5, so the particle born last is gone as
    // well, and the system leaves the update list by itself.
    RunFrames(6, 0.1f);
    EXPECT_EQ(system.GetParticleCount(), 0u);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(system.GetManagerIndex(), -1);
}

// 990 particles and a burst of 30 would make 1020, so only 10 of the burst fit. The limit of 1000
// is not set here: it is the one the system has by default.
TEST_F(ParticleSystemTest, EmissionStopsAtTheParticleLimit)
{
    Json fields = Silent();
    SetStoredField(fields, {"EmissionModule", "m_BurstCount"}, 1);
    SetStoredField(fields, {"EmissionModule", "cnt0"}, 30);
    ParticleSystem& system = LoadOne(fields);
    std::vector<ScriptRecords::ParticleSystemParticle> records(990, RecordAt(Vector3f(0, 0, 0)));
    system.SetParticles(records.data(), records.size());
    RunFrames(1, 0.02f);
    EXPECT_EQ(system.GetParticleCount(), 1000u);
}

// A start lifetime below zero is taken as 0. The particle is still added to the store and counted,
// and it goes in the first step that ages it.
TEST_F(ParticleSystemTest, AParticleStartedWithoutALifeDiesInItsFirstStep)
{
    Json fields = Silent();
    SetStoredField(fields, {"EmissionModule", "m_BurstCount"}, 1);
    SetStoredField(fields, {"EmissionModule", "cnt0"}, 5);
    // State 1 makes the value come from the curve, so the keys set next take effect instead of the
    // scalar.
    SetStoredField(fields, {"InitialModule", "startLifetime", "minMaxState"}, 1);
    // Two equal keys with flat slopes keep the curve at -1 over its whole length, so the time at
    // which it is read does not matter.
    SetStoredField(fields, {"InitialModule", "startLifetime", "maxCurve", "m_Curve"},
                   Json::array({Json{{"time", 0}, {"value", -1}, {"inSlope", 0}, {"outSlope", 0}},
                                Json{{"time", 1}, {"value", -1}, {"inSlope", 0}, {"outSlope", 0}}}));
    ParticleSystem& system = LoadOne(fields);
    RunFrames(1, 0.02f);
    ASSERT_EQ(system.GetParticleCount(), 5u) << "a burst at the step's end has lived no time yet";
    EXPECT_EQ(system.particles.startLifetime[0], 0.0f);
    // Dividing 0 by 0 would give NaN here. A particle without a life counts as fully aged instead,
    // so what is read by age gets its end value.
    EXPECT_EQ(ParticleNormalizedAge(system.particles.startLifetime[0], system.particles.lifetime[0]), 1.0f);
    RunFrames(1, 0.02f);
    EXPECT_EQ(system.GetParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, AMovingWorldSpaceEmitterPlacesParticlesBackAlongItsPath)
{
    for (const bool moveWithTransform : {false, true})
    {
        Json fields = Silent({{"moveWithTransform", moveWithTransform}});
        SetStoredField(fields, {"EmissionModule", "m_BurstCount"}, 1);
        SetStoredField(fields, {"EmissionModule", "cnt0"}, 1);
        // With no start speed and no shape, the position can come only from the emitter's path.
        SetStoredField(fields, {"InitialModule", "startSpeed", "scalar"}, 0);
        SetStoredField(fields, {"ShapeModule", "enabled"}, false);
        ParticleSystem& system = LoadOne(fields);
        // Moving 0.05 in a frame of 0.05 seconds is a speed of 1 unit a second. The frame is
        // longer than 0.03, so it is cut into two steps of 0.025.
        TransformOf(0).SetPosition(Vector3f(0.05f, 0, 0));
        RunFrames(1, 0.05f);
        ASSERT_EQ(system.GetParticleCount(), 1u);
        // Born in the first of two steps, as a burst: a step behind the emission point.
        const float expected = moveWithTransform ? 0.0f : 0.05f - 0.025f;
        EXPECT_NEAR(system.particles.position[0].x, expected, 1e-6f) << moveWithTransform;
        SceneFileDescription::DestroySceneObjects({&GameObjectOf(0)});
    }
}

TEST_F(ParticleSystemTest, BoundsEncloseTheParticlesWidenedByTheLargestSize)
{
    Json fields = Silent();
    // The start size widens the bounds even though this system has emitted nothing of that size
    // itself.
    SetStoredField(fields, {"InitialModule", "startSize", "scalar"}, 2);
    ParticleSystem& system = LoadOne(fields);
    // Paused and cleared, the system holds only what the test puts in, and SetParticles brings the
    // bounds up to date without a frame.
    system.Pause();
    system.Clear(true);
    EXPECT_EQ(system.state->bounds.max.x, 0.0f) << "an empty store: a zero box at the origin";
    ScriptRecords::ParticleSystemParticle record = RecordAt(Vector3f(1, 2, 3), 100.0f, 0.5f);
    system.SetParticles(&record, 1);
    // The margin is 0.71 * 2 = 1.42, so the box runs from -0.42 in x and up to 4.42 in z. The
    // record's own size of 0.5 is smaller than that and adds nothing.
    EXPECT_EQ(system.state->bounds.min.x, 1.0f - 0.71f * 2.0f);
    EXPECT_EQ(system.state->bounds.max.z, 3.0f + 0.71f * 2.0f);
    record = RecordAt(Vector3f(1, 2, 3), 100.0f, 4.0f);
    system.SetParticles(&record, 1);
    // A size given by a script counts in full, without the factor 0.71: 4 is more than 1.42, so
    // the top in z is 3 + 4 = 7.
    EXPECT_EQ(system.state->bounds.max.z, 3.0f + 4.0f) << "a larger script size widens further";
}

TEST_F(ParticleSystemTest, StartCurvesWithoutKeysGiveFiniteBounds)
{
    // Sizes, speeds and lifetimes read from curves that hold no keys are 0 everywhere.
    for (const char* curve : {"startSize", "startSpeed", "startLifetime"})
    {
        SCOPED_TRACE(curve);
        Json fields = Silent();
        SetStoredField(fields, {"EmissionModule", "m_BurstCount"}, 1);
        SetStoredField(fields, {"EmissionModule", "cnt0"}, 5);
        SetStoredField(fields, {"InitialModule", curve, "minMaxState"}, 1);
        // The key list is emptied on purpose. Reading such a curve has to give 0 and not a value
        // from a key that is not there.
        SetStoredField(fields, {"InitialModule", curve, "maxCurve", "m_Curve"}, Json::array());
        ParticleSystem& system = LoadOne(fields);
        RunFrames(1, 0.02f);
        ASSERT_EQ(system.GetParticleCount(), 5u);
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_TRUE(std::isfinite(system.state->bounds.min[axis]));
            EXPECT_TRUE(std::isfinite(system.state->bounds.max[axis]));
            // The order is checked as well, since a box can be finite and still be turned inside
            // out.
            EXPECT_LE(system.state->bounds.min[axis], system.state->bounds.max[axis]);
        }
    }
}

TEST_F(ParticleSystemTest, TheRaycastBudgetIsSharedAndLowQualityCastsOneFrameInFive)
{
    // The test brings its own quality settings for as long as this object lives, so the budget set
    // below does not reach other tests.
    ScopedManager<QualitySettings> quality(kQualitySettingsSlot);
    quality->m_QualitySettings[0].particleRaycastBudget = 90;
    Json fields = Silent();
    SetStoredField(fields, {"CollisionModule", "enabled"}, true);
    SetStoredField(fields, {"CollisionModule", "type"}, 1);
    SetStoredField(fields, {"CollisionModule", "quality"}, 1);
    std::vector<SceneEntry> entries(3);
    for (SceneEntry& entry : entries)
        entry.fields = fields;
    std::vector<ParticleSystem*> systems = Load(entries);
    // The second system needs fewer rays than an equal share, so part of its share is left over
    // for the others.
    const size_t counts[3] = {100, 10, 100};
    for (size_t i = 0; i < 3; ++i)
    {
        std::vector<ScriptRecords::ParticleSystemParticle> records(counts[i], RecordAt(Vector3f(0, 0, 0)));
        systems[i]->SetParticles(records.data(), records.size());
    }
    RunFrames(1, 0.02f);
    // Listed in load order: the shares of 30 first, then what is left in list order.
    EXPECT_EQ(systems[0]->raycastBudget, 50);
    EXPECT_EQ(systems[1]->raycastBudget, 10);
    EXPECT_EQ(systems[2]->raycastBudget, 30);
    systems[0]->collisionModule->quality = 0;
    RunFrames(1, 0.02f);
    // The 100 rays are more than the whole budget of 90, so high quality is not bound by it.
    EXPECT_EQ(systems[0]->raycastBudget, 100) << "high quality casts for every particle";

    // The other two systems stop colliding, so what the first one gets depends only on its own
    // quality and not on sharing.
    systems[0]->collisionModule->quality = CollisionModule::kQualityLow;
    systems[1]->collisionModule->enabled = false;
    systems[2]->collisionModule->enabled = false;
    std::vector<int> castingFrames;
    for (int frame = 1; frame <= 15; ++frame)
    {
        RunFrames(1, 0.02f);
        if (systems[0]->raycastBudget > 0)
            castingFrames.push_back(frame);
    }
    // The list fixes the rhythm and also where it starts: the first rays come in the fifth frame
    // counted here, not in the first.
    EXPECT_EQ(castingFrames, (std::vector<int>{5, 10, 15}));
}

// The same four systems are run once without a scheduler and once with four workers. Their counts
// and particle values are gathered as plain floats and compared, so any influence of the order in
// which jobs run would show.
TEST_F(ParticleSystemTest, WorkersGiveTheSameParticlesBitForBit)
{
    // Different shapes, rates, bursts, spaces and limits, collision rays for one of them.
    std::vector<SceneEntry> entries(4);
    SetStoredField(entries[0].fields, {"EmissionModule", "rate", "scalar"}, 200);
    SetStoredField(entries[0].fields, {"InitialModule", "gravityModifier"}, 0.5);
    entries[1].fields = {{"moveWithTransform", false}, {"speed", 1.5}};
    SetStoredField(entries[1].fields, {"ShapeModule", "type"}, 0);
    SetStoredField(entries[1].fields, {"EmissionModule", "rate", "scalar"}, 90);
    SetStoredField(entries[2].fields, {"ShapeModule", "type"}, 5);
    SetStoredField(entries[2].fields, {"EmissionModule", "m_BurstCount"}, 2);
    SetStoredField(entries[2].fields, {"EmissionModule", "time1"}, 0.5);
    SetStoredField(entries[2].fields, {"InitialModule", "maxNumParticles"}, 40);
    SetStoredField(entries[3].fields, {"CollisionModule", "enabled"}, true);
    SetStoredField(entries[3].fields, {"CollisionModule", "type"}, 1);
    SetStoredField(entries[3].fields, {"EmissionModule", "rate", "scalar"}, 50);
    // Seeds 11 to 14 give each system its own random sequence, the same in both runs. Left out,
    // Load would seed them all with 1.
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i].fields["randomSeed"] = static_cast<int>(11 + i);

    std::vector<std::vector<float>> results;
    for (const int workers : {0, 4})
    {
        // It is declared before the load, so the systems are loaded, run and destroyed while this
        // scheduler is in place.
        ScopedWorkers scheduler(workers);
        std::vector<ParticleSystem*> systems = Load(entries);
        for (int frame = 0; frame < 30; ++frame)
        {
            // Only the second entry is moved. It keeps its particles in world space, so its
            // movement affects where they are placed.
            TransformOf(1).SetPosition(Vector3f(0.1f * static_cast<float>(frame), 0, 0));
            // 0.045 is more than one step holds, so each frame takes two steps, and three for the
            // second entry, whose speed of 1.5 makes 0.0675.
            RunFrames(1, 0.045f);
        }
        std::vector<float> values;
        for (ParticleSystem* system : systems)
        {
            const ParticleSystemParticles& store = system->particles;
            // The count goes in ahead of the values, so that stores of different length cannot
            // pass for equal ones.
            values.push_back(static_cast<float>(store.GetParticleCount()));
            for (size_t i = 0; i < store.GetParticleCount(); ++i)
            {
                values.insert(values.end(), {store.position[i].x, store.position[i].y, store.position[i].z,
                                             store.velocity[i].x, store.velocity[i].y, store.velocity[i].z,
                                             store.lifetime[i], store.size[i]});
            }
        }
        results.push_back(values);
        // Running jobs are waited for before the systems are destroyed, and before the scheduler
        // itself goes at the end of the pass.
        ParticleSystem::SyncJobs();
        std::vector<Object*> roots;
        for (size_t i = 0; i < entries.size(); ++i)
            roots.push_back(&GameObjectOf(i));
        // The second run must start from newly loaded systems, without those of the first still
        // being updated beside them.
        SceneFileDescription::DestroySceneObjects(roots);
    }
    // Equal sizes have to be certain first, because the byte comparison below reads as many floats
    // from both lists.
    ASSERT_EQ(results[0].size(), results[1].size());
    // Two nearly empty runs would match as well; more than 100 floats show that there was
    // something to compare.
    EXPECT_GT(results[0].size(), 100u);
    // Bytes are compared rather than values, so a difference in the last bit or in the sign of a
    // zero counts too.
    EXPECT_EQ(std::memcmp(results[0].data(), results[1].data(), results[0].size() * sizeof(float)), 0);
}

TEST_F(ParticleSystemTest, AFrameTooShortToEndLeavesTheUpdatePendingUntilTheNextBegins)
{
    ScopedWorkers scheduler(4);
    Json fields;
    SetStoredField(fields, {"EmissionModule", "rate", "scalar"}, 100);
    ParticleSystem& system = LoadOne(fields);
    // The time is advanced and the update begun by hand, because a full pass of the player loop
    // would not stop between the two halves of the update.
    m_Time->SetFrameTimeStep(0.02f);
    m_Time->Update();
    ParticleSystem::BeginUpdateAll();
    // The next reader comes in a frame that does not move time forward: the jobs are waited
    // for once, the ends wait for a later frame, and more readers wait on nothing.
    m_Time->SetTimeScale(0.0f);
    m_Time->Update();
    ParticleSystem::SyncJobs();
    ParticleSystem::SyncJobs();
    // Particles are already in the store at this point, although the update that emitted them has
    // not been ended.
    const size_t emitted = system.GetParticleCount();
    EXPECT_GT(emitted, 0u);
    m_Time->SetTimeScale(1.0f);
    // With time moving again, the pending update is completed and new ones follow, so the count
    // goes on rising.
    RunFrames(2, 0.02f);
    EXPECT_GT(system.GetParticleCount(), emitted);
}

// 0.02 seconds at speed 1e9 are 2e7 seconds. Neighbouring floats of that size are 2 apart, so
// taking off a step of 0.03 would change nothing and a loop doing so would not end.
TEST_F(ParticleSystemTest, ATimeTooLargeForItsStepIsDroppedInsteadOfSteppedForEver)
{
    ParticleSystem& system = LoadOne();
    system.readOnlyState->speed = 1e9f;
    RunFrames(1, 0.02f);
    // The time is given up as a whole: nothing is carried into the next frame, and the system goes
    // on playing.
    EXPECT_EQ(system.state->accumulatedDt, 0.0f);
    EXPECT_TRUE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, AnInactiveOrDestroyedSystemLeavesTheUpdate)
{
    std::vector<SceneEntry> entries(3);
    for (SceneEntry& entry : entries)
        SetStoredField(entry.fields, {"EmissionModule", "rate", "scalar"}, 50);
    std::vector<ParticleSystem*> systems = Load(entries);
    EXPECT_EQ(ParticleSystem::GetManagedCount(), 3u);
    RunFrames(2, 0.05f);
    ASSERT_GT(systems[0]->GetParticleCount(), 0u);

    // Making the game object inactive empties the store, stops emission and takes the system off
    // the list within this call, without a frame in between.
    GameObjectOf(0).SetActive(false);
    EXPECT_EQ(systems[0]->GetManagerIndex(), -1);
    EXPECT_EQ(systems[0]->GetParticleCount(), 0u);
    EXPECT_TRUE(systems[0]->state->stopEmitting);
    // The last system took the freed place.
    EXPECT_EQ(systems[2]->GetManagerIndex(), 0);
    EXPECT_EQ(ParticleSystem::GetManagedSystem(0), systems[2]);

    SceneFileDescription::DestroySceneObjects({&GameObjectOf(1)});
    EXPECT_EQ(ParticleSystem::GetManagedCount(), 1u);
    // The frame runs over the shortened list, to show that the system that was moved can still be
    // updated.
    RunFrames(1, 0.05f);
    systems[0]->Play();
    EXPECT_FALSE(systems[0]->IsPlaying()) << "nothing plays on an inactive game object";
    GameObjectOf(0).SetActive(true);
    // Play is called explicitly once the object is active again, since the call made while it was
    // inactive had no effect.
    systems[0]->Play();
    EXPECT_TRUE(systems[0]->IsPlaying());
}
}

// The largest floats as start values or gravity factor: a particle moved, placed and bounded
// over its lifetime by them would leave the float range (infinite bounds, NaN velocities).
TEST_F(ParticleSystemTest, HugeStartValuesAreHeldSoParticlesAndBoundsStayFinite)
{
    const float largest = std::numeric_limits<float>::max();
    // Both keys hold the same value with flat slopes, so the curve gives the largest float at any
    // time it is read.
    const Json hugeKeys = Json::array({Json{{"time", 0}, {"value", largest}, {"inSlope", 0}, {"outSlope", 0}},
                                       Json{{"time", 1}, {"value", largest}, {"inSlope", 0}, {"outSlope", 0}}});
    struct Case
    {
        const char* name;
        // std::function is needed because some of the setters capture hugeKeys by reference; the
        // keys are declared before the table and outlive it.
        std::function<void(Json&, float)> set;
    };
    const Case cases[] = {
        {"gravity modifier", [](Json& f, float v) { SetStoredField(f, {"InitialModule", "gravityModifier"}, v); }},
        {"inherited velocity", [](Json& f, float v) { SetStoredField(f, {"InitialModule", "inheritVelocity"}, v); }},
        {"start speed", [](Json& f, float v) { SetStoredField(f, {"InitialModule", "startSpeed", "scalar"}, v); }},
        {"start size", [](Json& f, float v) { SetStoredField(f, {"InitialModule", "startSize", "scalar"}, v); }},
        {"start size keys",
         [&](Json& f, float) {
             SetStoredField(f, {"InitialModule", "startSize", "minMaxState"}, 1);
             SetStoredField(f, {"InitialModule", "startSize", "maxCurve", "m_Curve"}, hugeKeys);
         }},
        {"start lifetime keys",
         [&](Json& f, float) {
             SetStoredField(f, {"InitialModule", "startLifetime", "minMaxState"}, 1);
             SetStoredField(f, {"InitialModule", "startLifetime", "maxCurve", "m_Curve"}, hugeKeys);
         }},
        {"shape radius",
         [](Json& f, float v) {
             SetStoredField(f, {"ShapeModule", "enabled"}, true);
             SetStoredField(f, {"ShapeModule", "type"}, ShapeModule::kSphere);
             SetStoredField(f, {"ShapeModule", "radius"}, v);
         }},
        {"shape box",
         [](Json& f, float v) {
             SetStoredField(f, {"ShapeModule", "enabled"}, true);
             SetStoredField(f, {"ShapeModule", "type"}, ShapeModule::kBox);
             for (const char* side : {"boxX", "boxY", "boxZ"})
                 SetStoredField(f, {"ShapeModule", side}, v);
         }},
        {"shape cone length",
         [](Json& f, float v) {
             SetStoredField(f, {"ShapeModule", "enabled"}, true);
             SetStoredField(f, {"ShapeModule", "type"}, ShapeModule::kConeVolume);
             SetStoredField(f, {"ShapeModule", "length"}, v);
         }},
    };
    for (const Case& each : cases)
    {
        // Both signs are tried, because a limit on one side only would still let the other leave
        // the float range.
        for (const float value : {largest, -largest})
        {
            SCOPED_TRACE(std::string(each.name) + (value > 0 ? " +" : " -"));
            Json fields = Silent();
            SetStoredField(fields, {"EmissionModule", "m_BurstCount"}, 1);
            SetStoredField(fields, {"EmissionModule", "cnt0"}, 5);
            // The long lifetime gives a huge speed or gravity the most room to overflow wherever
            // it is multiplied by the time a particle lives.
            SetStoredField(fields, {"InitialModule", "startLifetime", "scalar"}, 100000);
            // The case is applied after the common fields, so it can replace them, as the case for
            // the start lifetime does.
            each.set(fields, value);
            ParticleSystem& system = LoadOne(fields);
            // The limit already holds after the load, before a frame has used the value.
            EXPECT_LE(std::fabs(system.initialModule.gravityModifier), InitialModule::kLargestStartValue);
            // A scaled emitter scales the shape's reach.
            TransformOf(0).SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
            RunFrames(3, 0.02f);
            // Bounds and particles are checked separately, since finite particles do not prove a
            // finite box: its reach is also worked out from the start values.
            EXPECT_TRUE(IsFinite(system.state->bounds.min) && IsFinite(system.state->bounds.max));
            for (size_t i = 0; i < system.GetParticleCount(); ++i)
            {
                EXPECT_TRUE(IsFinite(system.particles.position[i])) << i;
                EXPECT_TRUE(IsFinite(system.particles.velocity[i])) << i;
                EXPECT_TRUE(std::isfinite(system.particles.size[i])) << i;
            }
        }
    }
}
