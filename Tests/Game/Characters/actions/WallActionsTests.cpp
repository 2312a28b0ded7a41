// The hero on a wall in a machine loaded from data, on real physics: the slide's speed with and
// without "slowWallSlide" (still while held toward the wall), Down ignored in the frame of entry
// and detaching at the next fixed step a frame later, no new slide after it, letting go by holding
// away, and the wall jump's small rise without "wallJump".
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Game/Characters/actions/WallActions.h"
#include "Game/Framework/FrameworkText.h"
#include "Tests/Game/Characters/actions/HeroActionsFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace wall_actions_tests
{
using namespace Corvane::Speck;
using hero_actions::Json;
using RevazErevav::Vector2;

// START leads straight to "Fall", and touching the wall there sends wallSlide, so the tests enter
// the slide through play and not by an event of their own. wallJumpUp is global, which lets the
// jump be tried without a slide before it. The states without actions are where the slide's ways
// out end, so their names show which one was taken.
Json Walls()
{
    const auto to = [](const char* event, const char* state) { return Json{{"event", event}, {"to", state}}; };
    const auto empty = [](const char* name) {
        return Json{{"name", name}, {"actions", Json::array()}, {"transitions", Json::array()}};
    };
    return {{"name", "movement"},
            {"variables", {{{"name", "tobbinIsWallSliding"}, {"type", "bool"}, {"value", false}}}},
            {"states",
             {empty("Start"), empty("Ready"), empty("Landed"), empty("AirAttack"), empty("Jumped"),
              {{"name", "Fall"}, {"actions", {{{"type", "Corvane.Speck.FallAction"}}}}, {"transitions", {to("wallSlide", "Slide")}}},
              {{"name", "Slide"},
               {"actions",
                {{{"type", "Corvane.Speck.WallSlideAction"}, {"m_wallSlideAnimClipName", "slide"}, {"m_stopSlidingInputLength", 0.2f}}}},
               {"transitions", {to("FINISHED", "Fall"), to("landed", "Landed"), to("airAttack", "AirAttack"), to("wallJump", "Jumped")}}},
              {{"name", "WallJump"},
               {"actions",
                {{{"type", "Corvane.Speck.WallJumpUpAction"}, {"m_initialHorizontalVelocity", 3.0f}, {"m_verticalRiseDistance", 2.0f}}}},
               {"transitions", {to("FINISHED", "Ready")}}}}},
            {"globalTransitions", {to("START", "Fall"), to("wallJumpUp", "WallJump")}}};
}

// The hero starts without abilities. A test awards what it needs before its first step, because
// that step is the one that enters the slide.
class WallTest : public hero_actions::HeroActionsTest
{
protected:
    // A tall wall whose left face is at x 0.5; the hero's box just touches it, high in the air,
    // facing it, falling.
    void SetUp() override
    {
        HeroActionsTest::SetUp();
        StaticBox("Wall", 1.0f, 10.0f, 1.0f, 40.0f);
        MakeHero(Walls(), -0.01f, 20.0f, 2);
    }
    void Award(const char* ability) { Tobbin::m_instance->get_stats()->AwardAbility(Framework::Text(ability)); }
    // This is the vertical velocity, so it is negative while he falls.
    float FallSpeed() const { return m_Movement->get_baseVelocity().y; }
    // Reads the machine's own variable, which the slide sets on entry and clears on leaving, so
    // the flag can be checked apart from the state's name.
    bool Sliding() { return m_Machine->get_Fsm()->GetFsmBool(Framework::Text("tobbinIsWallSliding"))->get_Value(); }
};

// One rule of the slide: whether he has "slowWallSlide", what is held throughout, and the vertical
// velocity to expect.
struct SlideCase
{
    const char* name;
    bool slow;
    Corvane::Speck::ButtonCode held;
    // Steps taken after the one that enters the slide, so 9 means 10 updates of falling.
    int frames;
    float expectedSpeed;
};

class SlideSpeedTest : public WallTest, public testing::WithParamInterface<SlideCase>
{
};

TEST_P(SlideSpeedTest, TheSlideFallsAtItsRule)
{
    Award("wallSlide");
    if (GetParam().slow)
        Award("slowWallSlide");
    Hold(GetParam().held);
    Step();
    ASSERT_EQ(State(), "Slide");
    EXPECT_TRUE(Sliding());
    // Ten updates at full gravity give 10 x -0.1962 = -1.962, and at half gravity -0.981. The cap
    // of -4.905 is reached after 50 half steps, so 80 more frames are well past it.
    Step(GetParam().frames);
    EXPECT_EQ(State(), "Slide");
    EXPECT_NEAR(FallSpeed(), GetParam().expectedSpeed, 1e-3f);
    // The wall is to the right, so a positive horizontal speed pushes him against it.
    EXPECT_GT(m_Movement->get_baseVelocity().x, 0.0f) << "pressed against the wall";
}

// One frame of 0.02 s under g -9.81 is -0.1962, half of it -0.0981, the cap -4.905; the entry
// frame's update already counts.
INSTANTIATE_TEST_SUITE_P(Rules, SlideSpeedTest,
                         testing::Values(SlideCase{"FullGravity", false, ButtonCode::None, 9, -1.962f},
                                         SlideCase{"Half", true, ButtonCode::None, 9, -0.981f},
                                         SlideCase{"HalfCapped", true, ButtonCode::None, 80, -4.905f},
                                         SlideCase{"StillTowardTheWall", true, ButtonCode::Right, 30, 0.0f}),
                         [](const testing::TestParamInfo<SlideCase>& info) { return std::string(info.param.name); });

TEST_F(WallTest, DownInTheEntryFrameDoesNothingAndAFrameLaterDetachesAtTheNextStep)
{
    Award("wallSlide");
    // Down is held before the first step, so its press falls in the very frame that enters the
    // slide.
    Hold(ButtonCode::Down);
    ConsoleCapture console;
    Step();
    ASSERT_EQ(State(), "Slide");
    // Releasing Down makes the later hold a new press. The three steps also show that the first
    // press was dropped and not kept for later.
    Hold(ButtonCode::None);
    Step(3);
    EXPECT_EQ(State(), "Slide") << "Down in the entry frame";
    EXPECT_EQ(console.Text().find("m_detachNextFixedUpdate"), std::string::npos);

    // Kept both to measure the detach and to put him back at the wall afterwards.
    const float x = Position().x;
    Hold(ButtonCode::Down);
    Step();
    // Both messages begin with a frame number. The one for the press carries this frame's, the one
    // for the detach the next frame's, which pins the delay to exactly one frame.
    const int32_t pressed = RevazErevav::Time::get_frameCount();
    EXPECT_EQ(State(), "Slide") << "the detach waits for the next fixed step";
    Step();
    EXPECT_NE(console.Text().find(std::to_string(pressed) + " Setting m_detachNextFixedUpdate to true."), std::string::npos);
    EXPECT_NE(console.Text().find(std::to_string(pressed + 1) + " m_detachNextFixedUpdate is True so detaching from wall."),
              std::string::npos);
    EXPECT_NEAR(Position().x, x - 0.15f, 3e-3f) << "the hug toward the wall moves him a little meanwhile";
    EXPECT_FALSE(Sliding());
    // This flag outlives the slide and is what keeps the next touch of the wall from starting
    // another.
    EXPECT_TRUE(m_Movement->detachFromWallSlide);

    // Back against the wall, he falls on without sliding until a walk clears the flag.
    Hold(ButtonCode::None);
    // At this x the first step of the test began a slide. Now five steps pass in "Fall", so the
    // flag and not the position makes the difference.
    m_Box->set_position(Vector2(x, Position().y));
    Step(5);
    EXPECT_EQ(State(), "Fall");
}

TEST_F(WallTest, HoldingAwayLongEnoughLetsGoAndTurnsTheHero)
{
    Award("wallSlide");
    Step();
    ASSERT_EQ(State(), "Slide");
    // The wall is on the right, so Left is away from it. Letting go takes 0.2 s of holding, which
    // is ten frames.
    Hold(ButtonCode::Left);
    Step(5);
    Hold(ButtonCode::None);
    Step();
    Hold(ButtonCode::Left);
    // Nine frames are 0.18 s, just too short. If the timer had run on over the release, 5 + 9
    // frames would make 0.28 s and he would have let go by now. The two frames after this bring it
    // to 0.22 s.
    Step(9);
    EXPECT_EQ(State(), "Slide") << "a release restarts the timer";
    Step(2);
    EXPECT_NE(State(), "Slide");
    EXPECT_FALSE(m_Movement->get_facingRight());
}

TEST_F(WallTest, JumpOnTheWallWithoutTheAbilityDoesNotWallJump)
{
    Award("wallSlide");
    Step();
    Hold(ButtonCode::Jump);
    Step();
    EXPECT_EQ(State(), "Slide");
    Award("wallJump");
    // Jump has to come up for a frame, or the next hold would be no new press and the ability
    // would seem to have no effect.
    Hold(ButtonCode::None);
    Step();
    Hold(ButtonCode::Jump);
    Step();
    EXPECT_EQ(State(), "Jumped");
}

TEST_F(WallTest, AWallJumpWithoutTheAbilityRisesAboutThreeTenthsAwayFromTheWall)
{
    // The wall reaches from y -10 to 30, so he still has it beside him for the whole rise.
    m_Box->set_position(Vector2(-0.01f, 5.0f));
    m_Machine->SendEvent(Framework::Text("wallJumpUp"));
    ASSERT_EQ(State(), "WallJump");
    EXPECT_FALSE(m_Movement->get_facingRight()) << "turned away from the nearer wall";
    const float start = Position().y;
    float top = start;
    // The bound of 40 frames, 0.8 s, lets a jump that does not end fail at the state check below
    // instead of running on.
    for (int i = 0; i < 40 && State() == "WallJump"; ++i)
    {
        Step();
        // The highest point is kept because he may be lower again by the time the state ends.
        top = std::max(top, Position().y);
    }
    EXPECT_EQ(State(), "Ready");
    // The stored rise is 2 units; without "wallJump" only about 0.3 of it is granted.
    EXPECT_NEAR(top - start, 0.3f, 0.05f);
    EXPECT_LT(Position().x, -0.2f);
    EXPECT_LT(m_Movement->wallJumpInitialHorizontalVelocityModifier, 0.0f) << "the push left for the walk to fade";
    EXPECT_FLOAT_EQ(m_Movement->wallJumpEndGameTime - m_Movement->wallJumpStartGameTime, 0.7f);
}

// Damaged data: a launch speed or rise that is no finite number counts as 0, with an error,
// instead of throwing the hero to no place.
TEST_F(WallTest, AWallJumpWhoseStoredNumbersAreNotFiniteCountsThemAsZero)
{
    // With the ability the stored numbers count in full. Without it he would rise about 0.3
    // anyway, and the check of the height at the end could not tell the two apart.
    Award("wallJump");
    // The numbers are spoiled in the loaded action itself and before the event, since they are
    // read, and the errors written, as the state is entered.
    auto* jump = ActionOf<WallJumpUpAction>("WallJump");
    jump->m_initialHorizontalVelocity->set_Value(std::nanf(""));
    jump->m_verticalRiseDistance->set_Value(std::numeric_limits<float>::infinity());
    m_Box->set_position(Vector2(-0.01f, 5.0f));
    {
        ConsoleCapture console;
        m_Machine->SendEvent(Framework::Text("wallJumpUp"));
        EXPECT_NE(console.Text().find("WallJumpUpAction m_initialHorizontalVelocity is not a finite number; it counts as 0"),
                  std::string::npos)
            << console.Text();
        EXPECT_NE(console.Text().find("WallJumpUpAction m_verticalRiseDistance is not a finite number; it counts as 0"),
                  std::string::npos);
    }
    for (int i = 0; i < 10 && State() == "WallJump"; ++i)
        Step();
    EXPECT_EQ(State(), "Ready") << "no rise: the jump ends at once";
    EXPECT_TRUE(std::isfinite(Position().x) && std::isfinite(Position().y));
    EXPECT_NEAR(Position().y, 5.0f, 0.1f);
    // This value stays on the movement after the jump for the walk to use, so a bad number here
    // would spread beyond the state.
    EXPECT_TRUE(std::isfinite(m_Movement->wallJumpInitialHorizontalVelocityModifier));
}
}
