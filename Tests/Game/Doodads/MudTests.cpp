// Mud over real physics: the hero's box walking into a patch is slowed by his form and stopped once,
// stays slowed across touching patches and, having jumped out, until he lands; the first form stands
// on a patch below him; a level change keeps the former form's slowdown; any body starts the splash.
#include "Game/Characters/StatusEffectController.h"
#include "Game/Doodads/Mud.h"
#include "Tests/Game/Doodads/HazardFixture.h"

namespace mud_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

class MudTest : public hazard_fixture::HazardTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, then the clock and the ground. The ground is centred at y
        // = -0.5 and one high, so its top is y = 0, the level on which patches and heroes are
        // placed by default.
        HazardTest::SetUp();
        StartClock();
        StaticBox("Ground", 0.0f, -0.5f, 40.0f, 1.0f);
    }
    void TearDown() override
    {
        // The patches leave their shared list as the base fixture takes the scene down, so the
        // check has to follow it. The list is static, and an entry left in it would make the next
        // test start inside mud.
        HazardTest::TearDown();
        EXPECT_FALSE(Mud::get_insideMud()) << "every patch left the list as it went";
    }

    static void StaticBox(const char* name, float x, float y, float width, float height)
    {
        GameObject* object = Object(name);
        object->set_layer(10);
        object->get_transform()->set_position(Vector3(x, y, 0.0f));
        object->AddComponent<RevazErevav::BoxCollider>()->set_size(Vector3(width, height, 1.0f));
    }

    // A trigger patch `width` wide and one high with its bottom at `bottom`.
    Mud* Patch(float x, float width, float bottom = 0.0f)
    {
        GameObject* object = Object("Mud");
        // The transform holds the centre, half a unit above the bottom. Patch(2, 2) thus covers x
        // from 1 to 3 and y from 0 to 1.
        object->get_transform()->set_position(Vector3(x, bottom + 0.5f, 0.0f));
        auto* box = object->AddComponent<RevazErevav::BoxCollider>();
        box->set_size(Vector3(width, 1.0f, 1.0f));
        box->set_isTrigger(true);
        auto* mud = object->AddComponent<Mud>();
        // Not repeatable, so that a test can tell mud from a doodad that switches its collider off
        // after one use.
        mud->m_repeatable = false;
        static_cast<IDoodad*>(mud)->OnInit(nullptr);
        return mud;
    }

    RigidbodySkinnedBoxController* Hero(float x, int32_t level, float bottom = 0.001f)
    {
        RigidbodySkinnedBoxController* box = StartHero(x, bottom);
        // The level is written straight to the stats, and the frame after it lets the patches
        // react to the new form. A test that needs the level change event raises it itself.
        Tobbin::get_instance()->get_stats()->set_level(level);
        RunFrame();
        return box;
    }

    // 1 + the "Mud" entries.
    static Vector2 Factors()
    {
        StatusEffectController* effects = Tobbin::get_instance()->get_statusEffectController();
        return Vector2(effects->get_speedModifier(), effects->get_jumpModifier());
    }

    static void ExpectFactors(Vector2 expected, const char* what)
    {
        const Vector2 factors = Factors();
        EXPECT_NEAR(factors.x, expected.x, 1e-5f) << what;
        EXPECT_NEAR(factors.y, expected.y, 1e-5f) << what;
    }
};

TEST_F(MudTest, TheHeavyFormIsSlowedStoppedOnceAndFreedOnWalkingOut)
{
    // The patches cover 1 to 3 and 3 to 5 and meet at x = 3 without a gap, so the hero is never
    // out of mud between them.
    Mud* first = Patch(2.0f, 2.0f);
    Patch(4.0f, 2.0f);
    RigidbodySkinnedBoxController* hero = Hero(-1.0f, 3);
    // The speed is there to be taken away: without it the stop on entering could not be seen. The
    // Move then takes him from -1 to about 1.5, inside the first patch.
    hero->set_velocity(Vector2(3.0f, 0.0f));
    hero->Move(Vector2(2.5f, 0.0f));
    RunFrames(2);
    EXPECT_TRUE(Mud::get_insideMud());
    EXPECT_EQ(hero->get_velocity(), Vector2(0.0f, 0.0f)) << "stopped on first entering";
    ExpectFactors(Vector2(0.25f, 0.1f), "-0.75 and -0.9");
    EXPECT_EQ(first->get_gameObject()->get_layer(), 12);
    EXPECT_TRUE(first->get_gameObject()->GetComponent<RevazErevav::Collider>()->get_enabled()) << "mud is no spent trigger";

    // Walking on into the touching patch: still slowed, not stopped again.
    hero->set_velocity(Vector2(1.5f, 0.0f));
    // Enough frames to go from about 1.5 to beyond 3.6 at the speed just set. That speed must
    // survive the crossing, because entering a patch while still inside another is no first entry.
    RunFrames(45);
    EXPECT_GT(hero->get_position().x, 3.6f) << "in the second patch only";
    EXPECT_EQ(hero->get_velocity(), Vector2(1.5f, 0.0f));
    ExpectFactors(Vector2(0.25f, 0.1f), "the next patch");
    hero->set_velocity(Vector2(0.0f, 0.0f));
    // From beyond 3.6 this takes him past 7.1, well clear of the mud's end at 5. He is on the
    // ground, so the slowdown ends without any landing.
    hero->Move(Vector2(3.5f, 0.0f));
    RunFrames(2);
    EXPECT_FALSE(Mud::get_insideMud());
    ExpectFactors(Vector2(1.0f, 1.0f), "walked out on the ground");
}

