// The hero and a push block in a machine loaded from data, on real physics: Action before the
// block grabs it, a direction then pushes or pulls, a push walks both forward until the block no
// longer overlaps the hero, a pull walks both backwards (not against a wall, which holds them
// still) and snaps a lagging block clear of the hero, a form without "push" holds the block
// without moving it, and a grab in the air lets go of any block without a warning.
#include "Game/Characters/actions/BlockActions.h"
#include "Game/Doodads/MovingPlatform.h"
#include "Game/Doodads/PushBlock.h"
#include "Game/Framework/FrameworkText.h"
#include "Tests/Game/Characters/actions/HeroActionsFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace block_actions_tests
{
using namespace Corvane::Speck;
using hero_actions::Json;

Json Blocks()
{
    const auto to = [](const char* event, const char* state) { return Json{{"event", event}, {"to", state}}; };
    const auto empty = [](const char* name) {
        return Json{{"name", name}, {"actions", Json::array()}, {"transitions", Json::array()}};
    };
    return {{"name", "movement"},
            {"states",
             {empty("Start"),
              {{"name", "Idle"}, {"actions", {{{"type", "Corvane.Speck.IdleAction"}}}}, {"transitions", {to("grab", "Grab")}}},
              {{"name", "Grab"},
               {"actions", {{{"type", "Corvane.Speck.GrabBlockAction"}, {"m_grabAnimClipName", "grab"}}}},
               {"transitions", {to("push", "Push"), to("pull", "Pull"), to("FINISHED", "Idle")}}},
              {{"name", "Pull"},
               {"actions", {{{"type", "Corvane.Speck.PullBlockAction"}, {"m_pullAnimClipName", "pull"}}}},
               {"transitions", {to("FINISHED", "Grab")}}},
              {{"name", "Push"},
               {"actions", {{{"type", "Corvane.Speck.PushBlockAction"}, {"m_pushAnimClipName", "push"}}}},
               {"transitions", {to("FINISHED", "Grab")}}}}},
            {"globalTransitions", {to("START", "Idle"), to("grab", "Grab")}}};
}

class BlockTest : public hero_actions::HeroActionsTest
{
protected:
    void SetUp() override
    {
        HeroActionsTest::SetUp();
        m_SavedBlock = BasePushBlockAction::get_grabbedBlock();
        StaticBox("Floor", 0.0f, -0.5f, 20.0f, 1.0f);
    }
    void TearDown() override
    {
        HeroActionsTest::TearDown();
        BasePushBlockAction::set_grabbedBlock(m_SavedBlock);
    }

    // A 1 x 1 block on the floor just right of the hero (left with `x` negative), who stands at
    // x 0 facing it in the form.
    PushBlock* BlockBeside(float x = 1.02f, int32_t form = 3)
    {
        RevazErevav::GameObject* object = KinematicBody("PushBlock", x, 0.501f, 1.0f, 1.0f, 10);
        object->AddComponent<RigidbodySkinnedBoxController>();
        object->AddComponent<MovingPlatform>();
        auto* block = object->AddComponent<PushBlock>();
        block->OnInit(nullptr);
        MakeHero(Blocks(), 0.0f, 0.0f, form);
        m_Movement->set_facingRight(x > 0.0f);
        Step(2);
        return block;
    }

private:
    static inline IPushBlock* m_SavedBlock = nullptr;
};

struct Hold
{
    const char* name;
    ButtonCode buttons;
    const char* state;
};

class GrabTest : public BlockTest, public testing::WithParamInterface<Hold>
{
};

TEST_P(GrabTest, ADirectionPushesOrPullsTheGrabbedBlock)
{
    PushBlock* block = BlockBeside();
    Hold(ButtonCode::Action);
    Step();
    ASSERT_EQ(State(), "Grab");
    EXPECT_EQ(BasePushBlockAction::get_grabbedBlock(), block);
    EXPECT_TRUE(block->tobbinIsGrabbingMe);
    Hold(GetParam().buttons);
    Step();
    EXPECT_EQ(State(), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(Buttons, GrabTest,
                         testing::Values(Hold{"Away", ButtonCode::Action | ButtonCode::Left, "Pull"},
                                         Hold{"Towards", ButtonCode::Action | ButtonCode::Right, "Push"},
                                         Hold{"Both", ButtonCode::Action | ButtonCode::Left | ButtonCode::Right, "Push"},
                                         Hold{"Neither", ButtonCode::Action, "Grab"},
                                         Hold{"LetGo", ButtonCode::None, "Idle"}),
                         [](const testing::TestParamInfo<Hold>& info) { return std::string(info.param.name); });

TEST_F(BlockTest, APullWalksTheHeroAndTheBlockBackwards)
{
    PushBlock* block = BlockBeside();
    Hold(ButtonCode::Action);
    Step();
    Hold(ButtonCode::Action | ButtonCode::Left);
    Step(15);
    EXPECT_EQ(State(), "Pull");
    EXPECT_TRUE(m_Movement->get_facingRight()) << "pulling does not turn the hero";
    EXPECT_LT(Position().x, -0.5f);
    EXPECT_LT(block->get_transform()->get_position().x, 0.6f);
    EXPECT_TRUE(block->get_tobbinIsCurrentlyMoving());
    Hold(ButtonCode::Action);
    Step();
    EXPECT_EQ(block->get_velocity().x, 0.0f) << "letting go of Left stops the block at once";
    EXPECT_FALSE(block->get_tobbinIsCurrentlyMoving());
}

TEST_F(BlockTest, AGrabInTheAirLetsGoWithoutAWarning)
{
    PushBlock* block = BlockBeside();
    BasePushBlockAction::set_grabbedBlock(block);
    m_Box->set_position(RevazErevav::Vector2(0.0f, 5.0f));
    Step();
    ConsoleCapture console;
    m_Machine->SendEvent(Framework::Text("grab"));
    EXPECT_EQ(BasePushBlockAction::get_grabbedBlock(), nullptr);
    EXPECT_EQ(console.Text().find("Could not find a PushBlock"), std::string::npos);
}

TEST_F(BlockTest, APushWalksTheHeroAndTheBlockAtTheMovementSpeedUntilTheyNoLongerOverlap)
{
    PushBlock* block = BlockBeside();
    Hold(ButtonCode::Action);
    Step();
    Hold(ButtonCode::Action | ButtonCode::Right);
    Step();
    ASSERT_EQ(State(), "Push");
    const float hero = Position().x;
    const float blockX = block->get_transform()->get_position().x;
    Step(10);
    EXPECT_EQ(State(), "Push");
    EXPECT_NEAR(block->get_velocity().x, 3.0f, 1e-4f) << "the third form's speed";
    // Nine steps of 0.06: the first step's move still uses the velocity before the push.
    EXPECT_NEAR(Position().x - hero, 0.54f, 0.01f);
    EXPECT_NEAR(block->get_transform()->get_position().x - blockX, 0.54f, 0.01f);
    EXPECT_TRUE(block->get_tobbinIsCurrentlyMoving());

    // Lifted clear of the hero's box, the block is no longer pushed.
    block->get_transform()->set_position(RevazErevav::Vector3(block->get_transform()->get_position().x, 2.6f, 0.0f));
    Step();
    EXPECT_NE(State(), "Push");
    EXPECT_EQ(block->get_velocity(), RevazErevav::Vector2(0.0f, 0.0f));
    EXPECT_FALSE(block->tobbinIsGrabbingMe);
}

// A form without "push" holds the block in the push and the pull without moving it or himself,
// and the block's push sound stays off.
TEST_F(BlockTest, WithoutThePushAbilityTheHeroHoldsTheBlockButNeitherMoves)
{
    PushBlock* block = BlockBeside(1.02f, 2);
    Hold(ButtonCode::Action);
    m_Machine->SendEvent(Framework::Text("grab"));
    Step();
    const std::pair<ButtonCode, const char*> moves[] = {{ButtonCode::Right, "Push"}, {ButtonCode::Left, "Pull"}};
    for (const auto& [direction, state] : moves)
    {
        ASSERT_EQ(State(), "Grab");
        Hold(ButtonCode::Action | direction);
        Step();
        ASSERT_EQ(State(), state);
        const float hero = Position().x;
        const float blockX = block->get_transform()->get_position().x;
        Step(10);
        EXPECT_EQ(State(), state) << "the hold goes on";
        EXPECT_NEAR(Position().x, hero, 1e-3f) << state;
        EXPECT_NEAR(block->get_transform()->get_position().x, blockX, 1e-3f) << state;
        EXPECT_FALSE(block->get_tobbinIsCurrentlyMoving()) << state;
        EXPECT_TRUE(block->tobbinIsGrabbingMe) << state;
        Hold(ButtonCode::Action);
        Step();
    }
}

TEST_F(BlockTest, APullWithAWallBehindHoldsStillAndGoesOn)
{
    StaticBox("WallBehind", -1.0f, 1.0f, 1.0f, 2.0f);
    PushBlock* block = BlockBeside();
    Hold(ButtonCode::Action);
    Step();
    Hold(ButtonCode::Action | ButtonCode::Left);
    const float hero = Position().x;
    Step(10);
    EXPECT_EQ(State(), "Pull");
    EXPECT_NEAR(Position().x, hero, 1e-3f);
    EXPECT_EQ(block->get_velocity().x, 0.0f);
}

TEST_F(BlockTest, ALaggingBlockSnapsAGapAndItsHalfWidthBeyondTheHerosLeftSide)
{
    PushBlock* block = BlockBeside(-1.02f);
    ASSERT_FALSE(m_Movement->get_facingRight());
    Hold(ButtonCode::Action);
    Step();
    Hold(ButtonCode::Action | ButtonCode::Right);
    Step();
    ASSERT_EQ(State(), "Pull");
    block->get_controller()->set_position(RevazErevav::Vector2(Position().x - 0.8f, 0.501f));
    ActionOf<PullBlockAction>("Pull")->KeepAwayFromTobbin();
    const float left = m_Box->get_bounds().get_min().x;
    EXPECT_NEAR(block->get_controller()->get_position().x, left - 0.002f - 0.5f, 1e-5f);
    EXPECT_EQ(block->get_transform()->get_position().z, 0.0f);
}
}
