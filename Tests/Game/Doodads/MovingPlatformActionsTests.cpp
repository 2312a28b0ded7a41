// The moving platform's machine: the trip copied from the parameters, the move to the far end
// (or to the first terrain it runs into) with the trip reversed on leaving, and the pause.
#include <cmath>

#include "Game/Doodads/MovingPlatformActions.h"
#include "Game/Framework/FrameworkText.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmVar.h"
#include "Kits/StateKit/FsmVariables.h"
#include "Tests/Game/Characters/HeroFixture.h"

namespace moving_platform_actions_tests
{
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;
using RevazErevav::GameObject;
using RevazErevav::Vector3;

// The actions are called by hand, with no running machine. What one leaves for the next passes
// through the variables of m_Fsm, so their order within a test matters.
class MovingPlatformActionsTest : public hero_fixture::HeroTest
{
protected:
    void SetUp() override
    {
        HeroTest::SetUp();
        StartClock();
        m_Platform = Object("Platform");
        m_Platform->AddComponent<RevazErevav::BoxCollider>();
        m_MachineObject = Object("Machine");
        // The machine hangs under the platform that holds the parameters. The init action is given
        // this child as its owner, the move and pause actions the platform itself.
        m_MachineObject->get_transform()->SetParent(m_Platform->get_transform(), false);
        auto* parameters = m_Platform->AddComponent<MovingPlatformParameters>();
        // A trip of 4 units at 2 units a second, so two seconds of fixed steps, then a pause of
        // one second.
        parameters->speed = 2.0f;
        parameters->pauseDuration = 1.0f;
        parameters->positionDelta = Vector3(4.0f, 0.0f, 0.0f);
        m_Fsm = ScriptNew<Fsm>();
        // The variables have to exist under these names before an action looks them up. They start
        // without the trip's values, which the init action fills in.
        m_Fsm->variables = ScriptNew<FsmVariables>();
        m_Fsm->variables->floatVariables = ScriptNewArray<FsmFloat*>(2);
        (*m_Fsm->variables->floatVariables)[0] = ScriptNew<FsmFloat>(Framework::Text("speed"));
        (*m_Fsm->variables->floatVariables)[1] = ScriptNew<FsmFloat>(Framework::Text("pauseDuration"));
        m_Fsm->variables->vector3Variables = ScriptNewArray<FsmVector3*>(1);
        (*m_Fsm->variables->vector3Variables)[0] = ScriptNew<FsmVector3>(Framework::Text("positionDelta"));
    }

    // The machine moves the platform, its owner being the platform itself.
    template <class T>
    T* MakeAction(GameObject* owner)
    {
        auto* action = ScriptNew<T>();
        action->owner = owner;
        action->fsm = m_Fsm;
        return action;
    }

    // Fixed steps until the action finishes, at most `limit`.
    static int StepUntilFinished(MovingPlatformMoveAction* move, int limit)
    {
        // Calls the action directly, without running physics frames. An action that never finishes
        // returns the limit instead of hanging the test.
        int steps = 0;
        while (!move->get_Finished() && steps < limit)
        {
            move->OnFixedUpdate();
            ++steps;
        }
        return steps;
    }

