// The swamp boss: the invulnerability window of every phase, the eye, phase 2A's handshake of the
// two end reports, the last-creature test, the killer volume, and the movement actions (the
// paths, phase 2B along the walls, the knock-back that a wall shortens, the eased height, growing).
#include <cmath>
#include <limits>
#include <string>

#include "Game/Doodads/WaypointManager.h"
#include "Game/Doodads/WaypointTypes.h"
#include "Game/Enemies/Bosses/SwampBossActions.h"
#include "Game/Enemies/Bosses/SwampBossMovementActions.h"
#include "Game/Enemies/Bosses/SwampBossNpcKiller.h"
#include "Game/Enemies/Bosses/SwampBossPhase1Npc.h"
#include "Game/Enemies/Bosses/SwampBossPhase2ANpc.h"
#include "Game/Enemies/Bosses/SwampBossPhase3Npc.h"
#include "Game/Framework/FrameworkText.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace swamp_boss_tests
{
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;
using RevazErevav::GameObject;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

// The boss's speed of 1.5 comes back as the velocity expected of phase 2B, and its 5 health is the
// start of the hit counts in the window test.
constexpr const char* kStats = R"({
  "SwampBoss": {"characterName": "SwampBoss", "maxHealth": 5, "speed": 1.5, "lootTableId": "X"},
  "Beetle": {"characterName": "Beetle", "maxHealth": 2}
})";

class SwampBossTest : public enemy_action_fixture::EnemyActionTest
{
protected:
    // A living boss of the kind whose "idle" state runs the actions, with states for the events.
    // `setUp` sees the machine before it wakes (the actions of the added states).
    template <class Kind>
    Kind* Boss(std::initializer_list<FsmStateAction*> idle, std::initializer_list<const char*> events = {},
               const std::function<void(Fsm*)>& setUp = {})
    {
        // The level is made by the first boss of a test; tests that make several bosses reuse it.
        if (!m_LevelMade)
            MakeLevel(kStats);
        m_LevelMade = true;
        Kind* npc = MakeEnemy<Kind>("SwampBoss(Clone)", true, [&](Fsm* machine) {
            StoreActions(machine, "idle", idle);
            for (const char* name : events)
                AddEventState(machine, name);
            if (setUp)
                setUp(machine);
        });
        npc->OnInit(nullptr);
        return npc;
    }

    static float Health(Npc* npc) { return npc->get_healthController()->get_currentHealth(); }

    // Goes through the one shared event bus, so every living boss that listens hears it, including
    // one left over from an earlier round.
    static void RaiseId(const char* id) { EventBus::get_instance()->Raise(ScriptNew<IdEvent>(Framework::Text(id))); }

    // A path over the points, once, at the speed; the boss is the object it moves.
    static WaypointManager* Path(Npc* boss, std::initializer_list<Vector3> points, float speed = 5.0f)
    {
        GameObject* pathObject = Object("Path");
        // The object stays off until the points, the edges and the moving object are all set, so
        // the manager does not become active with a half-built path.
        pathObject->SetActive(false);
        auto* path = pathObject->AddComponent<WaypointManager>();
        path->waypoints = ScriptNew<WaypointManager::WaypointList>();
        for (const Vector3& at : points)
        {
            GameObject* point = Object("Point");
            point->get_transform()->set_position(at);
            point->get_transform()->set_parent(pathObject->get_transform());
            // The list entry carries no position itself. The position sits on the child object, so
            // children and entries are added in the same order.
            path->waypoints->Add(ScriptNew<Waypoint>());
        }
        // The path waits for an action to start it.
        path->playOnStart = false;
        path->wrapMode = WaypointWrapMode::once;
        path->waypointEdges = ScriptNew<WaypointManager::EdgeList>();
        // An edge joins two neighbouring points, so there is one edge fewer than points. Two
        // points give one edge, and a single point gives none.
        for (size_t i = 1; i < points.size(); ++i)
        {
            auto* edge = ScriptNew<WaypointEdge>();
            edge->speed = speed;
            path->waypointEdges->Add(edge);
        }
        path->movingObject = boss->get_transform();
        pathObject->SetActive(true);
        return path;
    }

