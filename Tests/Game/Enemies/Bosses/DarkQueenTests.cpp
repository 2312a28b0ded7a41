// The dark queen: the phase events counted from her maximum health, the later form's hit box,
// the orbs check that ignores inactive ones, the ring shatter ring by ring outwards, and the orbs
// hurled one by one at the hero.
#include <cmath>

#include "Game/Characters/HealthController.h"
#include "Game/Characters/OrbitingProjectile.h"
#include "Game/Enemies/Bosses/DarkQueenActions.h"
#include "Game/Framework/FrameworkText.h"
#include "Kits/InterfaceToolkit/Tweens/TweenScale.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"

namespace dark_queen_tests
{
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;
using RevazErevav::GameObject;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

// The maxHealth of 20 is what the phase test's numbers rest on: its health values of 18, 17, 14,
// 11 and 10 stand for 2, 3, 6, 9 and 10 points taken.
constexpr const char* kStats = R"({"Queen": {"characterName": "Queen", "maxHealth": 20, "lootTableId": "X"}})";

// Each test builds its queen with Queen(), hangs orbs on her with Orb(), then moves her machine
// into the state under test with Enter() and reads the outcome from the state she ends in or from
// the orbs' bodies.
class DarkQueenTest : public enemy_action_fixture::EnemyActionTest
{
protected:
    // A living queen at (2, -0.5) whose "idle" state runs the actions, with states for the events.
    Npc* Queen(std::initializer_list<FsmStateAction*> idle, std::initializer_list<const char*> events = {},
               const std::function<void(Fsm*)>& setUp = {})
    {
        // A test may ask for more than one queen, as the one looping over ring counts does, but
        // the level is made for the first only.
        if (!m_LevelMade)
            MakeLevel(kStats);
        m_LevelMade = true;
        Npc* npc = MakeEnemy("Queen(Clone)", true, [&](Fsm* machine) {
            StoreActions(machine, "idle", idle);
            // Each event gets a state of its own name, so State(queen) tells which event an action
            // sent. A state added here can also be filled with actions by setUp, which therefore
            // runs last.
            for (const char* event : events)
                AddEventState(machine, event);
            if (setUp)
                setUp(machine);
        });
        // The idle actions have run by the time this returns, so a test can check their effect
        // without running a frame.
        npc->OnInit(nullptr);
        return npc;
    }

    // An orb of the ring circling the queen at radius 2 from the angle, at speed 3.
    static OrbitingProjectile* Orb(Npc* queen, const char* tag, float angle)
    {
        GameObject* object = Object("Orb");
        // Without gravity a thrown orb keeps its vertical speed, which the tests compare frames
        // after the throw.
        object->AddComponent<RevazErevav::Rigidbody>()->set_useGravity(false);
        auto* orb = object->AddComponent<OrbitingProjectile>();
        object->get_transform()->SetParent(queen->get_transform(), false);
        orb->set_radius(2.0f);
        orb->set_angle(angle);
        orb->set_clockwise(true);
        // Only the length of this vector shows in the throws: the orbs leave at speed 3 outwards
        // or towards the hero, not along x.
        orb->m_velocity = Vector2(3.0f, 0.0f);
        orb->set_orbTag(Framework::Text(tag));
        return orb;
    }

    static Vector3 Velocity(OrbitingProjectile* orb)
    {
        // This is the body's velocity, not the orb's m_velocity, which is 3 from the start. It is
        // zero while an orb is stopped and becomes non-zero with the throw.
        return orb->GetComponent<RevazErevav::Rigidbody>()->get_velocity();
    }

