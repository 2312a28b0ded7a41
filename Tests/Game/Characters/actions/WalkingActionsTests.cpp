// The hero's one-shot moves in a machine loaded from data, on real physics: the walk to the warp
// point at the form's speed with the input off until it ends, the warning without a warp point,
// keyed gravity modifiers that add up or replace each other (and one put back on exit), and the
// form's speed applied, the snap to the ground on the first update; and the walk's Jump with Down held over a one-way tile, which is the drop
// and no jump.
#include <string>

#include "Game/Characters/JumpThroughTile.h"
#include "Game/Characters/StatusEffectController.h"
#include "Game/Characters/actions/WalkingActions.h"
#include "Game/Doodads/WarpPoint.h"
#include "Game/Framework/FrameworkText.h"
#include "Tests/Game/Characters/actions/HeroActionsFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace walking_actions_tests
{
using namespace Corvane::Speck;
using hero_actions::Json;

// The states without actions are resting places: the hero stays in one until the next event, so
// its name tells a test which event came last. States for one-shot actions go back to "Ready" on
// FINISHED, and finding "Ready" after such an event means that the action ended by itself. "Walk"
// has no FINISHED transition, only jumpInput, so "Jumped" is reached only if the walk sent its
// jump.
Json Walking()
{
    const auto to = [](const char* event, const char* state) { return Json{{"event", event}, {"to", state}}; };
    const auto empty = [](const char* name) {
        return Json{{"name", name}, {"actions", Json::array()}, {"transitions", Json::array()}};
    };
    // Makes a state whose one action stores a modifier under a key. With restore false the value
    // outlives the state, which is what lets several of them add up.
    const auto gravity = [&](const char* name, const char* key, float value, bool restore) {
        return Json{{"name", name},
                    {"actions",
                     {{{"type", "Corvane.Speck.SetTobbinGravityModifier"}, {"m_key", key}, {"m_gravityModifier", value},
                       {"m_restoreGravityOnExit", restore}}}},
                    {"transitions", {to("FINISHED", "Ready")}}};
    };
    return {{"name", "movement"},
            {"states",
             {empty("Start"), empty("Ready"), empty("Jumped"),
              {{"name", "Walk"}, {"actions", {{{"type", "Corvane.Speck.WalkAction"}}}}, {"transitions", {to("jumpInput", "Jumped")}}},
              {{"name", "Ground"}, {"actions", {{{"type", "Corvane.Speck.GoToGroundAction"}}}}, {"transitions", {to("FINISHED", "Ready")}}},
              {{"name", "ToWarp"}, {"actions", {{{"type", "Corvane.Speck.WalkToWarpAction"}}}}, {"transitions", {to("FINISHED", "Ready")}}},
              gravity("SetA", "a", 2.0f, false), gravity("SetB", "b", 1.0f, false), gravity("SetAAgain", "a", -0.5f, false),
              gravity("Passing", "p", 3.0f, true),
              {{"name", "Speed"}, {"actions", {{{"type", "Corvane.Speck.UpdateMovementSpeedAction"}}}}, {"transitions", {to("FINISHED", "Ready")}}}}},
            {"globalTransitions",
             {to("START", "Ready"), to("toWarp", "ToWarp"), to("setA", "SetA"), to("setB", "SetB"), to("setAAgain", "SetAAgain"),
              to("passing", "Passing"), to("speed", "Speed"), to("walk", "Walk"), to("ground", "Ground")}}};
}

// The hero is made in form 2 with his feet at y 0, on a floor 40 wide whose top is also at 0: its
// centre is at -0.5 and it is 1 high.
class WalkingTest : public hero_actions::HeroActionsTest
{
protected:
    void SetUp() override
    {
        HeroActionsTest::SetUp();
        StaticBox("Floor", 0.0f, -0.5f, 40.0f, 1.0f);
        MakeHero(Walking(), 0.0f, 0.0f, 2);
        // The controller is made here and handed to the hero, so a test can read from it the sum
        // that the machine's actions have written.
        m_Effects = ScriptNew<StatusEffectController>();
        Tobbin::m_instance->m_statusEffectController = m_Effects;
        Step(2);
    }
    void Send(const char* eventName) { m_Machine->SendEvent(Framework::Text(eventName)); }

    StatusEffectController* m_Effects = nullptr;
};

TEST_F(WalkingTest, TheWalkToTheWarpGoesAtTheFormsSpeedAndGivesTheInputBackAtItsEnd)
{
    // The warp lies to the left while Right is held, so facing and moving left can only come from
    // the walk itself.
    Object("Warp")->AddComponent<WarpPoint>()->get_transform()->set_position(RevazErevav::Vector3(-2.0f, 1.0f, 0.0f));
    Hold(ButtonCode::Right);
    Send("toWarp");
    ASSERT_EQ(State(), "ToWarp");
    EXPECT_FALSE(m_Movement->get_allowInput());
    EXPECT_FALSE(m_Movement->get_facingRight()) << "turned toward the warp";
    // A few frames pass before measuring, to leave the start of the walk out. Then 5 frames of
    // 0.02 s at 5 units a second give 0.5 units.
    Step(3);
    const float x = Position().x;
    Step(5);
    EXPECT_NEAR(Position().x - x, -0.5f, 1e-3f) << "5 units a second whatever is held";
    // With the 8 frames before, that is time for up to 2.8 units, more than the 2 to the warp. The
    // walk ends past the point, not short of it.
    Step(20);
    EXPECT_EQ(State(), "Ready");
    EXPECT_LT(Position().x, -2.0f);
    EXPECT_TRUE(m_Movement->get_allowInput());
}

TEST_F(WalkingTest, WithoutAWarpPointTheWalkWarnsAndLeavesTheInputOn)
{
    // The capture has to start before the event: the warning is written while the event is
    // handled, and the state is "Ready" again without a step.
    ConsoleCapture console;
    Send("toWarp");
    EXPECT_NE(console.Text().find("] Could not find a WarpPoint to walk to!"), std::string::npos);
    EXPECT_EQ(State(), "Ready");
    EXPECT_TRUE(m_Movement->get_allowInput());
}

TEST_F(WalkingTest, GravityModifiersOfTwoKeysAddUpAndOneKeyReplacesItself)
{
    Send("setA");
    Send("setB");
    // The base of 1 is part of the sum: 1 + 2 under "a" + 1 under "b" = 4.
    EXPECT_FLOAT_EQ(m_Effects->get_gravityModifier(), 1.0f + 2.0f + 1.0f);
    Send("setAAgain");
    // The second value under "a" takes the place of the first: 1 - 0.5 + 1 = 1.5. Had it been
    // added to the 2, the sum would be 3.5.
    EXPECT_FLOAT_EQ(m_Effects->get_gravityModifier(), 1.0f - 0.5f + 1.0f);
    Send("passing");
    EXPECT_EQ(State(), "Ready");
    // The state was entered and left within the one call, so its 3 under "p" is already gone;
    // otherwise this would read 4.5.
    EXPECT_FLOAT_EQ(m_Effects->get_gravityModifier(), 1.5f) << "put back to 0 when its state ends";
}

TEST_F(WalkingTest, TheSpeedActionGivesTheFormsSpeed)
{
    // The hero was made in form 2, which walks at 5, so a speed of 3 shows that the form is read
    // when the action runs.
    Tobbin::m_instance->get_stats()->set_level(3);
    Send("speed");
    EXPECT_FLOAT_EQ(m_Movement->get_movementSpeed(), 3.0f);
    EXPECT_EQ(State(), "Ready");
}

TEST_F(WalkingTest, JumpWithDownOverAOneWayTileSendsNoJumpFromTheWalk)
{
    // The tile spans x 4 to 8 with its top level with the floor's, and the hero is set just above
    // it, to come to rest on it within the steps below.
    StaticBox("Tile", 6.0f, -0.5f, 4.0f, 1.0f)->get_gameObject()->AddComponent<JumpThroughTile>();
    m_Box->set_position(RevazErevav::Vector2(6.0f, 1.001f));
    Step(3);
    ASSERT_TRUE(m_Movement->get_canJumpDown());
    Hold(ButtonCode::Right);
    Send("walk");
    Step();
    Hold(ButtonCode::Right | ButtonCode::Down | ButtonCode::Jump);
    Step();
    EXPECT_EQ(State(), "Walk");
    // Jump is let go for one frame so that holding it again counts as a new press.
    Hold(ButtonCode::Right);
    Step();
    Hold(ButtonCode::Right | ButtonCode::Jump);
    Step();
    EXPECT_EQ(State(), "Jumped") << "without Down the same press jumps";
}

TEST_F(WalkingTest, TheGroundActionPutsTheHeroOnTheFloorAtItsFirstUpdate)
{
    // The centre is 1 above the feet, so the feet hang 0.4 over the floor. Falling from rest for
    // one frame covers only a few thousandths of a unit, so reaching the floor in a single step
    // must be the action's doing.
    m_Box->set_position(RevazErevav::Vector2(0.0f, 1.4f));
    Send("ground");
    // Entering the state does not move the hero yet; the snap waits for the update.
    EXPECT_EQ(State(), "Ground");
    m_Movement->set_baseVelocity(RevazErevav::Vector2(0.0f, 0.0f));
    Step();
    EXPECT_EQ(State(), "Ready");
    EXPECT_NEAR(Feet(), 0.0f, 0.01f);
}
}
