// The ground families in their machines: the Bombee's range (not straight above, none without its
// variable), the shooters' checks of their machine values, the beetle's boundary (never in the air,
// a wall behind it no reason to turn), the walking beetle's art turned with it at a wall, and the
// Goboom's launch away from a hero level with it.
#include "Game/Enemies/BeetleBrowActions.h"
#include "Game/Enemies/BombeeAndMuckshroomActions.h"
#include "Game/Enemies/GoboomActions.h"
#include "Kits/BoneAnimation/AnimationBone.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"
#include "Tests/Support/ConsoleCapture.h"

#include <algorithm>
#include <limits>
#include <string>

namespace ground_family_tests
{
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

// Puts the ground enemies' actions into a state machine and checks how they sense the hero, turn,
// launch and shoot. Actions passed first to EnemySensing belong to "idle" and have been entered by
// the time it returns, while those stored under "getHit" or "dead" wait for Enter. Tests that read
// log lines therefore open their ConsoleCapture before they build the enemy. Loaded fetches an
// action by its state's name for direct questions, and terrain added around the body is given a
// frame to be noticed before the test asks about it.
class GroundFamilyTest : public enemy_action_fixture::EnemyActionTest
{
protected:
    // Terrain boxes around the enemy's 1 x 1 body at (2, -0.5).
    static void Floor() { Block("Floor", TobbinLayers::_terrain, Vector3(2.0f, -1.5f, 0.0f), Vector3(6.0f, 1.0f, 1.0f)); }
    // The wall's left face lies at 3 - 0.5 = 2.5, exactly the body's right side at 2 + 0.5, and it
    // covers the same height, y -1 to 0. The floor's top at -1.5 + 0.5 = -1 meets the body's
    // underside in the same way. Moving the body or either box breaks the contact the boundary
    // tests rely on.
    static void WallOnTheRight()
    {
        Block("Wall", TobbinLayers::_terrain, Vector3(3.0f, -0.5f, 0.0f), Vector3(1.0f, 1.0f, 1.0f));
    }
};

TEST_F(GroundFamilyTest, ABombeeDoesNotCountAHeroWithinThirtyDegreesOfStraightUp)
{
    auto* attack = ScriptNew<BombeeAttackAction>();
    Npc* npc = EnemySensing({}, {}, [&](Fsm* machine) {
        StoreActions(machine, "getHit", {attack});
        AddVariables(machine->variables->floatVariables, {"attackRange"});
        // Written by position, so attackRange has to stay the first float variable of this
        // machine.
        machine->variables->floatVariables->operator[](0)->set_Value(10.0f);
    });
    GiveController(npc);
    auto* bombee = Loaded<BombeeAttackAction>(npc, "getHit");
    Tobbin* hero = MakeHero();
    const Vector3 at = npc->get_transform()->get_position();
    // 29 and 31 close in on the thirty degree limit from both sides, and 90 is a hero level with
    // the Bombee.
    const std::pair<float, bool> cases[] = {{0.0f, false}, {29.0f, false}, {31.0f, true}, {90.0f, true}};
    for (auto [degrees, inRange] : cases)
    {
        const float radians = degrees * 3.14159265f / 180.0f;
        // Sine on x and cosine on y measure the angle from straight up toward the right: 0 degrees
        // gives (0, 4) and 90 gives (4, 0). The distance stays 4, well inside the range of 10, so
        // the angle alone decides.
        hero->get_transform()->set_position(at + Vector3(std::sin(radians), std::cos(radians), 0.0f) * 4.0f);
        EXPECT_EQ(bombee->get_tobbinInRange(), inRange) << degrees << " degrees from up";
    }
    // Level with the Bombee, an angle just accepted, so the refusal can come from nothing but the
    // distance: 10.5 against 10.
    hero->get_transform()->set_position(at + Vector3(10.5f, 0.0f, 0.0f));
    EXPECT_FALSE(bombee->get_tobbinInRange()) << "beyond the range";
}

TEST_F(GroundFamilyTest, ABombeeWithoutItsRangeLogsOnceAndNeverFindsTheHero)
{
    ConsoleCapture console;
    auto* attack = ScriptNew<BombeeAttackAction>();
    Npc* npc = EnemySensing({}, {}, [&](Fsm* machine) { StoreActions(machine, "getHit", {attack}); });
    GiveController(npc);
    // One unit to the side is near and at a good angle, so a false answer points to the missing
    // variable.
    MakeHero()->get_transform()->set_position(npc->get_transform()->get_position() + Vector3(1.0f, 0.0f, 0.0f));
    auto* bombee = Loaded<BombeeAttackAction>(npc, "getHit");
    // Asked twice on purpose: the second question must give the same answer without logging the
    // message again.
    EXPECT_FALSE(bombee->get_tobbinInRange());
    EXPECT_FALSE(bombee->get_tobbinInRange());
    const std::string text = console.Text();
    const std::string message = "} Bombee is missing the FsmFloat variable attackRange";
    ASSERT_NE(text.find("{"), std::string::npos);
    EXPECT_NE(text.find(message), std::string::npos);
    // The first and last place of the message are the same when it occurs once. They would also be
    // equal if it were absent, as both searches then return npos, so the check above has to stay
    // with this one.
    EXPECT_EQ(text.find(message), text.rfind(message)) << "once";
}

// Every value a shooter's machine leaves wrong logs its own line and finishes the action; a NaN time
// is not above 0 either.
TEST_F(GroundFamilyTest, TheShootersLogEveryValueTheirMachineLeftWrongAndFinish)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Left as created, with no attack count, time or prefab set, so it is expected to log all
    // three of its lines.
    auto* bombee = ScriptNew<BombeeAttackAction>();
    auto* muckshroom = ScriptNew<MuckshroomAttackAction>();
    // The one good value among the Muckshroom's three. Its line is the entry marked false in the
    // table below and must not appear.
    muckshroom->m_consecutiveAttacks = FsmInt::op_Implicit(2);
    muckshroom->m_timeBetweenAttacks = FsmFloat::op_Implicit(nan);
    // The prefab variable is set and holds an object, but no projectile was added to that object,
    // which has to be refused just like an empty prefab.
    auto* plain = ScriptNew<FsmGameObject>();
    plain->set_Value(Object("NoProjectile"));
    muckshroom->m_projectilePrefab = plain;
    auto* idle = ScriptNew<BombeeIdleAction>();
    idle->m_minimumIdleTime = FsmFloat::op_Implicit(nan);
    ConsoleCapture console;
    // One action per state, so each is entered, and reports, on its own. The Bombee's entry
    // happens during this call, which is why its finished flag can be read with no Enter before
    // it.
    Npc* npc = EnemySensing({bombee}, {}, [&](Fsm* machine) {
        StoreActions(machine, "getHit", {muckshroom});
        StoreActions(machine, "dead", {idle});
    });
    EXPECT_TRUE(Loaded<FsmStateAction>(npc, "idle")->get_Finished());
    Enter(npc, "getHit");
    EXPECT_TRUE(Loaded<FsmStateAction>(npc, "getHit")->get_Finished());
    Enter(npc, "dead");
    EXPECT_TRUE(Loaded<FsmStateAction>(npc, "dead")->get_Finished());