    bool m_LevelMade = false;
};

TEST_F(DarkQueenTest, HerPhaseComesFromTheHitsTakenAndOnlyTheExactHealthStartsAPhase)
{
    auto* check = ScriptNew<DarkQueenPhaseCheck>();
    check->phase1RepeatedEvent = EventNamed("repeat1");
    check->startPhase2Event = EventNamed("start2");
    check->phase2RepeatedEvent = EventNamed("repeat2");
    check->startPhase3Event = EventNamed("start3");
    check->phase3RepeatedEvent = EventNamed("repeat3");
    Npc* queen = Queen({}, {"repeat1", "start2", "repeat2", "start3", "repeat3"},
                       [&](Fsm* machine) {
                           AddEventState(machine, "check");
                           StoreActions(machine, "check", {check});
                       });
    // At exactly 17 and 11 a phase's start event is sent; the values between and beyond give the
    // repeated event of the phase she is in. The cases must run downwards, since health is only
    // ever taken away.
    const std::pair<float, const char*> cases[] = {
        {18.0f, "repeat1"}, {17.0f, "start2"}, {14.0f, "repeat2"}, {11.0f, "start3"}, {10.0f, "repeat3"}};
    HealthController* health = queen->get_healthController();
    for (const auto& [left, expected] : cases)
    {
        // Takes just the difference to the wanted health: 2 from 20 to 18, then 1 to 17, 3 to 14,
        // and so on.
        health->TakeDamage(health->get_currentHealth() - left);
        Enter(queen, "check");
        EXPECT_EQ(State(queen), expected) << left;
        Enter(queen, "idle");
    }
}

TEST_F(DarkQueenTest, HerLaterFormOnlyTakesTheDevolutionBlast)
{
    Npc* queen = Queen({ScriptNew<DarkQueenChangeForms>()});
    EXPECT_TRUE(queen->get_hitBox()->onlyTakeDamageFromDevoBlast);
    EXPECT_TRUE(queen->get_hitBox()->takeDamageFromDevoBlast);
}

TEST_F(DarkQueenTest, OrbsOnInactiveObjectsDoNotCount)
{
    Npc* queen = Queen({}, {"hasOrbs", "ask"},
                       [](Fsm* machine) { StoreActions(machine, "ask", {ScriptNew<CheckForOrbitingProjectiles>()}); });
    OrbitingProjectile* orb = Orb(queen, "orbitingRing1", 0.0f);
    orb->get_gameObject()->SetActive(false);
    Enter(queen, "ask");
    // With no active orb the action finishes without sending its event, so she stays in the asking
    // state.
    EXPECT_EQ(State(queen), "ask");
    EXPECT_TRUE(Loaded<CheckForOrbitingProjectiles>(queen, "ask")->get_Finished());
    orb->get_gameObject()->SetActive(true);
    Enter(queen, "idle");
    Enter(queen, "ask");
    EXPECT_EQ(State(queen), "hasOrbs");
}

TEST_F(DarkQueenTest, RingsShatterFromTheOuterOneInwardsAndFlyOutwardsAtTheirOrbitSpeed)
{
    auto* shatter = ScriptNew<DarkQueenOrbitingRingShatterAction>();
    shatter->interval = 0.5f;
    shatter->ringStopDelay = 0.5f;
    // The count is also the ring it begins with: ring 2 goes first, then ring 1, and ring 3 is
    // never touched.
    shatter->numRings = 2;
    Npc* queen = Queen({}, {"shatter"}, [&](Fsm* machine) { StoreActions(machine, "shatter", {shatter}); });
    OrbitingProjectile* outer[] = {Orb(queen, "orbitingRing2", 0.0f), Orb(queen, "orbitingRing2", 180.0f)};
    OrbitingProjectile* inner = Orb(queen, "orbitingRing1", 90.0f);
    OrbitingProjectile* other = Orb(queen, "orbitingRing3", 45.0f);
    RunFrame();
    Enter(queen, "shatter");
    auto* loaded = Loaded<DarkQueenOrbitingRingShatterAction>(queen, "shatter");
    // Half a second is 15 frames here, so 14 frames end just short of the interval and the next
    // two carry it past.
    RunFrames(14);
    EXPECT_TRUE(outer[0]->IsOrbiting()) << "before the interval";
    RunFrames(2);
    EXPECT_FALSE(outer[0]->IsOrbiting());
    EXPECT_FALSE(outer[1]->IsOrbiting());
    EXPECT_TRUE(inner->IsOrbiting());
    EXPECT_EQ(Velocity(outer[0]), Vector3(0.0f, 0.0f, 0.0f)) << "stopped, not yet thrown";
    int frames = 0;
    // The cap on frames makes a throw that never comes fail the count below instead of hanging the
    // test.
    while (Velocity(outer[0]) == Vector3(0.0f, 0.0f, 0.0f) && frames < 30)
    {
        RunFrame();
        ++frames;
    }
    EXPECT_NEAR(frames, 15, 1) << "the stop delay";
    for (OrbitingProjectile* orb : outer)
    {
        // The direction can be taken after the throw, because an orb flying straight away from the
        // queen stays on the same line from her.
        const Vector2 outwards = (orb->get_position() - queen->get_position()).get_normalized();
        EXPECT_NEAR(Velocity(orb).x, outwards.x * 3.0f, 1e-3f);
        EXPECT_NEAR(Velocity(orb).y, outwards.y * 3.0f, 1e-3f);
    }
    EXPECT_TRUE(inner->IsOrbiting());
    EXPECT_FALSE(loaded->get_Finished());
    frames = 0;
    while (!loaded->get_Finished() && frames < 60)
    {
        RunFrame();
        ++frames;
    }
    EXPECT_TRUE(loaded->get_Finished()) << "after ring 1";
    // Ring 1 waits its own 0.5 s interval and 0.5 s stop delay after ring 2 is thrown, 1 s or 30
    // frames in all, and the action finishes with that last throw.
    EXPECT_NEAR(frames, 30, 2) << "the interval and the stop delay again";
    EXPECT_GT(Velocity(inner).get_magnitude(), 2.99f);
    EXPECT_TRUE(other->IsOrbiting()) << "rings above numRings are left alone";
}

TEST_F(DarkQueenTest, NoRingsOrARingWithoutOrbsEndTheShatterWithoutAThrow)
{
    // With 0 rings it ends at the first update although the interval is 1 s. With 3 it finds ring
    // 3 empty and ends there, without going on to ring 1, whose orb keeps circling.
    for (int rings : {0, 3})
    {
        SCOPED_TRACE(rings);
        auto* shatter = ScriptNew<DarkQueenOrbitingRingShatterAction>();
        shatter->interval = rings == 0 ? 1.0f : 0.0f;
        shatter->numRings = rings;
        Npc* queen = Queen({}, {"shatter"}, [&](Fsm* machine) { StoreActions(machine, "shatter", {shatter}); });
        OrbitingProjectile* orb = Orb(queen, "orbitingRing1", 0.0f);
        Enter(queen, "shatter");
        RunFrame();
        EXPECT_TRUE(Loaded<DarkQueenOrbitingRingShatterAction>(queen, "shatter")->get_Finished()) << "at the first update";
        EXPECT_TRUE(orb->IsOrbiting());
        // The orb is the queen's child and goes with her, so the second round starts with neither
        // left over.
        RevazErevav::Object::DestroyImmediate(queen->get_gameObject());
    }
}

TEST_F(DarkQueenTest, AShatterWhoseIntervalAndStopDelayAreNotNumbersThrowsAtOnceAndEnds)
{
    auto* shatter = ScriptNew<DarkQueenOrbitingRingShatterAction>();
    // Any ordered comparison with NaN is false, so a wait measured against it could last for ever
    // or not at all; the test holds the action to the second, with stop, throw and finish inside
    // two frames.
    shatter->interval = std::nanf("");
    shatter->ringStopDelay = std::nanf("");
    shatter->numRings = 1;
    Npc* queen = Queen({}, {"shatter"}, [&](Fsm* machine) { StoreActions(machine, "shatter", {shatter}); });
    OrbitingProjectile* orb = Orb(queen, "orbitingRing1", 0.0f);
    RunFrame();
    Enter(queen, "shatter");
    RunFrames(2);
    EXPECT_FALSE(orb->IsOrbiting());
    EXPECT_NE(Velocity(orb), Vector3(0.0f, 0.0f, 0.0f)) << "thrown";
    EXPECT_TRUE(Loaded<DarkQueenOrbitingRingShatterAction>(queen, "shatter")->get_Finished());
}

TEST_F(DarkQueenTest, WithoutAFireIntervalSheHurlsAnOrbAFrameAtTheHeroThenWaitsASecondAndAHalf)
{
    auto* hurl = ScriptNew<OrbitingProjectileShatterAction>();
    hurl->m_fireInterval = 0.0f;
    GameObject* room = Object("Room");
    Npc* queen = Queen({}, {"hurl"}, [&](Fsm* machine) { StoreActions(machine, "hurl", {hurl}); });
    // Gives the queen a parent that can be told from herself: a hurled orb leaves her for this
    // room, while those still waiting remain her children.
    queen->get_transform()->set_parent(room->get_transform());
    OrbitingProjectile* orbs[] = {Orb(queen, "orbitingRing1", 0.0f), Orb(queen, "orbitingRing1", 120.0f),
                                  Orb(queen, "orbitingRing1", 240.0f)};
    HeroAt(10.0f, 5.0f);
    RunFrame();
    Enter(queen, "hurl");
    auto* loaded = Loaded<OrbitingProjectileShatterAction>(queen, "hurl");
    // No frame has run since the state was entered, so the stop belongs to the entry and the
    // throws to the updates.
    for (OrbitingProjectile* orb : orbs)
        EXPECT_FALSE(orb->IsOrbiting()) << "all stop at once";
    for (int thrown = 1; thrown <= 3; ++thrown)
    {
        RunFrame();
        OrbitingProjectile* orb = orbs[thrown - 1];
        EXPECT_EQ(orb->get_transform()->get_parent(), room->get_transform()) << thrown;
        // After the third throw there is no next orb to look at, and orbs[3] would be past the end
        // of the array.
        if (thrown < 3)
        {
            EXPECT_EQ(orbs[thrown]->get_transform()->get_parent(), queen->get_transform()) << "one a frame";
        }
        const Vector2 towards = (Vector2(10.0f, 5.0f) - orb->get_position()).get_normalized();
        EXPECT_NEAR(Velocity(orb).x, towards.x * 3.0f, 0.2f);
        EXPECT_NEAR(Velocity(orb).y, towards.y * 3.0f, 0.2f);
        auto* tween = orb->GetComponent<TweenScale>();
        // An assertion that ends the test here, since the next line reads through the pointer.
        ASSERT_NE(tween, nullptr);
        EXPECT_EQ(tween->to, Vector3(4.0f, 4.0f, 4.0f));
    }
    int frames = 0;
    while (!loaded->get_Finished() && frames < 90)
    {
        RunFrame();
        ++frames;
    }
    // The closing wait holds even with a fire interval of 0: 1.5 s at 30 frames a second is 45
    // frames.
    EXPECT_NEAR(frames, 45, 2) << "1.5 s after the last throw";
}
}
