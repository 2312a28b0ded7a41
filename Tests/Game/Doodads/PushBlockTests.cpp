// Push blocks over real physics: the fall stopped on the ground, the hero on top carried as the
// block is pushed, the weight with and without him, and the returns to the pool at a room change
// (not in the frames of its placement, never an Olmuck's) and below the room.
#include <string>

#include "Game/Characters/PushBlockFinder.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Doodads/PushBlock.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/World/SpeckRoom.h"
#include "Tests/Game/Doodads/PlatformScenes.h"

namespace push_block_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;
using platform_scenes::PlatformSceneTest;
using SE::GameObject;
using SE::Vector2;
using SE::Vector3;

// Builds push blocks on real bodies and checks how they fall, carry the hero, weigh, return to the
// pool and are found by the hero's movement controller. MakeBlock puts the controller and the
// platform on the object before the block, then calls OnInit, and physics steps do the rest. The
// pooling test also needs MakeRoom first, which links the universe to an active room; the base
// fixture puts the universe's instance back afterwards.
class PushBlockTest : public PlatformSceneTest
{
protected:
    // A 1 x 1 block on its box controller with its platform, initialised, with its bottom at `bottom`.
    static PushBlock* MakeBlock(float x, float bottom)
    {
        // Made on layer 10 so that the layer 16 expected by the first test can only have been set
        // by the block.
        GameObject* object = KinematicBody("PushBlock", x, bottom + 0.5f, 1.0f, 1.0f, 10);
        object->AddComponent<RigidbodySkinnedBoxController>();
        // No test assigns the block's m_movingPlatform, so the block has to get it from its own
        // object.
        object->AddComponent<MovingPlatform>();
        auto* block = object->AddComponent<PushBlock>();
        block->OnInit(nullptr);
        return block;
    }

    static void RaiseRoomChange() { EventBus::get_instance()->Raise(ScriptNew<RoomChangeEvent>(nullptr)); }

    // The active room, its bounds from (-8, -4.5) to (8, 4.5).
    static void MakeRoom()
    {
        GameObject* universeObject = Object("Universe");
        // Inactive before any component is added, which holds back the components' startup; the
        // links between them are set by hand below.
        universeObject->SetActive(false);
        auto* universe = universeObject->AddComponent<Universe>();
        auto* world = universeObject->AddComponent<World>();
        GameObject* roomObject = Object("Room");
        roomObject->SetActive(false);
        auto* room = roomObject->AddComponent<SpeckRoom>();
        // 9 high around 0 puts the room's bottom at -4.5, the height from which a fallen block is
        // judged.
        room->set_bounds(SE::Bounds(Vector3(0.0f, 0.0f, 0.0f), Vector3(16.0f, 9.0f, 0.0f)));
        world->m_activeRoom = room;
        universe->m_frontWorld = world;
        // The chain is complete before it is published: instance, front world, active room.
        Universe::instance = universe;
    }
};

TEST_F(PushBlockTest, ItFallsToTheGroundAndCarriesTheHeroItIsPushedWith)
{
    StaticBox("Ground", 0.0f, -0.5f, 20.0f, 1.0f);
    PushBlock* block = MakeBlock(0.0f, 2.0f);
    EXPECT_EQ(block->get_gameObject()->get_layer(), 16) << "on the doodads' layer";
    // 60 steps of 0.02 s give 1.2 s, for a fall of 2 units.
    Step(60);
    EXPECT_NEAR(block->get_transform()->get_position().y - 0.5f, 0.001f, 1e-4f) << "on the ground, a skin above";
    // Had the fall not been stopped, the speed would have grown with each step; at rest it is
    // cleared and gains one step of gravity again. The comparison is exact.
    EXPECT_EQ(block->get_velocity().y, SE::Physics::get_gravity().y * 0.02f) << "the fall stopped, one step of gravity";

    // 1.001 is the block's top: its bottom rests a skin of 0.001 above the ground and it is 1
    // high.
    Hero hero = MakeHero(0.0f, 1.001f);
    Step(3);
    // Without this the carrying below would prove nothing, so the test stops here if he is not
    // aboard.
    ASSERT_TRUE(Carries(block->m_movingPlatform, hero.tobbin));
    const float heroStart = X(hero.box);
    const float blockStart = X(block);
    for (int i = 0; i < 10; ++i)
    {
        // Only x is pushed; y is handed back unchanged so that the block's own falling speed is
        // kept. Ten steps of 0.02 s at speed 1 make the 0.2 expected below.
        block->set_velocity(Vector2(1.0f, block->get_velocity().y));
        Step();
    }
    block->set_velocity(Vector2(0.0f, block->get_velocity().y));
    Step(2);
    EXPECT_NEAR(X(block) - blockStart, 0.2f, 1e-4f);
    EXPECT_NEAR(X(hero.box) - heroStart, X(block) - blockStart, 1e-4f) << "carried the whole way";
}

