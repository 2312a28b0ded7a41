// The hero hurt, dying and bit-streamed, in a machine loaded from data on real physics: the
// knockback's direction from the hero's own velocity, its hop off the ground, the hop's length
// without a clip, the death reported strictly after the clip and 1.5 s, and the bit stream's
// input block that stays; without the hero's box the hurt and the death raise the null-reference
// error. In the game's own movement machine: the knockback away from what hit
// him, whichever way he was moving; with the game's audio over a capture, the death sounds the
// table's "Death" clip once, and a hurt that does not kill sounds none.
#include <algorithm>

#include "Game/Characters/actions/HurtActions.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/Audio/AudioSingleton.h"
#include "Game/Presentation/Audio/AudioSingletonData.h"
#include "Game/Presentation/Audio/AudioSingletonEnum.h"
#include "Kits/StateKit/FsmTemplate.h"
#include "Runtime/audio/AudioClip.h"
#include "Tests/Game/CapturedAudio.h"
#include "Tests/Game/Characters/actions/BundledMovementMachine.h"
#include "Tests/Game/Characters/actions/HeroActionsFixture.h"
#include "Tests/Game/Interface/HudSounds.h"
#include "Tests/Support/ScriptExceptionText.h"

namespace hurt_actions_tests
{
using namespace Corvane::Speck;
using hero_actions::Json;
using RevazErevav::Vector2;

Json Hurt()
{
    const auto to = [](const char* event, const char* state) { return Json{{"event", event}, {"to", state}}; };
    const auto empty = [](const char* name) {
        return Json{{"name", name}, {"actions", Json::array()}, {"transitions", Json::array()}};
    };
    return {{"name", "movement"},
            {"variables", {{{"name", "tobbinVelocity"}, {"type", "vector3"}, {"value", {0, 0, 0}}}}},
            {"states",
             {empty("Start"), empty("Standing"),
              {{"name", "GetHit"},
               {"actions", {{{"type", "Corvane.Speck.GetHitAction"}}}},
               {"transitions", {to("FINISHED", "Standing")}}},
              {{"name", "Dead"}, {"actions", {{{"type", "Corvane.Speck.DeathAction"}}}}, {"transitions", {to("FINISHED", "Done")}}},
              {{"name", "BitStream"},
               {"actions", {{{"type", "Corvane.Speck.BitStreamAction"}, {"m_depixelingClipName", "depixel"}}}},
               {"transitions", Json::array()}},
              empty("Done")}},
            {"globalTransitions",
             {to("START", "Standing"), to("getHit", "GetHit"), to("death", "Dead"), to("bitStream", "BitStream"),
              to("forceIdle", "Standing")}}};
}

class HurtTest : public hero_actions::HeroActionsTest
{
protected:
    void SetUp() override
    {
        HeroActionsTest::SetUp();
        StaticBox("Floor", 0.0f, -0.5f, 20.0f, 1.0f);
        MakeHero(Hurt(), 0.0f, 0.0f);
        Step(2);
    }
};

struct Knockback
{
    float velocityX;
    float direction;
};

class KnockbackTest : public HurtTest, public testing::WithParamInterface<Knockback>
{
};

TEST_P(KnockbackTest, TheHeroIsKnockedTheWayItWasMovingOrElseTowardsMinusX)
{
    const float start = Position().x;
    m_Movement->set_baseVelocity(Vector2(GetParam().velocityX, 0.0f));
    // The hit came from the right; the direction stored for the machine is not what moves the hero.
    m_Movement->HitTaken(Vector2(1.0f, 0.0f));
    ASSERT_EQ(State(), "GetHit");
    const float ground = Position().y;
    float highest = ground;
    for (int i = 0; i < 5; ++i)
    {
        Step();
        highest = std::max(highest, Position().y);
    }
    EXPECT_GT((Position().x - start) * GetParam().direction, 0.3f);
    EXPECT_GT(highest - ground, 0.25f) << "a hop off the ground, not only a slide";
    // Without a clip the hop lasts 0.25 s.
    Step(7);
    EXPECT_EQ(State(), "GetHit");
    Step();
    EXPECT_EQ(State(), "Standing");
    EXPECT_EQ(m_Movement->get_baseVelocity(), Vector2(0.0f, 0.0f)) << "its exit stops the hero";
}

INSTANTIATE_TEST_SUITE_P(Velocities, KnockbackTest,
                         testing::Values(Knockback{0.0f, -1.0f}, Knockback{-2.0f, -1.0f}, Knockback{2.0f, 1.0f}));

TEST_F(HurtTest, DeathIsCompleteStrictlyAfterTheClipAndOneAndAHalfSeconds)
{
    m_Movement->Kill();
    ASSERT_EQ(State(), "Dead");
    EXPECT_FALSE(m_Box->get_enabled());
    // Frames of 1/32 s add up to 1.5 exactly after 48 of them.
    RunFrames(48, 1.0 / 32.0);
    EXPECT_EQ(State(), "Dead") << "1.5 s is not yet more than 1.5 s";
    RunFrames(1, 1.0 / 32.0);
    EXPECT_EQ(State(), "Standing") << "the revived hero is sent back to idle";
    EXPECT_TRUE(m_Box->get_enabled());
}

// A hero whose movement controller has lost its box: the hurt and the death raise the script's
// null-reference error, which the engine reports, instead of reading through null.
TEST_F(HurtTest, WithoutTheHerosBoxTheHurtAndTheDeathRaiseTheNullReferenceError)
{
    const std::string nullReference = "System.NullReferenceException: Object reference not set to an instance of an object";
    m_Movement->m_characterController = nullptr;
    EXPECT_EQ(RaisedBy([&] { m_Movement->HitTaken(Vector2(1.0f, 0.0f)); }), nullReference);
    EXPECT_EQ(RaisedBy([&] { m_Movement->Kill(); }), nullReference);
    m_Movement->m_characterController = m_Box;
}

TEST_F(HurtTest, TheBitStreamsInputBlockOutlastsItsState)
{
    m_Movement->set_baseVelocity(Vector2(3.0f, 0.0f));
    m_Movement->BitStreamed();
    ASSERT_EQ(State(), "BitStream");
    EXPECT_EQ(m_Movement->get_baseVelocity(), Vector2(0.0f, 0.0f));
    EXPECT_FALSE(m_Movement->get_allowInput());
    m_Movement->Idle();
    Step();
    EXPECT_EQ(State(), "Standing");
    EXPECT_FALSE(m_Movement->get_allowInput()) << "never lifted by the action";
    m_Movement->InputActive(Framework::Text(BitStreamAction::_bitStreamDeactivateInputKey), true);
    EXPECT_TRUE(m_Movement->get_allowInput());
}

// The game's movement machine, whose hurt state takes the knockback's way from the direction of
// the hit.
struct AwayFromTheHit
{
    float velocityX;
    Vector2 fromSourceToHero;
    float direction;
};

class BundledKnockbackTest : public hero_actions::HeroActionsTest, public testing::WithParamInterface<AwayFromTheHit>
{
protected:
    void SetUp() override
    {
        HeroActionsTest::SetUp();
        StaticBox("Floor", 0.0f, -0.5f, 20.0f, 1.0f);
        MakeHero(hero_actions::BundledMovementMachine(m_Water), 0.0f, 0.0f);
        GiveArt(1.0f);
        Step(2);
    }
    void TearDown() override
    {
        hero_actions::DestroyBundledWater(m_Water);
        HeroActionsTest::TearDown();
    }

private:
    // Static data, which the collector scans.
    static inline StateWorks::StateKit::FsmTemplate* m_Water = nullptr;
};

TEST_P(BundledKnockbackTest, TheHeroIsKnockedAwayFromWhatHitHim)
{
    const float start = Position().x;
    m_Movement->set_baseVelocity(Vector2(GetParam().velocityX, 0.0f));
    m_Movement->HitTaken(GetParam().fromSourceToHero);
    ASSERT_EQ(State(), "GetHit");
    Step(5);
    EXPECT_GT((Position().x - start) * GetParam().direction, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Hits, BundledKnockbackTest,
                         testing::Values(AwayFromTheHit{4.0f, Vector2(-0.8f, 0.1f), -1.0f},
                                         AwayFromTheHit{-4.0f, Vector2(0.8f, 0.1f), 1.0f},
                                         AwayFromTheHit{0.0f, Vector2(1.5f, -0.5f), 1.0f}));

// The game's movement machine, and the sound table with the "Death" row the game's main scene
// gives it, over the game's audio mixed into memory.
class HurtSoundTest : public hero_actions::HeroActionsTest
{
protected:
    void SetUp() override
    {
        HeroActionsTest::SetUp();
        StaticBox("Floor", 0.0f, -0.5f, 20.0f, 1.0f);
        // Clears its instance as it goes with the test's objects.
        auto* sounds = Object("Sounds")->AddComponent<AudioSingleton>();
        ASSERT_EQ(AudioSingleton::get_instance(), sounds);
        auto* row = ScriptNew<AudioSingletonData>();
        row->m_id = AudioSingletonEnum::Death;
        // Five seconds: it plays for longer than the whole death.
        row->m_clip = m_DeathClip = m_GameAudio.Tone("Death", 5.0);
        sounds->m_audioList = ScriptNewArray<AudioSingletonData*>(1);
        (*sounds->m_audioList)[0] = row;
        MakeHero(hero_actions::BundledMovementMachine(m_Water), 0.0f, 0.0f);
        GiveArt(1.0f);
        Step(2);
    }
    void TearDown() override
    {
        hero_actions::DestroyBundledWater(m_Water);
        m_DeathClip = nullptr;
        HeroActionsTest::TearDown();
    }

    // Slots of the game's audio pool leased to the "Death" clip and playing it.
    static int DeathsPlaying()
    {
        int playing = 0;
        ScriptArrayOf<Corvane::Audio::PooledAudioSource*>* pool = Corvane::Audio::AudioManager::Impl()->Pool();
        for (int32_t i = 0; i < pool->GetLength(); ++i)
        {
            Corvane::Audio::PooledAudioSource* slot = (*pool)[i];
            playing += slot->status == Corvane::Audio::PoolAudioSourceStatus::LEASE_ACTIVE &&
                               Framework::ObjectEquals(slot->audioSource->get_clip(), m_DeathClip) &&
                               slot->audioSource->get_isPlaying()
                           ? 1
                           : 0;
        }
        return playing;
    }

    game_tests::CapturedAudio m_Audio;
    hud_sounds::ScopedGameAudio m_GameAudio;

private:
    // Static data, which the collector scans.
    static inline StateWorks::StateKit::FsmTemplate* m_Water = nullptr;
    static inline RevazErevav::AudioClip* m_DeathClip = nullptr;
};

TEST_F(HurtSoundTest, TheDeathSoundsTheDeathClipOnceAndAHurtThatDoesNotKillSoundsNone)
{
    m_Movement->HitTaken(Vector2(1.0f, 0.0f));
    ASSERT_EQ(State(), "GetHit");
    ASSERT_TRUE(StepUntil("Idle", 60)) << "the hop, a fall and the landing";
    EXPECT_EQ(DeathsPlaying(), 0) << "a hurt that does not kill";

    m_Movement->Kill();
    ASSERT_EQ(State(), "Death");
    EXPECT_EQ(DeathsPlaying(), 1) << "as the death begins";
    // 1.5 s without a "die" clip, then the revived hero stands again.
    ASSERT_TRUE(StepUntil("Idle", 100));
    EXPECT_EQ(DeathsPlaying(), 1) << "once for the whole death";
}
}