    // Both shooters' lines end with this same text, the Muckshroom's included. The idle action
    // words its own ending.
    const std::string where = " Please check the FSM on Bombee's movement controller.";
    const std::pair<std::string, bool> lines[] = {
        {"} Bombee consecutive attacks is not set up properly." + where, true},
        {"} Bombee time between attacks is not set up properly." + where, true},
        {"} Bombee does not have its projectile prefab set up properly." + where, true},
        {"} Muckshroom consecutive attacks is not set up properly." + where, false},
        {"} Muckshroom time between attacks is not set up properly." + where, true},
        {"} Muckshroom does not have its projectile prefab set up properly." + where, true},
        {"} Minimum Idle Time for Bombee is not set properly. Please check the FSM on its movement controller.", true}};
    const std::string text = console.Text();
    // Compares presence with the expected flag, so the loop catches a line that is missing as well
    // as one that should not be there.
    for (const auto& [line, logged] : lines)
        EXPECT_EQ(text.find(line) != std::string::npos, logged) << line << "\n" << text;
}

TEST_F(GroundFamilyTest, ABeetleInTheAirNeverTurnsAndAWallBehindItIsNoBoundary)
{
    Npc* npc = EnemySensing({ScriptNew<BeetleBrowAction>()}, {});
    GiveController(npc);
    auto* beetle = Loaded<BeetleBrowAction>(npc, "idle");
    // The wall comes first and the floor later, so the same contact is judged once in the air and
    // once on the ground.
    WallOnTheRight();
    RunFrame();
    beetle->set_facingRight(true);
    EXPECT_FALSE(beetle->HitBoundary()) << "in the air, against a wall";
    Floor();
    RunFrame();
    EXPECT_TRUE(beetle->HitBoundary()) << "grounded, against the wall ahead";
    // No frame runs after this turn: HitBoundary has to answer from the new facing with the
    // surroundings unchanged.
    beetle->set_facingRight(false);
    EXPECT_FALSE(beetle->HitBoundary()) << "the wall is behind it";
}

