// The hero's ground and air states in a machine loaded from data, on real physics: the
// target-height jump standing, released early and bounced, the late jump after walking off an
// edge, the first form's float, landing back in Idle, and the scripted walk over a distance (at once
// over for a distance that is not a number).
#include <algorithm>
#include <limits>

#include "Game/Characters/actions/LocomotionActions.h"
#include "Game/Characters/actions/WalkingActions.h"
#include "Game/Doodads/MovingPlatform.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Time/GameTime.h"
#include "Kits/StateKit/ActionAnnotations.h"
#include "Platform/ScriptRuntime/ScriptReflection.h"
#include "Tests/Game/Characters/actions/HeroActionsFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace locomotion_actions_tests
{
using namespace Corvane::Speck;
using hero_actions::Json;

// How far the feet must rise in a standing jump with the button held, to within 0.01.
constexpr float kStanding = 3.0f;
// Differs from the standing height on purpose of the check: a standing jump that used this one
// would top out 0.5 too high and fail the 0.01 tolerance.
constexpr float kMoving = 3.5f;
// What a jump still gains after the button is let go, on top of the height already reached.
constexpr float kNoInput = 1.0f;

// Idle, Walk, JumpUp and Fall as the hero's machine links them, and the scripted walk.
Json Locomotion(float floatSpeed = -2.0f)
{
    const Json jump = {{"type", "Corvane.Speck.JumpUpAction"},
                       {"m_minNoInputJumpHeight", kNoInput},
                       {"m_minStandingJumpHeight", kStanding},
                       {"m_minMovingJumpHeight", kMoving}};
    const auto to = [](const char* event, const char* state) { return Json{{"event", event}, {"to", state}}; };
    // Fall also links jumpInput, which is the way a late jump gets from the air to JumpUp.
    // ForceWalk is reached by its global event alone and finishes into Idle.
    return {{"name", "movement"},
            {"states",
             {{{"name", "Start"}, {"actions", Json::array()}, {"transitions", Json::array()}},
              {{"name", "Idle"},
               {"actions", {{{"type", "Corvane.Speck.IdleAction"}, {"m_idleClipName", "idle"}}}},
               {"transitions", {to("jumpInput", "JumpUp"), to("walk", "Walk"), to("falling", "Fall")}}},
              {{"name", "Walk"},
               {"actions", {{{"type", "Corvane.Speck.WalkAction"}}}},
               {"transitions", {to("FINISHED", "Idle"), to("jumpInput", "JumpUp"), to("falling", "Fall")}}},
              {{"name", "JumpUp"}, {"actions", {jump}}, {"transitions", {to("FINISHED", "Fall")}}},
              {{"name", "Fall"},
               {"actions", {{{"type", "Corvane.Speck.FallAction"}, {"m_floatFallSpeed", floatSpeed}}}},
               {"transitions", {to("FINISHED", "Idle"), to("jumpInput", "JumpUp")}}},
              {{"name", "ForceWalk"},
               {"actions", {{{"type", "Corvane.Speck.ForceTobbinToWalk"}, {"m_walkDistance", 4.0f}}}},
               {"transitions", {to("FINISHED", "Idle")}}}}},
            {"globalTransitions",
             {to("START", "Idle"), to("forceIdle", "Idle"), to("forceJump", "JumpUp"), to("forceWalk", "ForceWalk")}}};
}

class LocomotionTest : public hero_actions::HeroActionsTest
{
protected:
    // A floor 20 wide whose top is at y 0, its right edge at x `edge`.
    void Floor(float edge = 10.0f) { StaticBox("Floor", edge - 10.0f, -0.5f, 20.0f, 1.0f); }

    // Frames until the hero is back in Idle; the highest its feet got.
    float Apex(int limit = 200)
    {
        // Starting from the present height means a hero who never rises gives back where he stood.
        // Reaching the limit is not reported, so a caller that needs the landing checks the state
        // itself.
        float top = Feet();
        // The first step is taken whatever the state, because a jump may be requested while the
        // hero is still in Idle; without that exception the loop would end before he took off.
        for (int i = 0; i < limit && (i == 0 || State() != "Idle"); ++i)
        {
            Step();
            top = std::max(top, Feet());
        }
        return top;
    }
};

TEST_F(LocomotionTest, AStandingJumpTopsOutAtItsHeightAndLandsInIdle)
{
    Floor();
    MakeHero(Locomotion(), 0.0f, 0.0f);
    Step(2);
    ASSERT_EQ(State(), "Idle");
    // Read before the button goes down, so the rise of the take-off step, which comes before Apex
    // is called, still counts.
    const float start = Feet();
    Hold(ButtonCode::Jump);
    Step();
    EXPECT_EQ(State(), "JumpUp");
    const float top = Apex();
    EXPECT_NEAR(top - start, kStanding, 0.01f);
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(m_Box->get_hitBelow());

    // The height where the jump's last step ended stays for the next jump's first comparison.
    auto* jump = ActionOf<JumpUpAction>("JumpUp");
    EXPECT_GT(jump->m_yLastFrame, start + kStanding - 0.5f);
    // One step with the button up comes between the jumps, so the second hold is a new press.
    Hold(ButtonCode::None);
    Step();
    EXPECT_GT(jump->m_yLastFrame, start + kStanding - 0.5f) << "not reset on landing";
    Hold(ButtonCode::Jump);
    EXPECT_NEAR(Apex() - start, kStanding, 0.01f) << "the second jump reaches the same height";
}

TEST_F(LocomotionTest, ReleasingJumpAfterTheTakeOffAddsAboutTheNoInputHeightAndFinishes)
{
    Floor();
    MakeHero(Locomotion(), 0.0f, 0.0f);
    Step(2);
    const float start = Feet();
    Hold(ButtonCode::Jump);
    Step();
    ASSERT_EQ(State(), "JumpUp");
    Hold(ButtonCode::None);
    Step();
    // The state ends at the release but the rise does not: the hero goes on upwards in Fall, and
    // Apex follows him from there to the landing.
    EXPECT_EQ(State(), "Fall") << "the jump's state finishes on the release";
    auto* jump = ActionOf<JumpUpAction>("JumpUp");
    EXPECT_TRUE(jump->get_releasedJump());
    const float top = Apex();
    // Measured from the ground, the total is the first step's rise plus about 1.0, so it must lie
    // between 1.0 and 1.3.
    EXPECT_GT(top - start, kNoInput);
    EXPECT_LT(top - start, kNoInput + 0.3f);
}

TEST_F(LocomotionTest, ABounceWithTheOverrideRisesItsHeightWithoutTheButton)
{
    Floor();
    MakeHero(Locomotion(), 0.0f, 0.0f);
    Step(2);
    const float start = Feet();
    // No button is held, which would otherwise count as a release and cut the jump short; the
    // second argument stands in for the press. The height of 5 is far from the configured ones, so
    // it can't be mistaken for them.
    m_Movement->Bounce(5.0f, true);
    EXPECT_EQ(State(), "JumpUp");
    EXPECT_NEAR(Apex() - start, 5.0f, 0.01f);
    // Both requests must be used up by one jump. A height still queued would make the next jump
    // rise 5 instead of 3.
    EXPECT_FALSE(m_Movement->overrideJumpPress);
    EXPECT_FALSE(m_Movement->customJumpHeightQueued);
    Hold(ButtonCode::Jump);
    EXPECT_NEAR(Apex() - start, kStanding, 0.01f) << "the next jump uses the normal height";
}

// The time in seconds from the last touch of the ground to the press, and the state expected right
// after it.
struct LateJump
{
    float delay;
    const char* state;
};

class LateJumpTest : public LocomotionTest, public testing::WithParamInterface<LateJump>
{
};

TEST_P(LateJumpTest, AJumpLateAfterWalkingOffAnEdgeCountsOnlyWithinATenthOfASecond)
{
    // With its right edge at x 1 the floor ends one unit to the right of the hero, who walks off
    // it while Right is held.
    Floor(1.0f);
    MakeHero(Locomotion(), 0.0f, 0.0f);
    Step(2);
    Hold(ButtonCode::Right);
    ASSERT_TRUE(StepUntil("Fall"));
    Hold(ButtonCode::None);
    // The press comes in the next frame, one step later.
    while (GameTime::get_gameTime() + body_scenes::kStep - m_Movement->lastGameTimeTouchingGround < GetParam().delay - 1e-3f)
        Step();
    // The loop above stops once the coming step would reach the delay. Its margin of 1e-3 keeps
    // rounding in the clock from adding a further step and so pressing too late.
    Hold(ButtonCode::Jump);
    Step();
    EXPECT_EQ(State(), GetParam().state);
}

// The two delays lie on either side of the 0.1 s limit: 0.08 still jumps, 0.12 leaves the hero
// falling.
INSTANTIATE_TEST_SUITE_P(Delays, LateJumpTest, testing::Values(LateJump{0.08f, "JumpUp"}, LateJump{0.12f, "Fall"}));

// The parameter is the hero's form, passed on to MakeHero.
class FloatTest : public LocomotionTest, public testing::WithParamInterface<int32_t>
{
};

TEST_P(FloatTest, OnlyTheFirstFormFloatsWhileJumpIsHeld)
{
    const int32_t form = GetParam();
    // There is no floor, so he keeps falling for the whole test and no landing can disturb the
    // speed that is read.
    MakeHero(Locomotion(-2.0f), 0.0f, 20.0f, form);
    ASSERT_TRUE(StepUntil("Fall", 3));
    Step(5);
    Hold(ButtonCode::Jump);
    Step(20);
    const float fall = m_Movement->get_baseVelocity().y;
    // The first form must hold exactly the float speed given to the machine. The others, with the
    // same button held just as long, must be falling more than twice as fast.
    if (form == 1)
        EXPECT_FLOAT_EQ(fall, -2.0f);
    else
        EXPECT_LT(fall, -4.0f);
}

INSTANTIATE_TEST_SUITE_P(Forms, FloatTest, testing::Values(1, 2, 3));

TEST_F(LocomotionTest, FallTimeAddsUpOverEveryFall)
{
    Floor();
    // He starts one unit above the floor, so the first fall is a short one.
    MakeHero(Locomotion(), 0.0f, 1.0f);
    ASSERT_TRUE(StepUntil("Fall", 3));
    ASSERT_TRUE(StepUntil("Idle"));
    auto* fall = ActionOf<FallAction>("Fall");
    const float first = fall->get_elapsedTime();
    EXPECT_GT(first, 0.0f);
    Hold(ButtonCode::Jump);
    // Jump stays held until the jump ends by itself, which gives the second fall the full height
    // of 3 and makes it clearly longer than the 0.2 s asked for below.
    ASSERT_TRUE(StepUntil("Fall"));
    Hold(ButtonCode::None);
    ASSERT_TRUE(StepUntil("Idle"));
    EXPECT_GT(fall->get_elapsedTime(), first + 0.2f) << "the second fall adds to the first";
}

TEST_F(LocomotionTest, IdleStaysWhileAMovingPlatformsBoundsHoldTheHeroWithoutAFloorHit)
{
    constexpr const char* kWarning = " Hit a moving platform even though BoxHelper says we aren't hitting!";
    RevazErevav::BoxCollider* floor = StaticBox("Floor", 0.0f, -0.5f, 20.0f, 1.0f);
    MakeHero(Locomotion(), 0.0f, 0.0f);
    // He has to stand on the floor first, so that Idle is already running when the floor is taken
    // away.
    Step(2);
    ASSERT_EQ(State(), "Idle");
    // A platform under the hero's feet on a layer his box does not collide with: only its bounds
    // tell that the hero stands on it.
    RevazErevav::BoxCollider* platform = StaticBox("Platform", 0.0f, -0.1f, 4.0f, 0.4f, 5);
    platform->get_gameObject()->AddComponent<MovingPlatform>();
    // From here his box has nothing to hit, and the platform's bounds are all that can keep him in
    // Idle. They span y -0.3 to 0.1 and so take in his feet at about y 0.
    floor->get_gameObject()->SetActive(false);
    for (int i = 0; i < 2; ++i)
    {
        // A new capture for each step: one shared by both would still hold the first warning and
        // could not show that it is repeated.
        ConsoleCapture console;
        Step();
        // The premise of the test: with a hit below, staying in Idle would prove nothing about the
        // platform.
        ASSERT_FALSE(m_Box->get_hitBelow());
        EXPECT_EQ(State(), "Idle");
        EXPECT_NE(console.Text().find(kWarning), std::string::npos) << "warned again at step " << i;
    }
    platform->get_gameObject()->SetActive(false);
    ConsoleCapture console;
    Step();
    EXPECT_EQ(State(), "Fall") << "no platform under the hero any more";
    EXPECT_EQ(console.Text().find(kWarning), std::string::npos);
}

TEST_F(LocomotionTest, WalkingTurnsTheHeroAndStopsInIdle)
{
    Floor();
    MakeHero(Locomotion(), 0.0f, 0.0f);
    Step(2);
    Hold(ButtonCode::Left);
    Step();
    EXPECT_EQ(State(), "Walk");
    Step(10);
    EXPECT_FALSE(m_Movement->get_facingRight());
    EXPECT_LT(Position().x, -0.5f);
    // Two steps are allowed for the walk to finish into Idle; over the next five his x must not
    // change at all.
    Hold(ButtonCode::None);
    Step(2);
    EXPECT_EQ(State(), "Idle");
    const float x = Position().x;
    Step(5);
    EXPECT_FLOAT_EQ(Position().x, x);
}

TEST_F(LocomotionTest, AForcedWalkCoversItsDistanceWithoutGravityAndGivesBackTheVelocity)
{
    // He hangs in the air with no floor, so any gravity during the walk would show as a change of
    // y.
    MakeHero(Locomotion(), 0.0f, 10.0f);
    m_Movement->set_baseVelocity(RevazErevav::Vector2(0.0f, 0.0f));
    m_Movement->ForceMove(true);
    ASSERT_EQ(State(), "ForceWalk");
    const RevazErevav::Vector2 start = Position();
    // Cleared again after the state was entered, so the distance has to come from the action's own
    // updates and not from a speed set on entry.
    m_Movement->set_baseVelocity(RevazErevav::Vector2(0.0f, 0.0f));
    for (int i = 0; i < 200 && State() == "ForceWalk"; ++i)
        Step();
    // Just the leaving is checked: the walk finishes into Idle, but with no ground under him the
    // hero may be falling by then.
    EXPECT_NE(State(), "ForceWalk");
    // He moves in whole steps and so ends somewhat past the distance, by less than 0.2.
    EXPECT_GE(Position().x - start.x, 4.0f);
    EXPECT_LT(Position().x - start.x, 4.0f + 0.2f);
    EXPECT_NEAR(Position().y, start.y, 0.05f) << "no gravity during the walk";
}

TEST_F(LocomotionTest, AForcedWalkOfADistanceThatIsNotANumberEndsAtOnce)
{
    MakeHero(Locomotion(), 0.0f, 10.0f);
    // Set on the running machine's own action, before the walk starts. Comparisons with NaN are
    // false, so a walk that waited for the covered distance to reach it would never end.
    ActionOf<ForceTobbinToWalk>("ForceWalk")->m_walkDistance->set_Value(std::numeric_limits<float>::quiet_NaN());
    const RevazErevav::Vector2 start = Position();
    m_Movement->ForceMove(true);
    ASSERT_EQ(State(), "ForceWalk");
    Step();
    EXPECT_NE(State(), "ForceWalk");
    // At most about one step of movement is accepted before the walk gives up.
    EXPECT_LT(Position().x - start.x, 0.2f);
}

// The editor lists the ground moves under the hero's category with their notes.
TEST(HeroMoveAnnotations, TheGroundMovesAreListedUnderTheHerosCategoryWithTheirTooltips)
{
    using StateWorks::StateKit::ActionCategoryAttribute;
    using StateWorks::StateKit::TooltipAttribute;
    // Gives the first attribute of the class asked for, or null when the lookup returns no array
    // or an empty one.
    const auto first = [](ScriptClass* action, ScriptClass* attributeClass) -> ScriptObject* {
        ScriptArray* found = ScriptRuntime::ClassGetCustomAttributes(action, attributeClass);
        return found != nullptr && found->GetLength() > 0 ? static_cast<ScriptObject**>(found->GetData())[0] : nullptr;
    };
    // The texts are compared character by character, so a changed tooltip has to be changed here
    // in the same way.
    const struct
    {
        ScriptClass* action;
        const char* tooltip;
    } cases[] = {
        {ScriptClassOf<WalkAction>(), "Tobbin walks."},
        {ScriptClassOf<WalkToWarpAction>(), "Walk to a WarpPoint in the room."},
        {ScriptClassOf<UpdateMovementSpeedAction>(), "Tobbin updates his movement speed to match his level."},
        {ScriptClassOf<SetTobbinGravityModifier>(), "Set's a gravity modifier and finishes immediately."},
    };
    for (const auto& c : cases)
    {
        // The cast is not checked at run time; it relies on the lookup having been asked for this
        // very class.
        auto* category = static_cast<ActionCategoryAttribute*>(first(c.action, ScriptClassOf<ActionCategoryAttribute>()));
        auto* tooltip = static_cast<TooltipAttribute*>(first(c.action, ScriptClassOf<TooltipAttribute>()));
        // Null must stop the test here, before the getters below are called. The tooltip is
        // streamed along to tell which action failed, since the loop itself leaves no trace.
        ASSERT_NE(category, nullptr) << c.tooltip;
        ASSERT_NE(tooltip, nullptr) << c.tooltip;
        EXPECT_EQ(Framework::Utf8(category->get_Category()), "TobbinMovement") << c.tooltip;
        EXPECT_EQ(Framework::Utf8(tooltip->get_Text()), c.tooltip);
    }
}
}
