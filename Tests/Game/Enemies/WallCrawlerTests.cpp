// The wall crawlers. The one that feels its way with rays goes round a square block, over its four
// outer edges and back to where it started, upside down under the block on the way. The one that
// drives its rigid body by sphere casts takes a wall ahead for its new floor (from the floor up the
// wall, from the wall onto the ceiling), tips round an outer edge by the ground probe, clings to
// the surface above first when it starts between two, and stands still while the game is paused.
#include "Game/Enemies/WallCrawlerActions.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace wall_crawler_tests
{
using namespace Corvane::Speck;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

class WallCrawlerTest : public enemy_action_fixture::EnemyActionTest
{
};

TEST_F(WallCrawlerTest, ACrawlerCirclesASquareBlockBackToItsStart)
{
    // A 3 x 3 block whose top is at y 1; the crawler stands half its height above it.
    Block("Block", TobbinLayers::_terrain, Vector3(2.0f, -0.5f, 0.0f), Vector3(3.0f, 3.0f, 1.0f));
    Npc* npc = EnemySensing({ScriptNew<NewWallCrawlerWalkAction>()}, {});
    const Vector3 start(2.0f, 1.5f, 0.0f);
    npc->get_transform()->set_position(start);
    RunFrame();
    float lowest = start.y;
    float leftmost = start.x;
    float rightmost = start.x;
    bool upsideDown = false;
    bool back = false;
    for (int frame = 0; frame < 600 && !back; ++frame)
    {
        RunFrame();
        const Vector3 at = npc->get_transform()->get_position();
        lowest = std::min(lowest, at.y);
        leftmost = std::min(leftmost, at.x);
        rightmost = std::max(rightmost, at.x);
        upsideDown = upsideDown || npc->get_transform()->get_up().y < -0.9f;
        back = lowest < -2.0f && leftmost < 0.0f && Vector3::Distance(at, start) < 0.1f;
    }
    EXPECT_GT(rightmost, 3.9f) << "down the right side";
    EXPECT_LT(lowest, -2.4f) << "under the block";
    EXPECT_LT(leftmost, 0.1f) << "up the left side";
    EXPECT_TRUE(upsideDown) << "clinging to the underside";
    EXPECT_TRUE(back) << "and home again";
}

// A sphere crawler of radius 0.5 on its machine's object, at the sheet's speed 1.5.
class SphereCrawlerTest : public WallCrawlerTest
{
protected:
    // The enemy at `at`, its "getHit" state crawling; entered once its body is in place.
    Npc* Crawler(Vector3 at)
    {
        Npc* npc = EnemySensing({}, {}, [](StateWorks::StateKit::Fsm* machine) {
            StoreActions(machine, "getHit", {ScriptNew<WallCrawlerWalkAction>()});
        });
        RevazErevav::GameObject* body = npc->get_movementController()->get_gameObject();
        body->get_transform()->set_position(at);
        body->AddComponent<RevazErevav::SphereCollider>()->set_radius(0.5f);
        m_Body = body->AddComponent<RevazErevav::Rigidbody>();
        m_Body->set_useGravity(false);
        m_Body->set_freezeRotation(true);
        Enter(npc, "getHit");
        return npc;
    }

    Vector3 Velocity() const { return m_Body->get_velocity(); }
    Vector3 Up() const { return m_Body->get_transform()->get_up(); }

    RevazErevav::Rigidbody* m_Body = nullptr;
};

// A room of floor (top y 0), right wall (face x 3) and ceiling (face y 3); the crawler starts on the
// floor heading right. Each surface it meets ahead turns it in one step: up the wall, then left
// along the ceiling, upside down.
TEST_F(SphereCrawlerTest, AWallAheadBecomesTheFloorFromTheFloorUpTheWallOntoTheCeiling)
{
    Block("Floor", TobbinLayers::_terrain, Vector3(0.0f, -0.5f, 0.0f), Vector3(8.0f, 1.0f, 1.0f));
    Block("Wall", TobbinLayers::_terrain, Vector3(3.5f, 1.5f, 0.0f), Vector3(1.0f, 5.0f, 1.0f));
    Block("Ceiling", TobbinLayers::_terrain, Vector3(0.0f, 3.5f, 0.0f), Vector3(8.0f, 1.0f, 1.0f));
    Npc* npc = Crawler(Vector3(0.0f, 0.5f, 0.0f));
    auto* crawl = Loaded<WallCrawlerWalkAction>(npc, "getHit");
    EXPECT_EQ(crawl->get_direction(), Vector2(1.0f, 0.0f)) << "toward its local right";
    std::vector<std::string> legs;
    for (int frame = 0; frame < 200 && legs.size() < 3; ++frame)
    {
        RunFrame();
        const Vector3 v = Velocity();
        const std::string leg = v.x > 1.4f ? "right" : v.y > 1.4f ? "up" : v.x < -1.4f ? "left" : "turning";
        if (leg != "turning" && (legs.empty() || legs.back() != leg))
            legs.push_back(leg);
    }
    EXPECT_EQ(legs, (std::vector<std::string>{"right", "up", "left"}));
    EXPECT_NEAR(Up().y, -1.0f, 1e-4f) << "its up points away from the ceiling";
    const Vector3 at = m_Body->get_position();
    EXPECT_GT(at.y, 2.0f);
    EXPECT_LT(at.y, 2.6f) << "within reach of the ceiling";
    EXPECT_LT(at.x, 2.6f) << "back off the wall";
}

// Past the right end of a ledge the forward probe finds nothing and the ground probe meets the
// edge behind the body, whose slanted normal turns it a little each step until it heads down the
// far side.
TEST_F(SphereCrawlerTest, PastAnOuterEdgeTheGroundProbeTipsItDownTheFarSide)
{
    Block("Ledge", TobbinLayers::_terrain, Vector3(-1.0f, -2.5f, 0.0f), Vector3(4.0f, 5.0f, 1.0f));
    Npc* npc = Crawler(Vector3(0.0f, 0.5f, 0.0f));
    (void)npc;
    bool down = false;
    for (int frame = 0; frame < 200 && !down; ++frame)
    {
        RunFrame();
        down = Velocity().y < -1.4f;
    }
    EXPECT_TRUE(down) << "heading down the ledge's right side";
    EXPECT_NEAR(Up().x, 1.0f, 0.05f) << "its up away from that side";
    EXPECT_GT(m_Body->get_position().x, 1.0f);
    EXPECT_LT(m_Body->get_position().x, 1.8f) << "close to the side";
}

TEST_F(SphereCrawlerTest, BetweenTwoSurfacesItClingsToTheOneAboveAndAPauseHoldsIt)
{
    Block("Floor", TobbinLayers::_terrain, Vector3(0.0f, -0.5f, 0.0f), Vector3(8.0f, 1.0f, 1.0f));
    Block("Ceiling", TobbinLayers::_terrain, Vector3(0.0f, 1.5f, 0.0f), Vector3(8.0f, 1.0f, 1.0f));
    Npc* npc = Crawler(Vector3(0.0f, 0.5f, 0.0f));
    EXPECT_NEAR(Up().y, -1.0f, 1e-4f) << "up is tried first";
    EXPECT_NEAR(Loaded<WallCrawlerWalkAction>(npc, "getHit")->get_direction().x, -1.0f, 1e-4f)
        << "its right now points to world left";
    RunFrame();
    EXPECT_NEAR(Velocity().x, -1.5f, 0.01f) << "the sheet's speed, less what its contacts take";
    Pause(true);
    RunFrame();
    EXPECT_EQ(Velocity(), Vector3(0.0f, 0.0f, 0.0f)) << "paused";
    Pause(false);
}
}
