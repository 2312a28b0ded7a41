// The hero's movement controller: the input gate by owner ids, the walking speed with both
// directions held and during a wall jump, and the teleport's landing that pauses the world for one
// fixed step and the frame's end while the hero keeps its clock.
#include <string>
#include <vector>

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Characters/controllers/RigidbodySkinnedBoxController.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/World/Universe.h"
#include "Game/World/World.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmVar.h"
#include "Kits/StateKit/FsmVariables.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "Tests/Game/Characters/BodyScenes.h"

namespace movement_controller_tests
{
namespace SE = RevazErevav;
using Corvane::Speck::ButtonCode;
using Corvane::Speck::ButtonInput;
using Corvane::Speck::GameTime;
using Corvane::Speck::RigidbodySkinnedBoxController;
using Corvane::Speck::TobbinMovementController;
using SE::Vector2;
using SE::Vector3;

// Pause events in the order they were raised, as text. NotePause is a plain function added without
// a target object, so the record has to be global, and the test clears it before use.
std::vector<std::string> g_Pauses;

void NotePause(ScriptObject*, ScriptObject* record)
{
    auto* pause = static_cast<PauseEvent*>(record);
    // A bare "paused" means the pause leaves the hero out. The teleport test compares whole texts,
    // so a pause that also stopped him would fail it.
    g_Pauses.push_back(std::string(pause->get_paused() ? "paused" : "resumed") +
                       (pause->get_pauseTobbin() ? " with the hero" : ""));
}

// The buttons, the loading state, the hero and the universe are statics that outlive a test. SetUp
// saves them before the tests change them, and TearDown writes them back after the base teardown.
class MovementControllerTest : public body_scenes::BodySceneTest
{
protected:
    void SetUp() override
    {
        BodySceneTest::SetUp();
        m_LoadingState = ButtonInput::get_loadingState();
        m_Buttons = ButtonInput::m_currentButtonCodes;
        m_Previous = ButtonInput::m_previousButtonCodes;
        m_Hero = Corvane::Speck::Tobbin::m_instance;
        m_Universe = Corvane::Speck::Universe::instance;
        // Without a loading display the merge keeps what the test holds.
        ButtonInput::SetLoadingState(ButtonInput::LoadingState::NoDisplay);
        Corvane::Speck::Tobbin::m_instance = nullptr;
        m_Controller = Object("Movement")->AddComponent<TobbinMovementController>();
    }
    void TearDown() override
    {
        BodySceneTest::TearDown();
        ButtonInput::SetLoadingState(m_LoadingState);
        ButtonInput::m_currentButtonCodes = m_Buttons;
        ButtonInput::m_previousButtonCodes = m_Previous;
        Corvane::Speck::Tobbin::m_instance = m_Hero;
        Corvane::Speck::Universe::instance = m_Universe;
    }
    static void Hold(ButtonCode buttons) { ButtonInput::m_currentButtonCodes = buttons; }

