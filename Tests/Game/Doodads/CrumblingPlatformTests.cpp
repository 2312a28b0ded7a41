// The crumbling platform over real physics: the hero's box landing on one of a row sets the row
// giving way outward, a neighbour every 0.15 s, each back 5 s after its own fall; contacts from
// below, by another body or while rising do nothing; the pause holds a falling platform still and
// stops its timers; a platform on a wrong layer says so every frame.
#include <cmath>
#include <string>
#include <vector>

#include "Game/Doodads/CrumblingPlatform.h"
#include "Tests/Game/Doodads/HazardFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace crumbling_platform_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

enum class Phase
{
    Resting,
    Warned,
    Falling
};
using P = Phase;

class CrumblingPlatformTest : public hazard_fixture::HazardTest
{
protected:
    // Unit platforms with their tops at y 0, on the terrain layer unless told otherwise.
    // The game clock is started first.
    std::vector<CrumblingPlatform*> Row(std::initializer_list<float> xs, int32_t layer = 10)
    {
        StartClock();
        std::vector<CrumblingPlatform*> row;
        for (float x : xs)
        {
            GameObject* object = Object("Crumbling");
            object->set_layer(layer);
            object->get_transform()->set_position(Vector3(x, -0.5f, 0.3f));
            object->AddComponent<RevazErevav::BoxCollider>();
            auto* body = object->AddComponent<RevazErevav::Rigidbody>();
            body->set_isKinematic(true);
            body->set_useGravity(false);
            auto* platform = object->AddComponent<CrumblingPlatform>();
            static_cast<IDoodad*>(platform)->OnInit(nullptr);
            row.push_back(platform);
        }
        RunFrame();
        return row;
    }

    static std::vector<Phase> Phases(const std::vector<CrumblingPlatform*>& row)
    {
        std::vector<Phase> phases;
        for (CrumblingPlatform* platform : row)
            phases.push_back(platform->m_isFalling          ? Phase::Falling
                             : platform->get_startedFalling() ? Phase::Warned
                                                            : Phase::Resting);
        return phases;
    }

    // Frames until the game clock has run `seconds` more.
    void RunGameSeconds(float seconds)
    {
        const float end = GameTime::get_gameTime() + seconds;
        for (int32_t frames = 0; GameTime::get_gameTime() < end - 1e-4f && frames < 1000; ++frames)
            RunFrame();
    }
};

