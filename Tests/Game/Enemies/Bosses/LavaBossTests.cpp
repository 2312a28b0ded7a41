// The lava boss's actions in its machine: the meteor shower on the boss's own routine (its delay,
// its interval and duration on the game clock, its placement, the state left at once), the push
// block dropped at one of the bounds (a drop lacking its data says which), and the phase at half health.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Game/Doodads/FallingMeteor.h"
#include "Game/Doodads/PushBlock.h"
#include "Game/Enemies/Bosses/LavaBossActions.h"
#include "Game/Framework/ScriptVector.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace lava_boss_tests
{
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;
using RevazErevav::GameObject;
using RevazErevav::Transform;
using RevazErevav::Vector3;

// A meteor that notes the game time of its start and then stays where it was put.
class NotedMeteor : public FallingMeteor
{
    SCRIPT_CLASS(NotedMeteor, FallingMeteor, kGameAssemblyName, "LavaBossTests", "NotedMeteor")
public:
    // The base start is not called, so a copy does nothing here but note the time. One entry is
    // added per start, which lets a test catch a meteor started twice: the shower test asks for a
    // size of exactly 1.
    void OnInit(ScriptArrayOf<DoodadParameters*>*) override { startedAt.push_back(GameTime::get_gameTime()); }
    // Without movement a meteor read many frames later still stands where it was spawned, so the
    // tests can compare its height with 9 exactly.
    void DoUpdate() override {}

    // Collector memory: the meteor's own destructor never runs.
    ScriptVector<float> startedAt;
};

// A push block that counts its starts.
class NotedPushBlock : public PushBlock
{
    SCRIPT_CLASS(NotedPushBlock, PushBlock, kGameAssemblyName, "LavaBossTests", "NotedPushBlock")
public:
    // The base start is left out here too; the drop test expects a count of exactly 1 on each
    // dropped block.
    void OnInit(ScriptArrayOf<DoodadParameters*>*) override { ++starts; }

    int32_t starts = 0;
};

class LavaBossTest : public enemy_action_fixture::EnemyActionTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and the level second. Boss relies on the level being
        // there and does not make one itself.
        EnemyActionTest::SetUp();
        MakeLevel();
    }

    // A living boss whose "fight" state runs the actions when entered.
    Npc* Boss(std::initializer_list<FsmStateAction*> fight, std::initializer_list<const char*> events = {})
    {
        // The event states and "fight" are added before "fight" gets its actions. "idle" is not
        // added, because the fixture's machine already has it. The name carries "(Clone)", while
        // the errors checked further down call the boss plain "Beetle".
        Npc* boss = MakeEnemy("Beetle(Clone)", true, [&](Fsm* machine) {
            for (const char* name : events)
                AddEventState(machine, name);
            AddEventState(machine, "fight");
            StoreActions(machine, "fight", fight);
        });
        boss->OnInit(nullptr);
        // The bounds and the height point all lie at depth 0, so a drop found at depth 0.5 can
        // only have taken its depth from the boss.
        boss->get_transform()->set_position(Vector3(0.0f, 0.0f, 0.5f));
        return boss;
    }

    static Transform* Point(Vector3 at)
    {
        Transform* point = Object("Point")->get_transform();
        point->set_position(at);
        return point;
    }

    static NotedMeteor* MeteorPrefab()
    {
        GameObject* object = Object("Meteor");
        object->SetActive(false);
        // The odd scale is there to be undone: a spawned copy has to come out at 1, so a copy that
        // kept its prefab's 2 would fail the test.
        object->get_transform()->set_localScale(Vector3(2.0f, 2.0f, 2.0f));
        return object->AddComponent<NotedMeteor>();
    }

    // Every meteor taken from the pool, with the game time of its start.
    static std::vector<NotedMeteor*> Meteors()
    {
        std::vector<NotedMeteor*> meteors;
        ScriptArrayOf<NotedMeteor*>* all = RevazErevav::Object::FindObjectsOfType<NotedMeteor>();
        // A meteor counts once it has noted a start, so one that exists but was never initialised
        // is left out.
        for (int32_t i = 0; i < all->GetLength(); ++i)
            if (!(*all)[i]->startedAt.empty())
                meteors.push_back((*all)[i]);
        return meteors;
    }

    // The delay is left at its default, which the tests take to be two seconds; tests that do not
    // want the wait set it to 0 themselves. The bounds differ from the height point in x and y, so
    // a drop that mixed them up would land visibly wrong.
    LavaBossMeteorAttackAction* Shower(float interval, float duration)
    {
        auto* shower = ScriptNew<LavaBossMeteorAttackAction>();
        shower->meteorPrefab = MeteorPrefab();
        shower->interval = interval;
        shower->duration = duration;
        shower->leftBound = Point(Vector3(-4.0f, 0.0f, 0.0f));
        shower->rightBound = Point(Vector3(4.0f, 0.0f, 0.0f));
        shower->spawnHeight = Point(Vector3(0.0f, 9.0f, 0.0f));
        return shower;
    }
};

