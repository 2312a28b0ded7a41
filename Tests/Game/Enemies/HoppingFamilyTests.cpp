// The hop cycle's start and its first states: the take-off speeds (none for no height, the
// distance covered in a whole flight), the jumping enemy's defaults, an idle without a transition
// and a small frawg facing left.
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/JumpHeightParameter.h"
#include "Game/Enemies/HoppingEnemyActions.h"
#include "Game/Enemies/JumpingNpc.h"
#include "Game/Enemies/JumpingNpcInitAction.h"
#include "Game/Framework/FrameworkText.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"
#include "Tests/Support/ConsoleCapture.h"

#include <limits>
#include <string>

namespace hopping_family_tests
{
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

// The enemy's actions pass their results through named variables of its state machine, so the
// tests of this family read those variables back by name once the states have run.
class HoppingFamilyTest : public enemy_action_fixture::EnemyActionTest
{
protected:
    // Each test calls this in its set-up callback, before the machine starts, because the hop
    // actions read and write these variables by name. The order matters too: the small frawg's
    // test fills the first vector by index and expects it to be the one the jump reads.
    static void HopVariables(Fsm* machine)
    {
        AddVariables(machine->variables->vector2Variables, {"initialJumpVelocity", "jumpVelocity"});
        AddVariables(machine->variables->floatVariables, {"idleDuration", "intervalDuration"});
    }
    static Vector2 Vector(Npc* npc, const char* name)
    {
        return MachineOf(npc)->GetFsmVector2(Framework::Text(name))->get_Value();
    }
    static float Float(Npc* npc, const char* name) { return MachineOf(npc)->GetFsmFloat(Framework::Text(name))->get_Value(); }
};

TEST_F(HoppingFamilyTest, TheTakeOffRisesToTheHeightAndCoversTheDistanceInAWholeFlight)
{
    auto* init = ScriptNew<SlimeBlobbleInitAction>();
    init->jumpHeight = 2.0f;
    init->jumpHorizontalDistance = 3.0f;
    // The second action goes into another state of the same enemy. Both write the same variable,
    // so entering getHit shows what a height of 0 leaves behind after a real take-off.
    auto* flat = ScriptNew<SlimeBlobbleInitAction>();
    flat->jumpHeight = 0.0f;
    flat->jumpHorizontalDistance = 3.0f;
    Npc* npc = EnemySensing({init}, {}, [&](Fsm* machine) {
        HopVariables(machine);
        StoreActions(machine, "getHit", {flat});
    });
    const float g = RevazErevav::Physics::get_gravity().y;
    const Vector2 takeOff = Vector(npc, "initialJumpVelocity");
    // Gravity's y is negative, hence the minus sign under the root. With a gravity of -10, for
    // example, a height of 2 needs the root of 40, about 6.32 upward.
    EXPECT_NEAR(takeOff.y, std::sqrt(-2.0f * g * 2.0f), 1e-4f);
    // The flight lasts twice the rise, 2 * 6.32 / 10 = 1.26 s in that example, so a distance of 3
    // needs about 2.37 sideways. Counting only the rise would carry the enemy twice as far.
    EXPECT_NEAR(takeOff.x * (2.0f * takeOff.y / -g), 3.0f, 1e-4f) << "the distance over the time up and down";
    EXPECT_EQ(Float(npc, "idleDuration"), 1.0f);
    EXPECT_EQ(Float(npc, "intervalDuration"), 1.0f);
    // The variable holds the first take-off until now, so a zero here must have been written by
    // the second action and is not just a starting value.
    Enter(npc, "getHit");
    EXPECT_EQ(Vector(npc, "initialJumpVelocity"), Vector2(0.0f, 0.0f)) << "no height: no take-off, and no division by it";
}

TEST_F(HoppingFamilyTest, AJumpingEnemyPlacedWithoutDelayOrIntervalLeapsEverySecond)
{
    auto* init = ScriptNew<JumpingNpcInitAction>();
    MakeLevel();
    // The init action sits in getHit and not in the starting state, so it runs only when the test
    // enters that state, after OnInit has handed the parameters to the enemy.
    JumpingNpc* jumper = MakeEnemy<JumpingNpc>("Beetle(Clone)", true, [&](Fsm* machine) {
        HopVariables(machine);
        StoreActions(machine, "getHit", {init});
    });
    // Only a height and a distance are passed. The delay and the interval have no parameter here,
    // so the values of 1 below are the enemy's own defaults.
    auto* parameters = ScriptNewArray<DoodadParameters*>(2);
    auto* height = jumper->get_gameObject()->AddComponent<JumpHeightParameter>();
    height->m_jumpHeight = 3.0f;
    auto* distance = jumper->get_gameObject()->AddComponent<HorizontalDistanceParameter>();
    distance->m_distance = 2.0f;
    (*parameters)[0] = height;
    (*parameters)[1] = distance;
    jumper->OnInit(parameters);
    EXPECT_EQ(jumper->get_jumpDelay(), 1.0f);
    EXPECT_EQ(jumper->get_jumpInterval(), 1.0f);
    EXPECT_EQ(jumper->get_horizontalJumpDistance(), 2.0f);
    EXPECT_EQ(jumper->get_originalY(), -0.5f);
    Enter(jumper, "getHit");
    EXPECT_GT(Vector(jumper, "initialJumpVelocity").x, 0.0f) << "the distance is used without an interval";
}

TEST_F(HoppingFamilyTest, AnIdleWithoutATransitionFinishesOnEntry)
{
    // The action's m_transition stays unset, so there is no event to send when the idle time is
    // over. It finishes while the enemy starts, before any frame is run.
    Npc* npc = EnemySensing({ScriptNew<SlimeBlobbleIdleAction>()}, {}, &HopVariables);
    EXPECT_TRUE(Loaded<FsmStateAction>(npc, "idle")->get_Finished());
}

// An idle time that is no number (a damaged delay) would never be reached and keep the hopper idle
// for good: the idle ends at once with a warning and the hop goes on.
TEST_F(HoppingFamilyTest, AnIdleTimeThatIsNoNumberEndsTheIdleAtOnce)
{
    auto* idle = ScriptNew<SlimeBlobbleIdleAction>();
    idle->m_transition = EventNamed("hop");
    ConsoleCapture console;
    Npc* npc = EnemySensing({}, {"hop"}, [&](Fsm* machine) {
        HopVariables(machine);
        // The value is set while the machine is built, but the idle action reads it only when
        // getHit is entered below.
        machine->GetFsmFloat(Framework::Text("idleDuration"))->set_Value(std::numeric_limits<float>::quiet_NaN());
        StoreActions(machine, "getHit", {idle});
    });
    Enter(npc, "getHit");
    RunFrame();
    EXPECT_EQ(State(npc), "hop");
    // The search starts at the closing bracket, so whatever the log puts before it does not matter
    // to the test.
    EXPECT_NE(console.Text().find("] SlimeBlobbleIdleAction idleDuration is not a number; the idle ends at once."),
              std::string::npos)
        << console.Text();
}

TEST_F(HoppingFamilyTest, ASmallFrawgFacingLeftJumpsLeft)
{
    Npc* npc = EnemySensing({}, {}, [&](Fsm* machine) {
        HopVariables(machine);
        (*machine->variables->vector2Variables)[0]->set_Value(Vector2(2.0f, 8.0f));
        StoreActions(machine, "getHit", {ScriptNew<SmallFrawgJumpAction>()});
    });
    // The facing is set before the state is entered, because the jump turns its direction on
    // entry: x changes its sign, from 2 to -2, and the upward 8 stays.
    npc->get_transform()->set_right(Vector3::get_left());
    Enter(npc, "getHit");
    EXPECT_EQ(Vector(npc, "jumpVelocity"), Vector2(-2.0f, 8.0f));
}
}
