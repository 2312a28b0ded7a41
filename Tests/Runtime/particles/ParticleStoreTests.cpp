// The particle store: its arrays and their growth, the optional arrays, kills, merges and the
// external views; and the collision events: sorting by receiver and one message pair per receiver.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/transform/Transform.h"
#include "Tests/Runtime/particles/ParticleSystemTestSupport.h"

namespace particle_tests
{
namespace
{
// A store of n particles whose lifetimes (and seeds) number them.
ParticleSystemParticles NumberedStore(size_t n)
{
    ParticleSystemParticles store;
    store.resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        store.lifetime[i] = static_cast<float>(i);
        store.randomSeed[i] = static_cast<uint32_t>(i);
        // The number goes into x as well, so a move that copied the scalars but left the position
        // behind would show.
        store.position[i] = Vector3f(static_cast<float>(i), 0.0f, 0.0f);
    }
    return store;
}
}  // namespace

TEST(ParticleSystemParticles, ArraysGrowToExactlyTheCountAndOptionalOnesOnlyOnRequest)
{
    ParticleSystemParticles store;
    store.resize(5);
    EXPECT_EQ(store.GetParticleCount(), 5u);
    EXPECT_EQ(store.position.capacity(), 5u) << "no headroom";
    EXPECT_EQ(store.axisOfRotation.size(), 0u);
    EXPECT_EQ(store.angularVelocity.size(), 0u);
    store.resize(2);
    EXPECT_EQ(store.lifetime.capacity(), 5u) << "never shrunk";

    // Requested while the store holds two particles, the optional arrays come up at that length
    // with their starting values: an axis pointing along y, no angular velocity and accumulators
    // at zero.
    store.SetUsesAxisOfRotation();
    store.SetUsesAngularVelocity();
    store.SetNumEmitAccumulators(2);
    ASSERT_EQ(store.axisOfRotation.size(), 2u);
    EXPECT_EQ(store.axisOfRotation[1].y, 1.0f);
    EXPECT_EQ(store.angularVelocity[1], 0.0f);
    EXPECT_EQ(store.emitAccumulator[1][1], 0.0f);
    // From the request on, a resize carries the optional arrays along with the others.
    store.resize(4);
    EXPECT_EQ(store.axisOfRotation.size(), 4u);
    EXPECT_EQ(store.emitAccumulator[1].size(), 4u);
    // With the number back at 1, a resize no longer reaches emitAccumulator[1]: the store goes to
    // 6 while that array stays at 4, so its length cannot be taken for the particle count.
    store.SetNumEmitAccumulators(1);
    store.resize(6);
    EXPECT_EQ(store.emitAccumulator[1].size(), 4u) << "lowering the number keeps the storage as it is";
}

TEST(ParticleSystemParticles, KillingMovesTheLastParticleIntoThePlace)
{
    ParticleSystemParticles store = NumberedStore(10);
    size_t count = 10;
    // The count is passed by reference and drops from 10 to 9, and slot 9, the last live one, is
    // copied over slot 3. The arrays keep their length, so a pass that kills as it goes must loop
    // up to the count and look at slot 3 again.
    KillParticle(store, 3, count);
    EXPECT_EQ(count, 9u);
    EXPECT_EQ(store.lifetime[3], 9.0f);
    EXPECT_EQ(store.randomSeed[3], 9u);
    EXPECT_EQ(store.position[3].x, 9.0f);
    EXPECT_EQ(store.GetParticleCount(), 10u) << "the caller sets the count after its pass";

    store.SwapParticles(0, 1);
    EXPECT_EQ(store.lifetime[0], 1.0f);
    EXPECT_EQ(store.lifetime[1], 0.0f);
}

TEST(ParticleSystemParticles, AParticleBornWithoutALifeIsAtTheEndOfIt)
{
    // The first argument is the start lifetime, the second what is left of it: 1 - 0.5 / 2 = 0.75.
    // With both at zero the same division would be 0 / 0, so the age has to be given as 1.
    EXPECT_EQ(ParticleNormalizedAge(2.0f, 0.5f), 0.75f);
    EXPECT_EQ(ParticleNormalizedAge(0.0f, 0.0f), 1.0f);
}

TEST(ParticleSystemParticles, AMergeGivesWhatTheSourceLacksTheValuesOfANewStore)
{
    ParticleSystemParticles target = NumberedStore(2);
    target.SetUsesAxisOfRotation();
    target.SetUsesAngularVelocity();
    target.SetNumEmitAccumulators(1);
    ParticleSystemParticles source = NumberedStore(3);
    // The target is lengthened before the append, which writes the source's three particles from
    // slot 2 on. The source's last particle, numbered 2, therefore lands in slot 4.
    target.resize(5);
    target.AppendFrom(source, 2, true, true);
    EXPECT_EQ(target.lifetime[4], 2.0f);
    EXPECT_EQ(target.axisOfRotation[4].y, 1.0f);
    EXPECT_EQ(target.angularVelocity[4], 0.0f);
    EXPECT_EQ(target.emitAccumulator[0][4], 0.0f);
}

