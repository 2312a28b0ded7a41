// Playback of one system: play, pause, stop and clear with the state they leave, the store's
// exchange with script records, culling on Play, and the start on awake.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/particles/ParticleSystemRenderer.h"
#include "Tests/Runtime/particles/ParticleSystemTestSupport.h"

namespace particle_tests
{
namespace
{
// Value-initialising the record zeroes the fields not set here, such as position and angular
// velocity. The upward velocity of 1 is a mark that a test can recognise when it reads the record
// back.
ScriptRecords::ParticleSystemParticle Record(float lifetime, float startLifetime, float size = 1.0f)
{
    ScriptRecords::ParticleSystemParticle record{};
    record.m_Lifetime = lifetime;
    record.m_StartLifetime = startLifetime;
    record.m_Size = size;
    record.m_Velocity = ScriptRecords::Vector3{0, 1, 0};
    return record;
}

// At 50 particles a second, one frame of 0.1 seconds asks for about 5, so a few frames are enough
// to have particles to count.
Json Emitting()
{
    Json fields;
    SetStoredField(fields, {"EmissionModule", "rate", "scalar"}, 50);
    return fields;
}
}  // namespace

TEST_F(ParticleSystemTest, PausingFreezesAndPlayResumesWhilePlayingAgainRestartsTheCycle)
{
    ParticleSystem& system = LoadOne(Emitting());
    EXPECT_TRUE(system.IsPlaying()) << "played on awake";
    RunFrames(5, 0.1f);
    // Both values are taken just before the pause, so that the three frames run while paused can
    // be compared with them exactly.
    const float t = system.state->t;
    const size_t count = system.GetParticleCount();
    system.Pause();
    EXPECT_TRUE(system.IsPaused());
    // An index of -1 means the system is not in the update list. That is why the next frames
    // cannot change its state or its particles.
    EXPECT_EQ(system.GetManagerIndex(), -1);
    RunFrames(3, 0.1f);
    EXPECT_EQ(system.state->t, t);
    EXPECT_EQ(system.GetParticleCount(), count);
    system.Play();
    EXPECT_FALSE(system.IsPaused());
    RunFrames(1, 0.1f);
    EXPECT_NEAR(system.state->t, t + 0.1f, 1e-5f) << "resumed";

    // Play while playing: a stopped cycle is still pending, so the cycle restarts with the
    // particles kept.
    system.Stop();
    system.Play();
    EXPECT_EQ(system.state->t, 0.0f);
    EXPECT_GT(system.GetParticleCount(), 0u);
    // The value is already 0 after the restart, so this call shows only that another Play leaves
    // it there.
    system.Play();
    EXPECT_EQ(system.state->t, 0.0f);
}

TEST_F(ParticleSystemTest, PlayingFromTheBeginningDropsTheEmissionCarryButResumingKeepsIt)
{
    ParticleSystem& system = LoadOne(Emitting());
    RunFrames(2, 0.1f);
    // This is a reference into the live state: the test writes values through it and later reads
    // what Play left in the same place.
    ParticleSystemEmissionState& carry = system.state->emissionState;

    system.Pause();
    // The two values are planted by hand, so a reset to 0 cannot be confused with whatever the two
    // frames happened to leave.
    carry.emissionFraction = 0.75f;
    carry.emissionInterval = 3.0f;
    system.Play();
    EXPECT_EQ(carry.emissionFraction, 0.75f) << "a resumed cycle goes on with its carry";
    EXPECT_EQ(carry.emissionInterval, 3.0f);

    system.Stop();
    // They are planted again after Stop, so that the zeros checked below can come only from Play
    // and not from Stop.
    carry.emissionFraction = 0.75f;
    carry.emissionInterval = 3.0f;
    system.Play();
    EXPECT_EQ(system.state->t, 0.0f);
    EXPECT_EQ(carry.emissionFraction, 0.0f) << "a restarted cycle starts without a carried particle";
    EXPECT_EQ(carry.emissionInterval, 0.0f);
}

// Stop ends emission but not play: the system counts as playing while particles are left.
// Clear(true) removes them, so it ends play only if emission has been stopped before it.
TEST_F(ParticleSystemTest, StoppingLetsTheParticlesLiveOutAndClearEndsAtOnce)
{
    ParticleSystem& system = LoadOne(Emitting());
    RunFrames(3, 0.1f);
    system.Stop();
    EXPECT_FALSE(system.IsPaused()) << "stopped, not paused";
    // These 0.3 seconds are shorter than the particles' lifetime, so some are still there to keep
    // the stopped system playing.
    RunFrames(3, 0.1f);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_GT(system.GetParticleCount(), 0u);
    // Nothing is emitted and nothing is left alive after this call, so the system leaves the
    // update list within the call, without waiting for a frame.
    system.Clear(true);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(system.GetParticleCount(), 0u);
    EXPECT_EQ(system.GetManagerIndex(), -1);

    // Cleared without a stop the system goes on.
    system.Play();
    system.Clear(true);
    EXPECT_TRUE(system.IsPlaying());
}

// The load has already started the system, so it must first be brought to rest. After that, of the
// three modes tried, only kAwakeInstantiated starts it again.
TEST_F(ParticleSystemTest, AwakeningStartsTheSystemUnlessTheModeForbidsIt)
{
    ParticleSystem& system = LoadOne();
    // Both calls are needed: Clear alone leaves a system playing, and Stop alone lets its
    // particles live on.
    system.Stop();
    system.Clear(false);
    ASSERT_FALSE(system.IsPlaying());
    system.AwakeFromLoad(static_cast<AwakeFromLoadMode>(16));
    EXPECT_FALSE(system.IsPlaying());
    system.AwakeFromLoad(kAwakeDefault);
    EXPECT_FALSE(system.IsPlaying());
    system.AwakeFromLoad(kAwakeInstantiated);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_NE(system.GetManagerIndex(), -1);
}

TEST_F(ParticleSystemTest, ScriptRecordsAreClampedOnTheWayInAndDeadOnesLeft)
{
    ParticleSystem& system = LoadOne();
    // The first record has more life left than it started with (3 against 2), the second is
    // already dead but large, and the third is valid.
    std::vector<ScriptRecords::ParticleSystemParticle> records = {Record(3.0f, 2.0f), Record(-1.0f, 2.0f, 6.0f),
                                                                  Record(1.0f, 2.0f)};
    // The colour marks the third record, so that its move into slot 1 can be recognised.
    records[2].m_Color = ScriptRecords::Color32{1, 2, 3, 4};
    system.SetParticles(records.data(), records.size());
    // The remaining lifetime is held to the start lifetime, 3 becoming 2, and the caller's own
    // array is changed. SetParticles therefore needs records it may write to.
    EXPECT_EQ(records[0].m_Lifetime, 2.0f) << "written back into the caller's record";
    ASSERT_EQ(system.GetParticleCount(), 2u);
    // A dead record is replaced by the last one instead of shifting the rest down, so SetParticles
    // does not keep the order.
    EXPECT_EQ(system.particles.lifetime[1], 1.0f) << "the last took the dead one's place";
    EXPECT_EQ(system.particles.color[1], ColorRGBA32(1, 2, 3, 4));
    // The size of 6 belongs to the dead record; the two that were kept have size 1. The largest
    // size is thus taken over the dead ones too.
    EXPECT_EQ(system.state->maxScriptSize, 6.0f);
    EXPECT_TRUE(system.state->invalidateProcedural);
    // Records carry an axis and two emission accumulators, so a store filled from them has to keep
    // both kinds of data from here on.
    EXPECT_TRUE(system.particles.usesAxisOfRotation);
    EXPECT_EQ(system.particles.numEmitAccumulators, 2);

    // There is room for one record while the store holds two; the size passed in limits how many
    // are copied.
    std::vector<ScriptRecords::ParticleSystemParticle> out(1);
    // The 9 is a marker: it survives only if GetParticles leaves fields alone that the store does
    // not hold.
    out[0].m_AngularVelocity = 9.0f;
    system.GetParticles(out.data(), out.size());
    EXPECT_EQ(out[0].m_Lifetime, 2.0f);
    EXPECT_EQ(out[0].m_Velocity.y, 1.0f);
    EXPECT_EQ(out[0].m_AngularVelocity, 9.0f) << "not kept by the store: the record keeps its value";

    // Reading a store that kept no axes gives them the axis new ones take.
    ParticleSystem& emitting = LoadOne(Emitting());
    RunFrames(2, 0.1f);
    ASSERT_GT(emitting.GetParticleCount(), 0u);
    // This store was filled by emission and not by SetParticles, so it has no axes of its own to
    // copy out.
    emitting.GetParticles(out.data(), out.size());
    EXPECT_EQ(out[0].m_AxisOfRotation.y, 1.0f);
    EXPECT_EQ(out[0].m_EmitAccumulator1, 0.0f);
}

// A script's size of infinity (a division by zero, say) widens the bounds by nothing, where the
// largest finite size still widens them: the box stays finite, so its centre is a number.
TEST_F(ParticleSystemTest, AnInfiniteScriptSizeLeavesTheBoundsFinite)
{
    ParticleSystem& system = LoadOne();
    system.Pause();
    std::vector<ScriptRecords::ParticleSystemParticle> records = {Record(1.0f, 2.0f, INFINITY),
                                                                  Record(1.0f, 2.0f, 6.0f)};
    system.SetParticles(records.data(), records.size());
    // Infinity is left out when the largest size is sought, so the finite 6 wins although it comes
    // second.
    EXPECT_EQ(system.state->maxScriptSize, 6.0f);
    const MinMaxAABB& bounds = system.state->bounds;
    for (int axis = 0; axis < 3; ++axis)
    {
        EXPECT_TRUE(std::isfinite(bounds.min[axis]) && std::isfinite(bounds.max[axis])) << axis;
        // Both records sit at the origin, so a size of 6 has to push the box out to at least 6 on
        // either side of each axis.
        EXPECT_LE(bounds.min[axis], -6.0f) << axis;
        EXPECT_GE(bounds.max[axis], 6.0f) << axis;
    }
}

// A lifetime that is not a number can never run out: such a particle is over at once, whether a
// script hands it in or it turns up in the store, and a stopped system still comes to rest.
TEST_F(ParticleSystemTest, AParticleWithoutANumberForItsLifetimeIsOverAtOnce)
{
    ParticleSystem& system = LoadOne();
    // Ordered comparisons with NaN are false, so a plain check for a lifetime below zero would let
    // the first record through. It has to be refused as well, leaving one of two.
    std::vector<ScriptRecords::ParticleSystemParticle> records = {Record(NAN, 2.0f), Record(1.0f, 2.0f)};
    system.SetParticles(records.data(), records.size());
    ASSERT_EQ(system.GetParticleCount(), 1u);
    EXPECT_EQ(system.particles.lifetime[0], 1.0f);

    ParticleSystem& emitting = LoadOne(Emitting());
    RunFrames(2, 0.1f);
    ASSERT_GT(emitting.GetParticleCount(), 0u);
    // Written straight into the store, the value gets past the check in SetParticles, so the frame
    // update has to catch it.
    emitting.particles.lifetime[0] = NAN;
    emitting.Stop();
    // Six seconds let the other particles run out. One that could not age to its end would hold
    // the count at 1 and keep the system playing.
    RunFrames(60, 0.1f);
    EXPECT_EQ(emitting.GetParticleCount(), 0u);
    EXPECT_FALSE(emitting.IsPlaying());
}

// Added to a game object, a system brings a renderer without a material; one already there stays.
TEST_F(ParticleSystemTest, AnAddedSystemBringsItsRenderer)
{
    // The destructor removes the game object at the end of each pass, and also when a failed
    // ASSERT returns from the test early.
    struct Holder
    {
        GameObject* object;
        ~Holder() { DestroyObjectImmediate(object, true); }
    };
    for (const bool drawnAlready : {false, true})
    {
        const Holder holder{drawnAlready ? CreateGameObjectWithHideFlags("System", true, 0, "Transform",
                                                                         "ParticleSystemRenderer", nullptr)
                                         : CreateGameObjectWithHideFlags("System", true, 0, "Transform", nullptr)};
        // This is null in the pass without a renderer, and is compared only in the other one.
        Component* before = holder.object->QueryComponentExactClassID(ParticleSystemRenderer::kClassID);
        std::string error;
        Component* added = AddComponent(*holder.object, ParticleSystem::kClassID, nullptr, &error);
        ASSERT_NE(added, nullptr) << error;
        ParticleSystemRenderer* renderer = GetRendererOf(static_cast<ParticleSystem&>(*added));
        ASSERT_NE(renderer, nullptr) << drawnAlready;
        if (drawnAlready)
        {
            // The same pointer shows that the existing renderer was taken over and not replaced by
            // a second one.
            EXPECT_EQ(renderer, before);
            continue;
        }
        ASSERT_EQ(renderer->GetMaterialCount(), 1);
        EXPECT_EQ(renderer->GetMaterial(0), 0);
    }
}

// Restarting a culled system drops its particles, keeps it out of the update list and notes the
// current time in cullTime.
TEST_F(ParticleSystemTest, ACulledSystemStaysCulledOnPlayWhileItCanBeCulled)
{
    ParticleSystem& system = LoadOne(Emitting());
    RunFrames(2, 0.1f);
    ASSERT_TRUE(system.CanBeCulled());
    system.state->culled = true;
    // Stop comes first so that Play begins a new cycle instead of going on with the running one.
    system.Stop();
    system.Play();
    EXPECT_EQ(system.GetParticleCount(), 0u);
    EXPECT_EQ(system.GetManagerIndex(), -1);
    EXPECT_NEAR(system.state->cullTime, m_Time->GetCurTime(), 1e-9);
    // A script's change makes it uncullable until the next restart.
    system.emissionModule.enabled = true;
    system.state->invalidateProcedural = true;
    EXPECT_FALSE(system.CanBeCulled());
}

// The answer is worked out from the modules at each call, so changes made directly to them show at
// once. Each is undone before the next, to leave one cause for each refusal.
TEST_F(ParticleSystemTest, SupportForProceduralPlaybackFollowsTheModules)
{
    ParticleSystem& plain = LoadOne();
    EXPECT_TRUE(plain.SupportsProcedural());
    EXPECT_TRUE(plain.state->supportsProcedural);
    plain.collisionModule->enabled = true;
    EXPECT_FALSE(plain.SupportsProcedural());
    plain.collisionModule->enabled = false;
    plain.readOnlyState->moveWithTransform = false;
    EXPECT_FALSE(plain.SupportsProcedural());
    plain.readOnlyState->moveWithTransform = true;
    plain.forceModule->enabled = true;
    // A force drawn anew each frame depends on which frames were run, so the particles cannot be
    // worked out from the time alone.
    plain.forceModule->randomizePerFrame = true;
    EXPECT_FALSE(plain.SupportsProcedural());
}
}