TEST_F(LavaBossTest, ASixMeteorShowerFallsAfterItsDelayAndOutlivesItsState)
{
    Npc* boss = Boss({Shower(0.9f, 5.0f)});
    // Read before the state is entered, so that the start times below can be measured from the
    // entry.
    const float entered = GameTime::get_gameTime();
    Enter(boss, "fight");
    EXPECT_TRUE(Loaded<FsmStateAction>(boss, "fight")->get_Finished()) << "it finishes at once";
    Enter(boss, "idle");
    // A frame is a thirtieth of a second, so two seconds are 60 frames and 59 stop just short of
    // the first meteor. The 200 that follow bring the total to about 8.6 seconds, past the 2 + 5
    // the shower needs.
    RunFrames(59);
    EXPECT_TRUE(Meteors().empty()) << "nothing during the two-second delay";
    RunFrames(200);

    std::vector<float> after;
    for (NotedMeteor* meteor : Meteors())
    {
        after.push_back(meteor->startedAt.front() - entered - 2.0f);
        const Vector3 at = meteor->get_transform()->get_position();
        EXPECT_GE(at.x, -4.0f);
        EXPECT_LE(at.x, 4.0f);
        EXPECT_EQ(at.y, 9.0f);
        EXPECT_EQ(at.z, 0.5f) << "the boss's depth";
        EXPECT_EQ(meteor->get_transform()->get_localScale(), Vector3(1.0f, 1.0f, 1.0f));
        EXPECT_EQ(meteor->targetLayerMask.get_value(), 512) << "the hero's hit boxes";
        EXPECT_EQ(meteor->startedAt.size(), 1u);
    }
    // The search promises no order, so the times are sorted before they are compared one by one.
    // With an interval of 0.9 the sixth meteor falls at 4.5 and a seventh would come at 5.4, after
    // the 5 seconds are over.
    std::sort(after.begin(), after.end());
    const float expected[] = {0.0f, 0.9f, 1.8f, 2.7f, 3.6f, 4.5f};
    ASSERT_EQ(after.size(), 6u) << "leaving the state does not stop the shower";
    // The tolerance of 0.07 is about two frames, since meteors can fall only on frame boundaries.
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(after[i], expected[i], 0.07f) << "meteor " << i;
}

// With no interval a meteor falls on every frame of the duration: 0.5 seconds at 30 frames a
// second make 15. One more is accepted, because the sum of the frame times may end just before or
// just after the limit.
TEST_F(LavaBossTest, ANoLengthShowerDropsNothingAndANoIntervalOneDropsAMeteorAFrame)
{
    const std::pair<LavaBossMeteorAttackAction*, size_t> cases[] = {{Shower(0.9f, 0.0f), 0u},
                                                                     {Shower(0.0f, 0.5f), 15u}};
    for (const auto& [shower, count] : cases)
    {
        shower->delay = 0.0f;
        Npc* boss = Boss({shower});
        Enter(boss, "fight");
        RunFrames(30);
        const size_t dropped = Meteors().size();
        EXPECT_LE(dropped, count + 1);
        EXPECT_GE(dropped, count) << "interval " << shower->interval << ", duration " << shower->duration;
        // Meteors searches the whole scene, so this case's meteors have to be gone before the next
        // case counts its own.
        for (NotedMeteor* meteor : Meteors())
            RevazErevav::Object::DestroyImmediate(meteor->get_gameObject());
        RevazErevav::Object::DestroyImmediate(boss->get_gameObject());
    }
}

// A shower of 1 second with an interval of 0.9 drops two meteors, at 0 and 0.9 after its delay.
// The second entry comes 15 frames, or half a second, later, so the drops interleave at about 2.0,
// 2.5, 2.9 and 3.4 seconds. A second entry that replaced or was refused by the first shower would
// leave two.
TEST_F(LavaBossTest, ASecondEntryStartsASecondOverlappingShower)
{
    Npc* boss = Boss({Shower(0.9f, 1.0f)});
    Enter(boss, "fight");
    RunFrames(15);
    Enter(boss, "idle");
    Enter(boss, "fight");
    RunFrames(150);
    EXPECT_EQ(Meteors().size(), 4u) << "two meteors from each shower";
}