TEST(ParticleSystemParticles, ExternalStorageLaysTheArraysOutOneAfterTheOther)
{
    ParticleSystemParticles store;
    store.SetUsesAngularVelocity();
    const size_t n = 3;
    // The size comes back in bytes. With angular velocity in use a particle takes 16 floats, 48
    // for the three here.
    std::vector<float> block(store.GetExternalStorageSize(n) / sizeof(float), 0.0f);
    EXPECT_EQ(block.size(), (9u + 7u) * n);
    store.SetExternalStorage(block.data(), n);
    EXPECT_EQ(store.GetParticleCount(), n);
    EXPECT_FALSE(store.position.OwnsData());
    // For n = 3 the rotation starts at float 27, the angular velocity at 30 and the start
    // lifetime, the last array, at 45. The arrays are views, so a write to startLifetime[2] shows
    // up in float 47, the end of the block.
    EXPECT_EQ(static_cast<void*>(store.position.data()), static_cast<void*>(block.data()));
    EXPECT_EQ(static_cast<void*>(store.rotation.data()), static_cast<void*>(block.data() + 9 * n));
    EXPECT_EQ(static_cast<void*>(store.angularVelocity.data()), static_cast<void*>(block.data() + 10 * n));
    EXPECT_EQ(static_cast<void*>(store.startLifetime.data()), static_cast<void*>(block.data() + 15 * n));
    store.startLifetime[n - 1] = 7.0f;
    EXPECT_EQ(block.back(), 7.0f);
}

// SetUpScene has to run before AddHit, which needs both the loaded system and the targets'
// transforms. Scene entry 0 is the emitter, entries 1 and 2 are the targets.
class ParticleCollisionEventTest : public ParticleSystemTest
{
protected:
    // The system "Emitter" and two targets with probes; the targets' components are the receivers.
    void SetUpScene()
    {
        SceneEntry emitter;
        emitter.name = "Emitter";
        SceneEntry first;
        first.name = "First";
        first.withSystem = false;
        SceneEntry second = first;
        second.name = "Second";
        m_System = Load({emitter, first, second}).at(0);
        for (size_t i = 0; i < 3; ++i)
            AddScript(GameObjectOf(i), ScriptClassOf<ParticleCollisionProbe>());
        // AddHit puts events straight into the store without any collision pass, so their use is
        // switched on here by hand.
        m_System->particles.SetUsesCollisionEvents(true);
    }

    void AddHit(size_t receiverEntry)
    {
        const InstanceID receiver = TransformOf(receiverEntry).GetInstanceID();
        m_System->particles.collisionEvents.Add(
            ParticleCollisionEvent(Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(0, -1, 0), receiver, receiver));
    }

    ParticleSystem* m_System = nullptr;
};

TEST_F(ParticleCollisionEventTest, ReceiversGetOnePairEachInAscendingIdOrder)
{
    SetUpScene();
    ParticleCollisionEvents& events = m_System->particles.collisionEvents;
    // The receiver with the larger id hit first, the other ten times.
    const size_t larger = TransformOf(1).GetInstanceID() > TransformOf(2).GetInstanceID() ? 1 : 2;
    // The targets are entries 1 and 2, which add up to 3, so this picks the other one.
    const size_t smaller = 3 - larger;
    AddHit(larger);
    for (int i = 0; i < 10; ++i)
        AddHit(smaller);
    // Sorting brings the ten hits of one receiver together, which lets the sending treat them as
    // one run. It must come before the swap, as it works on the current list.
    events.SortCurrent();
    EXPECT_EQ(events.GetCurrent()[0].receiverInstanceID, TransformOf(smaller).GetInstanceID());
    events.SwapAndClear();
    events.SendCollisionMessages(m_System->GetInstanceID());
    const std::string smallerName = GameObjectOf(smaller).GetName();
    const std::string largerName = GameObjectOf(larger).GetName();
    EXPECT_EQ(CollisionLog(), (std::vector<std::string>{"Emitter " + smallerName, smallerName + " Emitter",
                                                        "Emitter " + largerName, largerName + " Emitter"}));

    // A frame without hits sends nothing; the events sent are not sent again.
    CollisionLog().clear();
    // The swap moves the now empty current list to where the sending reads, and the hits already
    // reported are dropped.
    events.SwapAndClear();
    events.SendCollisionMessages(m_System->GetInstanceID());
    EXPECT_TRUE(CollisionLog().empty());
}

TEST_F(ParticleCollisionEventTest, TheFrameEndSendsOnlyForSystemsAskingForMessages)
{
    SetUpScene();
    AddHit(1);
    RunFrames(1, 0.02f);
    EXPECT_TRUE(CollisionLog().empty());
    m_System->collisionModule->collisionMessages = true;
    AddHit(1);
    RunFrames(1, 0.02f);
    EXPECT_EQ(CollisionLog(), (std::vector<std::string>{"Emitter First", "First Emitter"}));
    // Switching the events off empties both lists, the one being filled and the one being sent.
    m_System->particles.SetUsesCollisionEvents(false);
    EXPECT_EQ(m_System->particles.collisionEvents.GetCurrent().size(), 0u);
    EXPECT_EQ(m_System->particles.collisionEvents.GetPrevious().size(), 0u);
}
}