TEST_F(GroundFamilyTest, AWalkingBeetleThatTurnsAtAWallShowsItsArtTurnedTheWayItNowWalks)
{
    Npc* npc = EnemySensing({ScriptNew<BeetleBrowMoveAction>()}, {});
    GiveController(npc);
    Floor();
    RevazErevav::Transform* art = npc->animationController->get_transform();
    RunFrame();
    // An assertion that stops the test, since a beetle that set out to the left would never meet
    // the wall placed on its right.
    ASSERT_TRUE(npc->get_movementController()->get_facingRight()) << "it sets out the way its art faces";
    EXPECT_GT(art->get_lossyScale().x, 0.0f);
    WallOnTheRight();
    RunFrames(3);
    ASSERT_FALSE(npc->get_movementController()->get_facingRight()) << "turned at the wall";
    EXPECT_LT(art->get_lossyScale().x, 0.0f) << "its art mirrored to the left it walks";
    // A mirrored parent does not undo it: the art's side in the world follows the walk.
    RevazErevav::Transform* root = npc->get_transform();
    // The world scale multiplies the parent's sign with the art's own. An art left at -1 under a
    // root of -1 would show as +1, facing right, so its own scale has to be set again in the frame
    // that follows.
    root->set_localScale(Vector3(-1.0f, 1.0f, 1.0f));
    RunFrame();
    EXPECT_LT(art->get_lossyScale().x, 0.0f);
}

TEST_F(GroundFamilyTest, AGoboomLevelWithTheHeroLaunchesToTheLeft)
{
    Npc* npc = EnemySensing({}, {}, [&](Fsm* machine) { StoreActions(machine, "getHit", {ScriptNew<GoboomLaunchAction>()}); });
    RigidbodySkinnedBoxController* controller = GiveController(npc);
    // Level here means the same x, not the same height: the hero is three units straight above.
    // With no side to flee from, the tie goes to the left, hence the -25 on x.
    MakeHero()->get_transform()->set_position(npc->get_transform()->get_position() + Vector3(0.0f, 3.0f, 0.0f));
    Enter(npc, "getHit");
    EXPECT_EQ(controller->get_velocity().x, -25.0f);
    EXPECT_EQ(controller->get_velocity().y, 10.0f);
}
}

namespace ground_family_tests
{
// Firing at once (no tag, no bone animation): one volley per elapsed interval, what a frame brings
// beyond it kept toward the next; one projectile per spawn point along its right.
TEST_F(GroundFamilyTest, AMuckshroomFiresOneVolleyPerIntervalAndKeepsTheRest)
{
    auto* attack = ScriptNew<MuckshroomAttackAction>();
    // Two volleys complete the action, so it must still be unfinished after the first.
    attack->m_consecutiveAttacks = FsmInt::op_Implicit(2);
    attack->m_timeBetweenAttacks = FsmFloat::op_Implicit(0.1f);
    attack->m_projectileSpeed = FsmFloat::op_Implicit(3.0f);
    // The shooter copies its prefab as it stands (not through the pool), so the stand-in is on, as
    // a prefab asset is; it flies nowhere without a launch.
    RevazErevav::GameObject* templateObject = ProjectilePrefab()->get_gameObject();
    templateObject->SetActive(true);
    auto* prefab = ScriptNew<FsmGameObject>();
    prefab->set_Value(templateObject);
    attack->m_projectilePrefab = prefab;
    Npc* npc = EnemySensing({attack}, {});
    auto* points = ScriptNewArray<RevazErevav::Transform*>(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        RevazErevav::Transform* point = Object("Spout")->get_transform();
        point->SetParent(npc->get_transform(), false);
        // A shot leaves along its point's right at the speed of 3: the first point, turned up,
        // gives (0, 3) and the second, turned left, gives (-3, 0). The different directions keep
        // the two shots apart in the check below.
        point->set_right(i == 0 ? Vector3::get_up() : Vector3::get_left());
        (*points)[i] = point;
    }
    auto* muckshroom = Loaded<MuckshroomAttackAction>(npc, "idle");
    // Set on the loaded action before any of the counted frames run, so the first volley already
    // has both points.
    muckshroom->m_spawnPoints = points;
    RunFrames(4);
    EXPECT_EQ(muckshroom->get_completedAttacks(), 1) << "a tenth of a second: four frames";
    std::vector<Vector2> velocities;
    ScriptArrayOf<Projectile*>* shots = RevazErevav::Object::FindObjectsOfType<Projectile>();
    // The search also meets the active template, which was never launched. Counting initialized
    // projectiles leaves just the volley's shots.
    for (int32_t i = 0; i < shots->GetLength(); ++i)
        if ((*shots)[i]->get_initialized())
            velocities.push_back((*shots)[i]->get_velocity());
    ASSERT_EQ(velocities.size(), 2u) << "one from each spawn point";
    EXPECT_NE(std::find(velocities.begin(), velocities.end(), Vector2(0.0f, 3.0f)), velocities.end());
    EXPECT_FALSE(muckshroom->get_Finished());
    // Three frames are enough here, where the first volley was given four, because the time left
    // over from the first interval counts toward the second.
    RunFrames(3);
    EXPECT_EQ(muckshroom->get_completedAttacks(), 2) << "a third of a frame kept: three more frames";
    EXPECT_TRUE(muckshroom->get_Finished()) << "the last";
}
}