    template <class F>
    int RunUntil(F done, int limit)
    {
        int frames = 0;
        // The condition is tested before a frame is run, so nothing runs if it already holds.
        // Reaching the limit is not reported as a failure, which is why callers check the outcome
        // again afterwards.
        while (!done() && frames < limit)
        {
            RunFrame();
            ++frames;
        }
        return frames;
    }

    bool m_LevelMade = false;
};

// Phase 1 can be hurt from the start, so its first hit takes it from 5 to 4. Phases 2A and 3 begin
// inside a window: their first hit is dropped, and the same 4 is reached by a second hit 64 frames
// later. From there on all three follow the same steps.
TEST_F(SwampBossTest, EveryPhaseTakesOneHitAWindowAndTwoAndThreeStartTheirLivesInOne)
{
    struct Case
    {
        const char* phase;
        int kind;
        bool startsVulnerable;
    };
    const Case cases[] = {{"1", 1, true}, {"2A", 2, false}, {"3", 3, false}};
    // The kind is a template argument and must be known when compiling, so the number in the table
    // is turned into a type here.
    auto make = [this](int kind) -> Npc* {
        if (kind == 1)
            return Boss<SwampBossPhase1Npc>({});
        if (kind == 2)
            return Boss<SwampBossPhase2ANpc>({});
        return Boss<SwampBossPhase3Npc>({});
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.phase);
        Npc* npc = make(c.kind);
        const Vector2 from(0.0f, -0.5f);
        npc->TakeDamage(from, 1.0f);
        EXPECT_EQ(Health(npc), c.startsVulnerable ? 4.0f : 5.0f);
        if (!c.startsVulnerable)
        {
            RunFrames(64);
            npc->TakeDamage(from, 1.0f);
            EXPECT_EQ(Health(npc), 4.0f) << "the first window has closed after 2 s";
        }
        npc->TakeDamage(from, 1.0f);
        EXPECT_EQ(Health(npc), 4.0f) << "a second hit in the same frame is dropped";
        // At 30 frames a second, 59 frames are just under the 2 seconds and the 5 more below go
        // past them. The hits dropped meanwhile must not open a new window: had the one at frame
        // 59 done so, the hit at frame 64 would be dropped too.
        RunFrames(59);
        npc->TakeDamage(from, 1.0f);
        EXPECT_EQ(Health(npc), 4.0f) << "still inside the window after 59 frames";
        RunFrames(5);
        npc->TakeDamage(from, 1.0f);
        EXPECT_EQ(Health(npc), 3.0f) << "each accepted hit opened a window of 2 s";
        RevazErevav::Object::DestroyImmediate(npc->get_gameObject());
    }
}

TEST_F(SwampBossTest, TheEyeCompareSendsTheThirdEventForAnythingButOneAndTwo)
{
    auto* compare = ScriptNew<SwampBossIsEyeHealthCompareAction>();
    compare->health1Event = EventNamed("h1");
    compare->health2Event = EventNamed("h2");
    compare->health3Event = EventNamed("h3");
    auto* boss = Boss<SwampBossPhase1Npc>({compare}, {"h1", "h2", "h3"});
    const std::pair<int, const char*> cases[] = {{1, "h1"}, {2, "h2"}, {3, "h3"}, {0, "h3"}, {-1, "h3"}};
    for (const auto& [eye, expected] : cases)
    {
        // The value is written directly, so the comparison can be tested with numbers such as -1
        // that ordinary wounds would not produce first. Entering "idle" runs the comparison again
        // and the machine leaves for the chosen state at once.
        boss->m_eyeHealth = eye;
        Enter(boss, "idle");
        EXPECT_EQ(State(boss), expected) << eye;
    }
}