TEST_F(LavaBossTest, APushBlockDropsAtOneOfTheBoundsAtTheSpawnHeight)
{
    GameObject* object = Object("Block");
    object->SetActive(false);
    object->get_transform()->set_localScale(Vector3(3.0f, 3.0f, 3.0f));
    auto* spawn = ScriptNew<LavaBossSpawnPushBlockAction>();
    spawn->pushBlockPrefab = object->AddComponent<NotedPushBlock>();
    spawn->leftBound = Point(Vector3(-4.0f, 0.0f, 0.0f));
    spawn->rightBound = Point(Vector3(4.0f, 0.0f, 0.0f));
    spawn->spawnHeight = Point(Vector3(0.0f, 7.0f, 0.0f));
    Npc* boss = Boss({spawn});
    int32_t left = 0;
    int32_t right = 0;
    // Twenty drops make it very unlikely that an even choice between the bounds would never pick
    // one of them. Going back to "idle" each time makes the next "fight" a fresh entry.
    for (int32_t drop = 0; drop < 20; ++drop)
    {
        Enter(boss, "fight");
        EXPECT_TRUE(Loaded<FsmStateAction>(boss, "fight")->get_Finished());
        Enter(boss, "idle");
    }
    ScriptArrayOf<NotedPushBlock*>* blocks = RevazErevav::Object::FindObjectsOfType<NotedPushBlock>();
    // The prefab is switched off and is not found by the search, so the count covers the copies
    // alone.
    ASSERT_EQ(blocks->GetLength(), 20);
    for (int32_t i = 0; i < blocks->GetLength(); ++i)
    {
        NotedPushBlock* block = (*blocks)[i];
        const Vector3 at = block->get_transform()->get_position();
        // The comparison is exact, and a block anywhere between the bounds adds to neither tally.
        // The sum of 20 below therefore proves that none landed there.
        left += at.x == -4.0f ? 1 : 0;
        right += at.x == 4.0f ? 1 : 0;
        EXPECT_EQ(at.y, 7.0f);
        EXPECT_EQ(at.z, 0.5f);
        EXPECT_EQ(block->get_transform()->get_localScale(), Vector3(1.0f, 1.0f, 1.0f));
        EXPECT_EQ(block->starts, 1);
    }
    EXPECT_EQ(left + right, 20) << "always on a bound";
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
}

TEST_F(LavaBossTest, ADropWithoutItsPrefabOrBoundOrWithANaNLengthSaysWhichAndDropsNothing)
{
    auto* noMeteor = Shower(0.9f, 5.0f);
    noMeteor->meteorPrefab = nullptr;
    auto* noLength = Shower(0.9f, std::nanf(""));
    auto* noBound = Shower(0.9f, 5.0f);
    noBound->rightBound = nullptr;
    // With no delay, the ten frames run below would be enough for a meteor to appear if the action
    // went on in spite of its error.
    noMeteor->delay = noLength->delay = noBound->delay = 0.0f;
    // Everything but the prefab is filled in, so the prefab is the one thing the error can name.
    auto* noBlock = ScriptNew<LavaBossSpawnPushBlockAction>();
    noBlock->leftBound = Point(Vector3(-4.0f, 0.0f, 0.0f));
    noBlock->rightBound = Point(Vector3(4.0f, 0.0f, 0.0f));
    noBlock->spawnHeight = Point(Vector3(0.0f, 7.0f, 0.0f));
    const std::pair<FsmStateAction*, const char*> cases[] = {
        {noMeteor, "} LavaBossMeteorAttackAction on Beetle has no meteorPrefab."},
        {noLength, "} LavaBossMeteorAttackAction on Beetle has no duration."},
        {noBound, "} LavaBossMeteorAttackAction on Beetle has no rightBound."},
        {noBlock, "} LavaBossSpawnPushBlockAction on Beetle has no pushBlockPrefab."},
    };
    for (const auto& [action, error] : cases)
    {
        SCOPED_TRACE(error);
        Npc* boss = Boss({action});
        // The capture starts after the boss is made, so the text searched comes from entering the
        // state and from nothing earlier.
        ConsoleCapture console;
        Enter(boss, "fight");
        EXPECT_NE(console.Text().find(error), std::string::npos) << console.Text();
        EXPECT_TRUE(Loaded<FsmStateAction>(boss, "fight")->get_Finished());
        RunFrames(10);
        EXPECT_TRUE(Meteors().empty());
        RevazErevav::Object::DestroyImmediate(boss->get_gameObject());
    }
}

// The health values and the damage worked out from them, such as 10 - 5.5 = 4.5, are exact in a
// float, so the case of 5 out of 10 really tests equality. Each event leads to a state of the same
// name, which is why the state can be compared with the phase.
TEST_F(LavaBossTest, ExactlyHalfHealthIsPhaseTwo)
{
    for (const auto& [health, phase] :
         {std::pair{10.0f, "phase1"}, {5.5f, "phase1"}, {5.0f, "phase2"}, {1.0f, "phase2"}})
    {
        auto* check = ScriptNew<CheckLavaBossPhaseAction>();
        check->phase1Event = EventNamed("phase1");
        check->phase2Event = EventNamed("phase2");
        Npc* boss = Boss({check}, {"phase1", "phase2"});
        boss->m_healthController->Init(10.0f);
        boss->m_healthController->TakeDamage(10.0f - health);
        Enter(boss, "fight");
        EXPECT_EQ(State(boss), phase) << health << " of 10";
        RevazErevav::Object::DestroyImmediate(boss->get_gameObject());
    }
}
}

SCRIPT_MEMBERS(lava_boss_tests::NotedMeteor) {}
SCRIPT_MEMBERS(lava_boss_tests::NotedPushBlock) {}
