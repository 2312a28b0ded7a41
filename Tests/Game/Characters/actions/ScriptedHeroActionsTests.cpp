// The hero's level-scripting actions in a machine loaded from data, on real physics: the
// cinematic walk's direction, distance and step whatever the hero's velocity, and the hero put on
// the ground.
#include <limits>

#include "Game/Characters/actions/ScriptedHeroActions.h"
#include "Game/Framework/FrameworkText.h"
#include "Tests/Game/Characters/actions/HeroActionsFixture.h"

namespace scripted_hero_actions_tests
{
using namespace Corvane::Speck;
using hero_actions::Json;

// Puts one action alone in "Script", where FINISHED leads to the empty "Done", so a test reads
// from the state name whether the action has finished. "script" is a global transition and works
// from whichever state the machine is in.
Json Scripted(Json action)
{
    const auto to = [](const char* event, const char* state) { return Json{{"event", event}, {"to", state}}; };
    return {{"name", "movement"},
            {"states",
             Json::array({Json{{"name", "Start"}, {"actions", Json::array()}, {"transitions", Json::array()}},
                          Json{{"name", "Script"}, {"actions", Json::array({action})},
                               {"transitions", Json::array({to("FINISHED", "Done")})}},
                          Json{{"name", "Done"}, {"actions", Json::array()}, {"transitions", Json::array()}}})},
            {"globalTransitions", Json::array({to("START", "Start"), to("script", "Script"), to("forceIdle", "Done")})}};
}

// goLeft is the stored flag as data, with null for a flag left out. direction is the sign of the
// expected movement along x.
struct Walk
{
    const char* name;
    Json goLeft;
    float direction;
};

class CinematicWalkTest : public hero_actions::HeroActionsTest, public testing::WithParamInterface<Walk>
{
};

TEST_P(CinematicWalkTest, TheHeroWalksItsDistanceTheWayAskedWhateverItsVelocity)
{
    StaticBox("Floor", 0.0f, -0.5f, 20.0f, 1.0f);
    Json action = {{"type", "Corvane.Speck.CinematicTobbinWalk"}, {"m_walkDistance", 2.0f}};
    // A null row leaves the key out of the data altogether, so the "Unset" row exercises the
    // action's own default, which is expected to walk right.
    if (!GetParam().goLeft.is_null())
        action["m_goLeft"] = GetParam().goLeft;
    MakeHero(Scripted(action), 0.0f, 0.0f);
    Step();
    // A velocity that is neither zero nor the walking speed shows both that entry clears it and
    // that the end of the walk restores this very value.
    m_Movement->set_baseVelocity(RevazErevav::Vector2(7.0f, 0.0f));
    const float start = Position().x;
    m_Machine->SendEvent(Framework::Text("script"));
    EXPECT_EQ(m_Movement->get_baseVelocity(), RevazErevav::Vector2(0.0f, 0.0f));
    Step();
    // The sign makes progress positive either way: walking left, a move of -0.1 times -1 gives
    // 0.1, the same as 0.02 s at 5 units per second.
    const float step = (Position().x - start) * GetParam().direction;
    EXPECT_NEAR(step, 0.02f * 5.0f, 1e-4f) << "one fixed step at the walking speed";
    // Two units at 0.1 a step take about 20 steps. The limit of 100 ends the loop even if the walk
    // never finishes, and the state check below then fails.
    for (int i = 0; i < 100 && State() == "Script"; ++i)
        Step();
    EXPECT_EQ(State(), "Done");
    // The walk ends on a step that reaches or passes the distance, so the hero may stand slightly
    // beyond 2 units.
    EXPECT_GE((Position().x - start) * GetParam().direction, 2.0f);
    EXPECT_EQ(m_Movement->get_baseVelocity(), RevazErevav::Vector2(7.0f, 0.0f)) << "the velocity comes back";
}

INSTANTIATE_TEST_SUITE_P(Directions, CinematicWalkTest,
                         testing::Values(Walk{"Unset", nullptr, 1.0f}, Walk{"Left", true, -1.0f}, Walk{"Right", false, 1.0f}),
                         [](const testing::TestParamInfo<Walk>& info) { return std::string(info.param.name); });

TEST_F(CinematicWalkTest, ANoDistanceWalkEndsOnItsFirstUpdate)
{
    MakeHero(Scripted({{"type", "Corvane.Speck.CinematicTobbinWalk"}, {"m_walkDistance", 0.0f}}), 0.0f, 0.0f);
    m_Machine->SendEvent(Framework::Text("script"));
    Step();
    EXPECT_EQ(State(), "Done");
}

// A stored distance that is not a number ends the walk at once rather than walking the hero away.
TEST_F(CinematicWalkTest, AWalkOfNoNumberEndsOnItsFirstUpdate)
{
    MakeHero(Scripted({{"type", "Corvane.Speck.CinematicTobbinWalk"}, {"m_walkDistance", 2.0f}}), 0.0f, 0.0f);
    // Standard JSON has no way to write NaN, so the value is set on the loaded action. Comparisons
    // such as "walked >= NaN" are false, so a plain distance check would never end the walk.
    ActionOf<CinematicTobbinWalk>("Script")->m_walkDistance->set_Value(std::numeric_limits<float>::quiet_NaN());
    m_Machine->SendEvent(Framework::Text("script"));
    Step();
    EXPECT_EQ(State(), "Done");
}

TEST_F(CinematicWalkTest, GoingToGroundLandsTheHeroAndFinishes)
{
    StaticBox("Floor", 0.0f, -0.5f, 20.0f, 1.0f);
    MakeHero(Scripted({{"type", "Corvane.Speck.TobbinGoToGround"}}), 0.0f, 3.0f);
    m_Machine->SendEvent(Framework::Text("script"));
    // No step runs after the event, so landing and finishing both happen while the state is
    // entered. The hero drops from 3 to a gap of 0.001 above the floor's top at 0.
    EXPECT_EQ(State(), "Done");
    EXPECT_NEAR(Feet(), 0.001f, 1e-4f);
}

// The hero's movement gone mid-walk (the hero taken away by a room or level change) ends the walk
// instead of reading through it.
TEST_F(CinematicWalkTest, AWalkWhoseHeroWentEnds)
{
    StaticBox("Floor", 0.0f, -0.5f, 20.0f, 1.0f);
    MakeHero(Scripted({{"type", "Corvane.Speck.CinematicTobbinWalk"}, {"m_walkDistance", 5.0f}}), 0.0f, 0.0f);
    Step();
    m_Machine->SendEvent(Framework::Text("script"));
    Step();
    // Five units need about 50 steps, so after one step the walk must still be under way.
    // Otherwise the destruction below would test nothing.
    ASSERT_EQ(State(), "Script");
    // The component goes at once, not at the end of a frame, so the next step already runs the
    // walk without it.
    RevazErevav::Object::DestroyImmediate(m_Movement);
    Step();
    EXPECT_EQ(State(), "Done");
}
}