TEST_F(SwampBossTest, TheEyeDiesAtItsLastWoundButAnEyeAtZeroOnlyGoesNegative)
{
    auto* boss = Boss<SwampBossPhase1Npc>({}, {"wound"}, [](Fsm* machine) {
        StoreActions(machine, "wound", {ScriptNew<SwampBossEyeTakeDamageAction>()});
    });
    // The wound takes one off first, and the boss dies only if the result is exactly 0. From 0 it
    // goes to -1 and lives on; from 1 it goes to 0 and dies.
    boss->m_eyeHealth = 0;
    Enter(boss, "wound");
    EXPECT_EQ(boss->get_eyeHealth(), -1);
    EXPECT_FALSE(boss->get_isDying());
    boss->m_eyeHealth = 1;
    // Going through "idle" makes the next entry into "wound" a new one, which runs the action a
    // second time.
    Enter(boss, "idle");
    Enter(boss, "wound");
    EXPECT_EQ(boss->get_eyeHealth(), 0);
    EXPECT_TRUE(boss->get_isDying());
}

TEST_F(SwampBossTest, PhaseTwoATellsItsMachineOnceBothEndsCameInEitherOrderThenAtEveryIdEvent)
{
    for (bool aFirst : {true, false})
    {
        SCOPED_TRACE(aFirst ? "2A first" : "2B first");
        auto* boss = Boss<SwampBossPhase2ANpc>({}, {"swampBossPhase2IsDead"});
        RaiseId(aFirst ? "SwampBossPhase2AIsDead" : "SwampBossPhase2BIsDead");
        // The first end is reported twice on purpose. A mere count of reports would reach two here
        // and send the event too early.
        RaiseId(aFirst ? "SwampBossPhase2AIsDead" : "SwampBossPhase2BIsDead");
        EXPECT_EQ(State(boss), "idle") << "the same end twice is not both";
        RaiseId(aFirst ? "SwampBossPhase2BIsDead" : "SwampBossPhase2AIsDead");
        EXPECT_EQ(State(boss), "swampBossPhase2IsDead");
        Enter(boss, "idle");
        // With both flags still set, even an unrelated id makes the boss send its event again. A
        // state reached after the handshake has to expect that.
        RaiseId("SomethingElse");
        EXPECT_EQ(State(boss), "swampBossPhase2IsDead") << "the flags stay set";
        // A boss left alive would keep listening and take part in the next round's reports.
        RevazErevav::Object::DestroyImmediate(boss->get_gameObject());
    }
}

TEST_F(SwampBossTest, TheLastCreatureCountsPhaseThreeAndPhaseTwoATogether)
{
    auto* last = ScriptNew<IsLastSwampBossPhase3Action>();
    last->yesEvent = EventNamed("yes");
    last->noEvent = EventNamed("no");
    // The action sits in "idle", which is entered while the boss is being made, so the first
    // answer is there before the test enters anything.
    auto* boss = Boss<SwampBossPhase3Npc>({last}, {"yes", "no"});
    EXPECT_EQ(State(boss), "yes") << "alone";
    // This one is of the other kind, so a count of phase 3 creatures alone would still answer
    // "yes".
    Npc* other = MakeEnemy<SwampBossPhase2ANpc>("SwampBoss2A");
    Enter(boss, "idle");
    EXPECT_EQ(State(boss), "no") << "one phase-3 and one phase-2A";
    other->get_gameObject()->SetActive(false);
    Enter(boss, "idle");
    EXPECT_EQ(State(boss), "yes") << "an inactive one is not found";
}

