// What enemies make: a spawn on its circle, copies on a timer of game time that a pause holds and
// an exit ends (with the enemy's other routines), one attachment at a time, and the fire-pillar
// row: its count on a ledge and on flat ground, its spacing in time and its side; a spawn whose
// data lacks its prefab or point says so and ends.
#include "Game/Enemies/NpcSpawningActions.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/RoutineState.h"
#include "Game/World/SpeckRoom.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace npc_spawning_action_tests
{
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;
using RevazErevav::GameObject;
using RevazErevav::Vector3;

// Builds small scenes through the shared enemy fixture, enters machine states or starts a pillar
// row, and judges the result by the copies found in the scene, the finished actions and the
// captured console text. Prefab supplies the objects to copy and CopiesUnder counts what was made
// of them. Ground and RunRow work as a pair for the pillar tests: the clock is started and the
// terrain laid before RunRow builds the room and runs the row, since the terrain decides how far
// it gets.
class NpcSpawningActionTest : public enemy_action_fixture::EnemyActionTest
{
protected:
    // A switched-off object standing in for a prefab.
    static GameObject* Prefab(const char* name)
    {
        GameObject* object = Object(name);
        object->SetActive(false);
        return object;
    }

    // Counts direct children only, by exact name, and switched-off ones count too. That is why
    // copies of a switched-off prefab are found, and why a replaced attachment still adds to the
    // total.
    static int32_t CopiesUnder(RevazErevav::Transform* parent, const std::string& name)
    {
        int32_t count = 0;
        for (int32_t i = 0; i < parent->get_childCount(); ++i)
            count += Framework::Utf8(parent->GetChild(i)->get_name()) == name ? 1 : 0;
        return count;
    }

    // Terrain with its top at y 0 from x `from` to `to`.
    static void Ground(float from, float to)
    {
        // The block is placed by its centre: one unit high and centred at y -0.5, its top lies at
        // 0. From -0.25 to 3.25 gives a centre at x 1.5 and a width of 3.5.
        Block("Ground", TobbinLayers::_terrain, Vector3((from + to) * 0.5f, -0.5f, 0.0f), Vector3(to - from, 1.0f, 1.0f));
    }

    // A row of pillars from (0, 0.1) facing `right`, run to its end; the frames of each pillar.
    std::vector<int> RunRow(FirePillarAttack*& attack, bool right = true)
    {
        // Made before the row starts, because the pillars are counted among this room's children.
        SpeckRoom* room = MakeRoom(Vector3::get_zero(), Vector3(40.0f, 20.0f, 1.0f));
        GameObject* object = Object("FirePillarAttack");
        object->get_transform()->set_position(Vector3(0.0f, 0.1f, 0.0f));
        object->get_transform()->set_right(right ? Vector3::get_right() : Vector3::get_left());
        attack = object->AddComponent<FirePillarAttack>();
        attack->firePillarPrefab = Prefab("Pillar");
        RunFrame();
        attack->StartAttack();
        std::vector<int> frames;
        // 120 frames are four seconds at the 30 frames a second these tests count in, well beyond
        // six pillars three tenths apart, which need about 45 frames.
        for (int frame = 0; frame < 120; ++frame)
        {
            // Looks before running the frame, so a pillar made inside StartAttack is noted as
            // frame 0. Two pillars appearing together would note the same frame twice, which keeps
            // the list's size equal to the number of pillars.
            while (static_cast<int>(frames.size()) < CopiesUnder(room->get_transform(), "Pillar(Clone)"))
                frames.push_back(frame);
            RunFrame();
        }
        return frames;
    }
};

TEST_F(NpcSpawningActionTest, ASpawnOnAFixedRadiusLandsExactlyThatFarAway)
{
    MakeLevel();
    Npc* prefab = MakeEnemy("Beetle");
    auto* spawn = ScriptNew<NpcSpawnAction>();
    spawn->npcPrefab = prefab;
    spawn->randomizePositionInCircle = true;
    spawn->doNotRandomizeRadius = true;
    spawn->radius = 2.5f;
    Npc* npc = MakeEnemy("Beetle(Clone)", true, [&](Fsm* machine) {
        // The same action sits in both states, so moving between them spawns on each entry without
        // a state having to re-enter itself.
        StoreActions(machine, "idle", {spawn});
        StoreActions(machine, "getHit", {spawn});
    });
    npc->OnInit(nullptr);
    for (int i = 0; i < 5; ++i)
        Enter(npc, i % 2 == 0 ? "getHit" : "idle");
    ScriptArrayOf<Npc*>* all = RevazErevav::Object::FindObjectsOfType<Npc>();
    int spawned = 0;
    // The search also finds the spawning enemy and the prefab, which are enemies themselves; both
    // are left out of the count.
    for (int32_t i = 0; i < all->GetLength(); ++i)
        if (Npc* made = (*all)[i]; made != npc && made != prefab)
        {
            ++spawned;
            EXPECT_NEAR(Vector3::Distance(made->get_transform()->get_position(), npc->get_transform()->get_position()),
                        2.5f, 1e-4f);
            EXPECT_TRUE(made->get_initialized());
        }
    // One spawn comes from the start state, entered inside OnInit, and five from the loop.
    EXPECT_EQ(spawned, 6);
}

TEST_F(NpcSpawningActionTest, RepeatingCopiesFollowTheGameClockAndStopWithTheState)
{
    auto* repeat = ScriptNew<NpcRepeatingSpawnGameObjectAction>();
    repeat->prefab = Prefab("Spore");
    repeat->parentToNpc = true;
    Npc* npc = EnemySensing({repeat}, {});
    RevazErevav::Transform* root = npc->get_transform();
    EXPECT_EQ(CopiesUnder(root, "Spore(Clone)"), 1) << "the first at once";
    RunFrames(9);
    const int32_t afterThreeTenths = CopiesUnder(root, "Spore(Clone)");
    // Nine frames are three tenths of a second. The range of three to four leaves room for a copy
    // that falls due right at the last frame.
    EXPECT_GE(afterThreeTenths, 3);
    EXPECT_LE(afterThreeTenths, 4);
    Pause(true);
    RunFrames(30);
    EXPECT_EQ(CopiesUnder(root, "Spore(Clone)"), afterThreeTenths) << "a pause holds the timer";
    Pause(false);

    // A routine started on the enemy itself and not by the action. It yields back to its own step
    // 0, so it never ends by itself and its count stands still only when something stops it.
    auto* other = ScriptNew<RoutineState>();
    npc->StartCoroutine(FrameworkRoutine::Make(
        [](FrameworkRoutine& routine) {
            ++Framework::StateOf(routine)->count;
            return routine.Yield(0, nullptr);
        },
        npc, other));
    RunFrames(2);
    Enter(npc, "getHit");
    // Both counts are taken after the state change, so whatever ran before or during the exit is
    // not held against it.
    const int32_t atExit = CopiesUnder(root, "Spore(Clone)");
    const int32_t otherSteps = other->count;
    RunFrames(10);
    EXPECT_EQ(CopiesUnder(root, "Spore(Clone)"), atExit);
    EXPECT_EQ(other->count, otherSteps) << "the enemy's other routines stop with it";
}

TEST_F(NpcSpawningActionTest, AnAttachmentIsMadeOnceWhileItStaysOn)
{
    auto* attach = ScriptNew<AttachPrefabAction>();
    // Left switched on, unlike the other prefabs: a copy starts as its prefab stands, and a
    // switched-off attachment counts as gone, so the second entry would make another.
    attach->prefab = Object("Crown");
    Npc* npc = EnemySensing({}, {}, [&](Fsm* machine) { StoreActions(machine, "getHit", {attach}); });
    RevazErevav::Transform* head = Object("Head")->get_transform();
    head->SetParent(npc->get_transform(), false);
    // The head can only be parented once the enemy exists, so the point is set on the action held
    // by the finished machine, before the state using it is entered.
    Loaded<AttachPrefabAction>(npc, "getHit")->attachPoint = head;
    Enter(npc, "getHit");
    Enter(npc, "idle");
    Enter(npc, "getHit");
    EXPECT_EQ(CopiesUnder(head, "Crown(Clone)"), 1);
    head->GetChild(0)->get_gameObject()->SetActive(false);
    Enter(npc, "idle");
    Enter(npc, "getHit");
    // The old crown is switched off but still a child of the head, so it is counted beside its
    // replacement.
    EXPECT_EQ(CopiesUnder(head, "Crown(Clone)"), 2) << "a switched-off attachment is replaced";
}

TEST_F(NpcSpawningActionTest, APillarRowStopsAtTheLedgeEnd)
{
    StartClock();
    // The ground reaches a quarter unit past the pillar at 3, so the next one, at 4, would stand
    // over nothing.
    Ground(-0.25f, 3.25f);
    FirePillarAttack* attack = nullptr;
    EXPECT_EQ(RunRow(attack).size(), 4u) << "at 0, 1, 2 and 3 on a ledge 3.5 long";
    EXPECT_EQ(attack->pillarCount, 4);
}

TEST_F(NpcSpawningActionTest, OnFlatGroundSixPillarsRiseAboutThreeTenthsApart)
{
    StartClock();
    Ground(-10.0f, 10.0f);
    FirePillarAttack* attack = nullptr;
    const std::vector<int> frames = RunRow(attack);
    // Ends the test on a wrong count, as the spacing below means little for a row of another
    // length.
    ASSERT_EQ(frames.size(), 6u);
    for (size_t i = 1; i < frames.size(); ++i)
    {
        EXPECT_GE(frames[i] - frames[i - 1], 8) << "pillar " << i;
        EXPECT_LE(frames[i] - frames[i - 1], 10) << "pillar " << i;
    }
}

TEST_F(NpcSpawningActionTest, ARowFacingLeftRunsTowardNegativeX)
{
    StartClock();
    Ground(-10.0f, 10.0f);
    FirePillarAttack* attack = nullptr;
    RunRow(attack, false);
    RevazErevav::Transform* room = Universe::get_instance()->get_activeRoom()->get_transform();
    float leftmost = 0.0f;
    for (int32_t i = 0; i < room->get_childCount(); ++i)
        leftmost = std::min(leftmost, room->GetChild(i)->get_position().x);
    // Six pillars one unit apart from x 0 put the last at -5. The ground runs on to -10, so it is
    // the row's own count that ends it and not a ledge.
    EXPECT_NEAR(leftmost, -5.0f, 1e-4f);
}

TEST_F(NpcSpawningActionTest, ASpawnWithoutItsPrefabOrPointSaysWhichAndEnds)
{
    struct Case
    {
        FsmStateAction* action;
        const char* error;
    };
    auto* pooled = ScriptNew<NpcSpawnDoodadAction>();
    pooled->m_useObjectPool = ScriptNew<FsmBool>();
    pooled->m_useObjectPool->set_Value(true);
    // Neither its prefab nor its point is set; the message looked for is the one about the point.
    auto* attach = ScriptNew<AttachPrefabAction>();
    auto* guard = ScriptNew<SkelGuardAttackAction>();
    guard->finishEvent = EventNamed("done");
    const Case cases[] = {
        {ScriptNew<NpcSpawnAction>(), "} NpcSpawnAction on Beetle has no npcPrefab."},
        {pooled, " Error spawning instance of doodad."},
        {ScriptNew<NpcSpawnGameObjectAction>(), "} NpcSpawnGameObjectAction on Beetle has no prefab."},
        {ScriptNew<NpcRepeatingSpawnGameObjectAction>(),
         "} NpcRepeatingSpawnGameObjectAction on Beetle has no prefab."},
        {ScriptNew<SpawnDoodadAction>(), "} SpawnDoodadAction on Movement has no prefab."},
        {attach, "} AttachPrefabAction on Movement has no attachPoint."},
        {guard, "} SkelGuardAttackAction on Beetle has no firePillarPrefab."},
    };
    MakeLevel();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.error);
        Npc* npc = MakeEnemy("Beetle(Clone)", true, [&](Fsm* machine) {
            StoreActions(machine, "getHit", {c.action});
            AddEventState(machine, "done");
        });
        npc->OnInit(nullptr);
        // Opened after OnInit and anew for each case, so the text holds only what entering
        // "getHit" wrote.
        ConsoleCapture console;
        Enter(npc, "getHit");
        EXPECT_NE(console.Text().find(c.error), std::string::npos) << console.Text();
        // The guard has a finish event that takes the machine on to "done". The others have none,
        // so the machine stays in "getHit" and the finished action shows there as no longer
        // active.
        if (c.action == guard)
            EXPECT_EQ(State(npc), "done") << "the guard goes on as after an empty row";
        else
            EXPECT_FALSE(Active(Loaded<FsmStateAction>(npc, "getHit"))) << "the action finished";
    }
}

TEST_F(NpcSpawningActionTest, ARowWithoutAPillarIsDoneAtOnce)
{
    GameObject* object = Object("FirePillarAttack");
    auto* attack = object->AddComponent<FirePillarAttack>();
    // Static because the callback is made from a plain function pointer, which can't capture a
    // local. It is set to zero separately, so running the test again in one process starts afresh.
    static int done;
    done = 0;
    attack->add_AttackFinished(CvCallback::Make(+[](const CvCallback&) { ++done; }));
    ConsoleCapture console;
    attack->StartAttack();
    // No frame has run since StartAttack, so the finish must have been reported from inside that
    // call.
    EXPECT_EQ(done, 1);
    EXPECT_NE(console.Text().find("} FirePillarAttack on FirePillarAttack has no firePillarPrefab."), std::string::npos);
}
}
