// The enemy's shots from its machine: the angles of a fan and of a ring, the enemy's own axes, the
// delay on the game clock, a shot missing its parts, and the cross of an enemy nobody sees.
#include <algorithm>
#include <cmath>
#include <limits>

#include "Game/Characters/Projectile.h"
#include "Game/Enemies/NpcShootingActions.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace npc_shooting_action_tests
{
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;
using RevazErevav::Vector2;
using RevazErevav::Vector3;
using Angles = std::vector<float>;

// Fires enemy shots from the state machine and judges them by the projectiles found in the scene:
// how many fly, in which directions, how fast and from where. Launched gathers them, and
// FlightAngles turns their velocities into sorted degrees that can be compared with a plain list.
// A spawn point belongs to the enemy, so it is set on the loaded copy once the enemy exists and
// before the frame that fires. The remaining tests give an action a missing part or a number that
// is not finite, and expect a message, a finished action and no projectile.
class NpcShootingActionTest : public enemy_action_fixture::EnemyActionTest
{
protected:
    // The launched projectiles.
    static std::vector<Projectile*> Launched()
    {
        std::vector<Projectile*> launched;
        ScriptArrayOf<Projectile*>* all = RevazErevav::Object::FindObjectsOfType<Projectile>();
        // The prefab is a Projectile too, so being initialized and active is what separates a shot
        // from the object it was made from.
        for (int32_t i = 0; i < all->GetLength(); ++i)
            if ((*all)[i]->get_initialized() && (*all)[i]->get_gameObject()->get_activeInHierarchy())
                launched.push_back((*all)[i]);
        return launched;
    }

    // The flying projectiles' directions in degrees counter-clockwise from `zero`, sorted.
    static Angles FlightAngles(Vector2 zero)
    {
        Angles angles;
        for (Projectile* projectile : Launched())
        {
            const Vector2 v = projectile->get_velocity();
            // The cross and dot products give the signed angle from zero to v. With zero pointing
            // up (0, 1) and v to the left (-1, 0) the cross is 1 and the dot 0, which is 90
            // degrees counter-clockwise.
            const float cross = zero.x * v.y - zero.y * v.x;
            float degrees = std::atan2(cross, Vector2::Dot(zero, v)) * 180.0f / 3.14159265f;
            // Only angles counted from up run from 0 to 360: a shot at 225 comes out of atan2 as
            // -135 and is lifted by 360. Counted from the right they stay signed, so a fan can
            // read -10. The small margin keeps a rounding error just under 0 from turning into
            // 360.
            if (degrees < -0.01f && zero.y > 0.5f)
                degrees += 360.0f;
            // Two decimals make the exact comparison of lists possible; 9.99999 becomes 10.
            angles.push_back(std::round(degrees * 100.0f) / 100.0f);
        }
        // The order in which the scene search returns the shots carries no meaning, so the lists
        // are compared in order of angle.
        std::sort(angles.begin(), angles.end());
        return angles;
    }

    static size_t Flying() { return Launched().size(); }
};

TEST_F(NpcShootingActionTest, AFanSpreadsOverItsConeAndASingleShotGoesToItsLowerEdge)
{
    // The cone is left at the action's own setting: three shots from -10 to 10 are 20 / (3 - 1) =
    // 10 degrees apart. One shot takes the first place, the lower edge, not the middle. A count of
    // 0 fires nothing but must still reach "fired".
    const std::pair<int32_t, Angles> cases[] = {{3, {-10.0f, 0.0f, 10.0f}}, {1, {-10.0f}}, {0, {}}};
    MakeLevel();
    Projectile* prefab = ProjectilePrefab();
    for (const auto& [count, expected] : cases)
    {
        auto* fan = ScriptNew<ShootMultipleProjectileAction>();
        fan->direction = ShotDirection::right;
        fan->useNpcOrientation = false;
        fan->projectilePrefab = prefab;
        fan->projectileSpeed = 4.0f;
        fan->projectileCount = count;
        fan->finishedEvent = EventNamed("fired");
        Npc* npc = MakeEnemy("Beetle(Clone)", true, [&](Fsm* machine) {
            StoreActions(machine, "idle", {fan});
            AddEventState(machine, "fired");
        });
        npc->OnInit(nullptr);
        // The action checks its spawn point when it fires, so this has to come before the next
        // frame.
        Loaded<ShootMultipleProjectileAction>(npc, "idle")->spawnPoint = npc->get_transform();
        RunFrame();
        EXPECT_EQ(State(npc), "fired");
        EXPECT_EQ(FlightAngles(Vector2(1.0f, 0.0f)), expected) << count << " shots";
        // Launched returns a new list, so destroying projectiles inside the loop does not disturb
        // the walk through it.
        for (Projectile* projectile : Launched())
        {
            EXPECT_NEAR(projectile->get_velocity().get_magnitude(), 4.0f, 1e-4f);
            // A shot is a sibling of the enemy and not its child; as a child it would be carried
            // along by the enemy's movement.
            EXPECT_EQ(projectile->get_transform()->get_parent(), npc->get_transform()->get_parent());
            // Shots left over from this count would be added to the angles of the next.
            RevazErevav::Object::DestroyImmediate(projectile->get_gameObject());
        }
        RevazErevav::Object::DestroyImmediate(npc->get_gameObject());
    }
}

TEST_F(NpcShootingActionTest, ARingStartsAtItsOffsetFromUpAndGoesCounterClockwise)
{
    auto* ring = ScriptNew<ShootRadialProjectileAction>();
    ring->projectilePrefab = ProjectilePrefab();
    ring->projectileSpeed = 2.0f;
    ring->projectileCount = 4;
    ring->startingAngleOffset = 45.0f;
    ring->distanceFromSpawnPoint = 1.0f;
    Npc* npc = EnemySensing({ring}, {});
    RunFrame();
    // Four shots are 360 / 4 = 90 degrees apart, beginning 45 from up.
    EXPECT_EQ(FlightAngles(Vector2(0.0f, 1.0f)), (Angles{45.0f, 135.0f, 225.0f, 315.0f}));
    for (Projectile* projectile : Launched())
    {
        const Vector3 offset = projectile->get_transform()->get_position() - npc->get_transform()->get_position();
        // Holds right after firing only: at 2 units a second one more frame of flight would add
        // about 0.067, far beyond the tolerance.
        EXPECT_NEAR(offset.get_magnitude(), 1.0f, 1e-4f) << "placed one unit out along its direction";
    }
    EXPECT_TRUE(Loaded<FsmStateAction>(npc, "idle")->get_Finished());
}

TEST_F(NpcShootingActionTest, AShotTurnsWithTheEnemyAndWaitsForItsDelayInGameTime)
{
    auto* shot = ScriptNew<ShootProjectileAction>();
    shot->direction = ShotDirection::right;
    shot->projectilePrefab = ProjectilePrefab();
    shot->projectileSpeed = 3.0f;
    // Half a second is 15 frames. 5 run before the pause and 12 after it, 17 in all, so the shot
    // is out by the first angle check; had the 60 paused frames counted, it would have flown
    // during the pause.
    shot->delay = 0.5f;
    ConsoleCapture console;
    Npc* npc = EnemySensing({shot}, {});
    // The turn is made after the machine has entered "idle", so the direction must be taken from
    // the enemy when the shot leaves.
    npc->get_transform()->set_rotation(RevazErevav::Quaternion::AngleAxis(90.0f, Vector3::get_forward()));
    Loaded<ShootProjectileAction>(npc, "idle")->spawnPoint = npc->get_transform();
    RunFrames(5);
    Pause(true);
    RunFrames(60);
    EXPECT_EQ(Flying(), 0u) << "two seconds of pause do not count";
    Pause(false);
    RunFrames(12);
    EXPECT_EQ(FlightAngles(Vector2(1.0f, 0.0f)), (Angles{90.0f})) << "right of an enemy turned 90 degrees is up";
    EXPECT_NE(console.Text().find(" Missing sfx for Beetle."), std::string::npos);
    // The machine stays in "idle" with the delay long past, which is when a repeated shot would
    // show.
    RunFrames(5);
    EXPECT_EQ(Flying(), 1u) << "one shot per entry";
}

// A shot without its spawn point or projectile says which and ends as a fired one would, instead
// of raising every frame in its state.
TEST_F(NpcShootingActionTest, AShotMissingItsPartsNamesTheFirstAndEndsWithoutFiring)
{
    // This one has its projectile and lacks only the spawn point. The fan below has neither, and
    // its message names the prefab, so the prefab is checked first there.
    auto* single = ScriptNew<ShootProjectileAction>();
    single->projectilePrefab = ProjectilePrefab();
    single->finishedEvent = EventNamed("fired");
    auto* ring = ScriptNew<ShootRadialProjectileAction>();
    auto* fan = ScriptNew<ShootMultipleProjectileAction>();
    const std::pair<FsmStateAction*, const char*> cases[] = {
        {single, "} ShootProjectileAction in Beetle's MovementController FSM does not have its spawn point set properly."},
        {ring, "} ShootRadialProjectileAction in Beetle's MovementController FSM does not have its projectile prefab "
               "set properly."},
        {fan, "} ShootMultipleProjectileAction in Beetle's MovementController FSM does not have its projectile prefab "
              "set properly."}};
    for (const auto& [action, message] : cases)
    {
        ConsoleCapture console;
        Npc* npc = EnemySensing({action}, {"fired"});
        RunFrames(2);
        EXPECT_NE(console.Text().find(message), std::string::npos) << console.Text();
        // The missing part has to be reported by the action itself, not by an exception raised on
        // using it.
        EXPECT_EQ(console.Text().find("NullReferenceException"), std::string::npos) << message;
        // Only the single shot was given a finished event, so its end shows as the state "fired";
        // the other two stay in "idle" and are asked directly.
        EXPECT_TRUE(action == single ? State(npc) == "fired" : Loaded<FsmStateAction>(npc, "idle")->get_Finished())
            << message;
        EXPECT_EQ(Flying(), 0u);
        npc->DestroyNpc();
    }
}

TEST_F(NpcShootingActionTest, ACrossNobodySeesFiresNothingButFinishes)
{
    // No camera is made in this test, so the enemy counts as unseen, and the flag for firing off
    // screen decides alone.
    auto* cross = ScriptNew<ProjectileCrossAttackAction>();
    auto* prefab = ScriptNew<FsmGameObject>();
    prefab->set_Value(ProjectilePrefab()->get_gameObject());
    cross->m_projectilePrefab = prefab;
    cross->m_projectileSpeed = FsmFloat::op_Implicit(5.0f);
    cross->m_fireOffScreen = FsmBool::op_Implicit(false);
    auto* x = ScriptNew<ProjectileXAttackAction>();
    x->m_projectilePrefab = prefab;
    x->m_projectileSpeed = FsmFloat::op_Implicit(5.0f);
    x->m_fireOffScreen = FsmBool::op_Implicit(true);
    Npc* npc = EnemySensing({cross}, {}, [&](Fsm* machine) { StoreActions(machine, "getHit", {x}); });
    EXPECT_TRUE(Loaded<FsmStateAction>(npc, "idle")->get_Finished());
    // The angle check below expects exactly four shots, so it also relies on the cross having left
    // none behind.
    EXPECT_EQ(Flying(), 0u);

    Enter(npc, "getHit");
    // The angles are signed because they are counted from the right, so the lower left diagonal is
    // -135 and not 225. No frame is run first: the X fires on entry.
    EXPECT_EQ(FlightAngles(Vector2(1.0f, 0.0f)), (Angles{-135.0f, -45.0f, 45.0f, 135.0f}))
        << "told to fire off screen, the X fires its diagonals";
}

TEST_F(NpcShootingActionTest, ACrossWithoutAProjectileNamesWhatIsMissing)
{
    auto* cross = ScriptNew<ProjectileCrossAttackAction>();
    // The variable exists but holds no object, which must be treated like a missing projectile.
    cross->m_projectilePrefab = ScriptNew<FsmGameObject>();
    cross->m_projectileSpeed = FsmFloat::op_Implicit(5.0f);
    // Firing off screen is allowed here, so that being unseen can't be the reason why nothing
    // flies.
    cross->m_fireOffScreen = FsmBool::op_Implicit(true);
    ConsoleCapture console;
    EnemySensing({cross}, {});
    EXPECT_NE(console.Text().find("} Projectile is not set properly in Beetle's MovementController FSM. See the "
                                  "ProjectileCrossAttackAction."),
              std::string::npos);
    EXPECT_EQ(Flying(), 0u);
}

// Damaged data: a number that shapes the shot and is no finite number fires nothing, with an
// error, and the action ends as after a shot; a delay that is none counts as 0.
TEST_F(NpcShootingActionTest, ShotNumbersThatAreNotFiniteFireNothingAndADelayOfNoNumberCountsAsZero)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    Projectile* prefab = ProjectilePrefab();
    auto single = [&](float speed) {
        auto* shot = ScriptNew<ShootProjectileAction>();
        shot->projectilePrefab = prefab;
        shot->projectileSpeed = speed;
        shot->fireSfx = nullptr;
        return shot;
    };
    auto* fan = ScriptNew<ShootMultipleProjectileAction>();
    fan->projectilePrefab = prefab;
    fan->projectileSpeed = 4.0f;
    // Each action gets a single number that is not finite and keeps the rest usable, so the
    // message can be tied to that number.
    fan->coneAngle = inf;
    auto* ring = ScriptNew<ShootRadialProjectileAction>();
    ring->projectilePrefab = prefab;
    ring->projectileSpeed = 2.0f;
    ring->distanceFromSpawnPoint = nan;
    auto* cross = ScriptNew<ProjectileCrossAttackAction>();
    cross->m_projectilePrefab = ScriptNew<FsmGameObject>();
    cross->m_projectilePrefab->set_Value(prefab->get_gameObject());
    cross->m_projectileSpeed = FsmFloat::op_Implicit(nan);
    cross->m_fireOffScreen = FsmBool::op_Implicit(true);
    const std::pair<FsmStateAction*, const char*> cases[] = {
        {single(nan), "} ShootProjectileAction in Beetle's MovementController FSM does not have a finite projectileSpeed; "
                      "it fires nothing."},
        {fan, "} ShootMultipleProjectileAction in Beetle's MovementController FSM does not have a finite coneAngle; it "
              "fires nothing."},
        {ring, "} ShootRadialProjectileAction in Beetle's MovementController FSM does not have a finite "
               "distanceFromSpawnPoint; it fires nothing."},
        {cross, "} ProjectileCrossAttackAction in Beetle's MovementController FSM does not have a projectile speed set "
                "properly."}};
    for (const auto& [action, message] : cases)
    {
        ConsoleCapture console;
        Npc* npc = EnemySensing({action}, {});
        // Single shots and fans need a spawn point, or the message about that would come in place
        // of the one expected. For the ring and the cross there is nothing to set.
        if (auto* shot = dynamic_cast<ShootProjectileAction*>(Loaded<FsmStateAction>(npc, "idle")))
            shot->spawnPoint = npc->get_transform();
        if (auto* shots = dynamic_cast<ShootMultipleProjectileAction*>(Loaded<FsmStateAction>(npc, "idle")))
            shots->spawnPoint = npc->get_transform();
        RunFrames(2);
        EXPECT_NE(console.Text().find(message), std::string::npos) << console.Text();
        EXPECT_TRUE(Loaded<FsmStateAction>(npc, "idle")->get_Finished()) << message;
        EXPECT_EQ(Flying(), 0u) << message;
        // The enemy is removed before the next case, so one machine at a time is running and
        // writing to the console.
        npc->DestroyNpc();
    }

    auto* late = single(3.0f);
    // Game time never reaches an infinite delay, so taken as it stands it would keep the action
    // waiting in its state. Counted as 0, it lets the shot go within the two frames run below.
    late->delay = inf;
    ConsoleCapture console;
    Npc* npc = EnemySensing({late}, {});
    Loaded<ShootProjectileAction>(npc, "idle")->spawnPoint = npc->get_transform();
    RunFrames(2);
    EXPECT_NE(console.Text().find("} ShootProjectileAction delay is not a finite number; it counts as 0."), std::string::npos)
        << console.Text();
    EXPECT_TRUE(Loaded<FsmStateAction>(npc, "idle")->get_Finished()) << "fired at once instead of waiting for good";
    // Unlike a bad speed, a bad delay does not cancel the shot.
    EXPECT_EQ(Flying(), 1u);
}
}