TEST_F(SwampBossTest, TheHeroTouchingPhaseOneIsRememberedUntilTheResetAction)
{
    ConsoleCapture console;
    auto* did = ScriptNew<DidSwampBossHitTobbinAction>();
    did->yesEvent = EventNamed("yes");
    did->noEvent = EventNamed("no");
    auto* boss = Boss<SwampBossPhase1Npc>({did}, {"yes", "no", "reset"}, [](Fsm* machine) {
        StoreActions(machine, "reset", {ScriptNew<ResetSwampBossHitTobbinAction>()});
    });
    EXPECT_EQ(State(boss), "no");
    GameObject* stone = Object("Stone");
    // The contact with the stone is logged but not remembered, so the flag depends on who touched
    // the boss.
    boss->OnTriggerEnter(stone->AddComponent<RevazErevav::BoxCollider>());
    EXPECT_FALSE(boss->didHitTobbin);
    Tobbin* hero = HeroAt(2.0f, -0.5f);
    boss->OnTriggerEnter(hero->get_gameObject()->AddComponent<RevazErevav::BoxCollider>());
    // The answer is given on entry, so the state is entered again to ask after the contact with
    // the hero.
    Enter(boss, "idle");
    EXPECT_EQ(State(boss), "yes");
    Enter(boss, "reset");
    EXPECT_FALSE(boss->didHitTobbin);
    const std::string text = console.Text();
    size_t contacts = 0;
    // Moving on by one character after each find counts every occurrence. One for the stone and
    // one for the hero make 2.
    for (size_t at = text.find("OnTriggerEnter"); at != std::string::npos; at = text.find("OnTriggerEnter", at + 1))
        ++contacts;
    EXPECT_EQ(contacts, 2u) << "every contact is logged";
    EXPECT_NE(text.find("Hit Tobbin"), std::string::npos);
}

TEST_F(SwampBossTest, TheKillerRemovesOtherEnemiesWithoutRewardsButNeverPhaseOne)
{
    auto* boss = Boss<SwampBossPhase1Npc>({});
    Npc* beetle = MakeEnemy("Beetle(Clone)");
    beetle->OnInit(nullptr);
    GameObject* volume = Object("Killer");
    // The depth of 3 is there to be corrected: the killer moves its volume to depth 0 and leaves x
    // and y for the scene to decide.
    volume->get_transform()->set_position(Vector3(-10.0f, 0.0f, 3.0f));
    volume->AddComponent<RevazErevav::BoxCollider>()->set_isTrigger(true);
    auto* reference = Object("Reference")->AddComponent<RevazErevav::BoxCollider>();
    reference->set_size(Vector3(4.0f, 2.0f, 1.0f));
    auto* killer = volume->AddComponent<SwampBossNpcKiller>();
    killer->referenceCollider = reference;
    // The killer prepares itself in this frame: it changes its layer, sets its depth and takes
    // over the size of the reference collider.
    RunFrame();
    EXPECT_EQ(volume->get_layer(), TobbinLayers::_friendlyAttackColliders);
    EXPECT_EQ(volume->get_transform()->get_position().z, 0.0f);
    EXPECT_EQ(volume->GetComponent<RevazErevav::BoxCollider>()->get_size(), Vector3(4.0f, 2.0f, 1.0f));

    // Making the enemies may already have noted events. Clearing the list lets the check at the
    // end compare the whole list with the single death.
    enemy_fixture::g_Events.clear();
    killer->OnTriggerEnter(Object("Wall")->AddComponent<RevazErevav::BoxCollider>());
    // The boss's own hit box lies in the volume too, and phase 1 must survive it.
    killer->OnTriggerStay(boss->get_hitBox()->get_gameObject()->GetComponent<RevazErevav::Collider>());
    EXPECT_FALSE(boss->get_isDying());
    killer->OnTriggerStay(beetle->get_hitBox()->get_gameObject()->GetComponent<RevazErevav::Collider>());
    // A stay is reported for as long as the contact lasts, so the same beetle arrives again. It is
    // already dying, and a second death event must not follow.
    killer->OnTriggerStay(beetle->get_hitBox()->get_gameObject()->GetComponent<RevazErevav::Collider>());
    EXPECT_TRUE(beetle->get_isDying());
    EXPECT_EQ(enemy_fixture::g_Events, std::vector<std::string>{"EnemyDiedEvent Beetle"}) << "once, and no rewards";
}