TEST_F(PushBlockTest, ItWeighsTheHerosLevelAndOneWithHimOnTop)
{
    StaticBox("Ground", 0.0f, -0.5f, 20.0f, 1.0f);
    PushBlock* block = MakeBlock(0.0f, 0.001f);
    Hero hero = MakeHero(3.0f, 0.0f);
    auto* stats = hero.tobbin->get_gameObject()->AddComponent<TobbinStats>();
    hero.tobbin->m_tobbinStats = stats;
    stats->set_level(2);
    Step();
    EXPECT_EQ(block->get_weight(), 1) << "beside it";
    // His centre at 2.002 puts his feet at 1.002, a skin above the block's top at 1.001. At x 0.3
    // he is off centre but still over it, and his downward velocity from MakeHero presses him on.
    hero.box->set_position(Vector2(0.3f, 2.002f));
    Step();
    // Level 2 plus 1 for the block itself.
    EXPECT_EQ(block->get_weight(), 3);
}

TEST_F(PushBlockTest, ARoomChangeOrAFallOutOfTheRoomReturnsIt)
{
    MakeRoom();
    PushBlock* placed = MakeBlock(0.0f, 0.0f);
    PushBlock* olmuck = MakeBlock(3.0f, 0.0f);
    // Set after OnInit, so get_supportsPooling has to answer from the flag's present value.
    olmuck->m_isOlmuck = true;
    EXPECT_FALSE(olmuck->get_supportsPooling());
    EXPECT_TRUE(placed->get_supportsPooling());
    testing::internal::CaptureStdout();
    // No step has run since the blocks were placed, so they must ignore this change.
    RaiseRoomChange();
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("Push block is returning itself."), std::string::npos)
        << "not in the frames of its placement";
    Step(3);
    testing::internal::CaptureStdout();
    RaiseRoomChange();
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Push block is returning itself."), std::string::npos) << log;
    // The return is logged at once, but the object is gone only after a further step.
    Step();
    EXPECT_FALSE(Framework::IsAlive(placed)) << "not from the pool: the pool destroys it";
    EXPECT_TRUE(Framework::IsAlive(olmuck));

    // Its centre starts at -4.5, level with the room's bottom, and two steps of falling stay well
    // within the margin of 2.
    PushBlock* falling = MakeBlock(-3.0f, -5.0f);
    testing::internal::CaptureStdout();
    Step(2);
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("Push block is returning itself."), std::string::npos)
        << "within 2 of the room's bottom";
    // At -7 it is 2.5 below the room's bottom, past the limit of -6.5. The Olmuck goes equally low
    // and must survive.
    falling->get_transform()->set_position(Vector3(-3.0f, -7.0f, 0.0f));
    olmuck->get_transform()->set_position(Vector3(3.0f, -7.0f, 0.0f));
    testing::internal::CaptureStdout();
    Step();
    log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Push block is returning itself."), std::string::npos) << log;
    Step();
    EXPECT_FALSE(Framework::IsAlive(falling));
    EXPECT_TRUE(Framework::IsAlive(olmuck));
}

TEST_F(PushBlockTest, TheHeroFacesABlockOnlyWithinReachOnTheSideHeFaces)
{
    // The block's left side is at 0.6 and the hero's right side at 0.5, a gap of 0.1.
    PushBlock* block = MakeBlock(1.1f, 0.001f);
    Hero hero = MakeHero(0.0f, 0.0f);
    hero.box->set_velocity(Vector2(0.0f, 0.0f));
    // MakeHero gives the controller no finder, so the test supplies one working from the hero's
    // box.
    hero.movement->set_pushBlockFinder(ScriptNew<PushBlockFinder>(hero.box));
    Step(2);
    hero.movement->set_facingRight(true);
    EXPECT_TRUE(hero.movement->get_facingPushBlock()) << "0.1 in front";
    EXPECT_EQ(hero.movement->GetPushBlock(), block);
    hero.movement->set_facingRight(false);
    EXPECT_FALSE(hero.movement->get_facingPushBlock()) << "behind him";
    hero.movement->set_facingRight(true);
    block->set_enabled(false);
    EXPECT_FALSE(hero.movement->get_facingPushBlock()) << "a disabled block";
    block->set_enabled(true);
    // The left side is now at 0.8, 0.3 from the hero. The steps that follow let physics take in
    // the move before the finder asks again.
    block->get_transform()->set_position(Vector3(1.3f, 0.501f, 0.0f));
    Step(2);
    EXPECT_FALSE(hero.movement->get_facingPushBlock()) << "0.3 away, beyond the 0.2 reach";
}
}
