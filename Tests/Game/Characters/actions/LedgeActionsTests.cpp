// The hero's ledges in a machine loaded from data, on real physics: a fall beside a block makes
// the anchor on the block's top face and hangs the hero the hands bone's height below it; from
// there Up climbs onto the block, Down slides with its log line, Jump jumps and Jump away from
// the wall turns and wall-jumps; a ledge switched off or destroyed drops the hero, and Devo
// during the climb sends the devolve attack whatever the form; a weighted tile map's ledge counts
// the hero while he hangs.
#include "Game/Characters/actions/LedgeActions.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/World/WeightedTilemap.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Characters/actions/HeroActionsFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace ledge_actions_tests
{
using namespace Corvane::Speck;
using hero_actions::Json;
using RevazErevav::Vector3;

// Top face of the block the hero hangs from. The block is centred at half this height and is as
// high as this, so it spans y 0 to 3.
constexpr float kLedgeTop = 3.0f;
// Height of the hands bone above the hero's position, handed to GiveArt. A hero hanging by it
// rests at 3.0 - 0.8 = 2.2.
constexpr float kHands = 0.8f;

// The machine for the ledge tests. Slide, JumpUp, WallJump and Devo have neither actions nor
// transitions, so the machine rests there and the state's name tells which event left the ledge or
// the climb. The climb finishes into Fall, and the fall's own landing then leads to Idle.
Json Ledges()
{
    const auto to = [](const char* event, const char* state) { return Json{{"event", event}, {"to", state}}; };
    const auto empty = [](const char* name) {
        return Json{{"name", name}, {"actions", Json::array()}, {"transitions", Json::array()}};
    };
    return {{"name", "movement"},
            {"states",
             {empty("Start"),
              {{"name", "Idle"},
               {"actions", {{{"type", "Corvane.Speck.IdleAction"}, {"m_idleClipName", "idle"}}}},
               {"transitions", {to("falling", "Fall")}}},
              {{"name", "Fall"},
               {"actions", {{{"type", "Corvane.Speck.FallAction"}}}},
               {"transitions", {to("FINISHED", "Idle"), to("ledgeGrab", "Ledge")}}},
              {{"name", "Ledge"},
               {"actions",
                {{{"type", "Corvane.Speck.LedgeGrabAction"}, {"m_ledgeGrabClipName", "ledgeGrab"}, {"m_ledgeBoneName", "hands"}}}},
               {"transitions",
                {to("pull", "PullUp"), to("wallSlide", "Slide"), to("jumpInput", "JumpUp"), to("wallJump", "WallJump"),
                 to("falling", "Fall")}}},
              {{"name", "PullUp"},
               {"actions", {{{"type", "Corvane.Speck.LedgePullUpAction"}, {"m_pullUpTargetDisplacement", {1.0f, 2.2f}}}}},
               {"transitions", {to("FINISHED", "Fall"), to("devoAttack", "Devo")}}},
              empty("Slide"),
              empty("JumpUp"),
              empty("WallJump"),
              empty("Devo")}},
            {"globalTransitions", {to("START", "Idle")}}};
}

// Each test brings the hero to the Ledge state by a real fall, not by sending the event, so the
// grab itself is exercised before anything else is checked.
class LedgeTest : public hero_actions::HeroActionsTest
{
protected:
    // A floor, a block from x 1 to 3 whose top is the ledge, the room around them and the hero
    // falling beside the block's left face, facing it.
    void FallBesideTheBlock(bool withArt)
    {
        MakeRoom(Vector3(0.0f, 5.0f, 0.0f), Vector3(20.0f, 20.0f, 10.0f));
        StaticBox("Floor", 0.0f, -0.5f, 20.0f, 1.0f);
        m_Block = StaticBox("Block", 2.0f, kLedgeTop / 2.0f, 2.0f, kLedgeTop);
        // The block's left face is at x 1 (centre 2, width 2), so the hero starts 0.501 away from
        // it. At y 4 he is one unit above the ledge and passes its edge on the way down.
        MakeHero(Ledges(), 0.499f, 4.0f);
        if (withArt)
            GiveArt(kHands);
        // An ASSERT returns without a value, so this helper has to stay void and hands the block
        // over through m_Block.
        ASSERT_TRUE(StepUntil("Ledge"));
        Step(3);
    }

    // Set as the scene is built, for the tests that check the anchor's parent or take the ledge
    // away. It stays null in a test that builds its block without storing it.
    RevazErevav::BoxCollider* m_Block = nullptr;
};

TEST_F(LedgeTest, AFallBesideABlockHangsTheHandsBoneBelowTheAnchorOnItsTop)
{
    FallBesideTheBlock(true);
    // The anchor is static state of the movement actions, not a field of this hero; the movement's
    // own getter is checked below to give the same one.
    RevazErevav::Transform* anchor = TobbinMovementAction::m_ledgeGrabAnchor.Get();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(Framework::Utf8(anchor->get_gameObject()->get_name()), "ledgeGrabAnchor");
    EXPECT_EQ(anchor->get_parent(), m_Block->get_transform()) << "it follows the ledge";
    EXPECT_NEAR(anchor->get_position().y, kLedgeTop, 1e-4f);
    EXPECT_GT(anchor->get_position().x, 1.0f);
    EXPECT_EQ(m_Movement->get_ledgeGrabAnchor(), anchor);
    EXPECT_EQ(State(), "Ledge");
    // The anchor is at y 3 and the bone 0.8 above the hero's position, so he hangs at 2.2.
    EXPECT_NEAR(Position().y, kLedgeTop - kHands, 1e-3f);
    EXPECT_NEAR(m_Movement->get_baseVelocity().y, 0.0f, 1e-6f);
}

// GiveArt is left out, so there is no bone to measure from: the hero's own position goes to the
// anchor's height, 3.0 where the other tests have 2.2. The capture opens before the scene is
// built, so it also holds what is logged at the moment of the grab.
TEST_F(LedgeTest, WithoutABoneAnimationTheHeroHangsAtTheAnchorsHeightAndWarns)
{
    ConsoleCapture console;
    MakeRoom(Vector3(0.0f, 5.0f, 0.0f), Vector3(20.0f, 20.0f, 10.0f));
    StaticBox("Block", 2.0f, kLedgeTop / 2.0f, 2.0f, kLedgeTop);
    MakeHero(Ledges(), 0.499f, 4.0f);
    ASSERT_TRUE(StepUntil("Ledge"));
    Step(3);
    EXPECT_NEAR(Position().y, kLedgeTop, 1e-3f);
    EXPECT_NE(console.Text().find(" Tobbin does not have his ledge grab animation set correctly."), std::string::npos);
}

TEST_F(LedgeTest, UpClimbsOntoTheLedge)
{
    FallBesideTheBlock(true);
    Hold(ButtonCode::Up);
    Step();
    EXPECT_EQ(State(), "PullUp");
    // Up was needed just to start the climb. It goes on with no button held, through PullUp and
    // Fall, until the hero lands in Idle.
    Hold(ButtonCode::None);
    ASSERT_TRUE(StepUntil("Idle"));
    // The feet rest 0.001 above the face they stand on, hence 3.001 and not 3.0.
    EXPECT_NEAR(Feet(), kLedgeTop + 0.001f, 1e-3f) << "standing on the block";
    EXPECT_GT(Position().x, 1.0f);
}

// The buttons held for one step on the ledge, with the state and the facing they must lead to.
struct LedgeInput
{
    ButtonCode buttons;
    const char* state;
    bool facingRight;
};

class LedgeInputTest : public LedgeTest, public testing::WithParamInterface<LedgeInput>
{
};

TEST_P(LedgeInputTest, AButtonLeavesTheLedgeItsWay)
{
    FallBesideTheBlock(true);
    // Opened after the grab, so it holds the output of the one step with the button.
    ConsoleCapture console;
    Hold(GetParam().buttons);
    Step();
    EXPECT_EQ(State(), GetParam().state);
    EXPECT_EQ(m_Movement->get_facingRight(), GetParam().facingRight);
    // The line starts with the number of the frame that logged it. The count is read after the
    // step and before another one, so it is still that frame's number. The comparison below also
    // demands that the other buttons do not log the line.
    const bool logged = console.Text().find(std::to_string(RevazErevav::Time::get_frameCount()) +
                                            " Down button pressed. Going from ledge grab to sliding.") != std::string::npos;
    EXPECT_EQ(logged, GetParam().buttons == ButtonCode::Down);
}

// The hero faces right, towards the block, so Right climbs as Up does. Jump with Left, away from
// the wall, must win over the plain jump and is the one case that turns him.
INSTANTIATE_TEST_SUITE_P(Buttons, LedgeInputTest,
                         testing::Values(LedgeInput{ButtonCode::Down, "Slide", true},
                                         LedgeInput{ButtonCode::Jump, "JumpUp", true},
                                         LedgeInput{ButtonCode::Jump | ButtonCode::Left, "WallJump", false},
                                         LedgeInput{ButtonCode::Right, "PullUp", true}));
}