TEST_F(SwampBossTest, ASpinRecordsItsPathAndAPathLeftEarlyStartsAgainFromItsFirstPoint)
{
    auto* spin = ScriptNew<SwampBossPhase1SpinClockwiseAction>();
    spin->finishedEvent = EventNamed("spun");
    auto* clockwise = ScriptNew<SpawmBossPhase1DidSpinClockwiseAction>();
    clockwise->yesEvent = EventNamed("yes");
    clockwise->noEvent = EventNamed("no");
    auto* boss = Boss<SwampBossPhase1Npc>({}, {"spin", "spun", "yes", "no", "ask"}, [&](Fsm* machine) {
        StoreActions(machine, "spin", {spin});
        StoreActions(machine, "ask", {clockwise});
    });
    // The paths need the boss as the object they move, so they are made after it and before "spin"
    // is entered. Their first points differ, so the position after the warp shows which path was
    // taken.
    boss->clockwisePath = Path(boss, {Vector3(0.0f, 0.0f, 0.0f), Vector3(3.0f, 0.0f, 0.0f)});
    boss->counterClockwisePath = Path(boss, {Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 4.0f, 0.0f)});

    Enter(boss, "ask");
    EXPECT_EQ(State(boss), "no") << "no spin yet";
    Enter(boss, "spin");
    EXPECT_EQ(boss->activePath, boss->clockwisePath);
    EXPECT_EQ(boss->get_transform()->get_position(), Vector3(0.0f, 0.0f, 0.0f)) << "warped to the start";
    // Six frames at speed 5 cover about 1 unit, which is clearly off the start but well short of
    // the end at 3. The path is thus left halfway.
    RunFrames(6);
    EXPECT_GT(boss->get_transform()->get_position().x, 0.5f);
    Enter(boss, "idle");
    EXPECT_FALSE(boss->clockwisePath->get_isStarted()) << "stopped at exit";
    Enter(boss, "spin");
    EXPECT_EQ(boss->get_transform()->get_position(), Vector3(0.0f, 0.0f, 0.0f)) << "afresh, not resumed";
    // The whole path of 3 units takes 0.6 seconds, about 18 frames, so 90 are ample.
    RunUntil([&] { return State(boss) == "spun"; }, 90);
    EXPECT_EQ(State(boss), "spun");
    EXPECT_FALSE(boss->clockwisePath->get_isStarted());
    // The question is answered from the path recorded by the last spin, which stays recorded after
    // the path has ended.
    Enter(boss, "ask");
    EXPECT_EQ(State(boss), "yes");
}

TEST_F(SwampBossTest, PhaseTwoBCounterClockwiseGoesRightAndTurnsUpAtTheRightWall)
{
    auto* move = ScriptNew<SwampBossPhase2BMoveAction>();
    move->counterClockwiseSpinAnimation = Framework::Text("spinLeft");
    move->isSpinningClockwise = false;
    Npc* boss = Boss<Npc>({move});
    RigidbodySkinnedBoxController* body = GiveController(boss);
    Block("Wall", TobbinLayers::_terrain, Vector3(4.0f, -0.5f, 0.0f), Vector3(1.0f, 10.0f, 1.0f));
    // "idle" was first entered while the boss was being made, before it had this controller and
    // before the wall stood. It is entered again so that the movement starts with both.
    Enter(boss, "idle");
    RunFrame();
    auto* loaded = Loaded<SwampBossPhase2BMoveAction>(boss, "idle");
    EXPECT_EQ(loaded->currentDirection, SwampBossMoveDirection::right);
    EXPECT_EQ(body->get_velocity(), Vector2(1.5f, 0.0f));
    // The wall's face is at 4 - 0.5 = 3.5, and half the body's width of 1 puts its centre at 3 on
    // contact. From x 2 at 1.5 a second that takes about 20 frames.
    RunUntil([&] { return loaded->currentDirection != SwampBossMoveDirection::right; }, 60);
    EXPECT_EQ(loaded->currentDirection, SwampBossMoveDirection::up);
    EXPECT_NEAR(body->get_position().x, 3.0f, 0.05f) << "against the wall";
    EXPECT_EQ(body->get_velocity(), Vector2(0.0f, 1.5f));
    // Leaving the state has to stop the body, or it would go on drifting at the last velocity.
    Enter(boss, "getHit");
    EXPECT_EQ(body->get_velocity(), Vector2(0.0f, 0.0f));
    Enter(boss, "idle");
    EXPECT_EQ(loaded->currentDirection, SwampBossMoveDirection::up) << "the direction outlives the state";
}

