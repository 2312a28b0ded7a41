// The small hero actions in a machine loaded from data: the facing actions at the room's centre
// and under a target, the pause that gives the velocity back where the hero stood, the room
// placement, the game-clock wait that finishes at once for no time or not a number, and a machine
// of another object that moves the hero.
#include <limits>

#include "Game/Characters/actions/SmallActions.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Characters/actions/HeroActionsFixture.h"

namespace small_actions_tests
{
using namespace Corvane::Speck;
using hero_actions::Json;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

// The machine starts in "Hold"; "probe" runs the action in "Probe", which moves on to "Hold" when it finishes, or, with
// `leaveOnFinish` false, stays until "release".
Json Probe(Json action, bool leaveOnFinish = true)
{
    const auto to = [](const char* event, const char* state) { return Json{{"event", event}, {"to", state}}; };
    // The empty action and transition lists are written as Json::array() because empty braces
    // would not give an array.
    return {{"name", "movement"},
            {"states",
             {{{"name", "Start"}, {"actions", Json::array()}, {"transitions", Json::array()}},
              {{"name", "Probe"},
               {"actions", Json::array({action})},
               {"transitions", Json::array({leaveOnFinish ? to("FINISHED", "Hold") : to("release", "Done")})}},
              {{"name", "Hold"}, {"actions", Json::array()}, {"transitions", Json::array()}},
              {{"name", "Done"}, {"actions", Json::array()}, {"transitions", Json::array()}}}},
            {"globalTransitions", {to("START", "Hold"), to("probe", "Probe")}}};
}

// The floor's top lies at y 0 and the room is placed at x 0, the same x at which these tests put
// the hero. A test that needs another room position moves the room itself.
class SmallActionsTest : public hero_actions::HeroActionsTest
{
protected:
    void SetUp() override
    {
        HeroActionsTest::SetUp();
        StaticBox("Floor", 0.0f, -0.5f, 20.0f, 1.0f);
        MakeRoom(Vector3(0.0f, 5.0f, 0.0f), Vector3(20.0f, 20.0f, 10.0f));
    }
};

// In each row below startRight is the opposite of facesRight, so an action that does nothing fails
// its row.
struct Facing
{
    const char* name;
    Json action;
    bool startRight;
    bool facesRight;
};

class FacingTest : public SmallActionsTest, public testing::WithParamInterface<Facing>
{
};

TEST_P(FacingTest, TheHeroTurnsAsTheActionSays)
{
    // A target straight above the hero, for the target action.
    RevazErevav::GameObject* target = Object("Target");
    // The target shares the hero's x of 0, so neither side is nearer and the row tests how the tie
    // is settled.
    target->get_transform()->set_position(Vector3(0.0f, 5.0f, 0.0f));
    Json action = GetParam().action;
    // The rows are built before any scene object exists, so their m_target of 0 just marks that a
    // target is wanted. The real instance id goes in here, before MakeHero loads the machine.
    if (action.contains("m_target"))
        action["m_target"] = target->get_transform()->GetInstanceID();
    MakeHero(Probe(action), 0.0f, 0.0f);
    // The facing is set after the hero is made and before the event, so the action starts from the
    // row's value.
    m_Movement->set_facingRight(GetParam().startRight);
    m_Machine->SendEvent(Framework::Text("probe"));
    EXPECT_EQ(m_Movement->get_facingRight(), GetParam().facesRight);
    EXPECT_EQ(State(), "Hold") << "finished on entry";
}

// Hero and room centre are both at x 0, so the two centre rows test a tie: it counts as the centre
// being to the right, and facing away from it therefore gives left. The first row stores its flag
// as {"none", true} and expects right.
INSTANTIATE_TEST_SUITE_P(
    Actions, FacingTest,
    testing::Values(
        Facing{"RightWithoutItsFlag", {{"type", "Corvane.Speck.FaceTobbinLeftOrRightAction"}, {"m_faceRight", {{"none", true}}}}, false, true},
        Facing{"Left", {{"type", "Corvane.Speck.FaceTobbinLeftOrRightAction"}, {"m_faceRight", false}}, true, false},
        Facing{"TheCentreFacesRight", {{"type", "Corvane.Speck.FaceTobbinRoomCenterAction"}}, false, true},
        Facing{"AwayFromTheCentreFacesLeft",
               {{"type", "Corvane.Speck.FaceTobbinRoomCenterAction"}, {"m_faceAwayFromCenter", true}}, true, false},
        Facing{"ATargetAboveFacesRight", {{"type", "Corvane.Speck.FaceTobbinTargetTransformAction"}, {"m_target", 0}}, false, true}),
    [](const testing::TestParamInfo<Facing>& info) { return std::string(info.param.name); });

TEST_F(SmallActionsTest, APauseKeepsTheHeroStillAndGivesBackItsVelocityWhereItStood)
{
    // With leaveOnFinish false the state has no FINISHED transition, so the pause lasts until
    // "release" and its exit can be checked separately.
    MakeHero(Probe({{"type", "Corvane.Speck.PauseTobbinVelocity"}, {"m_removeVelocity", false}}, false), 0.0f, 0.0f);
    // The start position is read after two steps, so that any settling on the floor is not taken
    // for movement during the pause.
    Step(2);
    const Vector2 start = Position();
    m_Movement->set_baseVelocity(Vector2(2.0f, 0.0f));
    m_Machine->SendEvent(Framework::Text("probe"));
    EXPECT_EQ(m_Movement->get_baseVelocity(), Vector2(0.0f, 0.0f));
    Step(5);
    EXPECT_EQ(Position(), start) << "the state pushes the zero velocity while it lasts";
    // Moving the box one unit aside during the pause makes the return visible. Without it the hero
    // would be at the start position anyway.
    m_Box->set_position(start + Vector2(1.0f, 0.0f));
    m_Machine->SendEvent(Framework::Text("release"));
    EXPECT_EQ(State(), "Done");
    EXPECT_EQ(Position(), start) << "back where it stood";
    EXPECT_EQ(m_Movement->get_baseVelocity(), Vector2(2.0f, 0.0f)) << "with the velocity it had";
}

TEST_F(SmallActionsTest, RelativeToTheRoomIsATeleportFromTheRoomsPosition)
{
    MakeHero(Probe({{"type", "Corvane.Speck.MoveTobbinRelativeToRoom"}, {"m_offsetFromRoom", {3.0f, 4.0f}}}), 0.0f, 0.0f);
    // The room moves after the machine is loaded, so the action must read its position when it
    // runs: 10 + 3 = 13 and 1 + 4 = 5. No step follows the event, so the hero is placed directly
    // and not carried there by a velocity.
    Universe::instance->get_activeRoom()->get_transform()->set_position(Vector3(10.0f, 1.0f, 0.0f));
    m_Machine->SendEvent(Framework::Text("probe"));
    EXPECT_EQ(Position(), Vector2(13.0f, 5.0f));
}

TEST_F(SmallActionsTest, AScriptsMachineOnAnotherObjectSteersTheHerosBody)
{
    // The hero's own machine holds just a facing action and is not sent "probe", so the movement
    // checked below must come from the other machine.
    MakeHero(Probe({{"type", "Corvane.Speck.FaceTobbinLeftOrRightAction"}}), 0.0f, 0.0f);
    Step(2);
    const Vector2 start = Position();
    RevazErevav::GameObject* script = Object("CutScene");
    // The object stays inactive until the component has its fsm, so the machine does not start up
    // without one.
    script->SetActive(false);
    auto* machine = script->AddComponent<StateWorks::StateKit::StateKitFSM>();
    // The actions are built against the hero's movement, although the component sits on another
    // object that has none of its own.
    machine->fsm = Build(Probe({{"type", "Corvane.Speck.MoveTobbinAction"}, {"m_moveAmount", {2.0f, 0.0f}}}), m_Movement);
    script->SetActive(true);
    Step();
    machine->SendEvent(Framework::Text("probe"));
    EXPECT_NEAR(Position().x, start.x + 2.0f, 1e-4f) << "the hero moved, not the script's object";
    EXPECT_EQ(Framework::Utf8(machine->get_ActiveStateName()), "Hold");
}

TEST_F(SmallActionsTest, AWaitOfNoTimeOrNotANumberFinishesOnItsFirstFrame)
{
    MakeHero(Probe({{"type", "Corvane.Speck.TobbinDetectVillagerAction"}, {"m_waitTime", 0.0f}}), 0.0f, 0.0f);
    // Each round ends back in "Hold", and the global "probe" enters the state again, so one
    // machine serves both values. A check such as "elapsed >= NaN" is false, so NaN needs handling
    // of its own to finish.
    for (const float wait : {0.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        ActionOf<TobbinDetectVillagerAction>("Probe")->m_waitTime = wait;
        m_Machine->SendEvent(Framework::Text("probe"));
        // The wait does not finish on entry, even for no time. It takes one update, unlike the
        // facing actions, which finish while the event is sent.
        EXPECT_EQ(State(), "Probe") << wait;
        Step();
        EXPECT_EQ(State(), "Hold") << wait;
    }
}
}
