// The wall crawler that feels its way with rays: round a square block, over its four outer edges
// and back to where it started, upside down under the block on the way.
#include "Game/Enemies/WallCrawlers.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"

namespace wall_crawler_tests
{
using namespace Corvane::Speck;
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
}
