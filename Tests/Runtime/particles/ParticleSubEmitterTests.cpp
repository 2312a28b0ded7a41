// Sub-emitters: death children at the dying particle along its flight, recorded (threaded frames)
// against immediate (main-thread simulation) emission, the event estimate that sizes the command
// buffer, the catch-up of an event's particles, and the birth window of a delayed child.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Tests/Runtime/particles/ParticleSystemTestSupport.h"

namespace particle_tests
{
namespace
{
// One burst of `count` at time 0 and no rate, straight along the emitter's z axis.
Json Bursting(int count, float lifetime, float speed)
{
    Json fields;
    SetStoredField(fields, {"EmissionModule", "rate", "scalar"}, 0);
    SetStoredField(fields, {"EmissionModule", "cnt0"}, count);
    SetStoredField(fields, {"EmissionModule", "time0"}, 0);
    SetStoredField(fields, {"EmissionModule", "m_BurstCount"}, 1);
    SetStoredField(fields, {"InitialModule", "startLifetime", "scalar"}, lifetime);
    SetStoredField(fields, {"InitialModule", "startSpeed", "scalar"}, speed);
    SetStoredField(fields, {"ShapeModule", "enabled"}, false);
    return fields;
}

// A parent "Burst" (one particle of 0.2 s at speed 5, turned so that it flies along world x)
// whose death child "Shards" bursts 10 particles of speed 1.
std::vector<SceneEntry> BurstAndShards()
{
    SceneEntry burst;
    burst.name = "Burst";
    burst.fields = Bursting(1, 0.2f, 5.0f);
    burst.fields["looping"] = false;
    burst.rotation = SceneFileDescription::Json{{"x", 0}, {"y", std::sqrt(0.5f)}, {"z", 0}, {"w", std::sqrt(0.5f)}};
    SetStoredField(burst.fields, {"SubModule", "enabled"}, true);
    SetStoredField(burst.fields, {"SubModule", "subEmitterDeath"}, SystemReference(1));
    SceneEntry shards;
    shards.name = "Shards";
    shards.fields = Bursting(10, 100.0f, 1.0f);
    shards.fields["playOnAwake"] = false;
    return {burst, shards};
}

// A stored reference to an entry's transform (three local ids per entry: object, transform, system).
Json TransformReference(size_t entry)
{
    return SceneFileDescription::Reference(SystemID(entry) - 1);
}

// A floor plane at the origin facing +y (entry 0) and a parent (entry 1) one unit above it that
// shoots one particle of 5 s straight down at 5 units per second, so it reaches the plane after
// 0.2 s. Its six sub-emitters are entries 2 to 7: two birth children that emit nothing, the
// collision children "Bursts" (a burst of 10 at time 0) and "Flows" (a rate of 10 per second,
// no bursts), and the death children "Dust" (a burst of 3) and "Smoke" (a burst of 4).
std::vector<SceneEntry> ParentOverAFloor(float dampen, float minKillSpeed)
{
    SceneEntry floor;
    floor.name = "Floor";
    floor.withSystem = false;
    SceneEntry parent;
    parent.name = "Parent";
    parent.fields = Bursting(1, 5.0f, 5.0f);
    parent.fields["looping"] = false;
    parent.position = SceneFileDescription::Vector3Value(0, 1, 0);
    // +90 degrees about x: the emitter's z axis points down.
    parent.rotation = SceneFileDescription::Json{{"x", std::sqrt(0.5f)}, {"y", 0}, {"z", 0}, {"w", std::sqrt(0.5f)}};
    SetStoredField(parent.fields, {"CollisionModule", "enabled"}, true);
    SetStoredField(parent.fields, {"CollisionModule", "type"}, 0);
    SetStoredField(parent.fields, {"CollisionModule", "plane0"}, TransformReference(0));
    SetStoredField(parent.fields, {"CollisionModule", "dampen"}, dampen);
    SetStoredField(parent.fields, {"CollisionModule", "bounce"}, 1);
    SetStoredField(parent.fields, {"CollisionModule", "minKillSpeed"}, minKillSpeed);
    SetStoredField(parent.fields, {"SubModule", "enabled"}, true);
    const char* const slots[] = {"subEmitterBirth",     "subEmitterBirth1", "subEmitterCollision",
                                 "subEmitterCollision1", "subEmitterDeath",  "subEmitterDeath1"};
    for (size_t k = 0; k < 6; ++k)
        SetStoredField(parent.fields, {"SubModule", slots[k]}, SystemReference(2 + k));

    auto child = [](const char* name, Json fields) {
        SceneEntry entry;
        entry.name = name;
        entry.fields = std::move(fields);
        entry.fields["playOnAwake"] = false;
        return entry;
    };
    Json flows = Bursting(0, 100.0f, 0.0f);
    SetStoredField(flows, {"EmissionModule", "rate", "scalar"}, 10);
    SetStoredField(flows, {"EmissionModule", "m_BurstCount"}, 0);
    return {floor,
            parent,
            child("Quiet", Bursting(0, 100.0f, 0.0f)),
            child("Quiet1", Bursting(0, 100.0f, 0.0f)),
            child("Bursts", Bursting(10, 100.0f, 0.0f)),
            child("Flows", flows),
            child("Dust", Bursting(3, 100.0f, 0.0f)),
            child("Smoke", Bursting(4, 100.0f, 0.0f))};
}
}  // namespace

TEST_F(ParticleSystemTest, AllSixSubEmittersResolveInOrderAndACollisionFiresTheBurstButNotTheRate)
{
    std::vector<ParticleSystem*> systems = Load(ParentOverAFloor(0.0f, 0.0f));
    ParticleSystem& parent = *systems[1];
    ParticleSystem* children[SubModule::kMaxSubEmitters] = {};
    ASSERT_EQ(parent.subModule->GetSubEmitters(children), 6) << "two of each kind";
    for (size_t k = 0; k < 6; ++k)
        EXPECT_EQ(children[k], systems[2 + k]) << k;
    for (int kind : {SubModule::kBirth, SubModule::kCollision, SubModule::kDeath})
        EXPECT_EQ(parent.subModule->GetSubEmitterCount(kind), 2) << kind;

    RunFrames(15, 0.02f);  // 0.3 s: one hit at 0.2 s, bounced back up, still alive
    ASSERT_EQ(parent.GetParticleCount(), 1u);
    EXPECT_GT(parent.state->localToWorld.MultiplyVector3(parent.particles.velocity[0]).y, 4.9f) << "mirrored upwards";
    EXPECT_EQ(systems[4]->GetParticleCount(), 10u) << "the burst at time 0";
    EXPECT_EQ(systems[5]->GetParticleCount(), 0u) << "a rate over 0.0001 s gives nothing";
    EXPECT_EQ(systems[6]->GetParticleCount() + systems[7]->GetParticleCount(), 0u) << "no death yet";
    EXPECT_EQ(systems[2]->GetParticleCount() + systems[3]->GetParticleCount(), 0u);
    for (size_t i = 0; i < systems[4]->GetParticleCount(); ++i)
        EXPECT_NEAR(systems[4]->particles.position[i].y, 0.0f, 0.11f) << "born at the hit";
}

TEST_F(ParticleSystemTest, AParticleKilledAtACollisionByItsSpeedFiresItsCollisionAndItsDeathChildren)
{
    // Dampen 1 stops the particle at the plane; below the kill speed it dies in the same hit.
    std::vector<ParticleSystem*> systems = Load(ParentOverAFloor(1.0f, 0.1f));
    ParticleSystem& parent = *systems[1];
    int frames = 0;
    while (parent.GetParticleCount() > 0 || frames == 0)
    {
        RunFrames(1, 0.02f);
        ASSERT_LT(++frames, 30);
    }
    EXPECT_NEAR(frames * 0.02f, 0.2f, 0.045f) << "died at the plane, not of age";
    EXPECT_EQ(systems[4]->GetParticleCount(), 10u) << "collision child";
    EXPECT_EQ(systems[5]->GetParticleCount(), 0u);
    EXPECT_EQ(systems[6]->GetParticleCount(), 3u) << "first death child";
    EXPECT_EQ(systems[7]->GetParticleCount(), 4u) << "second death child";
}

TEST_F(ParticleSystemTest, ALoopingBirthChildEmitsOverTheParentsWholeLife)
{
    SceneEntry parent;
    parent.name = "Parent";
    parent.fields = Bursting(1, 3.0f, 0.0f);
    parent.fields["looping"] = false;
    SetStoredField(parent.fields, {"SubModule", "enabled"}, true);
    SetStoredField(parent.fields, {"SubModule", "subEmitterBirth"}, SystemReference(1));
    SceneEntry trail;
    trail.name = "Trail";
    trail.fields["playOnAwake"] = false;
    trail.fields["looping"] = true;
    trail.fields["lengthInSec"] = 1.0f;
    SetStoredField(trail.fields, {"EmissionModule", "rate", "scalar"}, 10);
    SetStoredField(trail.fields, {"InitialModule", "startLifetime", "scalar"}, 100);
    std::vector<ParticleSystem*> systems = Load({parent, trail});
    RunFrames(160, 0.02f);  // 3.2 s: the parent's particle lived 3 s
    ASSERT_EQ(systems[0]->GetParticleCount(), 0u);
    ParticleSystem& child = *systems[1];
    EXPECT_NEAR(static_cast<float>(child.GetParticleCount()), 30.0f, 1.0f) << "10 per second for 3 s, past its 1 s cycle";
    float youngest = 100.0f;
    float oldest = 0.0f;
    for (size_t i = 0; i < child.GetParticleCount(); ++i)
    {
        const float age = child.particles.startLifetime[i] - child.particles.lifetime[i];
        youngest = std::min(youngest, age);
        oldest = std::max(oldest, age);
    }
    EXPECT_LE(youngest, 0.2f + 0.15f) << "still emitting near the parent's death";
    EXPECT_GE(oldest, 3.2f - 0.15f) << "emitting from the parent's birth";
}

TEST_F(ParticleSystemTest, ADyingParticleBurstsItsDeathChildWhereItDiedAlongItsFlight)
{
    std::vector<ParticleSystem*> systems = Load(BurstAndShards());
    ParticleSystem& burst = *systems[0];
    ParticleSystem& shards = *systems[1];
    RunFrames(1, 0.02f);
    ASSERT_EQ(burst.GetParticleCount(), 1u);
    const Vector3f velocity = burst.state->localToWorld.MultiplyVector3(burst.particles.velocity[0]);
    EXPECT_NEAR(velocity.x, 5.0f, 1e-4f);
    int frames = 1;
    while (burst.GetParticleCount() > 0 && frames < 20)
    {
        RunFrames(1, 0.02f);
        ++frames;
    }
    ASSERT_EQ(shards.GetParticleCount(), 10u);
    EXPECT_TRUE(shards.IsPlaying()) << "fed children play";
    EXPECT_TRUE(shards.state->isSubEmitter);
    for (size_t i = 0; i < 10; ++i)
    {
        EXPECT_NEAR(shards.particles.position[i].x, 1.0f, 0.11f) << "where the 0.2 s particle died";
        EXPECT_NEAR(shards.particles.position[i].z, 0.0f, 1e-4f);
        EXPECT_NEAR(shards.particles.velocity[i].x, 1.0f, 1e-4f) << "aimed along its flight";
    }
}

TEST_F(ParticleSystemTest, RecordedAndImmediateSubEmissionGiveTheSameChildren)
{
    std::vector<ParticleSystem*> recorded = Load(BurstAndShards());
    while (recorded[0]->GetParticleCount() > 0 || recorded[1]->GetParticleCount() == 0)
        RunFrames(1, 0.02f);

    std::vector<ParticleSystem*> immediate = Load(BurstAndShards());
    ParticleSystem& parent = *immediate[0];
    for (int step = 0; step < 20 && (parent.GetParticleCount() > 0 || immediate[1]->stagingParticles.GetParticleCount() == 0);
         ++step)
        parent.Simulate(false, 0.02f);
    ParticleSystem& child = *immediate[1];
    EXPECT_EQ(child.GetParticleCount(), 0u) << "staged until the child's next merge";
    child.AddStagingBuffer();
    ASSERT_EQ(child.GetParticleCount(), recorded[1]->GetParticleCount());
    for (size_t i = 0; i < child.GetParticleCount(); ++i)
    {
        EXPECT_EQ(child.particles.position[i], recorded[1]->particles.position[i]);
        EXPECT_EQ(child.particles.velocity[i], recorded[1]->particles.velocity[i]);
        EXPECT_EQ(child.particles.randomSeed[i], recorded[1]->particles.randomSeed[i]);
    }
}

TEST_F(ParticleSystemTest, TheEventEstimateCountsEveryParticleOfEveryStep)
{
    Json fields = Bursting(0, 1.0f, 0.0f);
    SetStoredField(fields, {"EmissionModule", "enabled"}, false);
    fields["playOnAwake"] = false;
    ParticleSystem& system = LoadOne(fields);
    system.particles.resize(100);
    EXPECT_EQ(system.EstimateSubEmitterEvents(false, 0.02f), 205);
    // Three steps of 0.0234375 (exact in binary, so the passes do not lose one to rounding).
    EXPECT_EQ(system.EstimateSubEmitterEvents(false, 0.0703125f), 405);
    EXPECT_EQ(system.EstimateSubEmitterEvents(true, 0.01f), 105) << "a fixed step beyond the frame";
    // A frame too long for its steps to shorten: one pass, not passes for ever.
    EXPECT_EQ(system.EstimateSubEmitterEvents(false, 1e9f), 205);
}

TEST_F(ParticleSystemTest, AnEventsParticlesCatchUpInWholeFixedSteps)
{
    Json fields = Bursting(0, 100.0f, 2.0f);
    fields["playOnAwake"] = false;
    ParticleSystem& child = LoadOne(fields);
    SubEmitterEmitCommand command{};
    command.velocity = Vector3f(0, 0, 1);
    command.count = 3;
    command.kind = 2;
    command.dt = 0.0001f;
    command.age = 0.05f;
    child.EmitFromCommand(command, false);
    ASSERT_EQ(child.GetParticleCount(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(child.particles.lifetime[i], 100.0f - 0.04f, 1e-4f) << "two steps of 0.02; 0.01 s dropped";
        EXPECT_NEAR(child.particles.position[i].z, 0.08f, 1e-5f);
    }
    EXPECT_TRUE(child.IsPlaying()) << "an empty child starts playing";

    // An age too large for a fixed step to shorten: the catch-up is dropped, not stepped for ever.
    command.age = 1e9f;
    child.EmitFromCommand(command, false);
    EXPECT_EQ(child.GetParticleCount(), 6u);
}

TEST_F(ParticleSystemTest, ABirthChildEmitsOnlyWithinItsDelayedWindow)
{
    SceneEntry parent;
    parent.name = "Parent";
    parent.fields = Bursting(1, 3.0f, 0.0f);
    parent.fields["looping"] = false;
    SetStoredField(parent.fields, {"SubModule", "enabled"}, true);
    SetStoredField(parent.fields, {"SubModule", "subEmitterBirth1"}, SystemReference(1));
    SceneEntry trail;
    trail.name = "Trail";
    trail.fields["playOnAwake"] = false;
    trail.fields["looping"] = false;
    trail.fields["startDelay"] = 0.5f;
    trail.fields["lengthInSec"] = 1.0f;
    SetStoredField(trail.fields, {"EmissionModule", "rate", "scalar"}, 10);
    SetStoredField(trail.fields, {"InitialModule", "startLifetime", "scalar"}, 100);
    std::vector<ParticleSystem*> systems = Load({parent, trail});
    EXPECT_EQ(systems[0]->subModule->GetSubEmitterCount(SubModule::kBirth), 1) << "only the second reference set";
    RunFrames(160, 0.02f);  // 3.2 s: the parent's particle lived 3 s
    ParticleSystem& child = *systems[1];
    EXPECT_NEAR(static_cast<float>(child.GetParticleCount()), 10.0f, 1.0f);
    for (size_t i = 0; i < child.GetParticleCount(); ++i)
    {
        const float age = child.particles.startLifetime[i] - child.particles.lifetime[i];
        EXPECT_GE(age, 3.2f - 1.5f - 0.05f);
        EXPECT_LE(age, 3.2f - 0.5f + 0.05f);
    }
}
TEST_F(ParticleSystemTest, AnOwnDeathChildWhoseParticlesAreBornDeadDoesNotEmitWithoutEnd)
{
    // Its own death child, emitting several particles an event of which all but the first die at
    // once: each of those deaths is an event of the same system while it is still emitting.
    SceneEntry entry;
    entry.fields["playOnAwake"] = false;
    SetStoredField(entry.fields, {"EmissionModule", "rate", "scalar"}, 30000);
    SetStoredField(entry.fields, {"InitialModule", "startLifetime", "minMaxState"}, 1);
    SetStoredField(entry.fields, {"InitialModule", "startLifetime", "maxCurve", "m_Curve"},
                   Json::array({Json{{"time", 0}, {"value", 0}, {"inSlope", 0}, {"outSlope", 0}},
                                Json{{"time", 1}, {"value", 0}, {"inSlope", 0}, {"outSlope", 0}}}));
    SetStoredField(entry.fields, {"SubModule", "enabled"}, true);
    SetStoredField(entry.fields, {"SubModule", "subEmitterDeath"}, SystemReference(0));
    ParticleSystem& system = *Load({entry})[0];
    ScriptRecords::ParticleSystemParticle record{};
    record.m_Lifetime = 0.001f;
    record.m_StartLifetime = 0.001f;
    record.m_Size = 1.0f;
    system.SetParticles(&record, 1);
    system.Simulate(false, 0.05f);
    // Each step's death leaves the one survivor of its event, born at the event's start.
    EXPECT_GE(system.GetParticleCount(), 1u);
    EXPECT_LE(system.GetParticleCount(), 3u);
}

TEST_F(ParticleSystemTest, AnOwnBirthChildSimulatedOnTheMainThreadStaysWithinItsLimit)
{
    // Its own birth child: each living particle emits into the system, through its staging store
    // when a script simulates it, so the births would grow without end past the limit.
    SceneEntry entry;
    entry.fields["playOnAwake"] = false;
    entry.fields["looping"] = true;
    entry.fields["lengthInSec"] = 5.0f;
    SetStoredField(entry.fields, {"InitialModule", "maxNumParticles"}, 500);
    SetStoredField(entry.fields, {"EmissionModule", "rate", "scalar"}, 200);
    SetStoredField(entry.fields, {"InitialModule", "startLifetime", "scalar"}, 10);
    SetStoredField(entry.fields, {"SubModule", "enabled"}, true);
    SetStoredField(entry.fields, {"SubModule", "subEmitterBirth"}, SystemReference(0));
    ParticleSystem& system = *Load({entry})[0];
    ScriptRecords::ParticleSystemParticle record{};
    record.m_Lifetime = 10.0f;
    record.m_StartLifetime = 10.0f;
    record.m_Size = 1.0f;
    system.SetParticles(&record, 1);
    for (int frame = 0; frame < 20; ++frame)
        system.Simulate(false, 0.05f);
    EXPECT_EQ(system.GetParticleCount(), 500u);
}

TEST_F(ParticleSystemTest, TheLongestSubEmitterLifeFollowsTheChainButNotACycle)
{
    // A (life 1) feeds B (life 2), B feeds C (life 4) and A again.
    SceneEntry a;
    a.fields = Bursting(1, 1.0f, 0.0f);
    SetStoredField(a.fields, {"SubModule", "subEmitterDeath"}, SystemReference(1));
    SceneEntry b;
    b.fields = Bursting(1, 2.0f, 0.0f);
    SetStoredField(b.fields, {"SubModule", "subEmitterBirth"}, SystemReference(0));
    SetStoredField(b.fields, {"SubModule", "subEmitterCollision1"}, SystemReference(2));
    SceneEntry c;
    c.fields = Bursting(1, 4.0f, 0.0f);
    std::vector<ParticleSystem*> systems = Load({a, b, c});
    EXPECT_FLOAT_EQ(systems[0]->MaxSubEmitterLifetime(1.0f), 7.0f) << "1 + 2 + 4 along A, B, C";
    EXPECT_FLOAT_EQ(systems[2]->MaxSubEmitterLifetime(1.0f), 0.0f) << "no sub-emitters";
}
}  // namespace particle_tests