namespace ground_family_tests
{
// A projectile speed that is no finite number would send every shot to NaN or infinity: each
// shooter refuses it at entry with its own line and finishes, and a trigger that comes after
// (the handler stays registered) shoots nothing.
TEST_F(GroundFamilyTest, AShooterWhoseProjectileSpeedIsNoNumberRefusesItAndShootsNothing)
{
    RevazErevav::GameObject* templateObject = ProjectilePrefab()->get_gameObject();
    templateObject->SetActive(true);
    auto* prefab = ScriptNew<FsmGameObject>();
    prefab->set_Value(templateObject);
    auto* bombee = ScriptNew<BombeeAttackAction>();
    auto* muckshroom = ScriptNew<MuckshroomAttackAction>();
    // Two different ways of not being finite, one for each shooter: NaN goes to the Bombee and
    // infinity to the Muckshroom.
    const float speeds[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    bombee->m_projectileSpeed = FsmFloat::op_Implicit(speeds[0]);
    muckshroom->m_projectileSpeed = FsmFloat::op_Implicit(speeds[1]);
    // The count, the time and the prefab are valid for both shooters, so the speed is the one
    // setting left to refuse.
    bombee->m_consecutiveAttacks = FsmInt::op_Implicit(1);
    bombee->m_timeBetweenAttacks = FsmFloat::op_Implicit(0.1f);
    bombee->m_projectilePrefab = prefab;
    muckshroom->m_consecutiveAttacks = FsmInt::op_Implicit(1);
    muckshroom->m_timeBetweenAttacks = FsmFloat::op_Implicit(0.1f);
    muckshroom->m_projectilePrefab = prefab;
    ConsoleCapture console;
    Npc* npc = EnemySensing({bombee}, {}, [&](Fsm* machine) { StoreActions(machine, "getHit", {muckshroom}); });
    MakeHero()->get_transform()->set_position(npc->get_transform()->get_position() + Vector3(2.0f, 0.0f, 0.0f));
    auto* loadedBombee = Loaded<BombeeAttackAction>(npc, "idle");
    EXPECT_TRUE(loadedBombee->get_Finished());
    Enter(npc, "getHit");
    auto* loadedMuckshroom = Loaded<MuckshroomAttackAction>(npc, "getHit");
    EXPECT_TRUE(loadedMuckshroom->get_Finished());
    // Gives the Muckshroom a place to shoot from after its refusal, so a count of no shots cannot
    // be put down to missing spawn points.
    auto* points = ScriptNewArray<RevazErevav::Transform*>(1);
    (*points)[0] = Object("Spout")->get_transform();
    loadedMuckshroom->m_spawnPoints = points;

    auto* trigger = ScriptNew<ZiruvoZedez::UserTriggerEvent>();
    // The handlers are called directly, with both actions already finished, to stand for a trigger
    // that arrives late.
    loadedBombee->OnTrigger(trigger);
    loadedMuckshroom->OnTrigger(trigger);
    int shots = 0;
    ScriptArrayOf<Projectile*>* all = RevazErevav::Object::FindObjectsOfType<Projectile>();
    // The template is active and is found as well, so launched projectiles are counted, not all
    // that exist.
    for (int32_t i = 0; i < all->GetLength(); ++i)
        shots += (*all)[i]->get_initialized() ? 1 : 0;
    EXPECT_EQ(shots, 0);
    const std::string where = " Please check the FSM on Bombee's movement controller.";
    for (const char* who : {"Bombee", "Muckshroom"})
        EXPECT_NE(console.Text().find(std::string("} ") + who + " projectile speed is not a finite number." + where),
                  std::string::npos)
            << who << "\n"
            << console.Text();
}
}
