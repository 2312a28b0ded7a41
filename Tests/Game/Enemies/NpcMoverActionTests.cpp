// The enemy movers in the enemy's machine: the figure eight's laps, a move by a distance that ends
// on its target, the snap of a glide that starts there, deceleration to a floor speed and the
// homing enemy that waits until it has been on camera, and the steam enemy that lacks its steam.
#include <cmath>

#include "Game/Enemies/NpcMoverActions.h"
#include "Game/Framework/FrameworkText.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"

namespace npc_mover_action_tests
{
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

// Puts movement actions into an enemy's state machine, advances frames and compares the resulting
// positions and velocities with values worked out by hand. An action is built first and stored in
// the "idle" or "getHit" state; the machine runs its own loaded copy, so whatever is set once the
// enemy exists goes through Loaded. The steam action sits in "getHit", so its tests start it with
// Enter, and one of them leaves that state again to see the push end.
class NpcMoverActionTest : public enemy_action_fixture::EnemyActionTest
{
};

TEST_F(NpcMoverActionTest, AFigureEightRunsALapASecondAlternatingBetweenItsTwoEllipses)
{
    auto* eight = ScriptNew<MoveInFigure8Action>();
    // A speed of 2 pi is one turn a second, so the 40 frames of 0.025 s between two samples are
    // one full lap. The first sample, 7 frames or 0.175 s in, is about 63 degrees round, well away
    // from the points where x is 0.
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
    // The ellipses touch 1 above the pivot, so a lap later the height is mirrored there: 0.45 at
    // first would become 1.55.
    EXPECT_NEAR(second.y, 2.0f - first.y, 2e-3f);
    EXPECT_NEAR(third.x, first.x, 2e-3f);
    EXPECT_NEAR(third.y, first.y, 2e-3f);
    // The comparisons above would hold just as well for laps run the other way round; the sign of
    // x settles the side.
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
    // The action moves the object held by this variable, not the enemy whose machine runs it.
    move->movingObject = variable;
    move->velocity = Vector3(2.0f, 0.0f, 0.0f);
    move->distance = 3.0f;
    Npc* npc = MakeEnemy("Beetle(Clone)", true, [&](Fsm* machine) { StoreActions(machine, "idle", {move}); });
    npc->OnInit(nullptr);
    auto* loaded = Loaded<MoveByAction>(npc, "idle");
    int frames = 0;
    // The cap of 100 frames makes an action that does not finish fail the range check below
    // instead of hanging the test.
    while (!loaded->get_Finished() && frames < 100)
    {
        RunFrame();
        ++frames;
    }
    // 3 units at 2 a second take 1.5 s, which is 45 frames; the range leaves one frame either way
    // for rounding in the summed steps.
    EXPECT_GE(frames, 44);
    EXPECT_LE(frames, 46) << "1.5 s at 30 frames a second, a landing exactly on the target included";
    // Compared exactly on purpose: 45 rounded steps of 2/30 need not add up to 3, so the last step
    // has to land on the target.
    EXPECT_EQ(moved->get_transform()->get_position().x, 3.0f);
}

TEST_F(NpcMoverActionTest, AGlideThatStartsAtItsTargetSnapsAndFinishes)
{
    auto* glide = ScriptNew<NpcGoToPositionAction>();
    // The enemy stands at x 2, so the target is 0.0005 away. Asking for 2.0005 afterwards tells a
    // real snap from an action that merely finishes where it is.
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
    // Half a unit a second lies below the floor of 1, so a single frame must raise it.
    decelerate->set_velocity(Vector2(0.5f, 0.0f));
    RunFrame();
    EXPECT_NEAR(controller->get_velocity().get_magnitude(), 1.0f, 1e-4f);
    decelerate->set_velocity(Vector2(0.0f, -3.0f));
    RunFrames(30);
    // 30 frames are one second, taking 3 down to 2 with the direction kept. The tolerance covers
    // one frame's change of about 0.033.
    EXPECT_NEAR(controller->get_velocity().y, -2.0f, 0.05f) << "one unit a second slower";
}

TEST_F(NpcMoverActionTest, TheHomingEnemyWaitsUntilItHasBeenOnCamera)
{
    MakeCamera();
    Npc* npc = EnemySensing({ScriptNew<HomeyMovementAction>()}, {});
    RigidbodySkinnedBoxController* controller = GiveController(npc);
    // The hero is 42 units to the left of the enemy, so a homing enemy would already have some
    // velocity; exactly 0 means it is still waiting.
    MakeHero()->get_transform()->set_position(Vector3(-40.0f, -0.5f, 0.0f));
    RunFrames(5);
    EXPECT_EQ(controller->get_velocity().get_magnitude(), 0.0f) << "in sight but never on camera";
}
}

