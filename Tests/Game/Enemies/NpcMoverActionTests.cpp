// The enemy movers in the enemy's machine: the figure eight's laps, a move by a distance that ends
// on its target, the snap of a glide that starts there, deceleration to a floor speed and the
// homing enemy that waits until it has been on camera.
#include <cmath>

#include "Game/Enemies/NpcMoverActions.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"

namespace npc_mover_action_tests
{
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

class NpcMoverActionTest : public enemy_action_fixture::EnemyActionTest
{
};

TEST_F(NpcMoverActionTest, AFigureEightRunsALapASecondAlternatingBetweenItsTwoEllipses)
{
    auto* eight = ScriptNew<MoveInFigure8Action>();
    eight->m_Speed = 2.0f * 3.14159265f;
    eight->m_XScale = 1.0f;
    eight->m_YScale = 1.0f;
    eight->figure8 = true;
    Npc* npc = EnemySensing({eight}, {});
    const Vector3 pivot(2.0f, -0.5f, 0.0f);
    RunFrames(7, 0.025);
    // A second later the same point of the raised ellipse, mirrored about its touching top; two
    // seconds later the same point again.
    const Vector3 first = npc->get_transform()->get_position() - pivot;
    RunFrames(40, 0.025);
    const Vector3 second = npc->get_transform()->get_position() - pivot;
    RunFrames(40, 0.025);
    const Vector3 third = npc->get_transform()->get_position() - pivot;
    EXPECT_NEAR(second.x, first.x, 2e-3f);
    EXPECT_NEAR(second.y, 2.0f - first.y, 2e-3f);
    EXPECT_NEAR(third.x, first.x, 2e-3f);
    EXPECT_NEAR(third.y, first.y, 2e-3f);
    EXPECT_GT(first.x, 0.5f) << "a quarter lap in, on the right";
    EXPECT_LT(std::fabs(first.y), 1.0f);
}

TEST_F(NpcMoverActionTest, AMoveByEndsExactlyOnItsTargetAfterDistanceOverSpeed)
{
    MakeLevel();
    RevazErevav::GameObject* moved = Object("Moved");
    auto* move = ScriptNew<MoveByAction>();
    auto* variable = ScriptNew<FsmGameObject>();
    variable->set_Value(moved);
    move->movingObject = variable;
    move->velocity = Vector3(2.0f, 0.0f, 0.0f);
    move->distance = 3.0f;
    Npc* npc = MakeEnemy("Beetle(Clone)", true, [&](Fsm* machine) { StoreActions(machine, "idle", {move}); });
    npc->OnInit(nullptr);
    auto* loaded = Loaded<MoveByAction>(npc, "idle");
    int frames = 0;
    while (!loaded->get_Finished() && frames < 100)
    {
        RunFrame();
        ++frames;
    }
    EXPECT_GE(frames, 44);
    EXPECT_LE(frames, 46) << "1.5 s at 30 frames a second, a landing exactly on the target included";
    EXPECT_EQ(moved->get_transform()->get_position().x, 3.0f);
}

TEST_F(NpcMoverActionTest, AGlideThatStartsAtItsTargetSnapsAndFinishes)
{
    auto* glide = ScriptNew<NpcGoToPositionAction>();
    glide->localPosition = Vector2(2.0005f, -0.5f);
    Npc* npc = EnemySensing({glide}, {});
    EXPECT_TRUE(Loaded<FsmStateAction>(npc, "idle")->get_Finished());
    EXPECT_EQ(npc->get_transform()->get_localPosition().x, 2.0005f);
}

TEST_F(NpcMoverActionTest, DecelerationRaisesASlowSpeedToTheFloorAndLowersAFastOne)
{
    Npc* npc = EnemySensing({ScriptNew<NpcDecelerateAction>()}, {});
    RigidbodySkinnedBoxController* controller = GiveController(npc);
    auto* decelerate = Loaded<NpcDecelerateAction>(npc, "idle");
    decelerate->set_velocity(Vector2(0.5f, 0.0f));
    RunFrame();
    EXPECT_NEAR(controller->get_velocity().get_magnitude(), 1.0f, 1e-4f);
    decelerate->set_velocity(Vector2(0.0f, -3.0f));
    RunFrames(30);
    EXPECT_NEAR(controller->get_velocity().y, -2.0f, 0.05f) << "one unit a second slower";
}

TEST_F(NpcMoverActionTest, TheHomingEnemyWaitsUntilItHasBeenOnCamera)
{
    MakeCamera();
    Npc* npc = EnemySensing({ScriptNew<HomeyMovementAction>()}, {});
    RigidbodySkinnedBoxController* controller = GiveController(npc);
    MakeHero()->get_transform()->set_position(Vector3(-40.0f, -0.5f, 0.0f));
    RunFrames(5);
    EXPECT_EQ(controller->get_velocity().get_magnitude(), 0.0f) << "in sight but never on camera";
}
}
