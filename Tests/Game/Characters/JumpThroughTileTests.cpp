// One-way tiles over real physics: solid only for a hero wholly above and over them who is not
// dropping through, on the trigger layer when switched off; and the hero's jump down, which finds
// such a tile under his box while it holds him up.
#include "Game/Characters/JumpThroughTile.h"
#include "Game/Characters/NoGrabOrSlide.h"
#include "Game/Framework/FrameworkText.h"
#include "Tests/Game/Doodads/PlatformScenes.h"
#include "Tests/Support/ScriptExceptionText.h"

namespace jump_through_tile_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;
using platform_scenes::PlatformSceneTest;
using SE::Vector2;

class JumpThroughTileTest : public PlatformSceneTest
{
protected:
    // A 2 x 1 tile with its top at y 0.
    JumpThroughTile* MakeTile()
    {
        return StaticBox("Tile", 0.0f, -0.5f, 2.0f, 1.0f)->get_gameObject()->AddComponent<JumpThroughTile>();
    }
};

TEST_F(JumpThroughTileTest, ItHoldsUpOnlyAHeroWhollyAboveAndOverItWhoIsNotDroppingThrough)
{
    JumpThroughTile* tile = MakeTile();
    Hero hero = MakeHero(0.0f, 0.0f);
    hero.box->set_velocity(Vector2(0.0f, 0.0f));
    const struct
    {
        float x;
        float bottom;
        bool solid;
    } cases[] = {
        {0.0f, 0.001f, true},    // feet a skin above the top
        {0.0f, 0.0f, false},     // feet level with the top
        {0.0f, -0.5f, false},    // jumping up through it
        {1.6f, 0.001f, false},   // beside it
        {-1.6f, 0.001f, false},  // beside it on the other side
        {1.4f, 0.001f, true},    // over its edge
    };
    for (const auto& c : cases)
    {
        hero.box->get_transform()->set_position(SE::Vector3(c.x, c.bottom + 1.0f, 0.0f));
        Step(2);
        EXPECT_EQ(tile->get_gameObject()->get_layer(), c.solid ? 28 : 8) << c.x << ", " << c.bottom;
    }
    EXPECT_NE(tile->get_gameObject()->GetComponent<NoGrabOrSlide>(), nullptr);

    hero.box->get_transform()->set_position(SE::Vector3(0.0f, 1.001f, 0.0f));
    hero.movement->m_fallThroughElapsedTime = 0.0f;
    Step(2);
    EXPECT_EQ(tile->get_gameObject()->get_layer(), 8) << "dropping through";
    tile->set_enabled(false);
    EXPECT_EQ(tile->get_gameObject()->get_layer(), 12);
}

TEST_F(JumpThroughTileTest, WithoutAHeroOrAColliderItHoldsNothingUpAndItsSidesRaise)
{
    JumpThroughTile* tile = MakeTile();
    Step(2);
    EXPECT_EQ(tile->get_gameObject()->get_layer(), 8) << "no hero stands on it";
    EXPECT_FALSE(tile->get_shouldBlockTobbin());
    const std::string nullReference = "System.NullReferenceException: Object reference not set to an instance of an object";
    EXPECT_EQ(RaisedBy([&] { tile->get_rightOfTobbin(); }), nullReference);
    EXPECT_EQ(RaisedBy([&] { tile->get_belowTobbin(); }), nullReference);

    MakeHero(0.0f, 0.0f);
    JumpThroughTile* bare = Object("Bare")->AddComponent<JumpThroughTile>();
    EXPECT_EQ(RaisedBy([&] { bare->get_leftOfTobbin(); }), nullReference) << "no collider of its own";
}

TEST_F(JumpThroughTileTest, TheHeroCanJumpDownOnlyFromAOneWayTileWithInputAllowed)
{
    JumpThroughTile* tile = MakeTile();
    StaticBox("Ground", 5.0f, -0.5f, 2.0f, 1.0f);
    Hero hero = MakeHero(0.0f, 0.0f);
    hero.box->set_velocity(Vector2(0.0f, 0.0f));
    Step(2);
    ASSERT_EQ(tile->get_gameObject()->get_layer(), 28) << "holding him up";
    EXPECT_TRUE(hero.movement->get_canJumpDown());
    hero.movement->InputActive(Framework::Text("cut scene"), false);
    EXPECT_FALSE(hero.movement->get_canJumpDown());
    hero.movement->InputActive(Framework::Text("cut scene"), true);

    hero.box->get_transform()->set_position(SE::Vector3(5.0f, 1.001f, 0.0f));
    Step(2);
    EXPECT_FALSE(hero.movement->get_canJumpDown()) << "plain ground";
}
}
