// The character action base: the owner's movement controller found once (a missing one logged),
// one fixed step of gravity after the ground or the ceiling takes the vertical speed, and the
// removal of one velocity component along the controller's own axes.
#include "Game/Characters/CharacterAction.h"
#include "Game/Characters/controllers/RigidbodySkinnedBoxController.h"
#include "Game/Framework/FrameworkText.h"
#include "Kits/StateKit/Fsm.h"
#include "Tests/Game/Characters/BodyScenes.h"
#include "Tests/Support/ConsoleCapture.h"

namespace character_action_tests
{
using namespace Corvane::Speck;
using RevazErevav::Vector2;

// A movement controller over the box controller on its object.
class BodyMover : public MovementController
{
    SCRIPT_CLASS(BodyMover, MovementController, kGameAssemblyName, "CharacterTests", "BodyMover")
public:
    ICharacter* get_character() override { return nullptr; }
    BaseController* get_controller() const override { return box; }
    void HitTaken(Vector2) override {}

    BaseController* box = nullptr;
};

class GravityStep : public CharacterAction
{
    SCRIPT_CLASS(GravityStep, CharacterAction, kGameAssemblyName, "CharacterTests", "GravityStep")
};

class CharacterActionTest : public body_scenes::BodySceneTest
{
protected:
    // An action of a machine on the object, woken.
    static GravityStep* ActionOn(RevazErevav::GameObject* owner)
    {
        auto* action = ScriptNew<GravityStep>();
        action->fsm = ScriptNew<StateWorks::StateKit::Fsm>();
        action->owner = owner;
        action->Awake();
        return action;
    }

    // A 1 x 2 box controller standing on ground whose top is at y 0, with its mover.
    RigidbodySkinnedBoxController* StandingBody()
    {
        StaticBox("Ground", 0.0f, -0.5f, 40.0f, 1.0f);
        RevazErevav::GameObject* object = KinematicBody("Body", 0.0f, 1.001f, 1.0f, 2.0f);
        auto* body = object->AddComponent<RigidbodySkinnedBoxController>();
        object->AddComponent<BodyMover>()->box = body;
        MakeManager();
        Step(2);
        return body;
    }
};

TEST_F(CharacterActionTest, GroundTakesTheFallBeforeGravityAddsOneStep)
{
    RigidbodySkinnedBoxController* body = StandingBody();
    ASSERT_TRUE(body->get_hitBelow());
    GravityStep* action = ActionOn(body->get_gameObject());
    EXPECT_TRUE(action->get_Fsm()->get_HandleFixedUpdate());
    const float step = -9.81f * GameTime::get_fixedDeltaTime();
    ASSERT_GT(GameTime::get_fixedDeltaTime(), 0.0f);

    action->set_velocity(Vector2(2.0f, -3.0f));
    action->ApplyNormalGravity(1.0f);
    EXPECT_NEAR(action->get_velocity().x, 2.0f, 1e-5f);
    EXPECT_NEAR(action->get_velocity().y, step, 1e-5f) << "the fall is zeroed first";

    action->set_velocity(Vector2(0.0f, 4.0f));
    action->ApplyNormalGravity(0.5f);
    EXPECT_NEAR(action->get_velocity().y, 4.0f + 0.5f * step, 1e-5f) << "rising without a ceiling keeps its speed";

    action->set_velocity(Vector2(1.0f, -3.0f));
    action->ApplyNormalGravity(0.0f);
    EXPECT_EQ(action->get_velocity(), Vector2(1.0f, 0.0f)) << "no gravity: only the contact";

    action->set_velocity(Vector2(3.0f, 5.0f));
    action->RemoveHorizontalVelocity();
    EXPECT_EQ(action->get_velocity(), Vector2(0.0f, 5.0f));
    action->set_velocity(Vector2(3.0f, 5.0f));
    action->RemoveVerticalVelocity();
    EXPECT_EQ(action->get_velocity(), Vector2(3.0f, 0.0f));
}

TEST_F(CharacterActionTest, AnOwnerWithoutAMovementControllerIsLookedUpAgainWithTwoMessages)
{
    GravityStep* action = ActionOn(Object("Loose"));
    ConsoleCapture console;
    EXPECT_EQ(action->get_movementController(), nullptr);
    EXPECT_NE(console.Text().find(" Error getting movementController on Loose during initialization. Attempting to get "
                                  "it again."),
              std::string::npos);
    // Names, not addresses: the line reads the same on every run.
    EXPECT_NE(console.Text().find(" MovementController null was found for Fsm.Owner Loose running script null "
                                  "GravityStep\n"),
              std::string::npos)
        << console.Text();
    action->ApplyNormalGravity(1.0f);

    console.Clear();
    EXPECT_EQ(action->get_characterAnimation(), nullptr);
    EXPECT_NE(console.Text().find(" Missing movementController on Loose"), std::string::npos);
    EXPECT_NE(console.Text().find(" Cannot find the ICharacter associated with Loose"), std::string::npos);
    EXPECT_EQ(action->PlayAnimation(static_cast<StateWorks::StateKit::FsmString*>(nullptr)), 0.0f);
    console.Clear();
    action->PlayAnimation(Framework::Text(""));
    EXPECT_TRUE(console.Text().empty()) << "an empty name asks nothing";
}
}

SCRIPT_MEMBERS(character_action_tests::BodyMover)
{
}

SCRIPT_MEMBERS(character_action_tests::GravityStep)
{
}