#include "Game/Characters/StatusEffectController.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Doodads/RotatableSteam.h"
#include "Game/Doodads/SteamColumn.h"

namespace npc_mover_action_tests
{
// The hero's extra velocity kept under the steam's key.
float VentPush(Tobbin* hero)
{
    for (const auto& entry : hero->m_statusEffectController->m_additionalVelocities)
        if (Framework::Utf8(entry.key) == AirVentEnemyBlowAction::_airVentAddVeloKey)
            return entry.value.x;
    // Stands for "no entry under the key", and is kept apart from 0, which is what a push that has
    // ended leaves in its entry.
    return -1000.0f;
}

TEST_F(NpcMoverActionTest, TheSteamPushesASmallHeroBackNotTheBiggestAndStopsAtTheExit)
{
    RevazErevav::GameObject* steamPrefab = Object("Steam");
    steamPrefab->SetActive(false);
    auto* blow = ScriptNew<AirVentEnemyBlowAction>();
    blow->m_steamColliderPrefab = steamPrefab->AddComponent<RotatableSteam>();
    Npc* npc = EnemySensing({}, {}, [&](Fsm* machine) { StoreActions(machine, "getHit", {blow}); });
    GiveController(npc);
    Tobbin* hero = MakeHero();
    // The action needs both controllers on the hero: the push is stored among the status
    // controller's additional velocities, and its size is checked against the movement speed set
    // below.
    hero->m_statusEffectController = ScriptNew<StatusEffectController>();
    auto* movement = hero->get_gameObject()->AddComponent<TobbinMovementController>();
    movement->m_currentMovementSpeed = 4.0f;
    hero->m_tobbinMovementController = movement;
    Enter(npc, "getHit");
    auto* loaded = Loaded<AirVentEnemyBlowAction>(npc, "getHit");
    ASSERT_NE(loaded->get_steam(), nullptr);
    EXPECT_TRUE(loaded->get_steam()->get_isRunning());
    EXPECT_EQ(loaded->Push(), 0.0f) << "the steam touches nobody yet";
    // Sets the contact by hand, so the push can be checked without moving the hero into the steam.
    static_cast<SteamColumn*>(loaded->get_steam())->m_isTriggeringTobbin = true;
    // With the hero moving at 4, level 1 is pushed at 6.0 and level 2 at 4.4, both faster than
    // that speed, while level 3 is not pushed at all.
    const std::pair<int32_t, float> cases[] = {{1, 6.0f}, {2, 4.4f}, {3, 0.0f}};
    for (auto [level, push] : cases)
    {
        hero->get_stats()->set_level(level);
        EXPECT_NEAR(loaded->Push(), push, 1e-4f) << "level " << level;
    }
    // Back to level 1, because at level 3 the push is 0 and turning the enemy would show nothing.
    hero->get_stats()->set_level(1);
    npc->get_transform()->set_right(Vector3::get_left());
    EXPECT_NEAR(loaded->Push(), -6.0f, 1e-4f) << "blowing to the left";
    // Push only works out the value; the update is what writes it to the hero.
    loaded->DoUpdate();
    EXPECT_NEAR(VentPush(hero), -6.0f, 1e-4f);
    Enter(npc, "idle");
    EXPECT_EQ(VentPush(hero), 0.0f) << "gone with the state";
    EXPECT_FALSE(loaded->get_steam()->get_isRunning());
}
}

#include "Tests/Support/ConsoleCapture.h"

namespace npc_mover_action_tests
{
TEST_F(NpcMoverActionTest, ASteamEnemyWithoutItsSteamOrControllerSaysWhichAndEnds)
{
    // Each case leaves out one part and supplies the other, so the message can only be about the
    // part that is absent.
    const std::pair<bool, const char*> cases[] = {
        {true, "} AirVentEnemyBlowAction on Beetle has no m_steamColliderPrefab."},
        {false, "} AirVentEnemyBlowAction on Beetle has no controller."},
    };
    for (auto [withController, error] : cases)
    {
        SCOPED_TRACE(error);
        auto* blow = ScriptNew<AirVentEnemyBlowAction>();
        if (!withController)
        {
            RevazErevav::GameObject* steamPrefab = Object("Steam");
            steamPrefab->SetActive(false);
            blow->m_steamColliderPrefab = steamPrefab->AddComponent<RotatableSteam>();
        }
        Npc* npc = EnemySensing({}, {}, [&](Fsm* machine) { StoreActions(machine, "getHit", {blow}); });
        if (withController)
            GiveController(npc);
        // Opened after the enemy is built, so the text searched is what entering "getHit" prints.
        ConsoleCapture console;
        Enter(npc, "getHit");
        EXPECT_NE(console.Text().find(error), std::string::npos) << console.Text();
        EXPECT_FALSE(Active(Loaded<FsmStateAction>(npc, "getHit"))) << "the action finished";
    }
}
}