    GameObject* m_Platform = nullptr;
    GameObject* m_MachineObject = nullptr;
    Fsm* m_Fsm = nullptr;
};

TEST_F(MovingPlatformActionsTest, ATripRunsToItsFarEndAndTheNextGoesBack)
{
    MakeAction<MovingPlatformInitAction>(m_MachineObject)->OnEnter();
    EXPECT_EQ(m_Fsm->GetFsmFloat(Framework::Text("speed"))->get_Value(), 2.0f);
    EXPECT_EQ(m_Fsm->GetFsmFloat(Framework::Text("pauseDuration"))->get_Value(), 1.0f);

    auto* move = MakeAction<MovingPlatformMoveAction>(m_Platform);
    move->OnEnter();
    // The distance of one fixed step at speed 2. The trip should take 4 / step of them, give or
    // take one for the last, shortened step.
    const float step = RevazErevav::Time::get_fixedDeltaTime() * 2.0f;
    const int steps = StepUntilFinished(move, 1000);
    EXPECT_TRUE(move->get_Finished());
    EXPECT_NEAR(steps, 4.0f / step, 1.0f);
    EXPECT_NEAR(m_Platform->get_transform()->get_position().x, 4.0f, 1e-4f) << "never past the end";
    move->OnExit();
    // Leaving writes the reversed trip back to the variable, and the next move reads it on
    // entering.
    EXPECT_EQ(m_Fsm->GetFsmVector3(Framework::Text("positionDelta"))->get_Value(), Vector3(-4.0f, 0.0f, 0.0f));

    // Terrain ahead ends the trip early; the next one starts back from where it stopped.
    GameObject* wall = Object("Wall");
    wall->set_layer(TobbinLayers::_terrain);
    // The wall stands on the way back from 4 to 0, so the platform must halt before it gets there.
    wall->get_transform()->set_position(Vector3(1.0f, 0.0f, 0.0f));
    wall->AddComponent<RevazErevav::BoxCollider>();
    // A frame passes so that the new wall is part of the physics before the platform moves towards
    // it.
    RunFrame();
    auto* back = MakeAction<MovingPlatformMoveAction>(m_Platform);
    back->OnEnter();
    StepUntilFinished(back, 1000);
    EXPECT_GT(m_Platform->get_transform()->get_position().x, 2.0f) << "stopped at the wall";
    back->OnExit();
    // The whole 4 units are reversed, not just the part travelled before the wall.
    EXPECT_EQ(m_Fsm->GetFsmVector3(Framework::Text("positionDelta"))->get_Value(), Vector3(4.0f, 0.0f, 0.0f));
}

TEST_F(MovingPlatformActionsTest, APauseWaitsItsDurationAndNothingMovesWhileTheGameIsPaused)
{
    MakeAction<MovingPlatformInitAction>(m_MachineObject)->OnEnter();
    auto* pause = MakeAction<MovingPlatformPauseAction>(m_Platform);
    pause->OnEnter();
    int frames = 0;
    while (!pause->get_Finished() && frames < 100)
    {
        RunFrame();
        pause->OnUpdate();
        ++frames;
    }
    // One second at 30 frames a second.
    EXPECT_NEAR(frames, 30, 1);

    auto* move = MakeAction<MovingPlatformMoveAction>(m_Platform);
    move->OnEnter();
    Pause(true);
    // The steps are called directly, so nothing but the action itself can hold the platform still.
    // It does not get to its end, and the limit of 50 stops the loop.
    StepUntilFinished(move, 50);
    EXPECT_EQ(m_Platform->get_transform()->get_position().x, 0.0f);
    Pause(false);
}

// Stored parameters that are no number count as the defaults, 0: the platform stays where it is
// (carrying no one to no place) and its pause ends at once instead of never.
TEST_F(MovingPlatformActionsTest, ParametersThatAreNoNumberCountAsZero)
{
    auto* parameters = m_Platform->GetComponent<MovingPlatformParameters>();
    // Overwritten before the init action runs, since that is when they are copied.
    parameters->speed = std::nanf("");
    parameters->pauseDuration = std::nanf("");
    parameters->positionDelta = Vector3(std::nanf(""), 1.0f, 0.0f);
    MakeAction<MovingPlatformInitAction>(m_MachineObject)->OnEnter();
    EXPECT_EQ(m_Fsm->GetFsmFloat(Framework::Text("speed"))->get_Value(), 0.0f);
    // Only the component that is NaN becomes 0; the y of 1 is kept.
    EXPECT_EQ(m_Fsm->GetFsmVector3(Framework::Text("positionDelta"))->get_Value(), Vector3(0.0f, 1.0f, 0.0f));

    auto* move = MakeAction<MovingPlatformMoveAction>(m_Platform);
    move->OnEnter();
    StepUntilFinished(move, 10);
    // There is still a trip of 1 upwards, but at speed 0 no step covers any of it.
    EXPECT_EQ(m_Platform->get_transform()->get_position(), Vector3(0.0f, 0.0f, 0.0f));

    auto* pause = MakeAction<MovingPlatformPauseAction>(m_Platform);
    pause->OnEnter();
    // One frame is enough for a pause of 0. Any comparison with NaN is false, so a wait measured
    // against NaN would not end.
    RunFrame();
    pause->OnUpdate();
    EXPECT_TRUE(pause->get_Finished());
}
}