TEST_F(SwampBossTest, AKnockBackTowardsAWallStopsHalfTheBeastModeSizeShortAndKeepsThatDistance)
{
    auto* hit = ScriptNew<SwampBossGetHitAction>();
    // The surface height is given here, and the boss sinks to it during the knock-back; the check
    // at the end expects exactly this value.
    hit->localYPosition = 0.0f;
    Npc* boss = Boss<Npc>({}, {"hit"}, [&](Fsm* machine) { StoreActions(machine, "hit", {hit}); });
    GiveController(boss);
    // The wall's face is 6 to the right of the boss at x 2: 6 - 8 / 2 leaves a knock-back of 2.
    GameObject* wall = Block("Wall", TobbinLayers::_terrain, Vector3(8.5f, 0.0f, 0.0f), Vector3(1.0f, 10.0f, 1.0f));
    RunFrame();
    Enter(boss, "hit");
    auto* loaded = Loaded<SwampBossGetHitAction>(boss, "hit");
    EXPECT_FLOAT_EQ(loaded->localKnockBackDistance, 2.0f);
    RunUntil([&] { return loaded->get_Finished(); }, 60);
    EXPECT_TRUE(loaded->get_Finished());
    // From x 2 the shortened knock-back of 2 ends at 4.
    EXPECT_FLOAT_EQ(boss->get_transform()->get_localPosition().x, 4.0f);
    EXPECT_EQ(boss->get_transform()->get_localPosition().y, 0.0f) << "on the surface height";

    // Even with the wall gone the next hit keeps to 2: the shortened distance was written over the
    // action's own field and is not restored on a new entry.
    RevazErevav::Object::DestroyImmediate(wall);
    RunFrame();
    Enter(boss, "idle");
    Enter(boss, "hit");
    EXPECT_FLOAT_EQ(loaded->localKnockBackDistance, 2.0f) << "the shorter distance stays";
}

TEST_F(SwampBossTest, TheEasedHeightArrivesOnlyByTheSnapAndGrowingEndsOnTheExactScale)
{
    auto* ease = ScriptNew<SwampBossSetLocalYPositionAction>();
    ease->localY = 3.5f;
    ease->smoothen = true;
    auto* grow = ScriptNew<SwampBossGrowAction>();
    grow->newScale = Vector3(2.0f, 3.0f, 1.0f);
    grow->duration = 1.0f;
    Npc* boss = Boss<Npc>({ease, grow});
    // Both actions run in the same state, so the last argument picks them by their position in the
    // list.
    auto* eased = Loaded<SwampBossSetLocalYPositionAction>(boss, "idle", 0);
    auto* grown = Loaded<SwampBossGrowAction>(boss, "idle", 1);
    // The boss starts at height -0.5, which makes the first gap 3.5 + 0.5 = 4. The previous step
    // starts out huge so that the first real step passes as smaller.
    float previousGap = 4.0f;
    float previousStep = 1.0e9f;
    for (int frame = 0; frame < 200 && !eased->get_Finished(); ++frame)
    {
        RunFrame();
        const float gap = 3.5f - boss->get_transform()->get_localPosition().y;
        // The frame of the snap is left out, because its step closes the rest of the gap in one go
        // and need not be smaller. A frame without movement is left out as well, since it gives no
        // step to compare.
        if (eased->get_Finished() || gap == previousGap)
            continue;
        EXPECT_GT(gap, 0.1f);
        EXPECT_LT(previousGap - gap, previousStep) << "each step is smaller than the one before";
        previousStep = previousGap - gap;
        previousGap = gap;
    }
    EXPECT_LT(previousStep, 0.01f) << "near the end the interpolation alone crawls; the snap closes the last 0.1";
    EXPECT_EQ(boss->get_transform()->get_localPosition().y, 3.5f);
    // The easing may well have taken longer than the second of growing; then the growth has
    // already finished and no frame is run here.
    RunUntil([&] { return grown->get_Finished(); }, 60);
    EXPECT_EQ(boss->get_transform()->get_localScale(), Vector3(2.0f, 3.0f, 1.0f));

    // The same action object is changed and given to a new boss. No frame runs before the check,
    // so the scale must be set while "idle" is being entered.
    grow->duration = 0.0f;
    Npc* other = Boss<Npc>({grow});
    EXPECT_EQ(other->get_transform()->get_localScale(), Vector3(2.0f, 3.0f, 1.0f)) << "no duration: at once";
    // A NaN fails every ordered comparison, so a check such as "time reached the duration" would
    // never come true. The action treats it like no duration and sets the scale at once.
    grow->duration = std::nanf("");
    Npc* third = Boss<Npc>({grow});
    EXPECT_EQ(third->get_transform()->get_localScale(), Vector3(2.0f, 3.0f, 1.0f)) << "a duration that is no number";
}

