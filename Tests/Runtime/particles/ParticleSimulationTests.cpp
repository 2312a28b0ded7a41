// Simulation of a system to a time: the start delay, the skip-ahead of looping and finished
// cycles, the precision limit, prewarm on Play, procedural playback against stepping, catching up
// after culling, and which modules allow procedural playback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Runtime/core/logging/Log.h"
#include "Tests/Runtime/particles/ParticleSystemTestSupport.h"

namespace particle_tests
{
namespace
{
std::vector<std::string>& LoggedErrors()
{
    static std::vector<std::string> errors;
    return errors;
}

void RecordError(const std::string& message, const std::string&, LogType type)
{
    if (type == LogType::Error)
        LoggedErrors().push_back(message);
}

// Records the errors logged while it lives.
struct ErrorRecorder
{
    ErrorRecorder()
    {
        LoggedErrors().clear();
        SetLogTypeHook(&RecordError, false);
    }
    ~ErrorRecorder() { SetLogTypeHook(nullptr, false); }
};

// Rate 10 per second, constant start lifetime 1, duration 5 s, not played on awake.
Json Steady(bool looping = true)
{
    Json fields;
    fields["looping"] = looping;
    fields["playOnAwake"] = false;
    SetStoredField(fields, {"EmissionModule", "rate", "scalar"}, 10);
    SetStoredField(fields, {"InitialModule", "startLifetime", "scalar"}, 1);
    return fields;
}

float Age(const ParticleSystem& system, size_t i)
{
    return system.particles.startLifetime[i] - system.particles.lifetime[i];
}

// The particles' indices, youngest first.
std::vector<size_t> ByAge(const ParticleSystem& system)
{
    std::vector<size_t> order(system.GetParticleCount());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return Age(system, a) < Age(system, b); });
    return order;
}

// The distance of t from the nearest cycle boundary.
float FromBoundary(float t, float length)
{
    return std::min(std::fabs(t), std::fabs(length - t));
}
}  // namespace

TEST_F(ParticleSystemTest, SimulatingToATimeLeavesThePausedSystemWhereStepsWouldHave)
{
    Json delayed = Steady();
    delayed["startDelay"] = 2.0f;
    ParticleSystem& waiting = LoadOne(delayed);
    waiting.Simulate(true, 1.5f);
    EXPECT_NEAR(waiting.state->delayT, 0.5f, 1e-6f);
    EXPECT_EQ(waiting.GetParticleCount(), 0u);
    EXPECT_TRUE(waiting.IsPaused());
    EXPECT_EQ(waiting.GetManagerIndex(), -1);

    ParticleSystem& looping = LoadOne(Steady());
    looping.Simulate(true, 100.0f);
    EXPECT_LT(FromBoundary(looping.state->t, 5.0f), 0.01f) << looping.state->t;
    EXPECT_NEAR(static_cast<float>(looping.GetParticleCount()), 10.0f, 1.0f);
    for (size_t i = 0; i < looping.GetParticleCount(); ++i)
        EXPECT_LE(Age(looping, i), 1.0f);
    EXPECT_TRUE(looping.IsPaused());

    ParticleSystem& over = LoadOne(Steady(false));
    over.Simulate(true, 7.0f);
    EXPECT_EQ(over.GetParticleCount(), 0u);
    EXPECT_FALSE(over.IsPlaying());
    EXPECT_FALSE(over.IsPaused()) << "stopped";

    // 5.5 s of a 5 s cycle: the particles of its last half second, emitted between 4.5 and 5 s.
    over.Simulate(true, 5.5f);
    EXPECT_NEAR(static_cast<float>(over.GetParticleCount()), 5.0f, 1.0f);
    for (size_t i = 0; i < over.GetParticleCount(); ++i)
    {
        EXPECT_GE(Age(over, i), 0.5f - 0.03f);
        EXPECT_LE(Age(over, i), 1.0f);
    }

    // Without a restart the time is simply added in fixed steps.
    over.Simulate(false, 0.2f);
    EXPECT_TRUE(over.IsPaused());
}

TEST_F(ParticleSystemTest, ATimeTooLargeToStepIsReportedAndLeavesTheSystemEmpty)
{
    ParticleSystem& looping = LoadOne(Steady());
    ParticleSystem& finite = LoadOne(Steady(false));
    ErrorRecorder errors;
    finite.Simulate(true, 1e9f);
    EXPECT_TRUE(LoggedErrors().empty()) << "a finished cycle is refused first";
    looping.Simulate(true, 1e9f);
    ASSERT_EQ(LoggedErrors().size(), 1u);
    EXPECT_EQ(LoggedErrors()[0], "Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is "
                                 "likely a too large value.");
    EXPECT_EQ(looping.GetParticleCount(), 0u);
    EXPECT_FALSE(looping.IsPlaying());
}

TEST_F(ParticleSystemTest, TimesThatAreNotANumberInfiniteOrNegativeLeaveASystemThatPlaysOn)
{
    struct Case
    {
        bool restart;
        float time;
        bool reported;  // the precision error
        bool prewarm = false;
    };
    const Case cases[] = {
        {true, NAN, true},     {true, INFINITY, true}, {false, NAN, false},
        {false, -1.0f, false}, {true, -1.0f, false},
        {true, -1e9f, true, true},  // a prewarm start a billion seconds back: refused at once
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.restart << " " << c.time << " " << c.prewarm);
        Json fields = Steady();
        fields["prewarm"] = c.prewarm;
        ParticleSystem& system = LoadOne(fields);
        ErrorRecorder errors;
        system.Simulate(c.restart, c.time);
        EXPECT_EQ(LoggedErrors().size(), c.reported ? 1u : 0u);
        EXPECT_EQ(system.GetParticleCount(), 0u);
        EXPECT_TRUE(std::isfinite(system.state->t));
        EXPECT_TRUE(std::isfinite(system.state->accumulatedDt));
        // Played afterwards, it emits at its rate from the first frames on (a prewarm one starts
        // filled with a lifetime's particles).
        system.Play();
        RunFrames(5, 0.1f);
        EXPECT_NEAR(static_cast<float>(system.GetParticleCount()), c.prewarm ? 10.0f : 5.0f, 1.0f);
    }
}

