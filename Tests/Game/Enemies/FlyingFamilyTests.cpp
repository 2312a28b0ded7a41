// The flying families in their machines: the Nox bubble's start, its way back after a re-entry
// and its corner bounce one axis a frame; the waypoint pisky's circuit and its counter.
#include "Game/Enemies/FlowerPiskyActions.h"
#include "Game/Enemies/FlowerPiskyWithWaypoints.h"
#include "Game/Enemies/NoxBubbleAction.h"
#include "Game/Enemies/NoxBubbleNpc.h"
#include "Game/Framework/FrameworkText.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace flying_family_tests
{
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;
using RevazErevav::Vector2;
using RevazErevav::Vector3;
using Direction = NoxBubbleAction::Direction;

// Runs the flying enemies' actions inside a state machine and checks what they leave behind: a
// direction, a velocity, machine variables, a finished flag. Each test hands its actions to the
// fixture while the machine is built, then moves the machine with Enter or lets frames pass, and
// reads an action back by its state's name with Loaded. The step through "idle" between two
// entries matters, because the bubble's reversal, the pisky's waypoint step and the release of its
// clip handler all hang on a state being left or entered anew.
class FlyingFamilyTest : public enemy_action_fixture::EnemyActionTest
{
};

TEST_F(FlyingFamilyTest, ANoxBubbleWithoutADirectionStartsDownRightAndGoesBackAfterAReentry)
{
    Npc* npc = EnemySensing<NoxBubbleNpc>({ScriptNew<NoxBubbleAction>()}, {});
    auto* bubble = Loaded<NoxBubbleAction>(npc, "idle");
    EXPECT_EQ(bubble->get_currentDirection(), Direction::bottomRight);
    EXPECT_EQ(Framework::Utf8(bubble->bounceClip), "bounce");
    // Leaving and coming back is what reverses the bubble. Both axes flip at once here,
    // bottomRight to topLeft, unlike the bounce in a corner.
    Enter(npc, "getHit");
    Enter(npc, "idle");
    EXPECT_EQ(bubble->get_currentDirection(), Direction::topLeft) << "back the way it came";
}

TEST_F(FlyingFamilyTest, ANoxBubbleInACornerTurnsOneAxisAFrame)
{
    auto* action = ScriptNew<NoxBubbleAction>();
    // Set before the enemy is built, so the first entry finds a direction and does not fall back
    // to bottomRight.
    action->startingDirection = Direction::topRight;
    Npc* npc = EnemySensing<NoxBubbleNpc>({action}, {});
    GiveController(npc);
    // The room ends left of the bubble's right side and below its top.
    MakeRoom(Vector3(0.0f, -1.0f, 0.0f), Vector3(4.0f, 1.0f, 1.0f));
    auto* bubble = Loaded<NoxBubbleAction>(npc, "idle");
    RunFrame();
    EXPECT_EQ(bubble->get_currentDirection(), Direction::topLeft) << "the side first";
    RunFrame();
    EXPECT_EQ(bubble->get_currentDirection(), Direction::bottomLeft) << "then the ceiling";
    // The signs show the heading and the magnitude the speed. The split between the two axes is
    // left open, so a change of angle alone would not fail here.
    const Vector2 velocity = bubble->get_velocity();
    EXPECT_LT(velocity.x, 0.0f);
    EXPECT_LT(velocity.y, 0.0f);
    EXPECT_NEAR(velocity.get_magnitude(), 1.5f, 1e-4f) << "the sheet's speed";
}

TEST_F(FlyingFamilyTest, APiskyCircuitOfThreeAimsInTurnAndWrapsItsCounter)
{
    auto* update = ScriptNew<FlowerPiskyUpdateWaypointAction>();
    // The action works through these three machine variables, so they are declared under exactly
    // these names before the machine runs.
    FlowerPiskyWithWaypoints* pisky = EnemySensing<FlowerPiskyWithWaypoints>({}, {}, [&](Fsm* machine) {
        StoreActions(machine, "getHit", {update});
        AddVariables(machine->variables->intVariables, {"waypointCounter"});
        AddVariables(machine->variables->vector2Variables, {"nextWaypointPosition"});
        AddVariables(machine->variables->floatVariables, {"waypointWaitTime"});
    });
    // Each waypoint's x is its own index, so the x read back from the machine tells which waypoint
    // was chosen.
    auto* circuit = ScriptNewArray<Vector2>(3);
    for (int32_t i = 0; i < 3; ++i)
        (*circuit)[i] = Vector2(static_cast<float>(i), 10.0f);
    pisky->set_waypoints(circuit);
    Fsm* machine = MachineOf(pisky);
    std::vector<float> targets;
    std::vector<int32_t> counters;
    // Four entries on three waypoints take in one wrap. The counter already names the next
    // waypoint when it is read: the third entry aims at 2 and leaves 2 + 1 = 3, wrapped to 0, so
    // the fourth aims at 0 and leaves 1.
    for (int i = 0; i < 4; ++i)
    {
        Enter(pisky, "getHit");
        targets.push_back(machine->GetFsmVector2(Framework::Text("nextWaypointPosition"))->get_Value().x);
        counters.push_back(machine->GetFsmInt(Framework::Text("waypointCounter"))->get_Value());
        EXPECT_TRUE(Loaded<FsmStateAction>(pisky, "getHit")->get_Finished());
        Enter(pisky, "idle");
    }
    EXPECT_EQ(targets, (std::vector<float>{0.0f, 1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(counters, (std::vector<int32_t>{1, 2, 0, 1}));

    // A counter below 0 (damaged data) starts the circuit again at the first waypoint.
    machine->GetFsmInt(Framework::Text("waypointCounter"))->set_Value(-3);
    // Opened just before the entry under test. The -3 is reported and replaced by 0, so the target
    // is waypoint 0 and the counter goes on to 1.
    ConsoleCapture console;
    Enter(pisky, "getHit");
    EXPECT_NE(console.Text().find("waypointCounter -3 names no waypoint"), std::string::npos) << console.Text();
    EXPECT_EQ(machine->GetFsmVector2(Framework::Text("nextWaypointPosition"))->get_Value().x, 0.0f);
    EXPECT_EQ(machine->GetFsmInt(Framework::Text("waypointCounter"))->get_Value(), 1);
}

TEST_F(FlyingFamilyTest, APiskyWithoutACircuitWaitsForEverUnfinished)
{
    auto* update = ScriptNew<FlowerPiskyUpdateWaypointAction>();
    // No call to set_waypoints follows, so the action meets a pisky without a circuit.
    FlowerPiskyWithWaypoints* pisky = EnemySensing<FlowerPiskyWithWaypoints>({}, {}, [&](Fsm* machine) {
        StoreActions(machine, "getHit", {update});
        AddVariables(machine->variables->intVariables, {"waypointCounter"});
        AddVariables(machine->variables->floatVariables, {"waypointWaitTime"});
    });
    Enter(pisky, "getHit");
    // This is the largest finite float, a wait that no run of frames can use up.
    EXPECT_EQ(MachineOf(pisky)->GetFsmFloat(Framework::Text("waypointWaitTime"))->get_Value(), 3.4028235e38f);
    EXPECT_FALSE(Loaded<FsmStateAction>(pisky, "getHit")->get_Finished());
}
}

#include "Game/Presentation/CvPSAnim.h"
#include "ScriptEngine/ParticleSystem.h"

namespace flying_family_tests
{
// A hit clip that completes after its state was left finds no handler of that entry left: a
// handler that stayed would finish the action outside its state (and, piled up, at later entries).
TEST_F(FlyingFamilyTest, APiskysHitClipHandlerGoesWithItsState)
{
    MakeLevel();
    Npc* npc = MakeEnemy("Beetle(Clone)", true, [&](Fsm* machine) {
        StoreActions(machine, "getHit", {ScriptNew<FlowerPiskyGetHitAction>()});
    });
    RevazErevav::GameObject* art = npc->animationController->get_gameObject();
    // The particle system and the animation on it are put on the art before OnInit, so the enemy
    // starts with a clip that can really play and complete.
    art->AddComponent<RevazErevav::ParticleSystem>();
    npc->animationController->m_characterAnimation = art->AddComponent<CvPSAnim>();
    npc->OnInit(nullptr);
    RunFrame();
    auto* hit = Loaded<FlowerPiskyGetHitAction>(npc, "getHit");
    Enter(npc, "getHit");
    Enter(npc, "idle");
    // Lets the abandoned clip play out while the machine is in "idle". The cap of 400 frames keeps
    // a system that never stops from hanging the test, and the five frames after it leave room for
    // a late completion call.
    for (int frame = 0; frame < 400 && art->GetComponent<RevazErevav::ParticleSystem>()->get_isPlaying(); ++frame)
        RunFrame();
    RunFrames(5);
    EXPECT_FALSE(hit->get_Finished());

    // The counterpart to the check above: it shows that this clip does report its end, so the
    // unfinished action before was not just a clip that stayed silent.
    Enter(npc, "getHit");
    for (int frame = 0; frame < 400 && !hit->get_Finished(); ++frame)
        RunFrame();
    EXPECT_TRUE(hit->get_Finished()) << "within its state the completed clip finishes it";
}
}