TEST_F(MudTest, JumpingOutKeepsTheSlowdownUntilTheHeroLands)
{
    Patch(0.0f, 2.0f);
    RigidbodySkinnedBoxController* hero = Hero(0.0f, 2);
    RunFrames(2);
    ExpectFactors(Vector2(0.34f, 0.5f), "-0.66 and -0.5");

    hero->Move(Vector2(0.0f, 1.5f));
    // Raised by 1.5, he is above the patch, whose top is at 1. The sideways move that follows
    // carries him to x = 3, past its end at 1, while he is still in the air.
    RunFrames(2);
    hero->Move(Vector2(3.0f, 0.0f));
    RunFrames(2);
    EXPECT_TRUE(Mud::get_insideMud()) << "in the air";
    ExpectFactors(Vector2(0.34f, 0.5f), "in the air");
    // Asks for 2 down with only about 1.5 to fall, so the ground stops him and he is sure to land.
    hero->Move(Vector2(0.0f, -2.0f));
    RunFrames(2);
    EXPECT_FALSE(Mud::get_insideMud());
    ExpectFactors(Vector2(1.0f, 1.0f), "landed");
}

TEST_F(MudTest, TheFirstFormStandsOnMudBelowHimAndAChangeToItKeepsTheSlowdown)
{
    Mud* mud = Patch(0.0f, 2.0f);
    RigidbodySkinnedBoxController* hero = Hero(0.0f, 2);
    RunFrames(2);
    // The stats change before the event is raised, so whoever handles it already finds level 1
    // there. The factors must still be those of level 2, with which he entered.
    Tobbin::get_instance()->get_stats()->set_level(1);
    EventBus::get_instance()->Raise(ScriptNew<TobbinLevelChangeEvent>(1));
    ExpectFactors(Vector2(0.34f, 0.5f), "the former form's");
    EXPECT_EQ(mud->get_gameObject()->get_layer(), 12) << "he is inside it";

    // Out to the side and up onto it.
    hero->Move(Vector2(2.0f, 0.0f));
    RunFrames(2);
    ExpectFactors(Vector2(1.0f, 1.0f), "out");
    EXPECT_EQ(mud->get_gameObject()->get_layer(), 12) << "at its side";
    // The position is the centre of a box two high: at 2.1 his feet are at 1.1, just above the
    // patch's top at 1.
    hero->get_transform()->set_position(Vector3(0.0f, 2.1f, 0.0f));
    RunFrames(2);
    EXPECT_EQ(mud->get_gameObject()->get_layer(), 16) << "below him";
    // Of the 0.5 asked for he gets only 0.1, as the patch holds him up with his centre at 2.
    hero->Move(Vector2(0.0f, -0.5f));
    EXPECT_NEAR(hero->get_position().y, 2.0f, 0.01f) << "stands on its top";
    // Only the stats change here, with no event raised; one frame is enough for the patch to take
    // its former layer back.
    Tobbin::get_instance()->get_stats()->set_level(2);
    RunFrame();
    EXPECT_EQ(mud->get_gameObject()->get_layer(), 12);
}

TEST_F(MudTest, AnyBodyStartsTheSplashAndLeavingEndsIt)
{
    // The hero waits far from the patch, so whatever the patch does is caused by the crate alone.
    Hero(-10.0f, 2);
    Mud* mud = Patch(0.0f, 2.0f);
    mud->m_mudParticleEffect = Object("Splash");
    RigidbodySkinnedBoxController* crate = MakeBox(Object("Crate"), -3.0f, 0.001f);
    RunFrame();
    // From -3 to 0, the middle of the patch. The same move again takes the crate to 3, beyond the
    // edge at 1.
    crate->Move(Vector2(3.0f, 0.0f));
    RunFrames(2);
    // The patch makes its own instance of the effect and hangs it under itself; the object
    // assigned above serves only as the pattern.
    ASSERT_NE(mud->m_mudParticleInstance, nullptr);
    EXPECT_EQ(mud->m_mudParticleInstance->get_transform()->get_parent(), mud->get_transform());
    EXPECT_FALSE(Mud::get_insideMud()) << "only the hero is slowed";
    crate->Move(Vector2(3.0f, 0.0f));
    RunFrames(2);
    EXPECT_EQ(mud->m_mudParticleInstance, nullptr);
}
}
