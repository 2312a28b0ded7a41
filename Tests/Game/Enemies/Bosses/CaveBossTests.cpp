// The cave boss's actions in its machine: the wiring of its colliders to its bones, the fan of
// projectiles about the direction bone, the move to a drawn corner in the fixed step, the corner
// bookkeeping (a move without its corner or a finite speed ends where it stands), the two health tests (at or below half, exactly half), the attack count and the
// minions' roll call.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Game/Characters/AttackCollider.h"
#include "Game/Enemies/Bosses/CaveBossActions.h"
#include "Game/Enemies/Bosses/CaveBossMinionNpc.h"
#include "Game/Enemies/Bosses/CaveBossNpc.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Visuals/DarkRemover.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace cave_boss_tests
{
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;
using RevazErevav::GameObject;
using RevazErevav::Transform;
using RevazErevav::Vector2;
using RevazErevav::Vector3;
using Corner = CaveBossNpc::Corner;

// Builds bosses whose "fight" state holds the actions under test. The usual order is to make the
// boss, add its bones, corners or health, and only then enter the state, since the actions look at
// the boss on entry.
class CaveBossTest : public enemy_action_fixture::EnemyActionTest
{
protected:
    // A living boss whose "fight" state holds the actions; the state is entered by the test once it
    // has prepared the boss. `events` name states reached by the actions' events.
    CaveBossNpc* Boss(std::initializer_list<FsmStateAction*> fight, std::initializer_list<const char*> events = {})
    {
        // Some tests call Boss several times, in a loop or for a second boss, but all of them
        // share one level. The flag starts false for each test because the framework builds a new
        // fixture object every time.
        if (!m_LevelMade)
            MakeLevel();
        m_LevelMade = true;
        auto* boss = MakeEnemy<CaveBossNpc>("Beetle(Clone)", true, [&](Fsm* machine) {
            for (const char* name : events)
                AddEventState(machine, name);
            AddEventState(machine, "fight");
            StoreActions(machine, "fight", fight);
        });
        boss->OnInit(nullptr);
        return boss;
    }

    // Attaches without keeping the world position, then sets the local one, so the offset is
    // always relative to the parent.
    static Transform* Child(Transform* parent, const char* name, Vector3 localPosition = Vector3::get_zero())
    {
        Transform* child = Object(name)->get_transform();
        child->SetParent(parent, false);
        child->set_localPosition(localPosition);
        return child;
    }

    // Has no parent, so the corner stays put while the boss moves.
    static Transform* Point(Vector3 at)
    {
        Transform* point = Object("Corner")->get_transform();
        point->set_position(at);
        return point;
    }

    // Fills the health to the maximum and then takes off the difference: 10 and 5.5 mean an Init
    // of 10 and a damage of 4.5. Call it after Boss, so that the boss's own initialisation cannot
    // replace the values.
    static void SetHealth(Npc* npc, float maximum, float current)
    {
        npc->m_healthController->Init(maximum);
        npc->m_healthController->TakeDamage(maximum - current);
    }

    // The flying projectiles' directions in degrees counter-clockwise from `zero`, sorted.
    static std::vector<float> FlightAngles(Vector2 zero, std::vector<Projectile*>& flying)
    {
        // The caller's vector is refilled on each call, so nothing is left over from an earlier
        // look.
        flying.clear();
        std::vector<float> angles;
        ScriptArrayOf<Projectile*>* all = RevazErevav::Object::FindObjectsOfType<Projectile>();
        for (int32_t i = 0; i < all->GetLength(); ++i)
        {
            Projectile* projectile = (*all)[i];
            // The search also finds the active prefab, which was never launched; only initialised
            // projectiles are in flight.
            if (!projectile->get_initialized())
                continue;
            flying.push_back(projectile);
            const Vector2 v = projectile->get_velocity();
            // The cross product over the dot product gives a signed angle. With zero along (1, 0),
            // a velocity of (0, 0.5) gives atan2(0.5, 0), which is 90 degrees, and (0, -0.5) gives
            // -90.
            const float degrees = std::atan2(zero.x * v.y - zero.y * v.x, Vector2::Dot(zero, v)) * 180.0f / 3.14159265f;
            // Rounded to a hundredth of a degree so that the angles can be compared exactly with
            // values such as -10 and 10.
            angles.push_back(std::round(degrees * 100.0f) / 100.0f);
        }
        // The search promises no order, so the angles are sorted. The flying vector is not, so the
        // two do not match index by index.
        std::sort(angles.begin(), angles.end());
        return angles;
    }

    bool m_LevelMade = false;
};

TEST_F(CaveBossTest, InitHangsTheHitBoxAndCombatOnTheBulbAndTheSecondColliderOnTheBody)
{
    auto* init = ScriptNew<CaveBossInitAction>();
    init->bulbTransformName = Framework::Text("Bulb");
    init->bodyTransformName = Framework::Text("Body");
    CaveBossNpc* boss = Boss({init});
    // The bones sit at different depths below the animation controller, Body under Skeleton and
    // Bulb under Body, so the action has to search by name through the whole hierarchy and not
    // just among direct children.
    Transform* body = Child(Child(boss->animationController->get_transform(), "Skeleton"), "Body");
    Transform* bulb = Child(body, "Bulb", Vector3(0.0f, 1.0f, 0.0f));
    // Starts directly under the root, so finding it under the bulb afterwards shows the action
    // moved it.
    Transform* combat = Child(boss->get_transform(), "Combat");
    boss->combatController = combat->get_gameObject()->AddComponent<BasicCombatController>();
    boss->additionalAttackCollider =
        Child(boss->get_transform(), "BodyAttack")->get_gameObject()->AddComponent<AttackCollider>();

    // Entered only now that the bones and colliders are in place, because the action looks for
    // them on entry.
    Enter(boss, "fight");
    EXPECT_EQ(boss->m_hitBox->get_transform()->get_parent(), bulb);
    EXPECT_EQ(combat->get_parent(), bulb);
    EXPECT_EQ(boss->additionalAttackCollider->get_transform()->get_parent(), body);
    EXPECT_NE(bulb->get_gameObject()->GetComponent<DarkRemover>(), nullptr) << "the bulb lights the dark";
    EXPECT_TRUE(Loaded<FsmStateAction>(boss, "fight")->get_Finished());
}

TEST_F(CaveBossTest, InitWithoutItsBonesNamesTheMissingOneAndMovesNothing)
{
    // bones names the one child to create, with an empty string for none; error is the message
    // expected for the first bone not found.
    struct Case
    {
        const char* bones;
        const char* error;
    };
    // With neither bone present the bulb is the one reported. With the bulb present the search
    // goes on to the body.
    for (const Case& c : {Case{"", "Can't find Bulb."}, Case{"Bulb", "Can't find Body."}})
    {
        auto* init = ScriptNew<CaveBossInitAction>();
        init->bulbTransformName = Framework::Text("Bulb");
        init->bodyTransformName = Framework::Text("Body");
        CaveBossNpc* boss = Boss({init});
        if (*c.bones != '\0')
            Child(boss->get_transform(), c.bones);
        ConsoleCapture console;
        Enter(boss, "fight");
        EXPECT_NE(console.Text().find(c.error), std::string::npos) << console.Text();
        // Holds in the second case too, where the bulb was found: both bones must be known before
        // anything is moved, so a half-wired boss cannot arise.
        EXPECT_EQ(boss->m_hitBox->get_transform()->get_parent(), boss->get_transform());
        EXPECT_TRUE(Loaded<FsmStateAction>(boss, "fight")->get_Finished());
        RevazErevav::Object::DestroyImmediate(boss->get_gameObject());
    }
}

TEST_F(CaveBossTest, AFanLeavesTheSpawnBoneSpreadAboutTheDirectionBonesRightAxisAfterItsDelay)
{
    Projectile* prefab = ProjectilePrefab();
    // Far from the boss, so that a projectile launched at the prefab's own position would fail the
    // distance check below.
    prefab->get_transform()->set_position(Vector3(100.0f, 100.0f, 0.0f));
    // Active but never initialised, which is why FlightAngles can leave it out of the count.
    prefab->get_gameObject()->SetActive(true);
    // The fan starts at -10 degrees and goes up in steps of 10. A single projectile therefore
    // flies at -10, not along the middle, and with none the event must still be sent.
    const std::pair<int32_t, std::vector<float>> cases[] = {{3, {-10.0f, 0.0f, 10.0f}}, {1, {-10.0f}}, {0, {}}};
    for (const auto& [count, expected] : cases)
    {
        auto* fan = ScriptNew<CaveBossFanProjectileAction>();
        fan->projectilePrefab = prefab;
        fan->projectileSpeed = 0.5f;
        fan->projectileCount = count;
        fan->spawnPointBone = Framework::Text("Mouth");
        fan->projectileDirectionBone = Framework::Text("Aim");
        fan->delay = 0.5f;
        fan->finishedEvent = EventNamed("fired");
        CaveBossNpc* boss = Boss({fan}, {"fired"});
        Transform* room = Object("Room")->get_transform();
        // A real parent, so that projectiles placed beside the boss can be told from ones left
        // without any parent.
        boss->get_transform()->set_parent(room);
        // The variable holds the skeleton for now, as parent of both bones, and is pointed at the
        // Aim bone two lines further on.
        Transform* aim = Child(boss->get_transform(), "Skeleton");
        Child(aim, "Mouth", Vector3(1.0f, 0.5f, 0.0f));
        aim = Child(aim, "Aim");
        // Turned by 30 degrees so that the bone's right axis differs from the world's. A fan
        // spread about the world axis would come out 30 degrees off.
        aim->set_localRotation(RevazErevav::Quaternion::AngleAxis(30.0f, Vector3::get_forward()));
        // The same axis worked out by hand, about (0.866, 0.5). The projectile at -10 from it
        // flies at 20 degrees in the world.
        const Vector2 aimRight(std::cos(30.0f * 3.14159265f / 180.0f), std::sin(30.0f * 3.14159265f / 180.0f));

        Enter(boss, "fight");
        RunFrames(12);
        std::vector<Projectile*> flying;
        EXPECT_TRUE(FlightAngles(aimRight, flying).empty()) << "0.4 s is short of the delay";
        // 18 frames in all, about 0.6 seconds, now past the delay of 0.5.
        RunFrames(6);
        EXPECT_EQ(FlightAngles(aimRight, flying), expected) << count << " projectiles";
        EXPECT_EQ(State(boss), "fired");
        for (Projectile* projectile : flying)
        {
            EXPECT_NEAR(projectile->get_velocity().get_magnitude(), 0.5f, 1e-4f);
            EXPECT_EQ(projectile->get_transform()->get_parent(), room) << "under the boss's own parent";
            // The mouth hangs from the skeleton and not from the turned bone, so its offset from
            // the boss can be added without any rotation.
            const Vector3 from = boss->get_transform()->get_position() + Vector3(1.0f, 0.5f, 0.0f);
            // The tolerance leaves room for the short flight between the launch and this check.
            EXPECT_LT((projectile->get_transform()->get_position() - from).get_magnitude(), 0.25f)
                << "launched from the spawn bone";
            // Destroyed at once, because the next case counts every initialised projectile it can
            // find.
            RevazErevav::Object::DestroyImmediate(projectile->get_gameObject());
        }
        RevazErevav::Object::DestroyImmediate(boss->get_gameObject());
    }
}

TEST_F(CaveBossTest, ABossOnItsCornerArrivesInItsFirstFixedStep)
{
    auto* move = ScriptNew<CaveBossRepositionAction>();
    move->finishedEvent = EventNamed("arrived");
    CaveBossNpc* boss = Boss({move}, {"arrived"});
    Transform* corner = Point(boss->get_transform()->get_position());
    auto* loaded = Loaded<CaveBossRepositionAction>(boss, "fight");
    // All four corners are the same point, so the result does not depend on which one is drawn.
    loaded->topLeft = loaded->topRight = loaded->bottomLeft = loaded->bottomRight = corner;
    Enter(boss, "fight");
    // Which corner was drawn is not known here, only that one was, and that it is recorded on
    // entry before any movement.
    EXPECT_NE(boss->currentCorner, Corner::none) << "the drawn corner is the boss's";
    // Even at no distance the state does not end on entry; arrival is noticed in the fixed step,
    // which the next frame runs.
    EXPECT_EQ(State(boss), "fight");
    RunFrame();
    EXPECT_EQ(State(boss), "arrived");
}

TEST_F(CaveBossTest, ARepositionTurnsTowardTheCornerAndMovesAtItsSpeedByItsTransform)
{
    auto* move = ScriptNew<CaveBossRepositionAction>();
    move->speed = 4.0f;
    move->finishedEvent = EventNamed("arrived");
    CaveBossNpc* boss = Boss({move}, {"arrived"});
    const Vector3 start = boss->get_transform()->get_position();
    // To the left of the start, so the boss has to turn before it moves.
    Transform* corner = Point(start + Vector3(-2.0f, 0.0f, 0.0f));
    auto* loaded = Loaded<CaveBossRepositionAction>(boss, "fight");
    loaded->topLeft = loaded->topRight = loaded->bottomLeft = loaded->bottomRight = corner;
    Enter(boss, "fight");
    EXPECT_LT(boss->get_transform()->get_right().x, -0.99f) << "a boss facing away from its corner turns around";

    // 12 frames are about 0.4 seconds and 1.6 of the 2 units at speed 4. Four more frames pass the
    // half second the whole way needs.
    RunFrames(12);
    EXPECT_EQ(State(boss), "fight") << "two units take half a second at four a second";
    EXPECT_GT(boss->get_transform()->get_position().x, corner->get_position().x);
    RunFrames(4);
    EXPECT_EQ(State(boss), "arrived");
    // Compared exactly, so the last step must be cut short at the corner and not run past it.
    EXPECT_EQ(boss->get_transform()->get_position(), corner->get_position()) << "the last step stops on the corner";
}

TEST_F(CaveBossTest, ARepositionWithoutItsCornerOrAFiniteSpeedSaysWhichAndEndsWhereItStands)
{
    // corners says whether the four points are set at all; the speed matters only when they are.
    struct Case
    {
        bool corners;
        float speed;
        const char* error;
    };
    const Case cases[] = {
        {false, 4.0f, " has no "},
        {true, std::nanf(""), "} CaveBossRepositionAction on Beetle has no speed."},
        {true, std::numeric_limits<float>::infinity(), "} CaveBossRepositionAction on Beetle has no speed."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.error);
        auto* move = ScriptNew<CaveBossRepositionAction>();
        move->speed = c.speed;
        move->finishedEvent = EventNamed("arrived");
        CaveBossNpc* boss = Boss({move}, {"arrived"});
        const Vector3 start = boss->get_transform()->get_position();
        auto* loaded = Loaded<CaveBossRepositionAction>(boss, "fight");
        // Without this the corners stay null, which is the first case.
        if (c.corners)
            loaded->topLeft = loaded->topRight = loaded->bottomLeft = loaded->bottomRight = Point(start + Vector3(-2.0f, 0.0f, 0.0f));
        ConsoleCapture console;
        Enter(boss, "fight");
        EXPECT_NE(console.Text().find(c.error), std::string::npos) << console.Text();
        EXPECT_NE(console.Text().find("CaveBossRepositionAction on "), std::string::npos) << console.Text();
        // Already true straight after entry: a move that cannot be made ends at once instead of
        // waiting for a fixed step as a normal arrival does.
        EXPECT_EQ(State(boss), "arrived");
        // One more frame, to show that no movement follows after the state has been left.
        RunFrame();
        EXPECT_EQ(boss->get_transform()->get_position(), start);
        RevazErevav::Object::DestroyImmediate(boss->get_gameObject());
    }
}

TEST_F(CaveBossTest, AFanWithoutItsPrefabSaysSoAndEndsUnfired)
{
    auto* fan = ScriptNew<CaveBossFanProjectileAction>();
    fan->spawnPointBone = Framework::Text("Mouth");
    fan->projectileDirectionBone = Framework::Text("Aim");
    fan->finishedEvent = EventNamed("fired");
    CaveBossNpc* boss = Boss({fan}, {"fired"});
    // Both bones exist, so the prefab is the only thing the action lacks.
    Child(Child(boss->get_transform(), "Mouth"), "Aim");
    ConsoleCapture console;
    Enter(boss, "fight");
    RunFrames(2);
    EXPECT_NE(console.Text().find("CaveBossFanProjectileAction in Beetle"), std::string::npos) << console.Text();
    EXPECT_NE(console.Text().find("projectile prefab set properly."), std::string::npos) << console.Text();
    // The event is still sent, so a missing prefab costs the attack but does not leave the machine
    // stuck in the state.
    EXPECT_EQ(State(boss), "fired");
}

TEST_F(CaveBossTest, TheCurrentCornerIsSetReadAndPoppedTo)
{
    // Pairs each corner with the state its event leads to. With none no event is sent, so the boss
    // is expected to remain in "fight".
    const std::pair<Corner, const char*> corners[] = {{Corner::topLeft, "TL"},
                                                      {Corner::topRight, "TR"},
                                                      {Corner::bottomLeft, "BL"},
                                                      {Corner::bottomRight, "BR"},
                                                      {Corner::none, "fight"}};
    for (const auto& [corner, state] : corners)
    {
        auto* set = ScriptNew<SetCurrentCornerAction>();
        set->corner = corner;
        auto* pop = ScriptNew<PopToCurrentCornerAction>();
        auto* read = ScriptNew<CurrentCornerAction>();
        read->topLeftEvent = EventNamed("TL");
        read->topRightEvent = EventNamed("TR");
        read->bottomLeftEvent = EventNamed("BL");
        read->bottomRightEvent = EventNamed("BR");
        // The order matters: all three run in the same entry, and the first must have written the
        // corner before the second moves the boss to it and the third reads it.
        CaveBossNpc* boss = Boss({set, pop, read}, {"TL", "TR", "BL", "BR"});
        const Vector3 start = boss->get_transform()->get_position();
        // The last argument is the action's place within the state, so 1 is the second action.
        auto* loadedPop = Loaded<PopToCurrentCornerAction>(boss, "fight", 1);
        loadedPop->topLeft = Point(Vector3(-5.0f, 5.0f, 0.0f));
        loadedPop->topRight = Point(Vector3(5.0f, 5.0f, 0.0f));
        loadedPop->bottomLeft = Point(Vector3(-5.0f, -5.0f, 0.0f));
        loadedPop->bottomRight = Point(Vector3(5.0f, -5.0f, 0.0f));
        // Listed in the order of the Corner values 0 to 3, because the enum is used as the index
        // below.
        Transform* points[] = {loadedPop->topLeft, loadedPop->topRight, loadedPop->bottomLeft, loadedPop->bottomRight};

        Enter(boss, "fight");
        EXPECT_EQ(boss->currentCorner, corner);
        EXPECT_EQ(State(boss), state);
        const int32_t index = static_cast<int32_t>(corner);
        // A value of 4 or more, which is what none must be, has no point; popping to it leaves the
        // boss where it was.
        EXPECT_EQ(boss->get_transform()->get_position(), index < 4 ? points[index]->get_position() : start);
        if (corner == Corner::none)
        {
            EXPECT_FALSE(Loaded<FsmStateAction>(boss, "fight", 2)->get_Finished()) << "none sends nothing";
        }
        RevazErevav::Object::DestroyImmediate(boss->get_gameObject());
    }
}

TEST_F(CaveBossTest, ACornerSetOnEntryAndExitIsWrittenTwiceAndEndsOnlyWithTheState)
{
    auto* set = ScriptNew<SetCurrentCornerAction>();
    set->corner = Corner::bottomLeft;
    set->executeOnExit = true;
    CaveBossNpc* boss = Boss({set});
    Enter(boss, "fight");
    EXPECT_EQ(boss->currentCorner, Corner::bottomLeft);
    // With executeOnExit the action has to stay alive until the state ends, so it must not report
    // itself finished after the write on entry.
    EXPECT_FALSE(Loaded<FsmStateAction>(boss, "fight")->get_Finished());
    // Changed from outside, so that the value seen after leaving can only come from the second
    // write.
    boss->currentCorner = Corner::topRight;
    Enter(boss, "idle");
    EXPECT_EQ(boss->currentCorner, Corner::bottomLeft) << "written again on exit";
}

TEST_F(CaveBossTest, PoppingToTheBodyBringsTheRootToTheBodyBone)
{
    auto* pop = ScriptNew<PopPositionToBodyAction>();
    pop->transformName = Framework::Text("Body");
    pop->finishedEvent = EventNamed("popped");
    CaveBossNpc* boss = Boss({pop}, {"popped"});
    Transform* room = Object("Room")->get_transform();
    // Away from the origin, so that local and world positions differ and mixing them up would
    // show.
    room->set_position(Vector3(10.0f, 0.0f, 0.0f));
    boss->get_transform()->set_parent(room);
    Transform* body = Child(Child(boss->get_transform(), "Skeleton"), "Body", Vector3(3.0f, 1.0f, 0.0f));
    // Read before entering, because the bone is a descendant of the root and is carried along when
    // the root moves.
    const Vector3 bodyAt = body->get_position();
    Enter(boss, "fight");
    EXPECT_EQ(State(boss), "popped");
    // The room is neither turned nor scaled, so the local position is the world one less the
    // room's. A bone at (3, 1, 0) in the world would give (-7, 1, 0).
    EXPECT_EQ(boss->get_transform()->get_localPosition(), bodyAt - room->get_position());

    // Second half: a bone that does not exist is named in the error, and the boss keeps its
    // position.
    auto* missing = ScriptNew<PopPositionToBodyAction>();
    missing->transformName = Framework::Text("Tail");
    CaveBossNpc* other = Boss({missing});
    const Vector3 before = other->get_transform()->get_position();
    ConsoleCapture console;
    Enter(other, "fight");
    EXPECT_NE(console.Text().find("Can't find Tail."), std::string::npos);
    EXPECT_EQ(other->get_transform()->get_position(), before);
}

TEST_F(CaveBossTest, ThePhaseIsTwoAtOrBelowHalfButHalvedOnlyAtExactlyHalf)
{
    struct Case
    {
        float health;
        const char* phase;
        const char* halved;
    };
    // Half of 10 is 5. At 5.5 neither test passes and at 5 both do, but at 4 only the phase test
    // does, so a single hit that skips past 5 never counts as halved.
    for (const Case& c : {Case{10.0f, "phase1", "no"}, Case{5.5f, "phase1", "no"}, Case{5.0f, "phase2", "yes"},
                          Case{4.0f, "phase2", "no"}})
    {
        auto* phase = ScriptNew<CheckCavesBossPhaseAction>();
        phase->phase1Event = EventNamed("phase1");
        phase->phase2Event = EventNamed("phase2");
        auto* halved = ScriptNew<IsCaveBossHealthHalvedAction>();
        halved->yesEvent = EventNamed("yes");
        halved->noEvent = EventNamed("no");
        CaveBossNpc* boss = Boss({phase}, {"phase1", "phase2", "yes", "no"});
        // A second boss is needed because each action's event leaves "fight", so both answers
        // could not be read from one machine.
        CaveBossNpc* second = Boss({halved}, {"yes", "no"});
        SetHealth(boss, 10.0f, c.health);
        SetHealth(second, 10.0f, c.health);
        Enter(boss, "fight");
        Enter(second, "fight");
        EXPECT_EQ(State(boss), c.phase) << c.health << " of 10";
        EXPECT_EQ(State(second), c.halved) << c.health << " of 10";
        RevazErevav::Object::DestroyImmediate(boss->get_gameObject());
        RevazErevav::Object::DestroyImmediate(second->get_gameObject());
    }

    // Neither event is set, so the action has nothing to send.
    auto* unset = ScriptNew<CheckCavesBossPhaseAction>();
    CaveBossNpc* boss = Boss({unset});
    SetHealth(boss, 10.0f, 3.0f);
    Enter(boss, "fight");
    EXPECT_TRUE(Loaded<FsmStateAction>(boss, "fight")->get_Finished()) << "an unset event finishes the action";
}

TEST_F(CaveBossTest, EveryThirdAttackCountIsYesFromZeroAndTheCountOnlyGrows)
{
    auto* third = ScriptNew<IsCaveBoss3rdAttackAction>();
    third->yesEvent = EventNamed("yes");
    third->noEvent = EventNamed("no");
    auto* count = ScriptNew<IncrementCaveBossAttackCountAction>();
    CaveBossNpc* boss = Boss({third}, {"yes", "no", "count"});
    // "count" exists already as an event state and now gets the action that raises the counter.
    StoreActions(MachineOf(boss), "count", {count});
    std::vector<std::string> answers;
    // Each round asks first and counts afterwards, so the question is put with counts 0 to 6. The
    // multiples of three, 0, 3 and 6, answer yes.
    for (int32_t attack = 0; attack <= 6; ++attack)
    {
        Enter(boss, "fight");
        answers.push_back(State(boss));
        Enter(boss, "count");
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"yes", "no", "no", "yes", "no", "no", "yes"}));
    // Seven rounds, seven increments: the yes answers at 3 and 6 did not reset the count.
    EXPECT_EQ(boss->attackCountSincePhase2, 7);
    EXPECT_FALSE(Loaded<FsmStateAction>(boss, "count")->get_Finished()) << "the count never finishes";

    CaveBossNpc* quiet = Boss({ScriptNew<IsCaveBoss3rdAttackAction>()});
    Enter(quiet, "fight");
    EXPECT_TRUE(Loaded<FsmStateAction>(quiet, "fight")->get_Finished()) << "without a yes event it just finishes";
}

TEST_F(CaveBossTest, TheMinionsAreDeadWhenEveryActiveOneIsDyingOrThereIsNone)
{
    auto* roll = ScriptNew<AreCaveBossMinionsDeadAction>();
    roll->yesEvent = EventNamed("yes");
    roll->noEvent = EventNamed("no");
    CaveBossNpc* boss = Boss({roll}, {"yes", "no"});
    Enter(boss, "fight");
    EXPECT_EQ(State(boss), "yes") << "no minion at all";

    auto* dying = MakeEnemy<CaveBossMinionNpc>("Minion");
    // Marked directly, without running a death, since the flag is all this roll call needs.
    dying->set_isDying(true);
    auto* living = MakeEnemy<CaveBossMinionNpc>("Minion");
    // Entering "fight" again takes the roll anew. One minion still living is enough for a no.
    Enter(boss, "fight");
    EXPECT_EQ(State(boss), "no");
    // Now only the dying minion is active, so the answer turns back to yes although the other one
    // never died.
    living->get_gameObject()->SetActive(false);
    Enter(boss, "fight");
    EXPECT_EQ(State(boss), "yes") << "a minion on an inactive object is not counted";
}
}