    TobbinMovementController* m_Controller = nullptr;

private:
    ButtonInput::LoadingState m_LoadingState = ButtonInput::LoadingState::NoDisplay;
    ButtonCode m_Buttons = ButtonCode::None;
    ButtonCode m_Previous = ButtonCode::None;
    Corvane::Speck::Tobbin* m_Hero = nullptr;
    Corvane::Speck::Universe* m_Universe = nullptr;
};

// The gate keeps a set of owner ids, not a count. The cut scene blocks twice and releases once,
// and that one release is enough; the dialogue's second release does not count against the cut
// scene.
TEST_F(MovementControllerTest, InputReturnsOnlyWhenEveryOwnerReleasedIt)
{
    EXPECT_TRUE(m_Controller->get_allowInput());
    m_Controller->InputActive(Framework::Text("dialogue"), false);
    m_Controller->InputActive(Framework::Text("cutscene"), false);
    m_Controller->InputActive(Framework::Text("cutscene"), false);
    m_Controller->InputActive(Framework::Text("dialogue"), true);
    EXPECT_FALSE(m_Controller->get_allowInput()) << "the cut scene still holds it";
    m_Controller->InputActive(Framework::Text("dialogue"), true);
    EXPECT_FALSE(m_Controller->get_allowInput());
    m_Controller->InputActive(Framework::Text("cutscene"), true);
    EXPECT_TRUE(m_Controller->get_allowInput());

    // Blocked under null and released under the empty text: were these two owners, the input would
    // stay blocked.
    m_Controller->InputActive(nullptr, false);
    m_Controller->InputActive(Framework::Text(""), true);
    EXPECT_TRUE(m_Controller->get_allowInput()) << "an absent id is the empty one";
}

// Walk speed is direction times movement speed plus the shift. With speed 4 and shift 0.5, left
// gives -4 + 0.5 = -3.5 and right 4 + 0.5 = 4.5. The argument chooses where the direction comes
// from: true takes the held buttons, false the facing.
TEST_F(MovementControllerTest, BothDirectionsHeldWalkLeftAndAWallJumpHandsOverToTheSteering)
{
    m_Controller->m_currentMovementSpeed = 4.0f;
    m_Controller->horizontalVelocityShift = 0.5f;
    Hold(ButtonCode::Left | ButtonCode::Right);
    EXPECT_EQ(m_Controller->GetWalkSpeed(true), -3.5f);
    m_Controller->set_facingRight(true);
    EXPECT_EQ(m_Controller->GetWalkSpeed(false), 4.5f) << "the facing direction without input";
    Hold(ButtonCode::None);
    EXPECT_EQ(m_Controller->GetWalkSpeed(true), 0.5f) << "the shift alone";
    m_Controller->InputActive(Framework::Text("cutscene"), false);
    Hold(ButtonCode::Right);
    EXPECT_EQ(m_Controller->GetWalkSpeed(true), 0.5f) << "blocked input walks nowhere";
    m_Controller->InputActive(Framework::Text("cutscene"), true);

    // A wall jump of 0.3 s pushing at 6, at its middle.
    m_Controller->horizontalVelocityShift = 0.0f;
    // Halfway through, push and steering count equally: Right is still held, so 0.5 * 6 + 0.5 * 4
    // = 5.
    const float now = GameTime::get_gameTime();
    m_Controller->wallJumpInitialHorizontalVelocityModifier = 6.0f;
    m_Controller->wallJumpStartGameTime = now - 0.15f;
    m_Controller->wallJumpEndGameTime = now + 0.15f;
    EXPECT_TRUE(m_Controller->get_wallJumping());
    EXPECT_NEAR(m_Controller->GetWalkSpeed(true), 5.0f, 1e-4f);
    // The end is exclusive: at exactly the end time the wall jump is over and its push is 0.
    m_Controller->wallJumpEndGameTime = now;
    EXPECT_EQ(m_Controller->get_wallJumpHorizontalVelocityModifier(), 0.0f) << "outside a wall jump";
}

// The box is 2 high and its position is its middle, so subtracting 1 gives the feet. The ground's
// top is at 0, so a landed hero is at 1.001, a skin of 0.001 above it.
TEST_F(MovementControllerTest, ATeleportLandsTwiceAroundOneFixedStepAndTheFramesEnd)
{
    StaticBox("Ground", 0.0f, -0.5f, 10.0f, 1.0f);
    SE::GameObject* body = KinematicBody("Hero", 0.0f, 4.0f, 1.0f, 2.0f);
    auto* box = body->AddComponent<RigidbodySkinnedBoxController>();
    m_Controller->m_characterController = box;
    SE::GameObject* level = Object("Level");
    auto* universe = level->AddComponent<Corvane::Speck::Universe>();
    auto* world = Object("World")->AddComponent<Corvane::Speck::World>();
    universe->m_frontWorld = world;
    Corvane::Speck::Universe::instance = universe;
    EventBusHandler* listener = EventBusHandler::Make(&NotePause, nullptr);
    EventBus::get_instance()->AddListener<PauseEvent>(listener);
    g_Pauses.clear();
    Step();

    // The request is spent by the first room change; a second one leaves the hero where he is.
    m_Controller->GoToGroundAtRoomChange();
    world->DispatchActiveRoomChanged();
    EXPECT_NEAR(box->get_position().y - 1.0f, 0.001f, 1e-5f) << "landed at once";
    EXPECT_EQ(g_Pauses, (std::vector<std::string>{"paused"}));
    body->get_transform()->set_position(Vector3(0.0f, 3.0f, 0.0f));
    world->DispatchActiveRoomChanged();
    EXPECT_NEAR(box->get_position().y, 3.0f, 1e-5f) << "once per request";

    // This step covers the fixed step and the frame's end, so both the second landing, from 3 down
    // to 1.001, and the resume show up after it.
    Step();
    EXPECT_NEAR(box->get_position().y - 1.0f, 0.001f, 1e-5f) << "landed again at the frame's end";
    EXPECT_EQ(g_Pauses, (std::vector<std::string>{"paused", "resumed"}));
    // The listener is taken off the shared bus, or it could go on writing to g_Pauses after this
    // test.
    EventBus::get_instance()->RemoveListener<PauseEvent>(listener);
}

// A machine of two states, "<name>" and "<name>Hurt", which "getHit" enters from anywhere.
StateWorks::StateKit::Fsm* HurtMachine(const std::string& name)
{
    using namespace StateWorks::StateKit;
    auto* machine = ScriptNew<Fsm>();
    machine->name = Framework::Text(name.c_str());
    machine->states = ScriptNewArray<FsmState*>(2);
    const std::string names[] = {name, name + "Hurt"};
    for (int32_t i = 0; i < 2; ++i)
    {
        auto* state = ScriptNew<FsmState>(machine);
        state->name = Framework::Text(names[i].c_str());
        // The states have no transitions of their own, so the global one below is the only way
        // from one to the other.
        state->transitions = ScriptNewArray<FsmTransition*>(0);
        (*machine->states)[i] = state;
    }
    auto* transition = ScriptNew<FsmTransition>();
    // The one event of that name every machine shares.
    FsmEvent* hit = FsmEvent::GetFsmEvent(Framework::Text("getHit"));
    transition->fsmEvent = hit;
    transition->toState = Framework::Text(names[1].c_str());
    machine->globalTransitions = ScriptNewArray<FsmTransition*>(1);
    (*machine->globalTransitions)[0] = transition;
    machine->events = ScriptNewArray<FsmEvent*>(1);
    (*machine->events)[0] = hit;
    machine->startState = Framework::Text(name.c_str());
    machine->variables = ScriptNew<FsmVariables>();
    // HitTaken writes the hit's direction into a variable of this name, and the test reads it
    // back.
    machine->variables->vector3Variables = ScriptNewArray<FsmVector3*>(1);
    (*machine->variables->vector3Variables)[0] = ScriptNew<FsmVector3>(Framework::Text("tobbinVelocity"));
    return machine;
}

// State names carry their machine's name, so the active state shows which machine took the hit.
TEST_F(MovementControllerTest, AHitReachesOnlyTheActiveSubMachine)
{
    using namespace StateWorks::StateKit;
    auto* component = m_Controller->get_gameObject()->AddComponent<StateKitFSM>();
    component->fsm = HurtMachine("walk");
    m_Controller->set_movementFsm(component);
    // The step starts the movement machine in "walk", so the first hit meets two running machines.
    Step();
    Fsm* swim = HurtMachine("swim");
    component->get_Fsm()->get_SubFsmList()->Add(swim);
    // Added by hand to a machine already running, so it is also initialised with the owning
    // component and then started by hand.
    swim->Init(component);
    swim->Start();
    ASSERT_TRUE(swim->get_Active());

    m_Controller->HitTaken(Vector2(-1.0f, 0.5f));
    EXPECT_EQ(Framework::Utf8(swim->get_ActiveStateName()), "swimHurt");
    EXPECT_EQ(Framework::Utf8(component->get_Fsm()->get_ActiveStateName()), "walk") << "not the movement machine";
    // The direction is stored in the movement machine's variable even though the event went to the
    // sub-machine.
    const Vector3 direction = component->get_Fsm()->GetFsmVector3(Framework::Text("tobbinVelocity"))->get_Value();
    EXPECT_EQ(direction, Vector3(-1.0f, 0.5f, 0.0f));

    // With the sub-machine stopped, the same call falls back to the movement machine, whose state
    // is read after a step.
    swim->Stop();
    m_Controller->HitTaken(Vector2(1.0f, 0.0f));
    Step();
    EXPECT_EQ(Framework::Utf8(component->get_Fsm()->get_ActiveStateName()), "walkHurt") << "no sub-machine is active";
}
}
