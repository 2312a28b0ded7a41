// The movement action base in a machine loaded from data: both passes skipped while the hero is
// paused but not in a pause that spares it, Devo without "instaEvo" sending "devoAttack" and
// skipping the frame, the facing with both directions held, and the wall probes that a marked
// surface never satisfies.
#include "Game/Characters/NoGrabOrSlide.h"
#include "Game/Characters/actions/LocomotionActions.h"
#include "Game/Events/EventBus.h"
#include "Tests/Game/Characters/actions/HeroActionsFixture.h"

namespace movement_action_tests
{
using namespace Corvane::Speck;
using hero_actions::Json;

// The hero starts in "Fall" on START, and a test sees whether "devoAttack" or FINISHED was sent
// from "Devo" or "Landed", which are empty. These tests make no floor, so the fall goes on for as
// long as they need.
Json Falling()
{
    const auto to = [](const char* event, const char* state) { return Json{{"event", event}, {"to", state}}; };
    return {{"name", "movement"},
            {"states",
             {{{"name", "Start"}, {"actions", Json::array()}, {"transitions", Json::array()}},
              {{"name", "Fall"},
               {"actions", {{{"type", "Corvane.Speck.FallAction"}}}},
               {"transitions", {to("devoAttack", "Devo"), to("FINISHED", "Landed")}}},
              {{"name", "Devo"}, {"actions", Json::array()}, {"transitions", Json::array()}},
              {{"name", "Landed"}, {"actions", Json::array()}, {"transitions", Json::array()}}}},
            {"globalTransitions", {to("START", "Fall")}}};
}

class MovementActionTest : public hero_actions::HeroActionsTest
{
protected:
    FallAction* Fall() { return ActionOf<FallAction>("Fall"); }
    // The first flag tells whether the game is paused, the second whether that pause includes the
    // hero.
    static void Pause(bool paused, bool pauseTobbin)
    {
        EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(paused, pauseTobbin));
    }
};

TEST_F(MovementActionTest, APauseOfTheHeroStopsBothPassesAndARoomChangePauseDoesNot)
{
    MakeHero(Falling(), 0.0f, 20.0f);
    Step(2);
    ASSERT_EQ(State(), "Fall");
    Pause(true, true);
    // Time and fall speed are read after the pause is raised, so the exact comparisons below cover
    // the five paused steps alone.
    const float time = Fall()->get_elapsedTime();
    const float fall = m_Movement->get_baseVelocity().y;
    Step(5);
    EXPECT_EQ(Fall()->get_elapsedTime(), time);
    EXPECT_EQ(m_Movement->get_baseVelocity().y, fall) << "no gravity while the hero is paused";
    // The new event replaces the earlier pause: the game remains paused but the hero is released,
    // so time and gravity both resume.
    Pause(true, false);
    Step(5);
    EXPECT_GT(Fall()->get_elapsedTime(), time);
    EXPECT_LT(m_Movement->get_baseVelocity().y, fall) << "the hero's own clock keeps running";
    // The event bus is reached through a shared instance, so the pause is ended here and not left
    // standing after the test.
    Pause(false, false);
}

TEST_F(MovementActionTest, DevoWithoutInstantEvolutionSendsTheDevolveAttackInLaterForms)
{
    for (int32_t form : {1, 2})
    {
        SCOPED_TRACE(form);
        MakeHero(Falling(), 0.0f, 20.0f, form);
        Step(2);
        Hold(ButtonCode::Devo);
        Step();
        // Both forms get the same press on the same frame. The first form ignores it and keeps
        // falling, while the second sends "devoAttack".
        EXPECT_EQ(State(), form == 1 ? "Fall" : "Devo");
        // The button is let go for a step, so the next round begins with a new press.
        Hold(ButtonCode::None);
        Step();
        // Destroying the parent object removes the whole hero at once, so the next MakeHero does
        // not leave two heroes in the scene.
        RevazErevav::Object::DestroyImmediate(m_Movement->get_transform()->get_parent()->get_gameObject());
    }
}

TEST_F(MovementActionTest, BothDirectionsHeldKeepTheFacing)
{
    MakeHero(Falling(), 0.0f, 20.0f);
    Step(2);
    // Both directions are tried from each facing. Starting from the right alone could not tell
    // keeping the facing from always turning right.
    Hold(ButtonCode::Left | ButtonCode::Right);
    Step(3);
    EXPECT_TRUE(m_Movement->get_facingRight());
    Hold(ButtonCode::Left);
    Step();
    EXPECT_FALSE(m_Movement->get_facingRight());
    Hold(ButtonCode::Left | ButtonCode::Right);
    Step(3);
    EXPECT_FALSE(m_Movement->get_facingRight());
}

TEST_F(MovementActionTest, TheWallProbesSkipAMarkedWallAndLookBehindOnlyWhenAsked)
{
    // Walls on both sides of a hero facing right: a marked one ahead, a plain one behind.
    RevazErevav::BoxCollider* ahead = StaticBox("Ahead", 1.01f, 20.0f, 1.0f, 6.0f);
    ahead->get_gameObject()->AddComponent<NoGrabOrSlide>();
    StaticBox("Behind", -1.01f, 20.0f, 1.0f, 6.0f);
    // The walls' inner faces lie at x 0.51 and -0.51, as 1.01 less half the width of 1, and they
    // span y 17 to 23. The falling hero at 19 is between them.
    MakeHero(Falling(), 0.0f, 19.0f);
    Step();
    auto* fall = Fall();
    EXPECT_FALSE(fall->FeetHittingWall(false, 0.31f)) << "the marked wall ahead";
    EXPECT_TRUE(fall->FeetHittingWall(true, 0.31f)) << "the plain wall behind";
    EXPECT_FALSE(fall->HandsHittingWall(0.31f));
    // After the turn the plain wall is ahead, so the same calls that found nothing now succeed.
    // The sides are relative to the facing, and the mark alone made the difference.
    m_Movement->set_facingRight(false);
    EXPECT_TRUE(fall->HandsHittingWall(0.31f));
    EXPECT_TRUE(fall->FeetHittingWall(false, 0.31f));
}
}