TEST_F(SwampBossTest, ASlideEndsAtTheWallOnItsSideAndTheLargerFormResizesItsThreeBoxes)
{
    auto* slide = ScriptNew<SwampBossMoveRight>();
    auto* resize = ScriptNew<SetSwampBossHitboxesAction>();
    // The three sizes all differ, so a size given to the wrong box shows up below.
    resize->characterControllerSize = Vector2(6.0f, 5.0f);
    resize->hitboxSize = Vector2(4.0f, 3.0f);
    resize->attackColliderSize = Vector2(2.0f, 1.0f);
    Npc* boss = Boss<Npc>({}, {"slide", "resize"}, [&](Fsm* machine) {
        StoreActions(machine, "slide", {slide});
        StoreActions(machine, "resize", {resize});
    });
    RigidbodySkinnedBoxController* body = GiveController(boss);
    // The face is at 5.5 - 0.5 = 5, so the body's centre stops at 4.5. From x 2 at 10 a second
    // that takes about eight frames of the 30 allowed.
    Block("Wall", TobbinLayers::_terrain, Vector3(5.5f, -0.5f, 0.0f), Vector3(1.0f, 10.0f, 1.0f));
    RunFrame();
    Enter(boss, "slide");
    EXPECT_EQ(body->get_velocity(), Vector2(10.0f, 0.0f));
    auto* loaded = Loaded<SwampBossMoveRight>(boss, "slide");
    RunUntil([&] { return loaded->get_Finished(); }, 30);
    EXPECT_TRUE(loaded->get_Finished());
    EXPECT_NEAR(body->get_position().x, 4.5f, 0.05f);
    Enter(boss, "idle");
    EXPECT_EQ(body->get_velocity(), Vector2(0.0f, 0.0f)) << "stopped at exit";

    boss->get_gameObject()->AddComponent<RevazErevav::BoxCollider>();
    GameObject* fist = Object("Fist");
    fist->AddComponent<RevazErevav::BoxCollider>();
    // The third box is reached through the unarmed hit detector, so the fist needs both the
    // collider and the detector before "resize" is entered.
    boss->combatController->unarmedWeaponHitDetector = fist->AddComponent<AnimationHitDetector>();
    Enter(boss, "resize");
    // The sizes are given in two dimensions, so the depth of each box becomes 0.
    EXPECT_EQ(boss->GetComponent<RevazErevav::BoxCollider>()->get_size(), Vector3(6.0f, 5.0f, 0.0f));
    EXPECT_EQ(boss->get_hitBox()->GetComponent<RevazErevav::BoxCollider>()->get_size(), Vector3(4.0f, 3.0f, 0.0f));
    EXPECT_EQ(fist->GetComponent<RevazErevav::BoxCollider>()->get_size(), Vector3(2.0f, 1.0f, 0.0f));
}