namespace ledge_actions_tests
{
TEST_F(LedgeTest, AWeightedTileMapsLedgeCountsTheHeroWhileHeHangs)
{
    // The block is a piece of a weighted tile map without markers, which therefore stays put.
    RevazErevav::GameObject* weighted = Object("Weighted");
    auto* platform = weighted->AddComponent<WeightedTilemap>();
    MakeRoom(Vector3(0.0f, 5.0f, 0.0f), Vector3(20.0f, 20.0f, 10.0f));
    m_Block = StaticBox("Block", 2.0f, kLedgeTop / 2.0f, 2.0f, kLedgeTop);
    // Parented before the hero exists, so the ledge already belongs to the tile map when he grabs
    // it.
    m_Block->get_transform()->set_parent(weighted->get_transform());
    MakeHero(Ledges(), 0.499f, 4.0f);
    ASSERT_TRUE(StepUntil("Ledge"));
    // Has to be an ASSERT: the next line reads element 0, which an empty list does not have.
    ASSERT_EQ(platform->manuallyAttachedObjects.size(), 1u);
    EXPECT_EQ(platform->manuallyAttachedObjects[0], m_Movement->get_controller());
    Hold(ButtonCode::Up);
    Step();
    EXPECT_EQ(State(), "PullUp");
    EXPECT_TRUE(platform->manuallyAttachedObjects.empty()) << "let go as the climb begins";
}

TEST_F(LedgeTest, ALedgeSwitchedOffDropsTheHero)
{
    FallBesideTheBlock(true);
    // Just the collider goes; its object and the anchor below it stay, so the drop must come from
    // the ledge being disabled.
    m_Block->set_enabled(false);
    Step();
    EXPECT_EQ(State(), "Fall");
}

TEST_F(LedgeTest, ALedgeDestroyedWithItsAnchorDropsTheHero)
{
    FallBesideTheBlock(true);
    // The anchor is a child of the block and goes with it, while the static reference to it
    // remains. The hero must notice that what it refers to is dead.
    RevazErevav::Object::Destroy(m_Block->get_gameObject());
    Step(2);
    EXPECT_FALSE(Framework::IsAlive(TobbinMovementAction::get_ledgeGrabAnchor()));
    EXPECT_EQ(State(), "Fall");
    EXPECT_TRUE(StepUntil("Idle")) << "the fall forgets the anchor that went and lands";
}

TEST_F(LedgeTest, DevoDuringTheClimbSendsTheDevolveAttackInAnyForm)
{
    FallBesideTheBlock(true);
    // Set before the climb begins, so the attack is tried at level 1.
    Tobbin::m_instance->get_stats()->set_level(1);
    Hold(ButtonCode::Up);
    Step();
    ASSERT_EQ(State(), "PullUp");
    // Up stays held, so Devo is the one change between the two steps.
    Hold(ButtonCode::Up | ButtonCode::Devo);
    Step();
    EXPECT_EQ(State(), "Devo");
}
}