TEST_F(ParticleSystemTest, APrewarmedSystemStartsItsCycleAlreadyFilled)
{
    Json fields = Steady();
    fields["prewarm"] = true;
    ParticleSystem& system = LoadOne(fields);
    system.Play();
    EXPECT_EQ(system.state->t, 0.0f);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_NEAR(static_cast<float>(system.GetParticleCount()), 10.0f, 1.0f) << "about one lifetime of particles";
    RunFrames(1, 0.1f);
    EXPECT_NEAR(system.state->t, 0.1f, 1e-5f);
}

TEST_F(ParticleSystemTest, ProceduralPlaybackRebuildsWhatSteppingGives)
{
    // The same settings twice: one simulated to 2.5 s in closed form, the other played through
    // 2.5 s of frames as long as the fixed step.
    // (A rate whose carry never comes within 0.0001 of a whole particle at a step's end, where
    // the skip-ahead's rounding would move one emission by a step.)
    Json fields = Steady();
    SetStoredField(fields, {"EmissionModule", "rate", "scalar"}, 10.3);
    SetStoredField(fields, {"InitialModule", "startSpeed", "scalar"}, 3);
    SetStoredField(fields, {"ForceModule", "enabled"}, true);
    SetStoredField(fields, {"VelocityModule", "enabled"}, true);
    SetStoredField(fields, {"RotationModule", "enabled"}, true);
    SetStoredField(fields, {"ShapeModule", "enabled"}, false);
    fields["randomSeed"] = 7;
    ParticleSystem& procedural = LoadOne(fields);
    ParticleSystem& stepped = LoadOne(fields);
    procedural.Simulate(true, 2.5f);
    ASSERT_FALSE(procedural.state->emissionRecords.empty()) << "recorded";
    stepped.Play();
    RunFrames(125, 0.02f);
    EXPECT_TRUE(stepped.state->emissionRecords.empty());
    ASSERT_EQ(procedural.GetParticleCount(), stepped.GetParticleCount());
    ASSERT_GT(procedural.GetParticleCount(), 5u);
    // Emitted straight along z, so each particle's place and turn follow from its age alone:
    // the two stores, ordered by age, hold the same particles (their seeds differ, as the record
    // draws for the dead too).
    const std::vector<size_t> a = ByAge(procedural);
    const std::vector<size_t> b = ByAge(stepped);
    for (size_t k = 0; k < a.size(); ++k)
    {
        const size_t i = a[k];
        const size_t j = b[k];
        EXPECT_NEAR(procedural.particles.lifetime[i], stepped.particles.lifetime[j], 1e-3f);
        const Vector3f p = procedural.particles.position[i];
        const Vector3f q = stepped.particles.position[j];
        EXPECT_NEAR(p.x, q.x, 0.01f);
        EXPECT_NEAR(p.y, q.y, 0.01f);
        EXPECT_NEAR(p.z, q.z, 0.01f);
        EXPECT_NEAR(procedural.particles.rotation[i], stepped.particles.rotation[j], 0.01f);
    }
}

TEST_F(ParticleSystemTest, ACulledSystemMadeVisibleHoldsWhatItWouldHaveHad)
{
    ParticleSystem& culled = LoadOne(Steady());
    ParticleSystem& watched = LoadOne(Steady());
    culled.Play();
    watched.Play();
    RunFrames(3, 0.1f);
    culled.Cull();
    EXPECT_EQ(culled.GetParticleCount(), 0u);
    RunFrames(20, 0.1f);
    culled.RendererVisible();
    EXPECT_FALSE(culled.state->culled);
    EXPECT_TRUE(culled.IsPlaying());
    EXPECT_NEAR(static_cast<float>(culled.GetParticleCount()), static_cast<float>(watched.GetParticleCount()), 1.0f);
    EXPECT_NEAR(culled.state->t, watched.state->t, 0.03f);
}

TEST_F(ParticleSystemTest, CollisionsSubEmittersAndWorldSpaceAreNeverProcedural)
{
    struct Case
    {
        const char* name;
        void (*change)(Json&);
    };
    const Case cases[] = {
        {"collision", [](Json& f) { SetStoredField(f, {"CollisionModule", "enabled"}, true); }},
        {"sub-emitters", [](Json& f) { SetStoredField(f, {"SubModule", "enabled"}, true); }},
        {"world space", [](Json& f) { f["moveWithTransform"] = false; }},
        {"external forces", [](Json& f) { SetStoredField(f, {"ExternalForcesModule", "enabled"}, true); }},
        {"velocity limit", [](Json& f) { SetStoredField(f, {"ClampVelocityModule", "enabled"}, true); }},
        {"rotation by speed", [](Json& f) { SetStoredField(f, {"RotationBySpeedModule", "enabled"}, true); }},
        {"per-step force draws",
         [](Json& f) {
             SetStoredField(f, {"ForceModule", "enabled"}, true);
             SetStoredField(f, {"ForceModule", "randomizePerFrame"}, true);
         }},
    };
    EXPECT_TRUE(LoadOne(Steady()).SupportsProcedural());
    for (const Case& c : cases)
    {
        Json fields = Steady();
        c.change(fields);
        EXPECT_FALSE(LoadOne(fields).SupportsProcedural()) << c.name;
    }
}
}  // namespace particle_tests