// A stored knock-back speed or distance that is no finite number would carry the boss to NaN or
// infinity, or slide it for good: both knock-backs refuse it with an error, and the boss only sinks
// to its surface and ends there.
TEST_F(SwampBossTest, AKnockBackWhoseSpeedOrDistanceIsNoNumberOnlySinks)
{
    // Both kinds of bad value are tried, NaN and infinity. Each row spoils just one of the two
    // fields and leaves the other finite, so neither check can hide behind the other.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float endless = std::numeric_limits<float>::infinity();
    struct Case
    {
        bool stunned;
        float speed;
        float distance;
    } cases[] = {{false, nan, 6.0f}, {false, 6.0f, endless}, {true, endless, 1.5f}, {true, 6.0f, nan}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.stunned ? "stunned" : "hit") + " speed " + std::to_string(c.speed) + " distance " +
                     std::to_string(c.distance));
        FsmStateAction* action = nullptr;
        if (c.stunned)
        {
            auto* stun = ScriptNew<SwampBossStunnedAction>();
            stun->localYPosition = 0.0f;
            stun->localKnockBackSpeed = c.speed;
            stun->localKnockBackDistance = c.distance;
            stun->finishedEvent = EventNamed("recovered");
            action = stun;
        }
        else
        {
            auto* hit = ScriptNew<SwampBossGetHitAction>();
            hit->localYPosition = 0.0f;
            hit->localKnockBackSpeed = c.speed;
            hit->localKnockBackDistance = c.distance;
            action = hit;
        }
        Npc* boss = Boss<Npc>({}, {"knock", "recovered"}, [&](Fsm* machine) { StoreActions(machine, "knock", {action}); });
        GiveController(boss);
        const float startX = boss->get_transform()->get_localPosition().x;
        ConsoleCapture console;
        Enter(boss, "knock");
        auto* loaded = Loaded<FsmStateAction>(boss, "knock");
        // The two actions end differently: the stun sends its event and the machine moves on to
        // "recovered", while the hit merely marks itself finished.
        RunUntil([&] { return loaded->get_Finished() || State(boss) == "recovered"; }, 60);
        EXPECT_TRUE(c.stunned ? State(boss) == "recovered" : loaded->get_Finished()) << "it ends on its surface";
        // Compared exactly with the position before the hit, so even a single step of knock-back
        // would show.
        EXPECT_EQ(boss->get_transform()->get_localPosition().x, startX) << "no knock-back";
        EXPECT_EQ(boss->get_transform()->get_localPosition().y, 0.0f);
        EXPECT_NE(console.Text().find("has a knock-back speed or distance that is not a finite number; the boss only sinks."),
                  std::string::npos)
            << console.Text();
        RevazErevav::Object::DestroyImmediate(boss->get_gameObject());
    }
}

// The wall's right face is at x 0.5, only 1.5 from the boss at 2. The rule of the ordinary hit
// would shorten the knock-back here, but the stun carries the boss the whole 1.5 to x 0.5, so its
// centre ends level with that face.
TEST_F(SwampBossTest, AStunIgnoresTheWallKnocksBackItsWholeDistanceLeftwardsAndSendsItsEvent)
{
    auto* stun = ScriptNew<SwampBossStunnedAction>();
    stun->localYPosition = 0.0f;
    stun->localKnockBackDistance = 1.5f;
    stun->left = true;
    stun->finishedEvent = EventNamed("recovered");
    Npc* boss = Boss<Npc>({}, {"stun", "recovered"}, [&](Fsm* machine) { StoreActions(machine, "stun", {stun}); });
    GiveController(boss);
    Block("Wall", TobbinLayers::_terrain, Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 10.0f, 1.0f));
    RunFrame();
    Enter(boss, "stun");
    // The limit matters because a stun that never sent its event would otherwise run on; the state
    // is checked again below for that reason.
    RunUntil([&] { return State(boss) == "recovered"; }, 60);
    EXPECT_EQ(State(boss), "recovered");
    EXPECT_FLOAT_EQ(boss->get_transform()->get_localPosition().x, 0.5f) << "from 2, the whole 1.5 to the left";
    EXPECT_FLOAT_EQ(Loaded<SwampBossStunnedAction>(boss, "stun")->localKnockBackDistance, 1.5f) << "no ray";
}
}