TEST_F(CrumblingPlatformTest, ARowGivesWayOutwardFromTheHerosPlatformAndEachComesBackAfterItsFall)
{
    // Gaps of 0.2 between the platforms, within a neighbour's reach: the hero's box, as wide as
    // a platform, touches only the one he lands on. On a row without gaps his box's edges would
    // rest on both neighbours too, and which platform the landing reports first would depend on
    // the physics scene's history.
    std::vector<CrumblingPlatform*> row = Row({0.0f, 1.2f, 2.4f, 3.6f});
    // Gravity's next push finds him standing on it.
    RigidbodySkinnedBoxController* hero = StartHero(1.2f, 0.1f);
    hero->Move(Vector2(0.0f, -0.5f));
    hero->Move(Vector2(0.0f, -0.05f));
    const float landed = GameTime::get_gameTime();
    EXPECT_EQ(Phases(row), (std::vector<P>{P::Resting, P::Warned, P::Resting, P::Resting}));

    RunGameSeconds(0.15f);
    EXPECT_EQ(Phases(row), (std::vector<P>{P::Warned, P::Falling, P::Warned, P::Resting}));
    EXPECT_FALSE(row[1]->m_cachedCollider->get_enabled());
    RunGameSeconds(0.15f);
    EXPECT_EQ(Phases(row), (std::vector<P>{P::Falling, P::Falling, P::Falling, P::Warned}));
    RunGameSeconds(0.15f);
    EXPECT_EQ(Phases(row), (std::vector<P>{P::Falling, P::Falling, P::Falling, P::Falling}));
    EXPECT_LT(row[1]->get_transform()->get_position().y, -0.6f) << "under gravity";

    // The first one back 5 s after its fall, at its place with z 0, growing from nothing.
    RunGameSeconds(landed + 5.15f - GameTime::get_gameTime() - 0.04f);
    EXPECT_TRUE(row[1]->m_isFalling);
    RunGameSeconds(0.04f);
    EXPECT_EQ(Phases(row), (std::vector<P>{P::Falling, P::Resting, P::Falling, P::Falling}));
    EXPECT_EQ(row[1]->get_transform()->get_position(), Vector3(1.2f, -0.5f, 0.0f));
    EXPECT_TRUE(row[1]->m_cachedCollider->get_enabled());
    EXPECT_TRUE(row[1]->m_cachedRigidbody->get_isKinematic());
    EXPECT_LT(row[1]->get_transform()->get_localScale().x, 0.2f);
    RunGameSeconds(0.5f);
    EXPECT_EQ(row[1]->get_transform()->get_localScale(), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(Phases(row), (std::vector<P>{P::Resting, P::Resting, P::Resting, P::Resting}));
}

TEST_F(CrumblingPlatformTest, ARespawnTimeThatIsNoNumberBringsThePlatformBackAfterTheDefault)
{
    std::vector<CrumblingPlatform*> row = Row({0.0f});
    row[0]->m_respawnTime = std::nanf("");
    ConsoleCapture console;
    row[0]->Fall();
    EXPECT_NE(console.Text().find("has a respawn time that is no number; it comes back after 5 s"), std::string::npos)
        << console.Text();
    RunGameSeconds(0.2f);
    EXPECT_EQ(Phases(row), (std::vector<P>{P::Falling}));
    RunGameSeconds(5.0f);
    EXPECT_EQ(Phases(row), (std::vector<P>{P::Resting})) << "back, instead of out of play for good";
}

TEST_F(CrumblingPlatformTest, ContactsFromBelowByAnotherBodyOrWhileRisingDoNothing)
{
    std::vector<CrumblingPlatform*> row = Row({0.0f});
    RigidbodySkinnedBoxController* hero = StartHero(0.0f, -3.1f);
    RunFrame();
    hero->Move(Vector2(0.0f, 3.0f));
    EXPECT_FALSE(row[0]->get_startedFalling()) << "from below";

    RigidbodySkinnedBoxController* other = MakeBox(Object("Crate"), 0.0f, 0.1f);
    RunFrame();
    other->Move(Vector2(0.0f, -0.5f));
    EXPECT_FALSE(row[0]->get_startedFalling()) << "not the hero";

    // The hero above it, his controller moving up.
    hero->get_transform()->set_position(Vector3(0.0f, 1.0f, 0.0f));
    RunFrame();
    hero->set_velocity(Vector2(0.0f, 2.0f));
    row[0]->HandleHit(hero->get_gameObject());
    EXPECT_FALSE(row[0]->get_startedFalling()) << "rising";
    hero->set_velocity(Vector2(0.0f, 0.0f));
    row[0]->HandleHit(hero->get_gameObject());
    EXPECT_TRUE(row[0]->get_startedFalling()) << "standing on it";
}

TEST_F(CrumblingPlatformTest, ThePauseHoldsAFallingPlatformAndItsTimers)
{
    std::vector<CrumblingPlatform*> row = Row({0.0f});
    row[0]->Fall();
    const float respawnAt = row[0]->m_respawnGameTime;
    RunGameSeconds(0.2f);
    ASSERT_TRUE(row[0]->m_isFalling);
    Pause(true);
    RunFrame();
    const Vector3 held = row[0]->get_transform()->get_position();
    RunFrames(60);
    EXPECT_TRUE(row[0]->m_cachedRigidbody->get_isKinematic());
    EXPECT_EQ(row[0]->get_transform()->get_position(), held);
    EXPECT_EQ(row[0]->m_respawnGameTime, respawnAt);
    EXPECT_TRUE(row[0]->m_isFalling) << "two seconds of real time: the game clock stood still";
    Pause(false);
    RunFrame();
    EXPECT_FALSE(row[0]->m_cachedRigidbody->get_isKinematic());
    row[0]->Fall();
    EXPECT_EQ(row[0]->m_respawnGameTime, respawnAt) << "a started platform ignores another fall";
}

TEST_F(CrumblingPlatformTest, APlatformOnAnotherLayerSaysSoEveryFrameOfItsCrumbling)
{
    std::vector<CrumblingPlatform*> row = Row({0.0f}, 0);
    ConsoleCapture console;
    RunFrames(2);
    EXPECT_EQ(console.Text().find("Crumbling Block"), std::string::npos) << "only while crumbling";
    row[0]->Fall();
    RunFrames(3);
    const std::string text = console.Text();
    const std::string message =
        " Crumbling Block is always expecting to be ignore tobbin or terrain or ignore projectiles. Instead it is Default";
    std::size_t count = 0;
    for (std::size_t at = text.find(message); at != std::string::npos; at = text.find(message, at + 1))
        ++count;
    EXPECT_EQ(count, 3u) << text;
}
}
