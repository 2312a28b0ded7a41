// The pushable enemies and the roller bug: the Olmuck reports the hero's grab of its push block
// every frame he holds it (not while paused, or finishes without its event); a stunned spiky enemy
// is a push block only while its state lasts; the roller bug plays its extra animation from its
// start, its death clip at its death, and hides and shows it with its body.
#include "Game/Doodads/PushBlock.h"
#include "Game/Enemies/OlmuckActions.h"
#include "Game/Enemies/RollerBugNpc.h"
#include "Game/Framework/FrameworkText.h"
#include "Tests/Game/Enemies/ClipArt.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"

namespace pushable_enemy_tests
{
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;
using enemy_clip_art::ClipArt;

class PushableEnemyTest : public enemy_action_fixture::EnemyActionTest
{
};

TEST_F(PushableEnemyTest, TheOlmuckReportsAGrabEveryFrameItLastsButNotWhilePaused)
{
    auto* reported = ScriptNew<OnOlmuckPushedAction>();
    reported->onOlmuckPushedEvent = EventNamed("pushed");
    auto* silent = ScriptNew<OnOlmuckPushedAction>();
    Npc* npc = EnemySensing({}, {"pushed"}, [&](Fsm* machine) {
        StoreActions(machine, "getHit", {reported});
        StoreActions(machine, "dead", {silent});
    });
    auto* block = npc->get_gameObject()->AddComponent<PushBlock>();
    Enter(npc, "getHit");
    RunFrames(3);
    EXPECT_EQ(State(npc), "getHit") << "nobody holds it";

    block->tobbinIsGrabbingMe = true;
    Pause(true);
    RunFrames(3);
    EXPECT_EQ(State(npc), "getHit") << "paused";
    Pause(false);
    RunFrame();
    EXPECT_EQ(State(npc), "pushed");

    Enter(npc, "dead");
    RunFrame();
    EXPECT_TRUE(Loaded<FsmStateAction>(npc, "dead")->get_Finished()) << "without its event it finishes";
}

TEST_F(PushableEnemyTest, AStunnedSpikyEnemyIsAPushBlockOnlyWhileItsStateLasts)
{
    Npc* npc = EnemySensing({}, {}, [](Fsm* machine) { StoreActions(machine, "getHit", {ScriptNew<SpikeyStunnablePushOn>()}); });
    auto* block = npc->get_gameObject()->AddComponent<PushBlock>();
    block->set_enabled(false);
    Enter(npc, "getHit");
    EXPECT_TRUE(block->get_enabled());
    EXPECT_TRUE(Loaded<FsmStateAction>(npc, "getHit")->get_Finished()) << "at once";
    RunFrames(3);
    EXPECT_TRUE(block->get_enabled()) << "for as long as the state lasts";
    Enter(npc, "idle");
    EXPECT_FALSE(block->get_enabled());
}

// The roller bug's extra animation is a copy of its prefab under its parent, noting its clips.
TEST_F(PushableEnemyTest, TheRollerBugsExtraAnimationFollowsItsLife)
{
    MakeLevel();
    MakeCamera();
    auto* bug = MakeEnemy<RollerBugNpc>("Beetle(Clone)");
    RevazErevav::GameObject* prefab = Object("Shell");
    bug->m_extraAnimPrefab = prefab->AddComponent<ClipArt>();
    bug->m_extraAnimParent = bug->get_transform();
    bug->m_deathClipName = Framework::Text("crack");
    bug->m_alwaysRespawn = true;
    // Its fields are set as the prefab stores them before it wakes: the waking runs again.
    bug->Awake();
    ASSERT_EQ(bug->get_transform()->get_childCount(), 4);
    auto* extra = bug->get_transform()->GetChild(3)->GetComponent<ClipArt>();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->played, (std::vector<std::string, gc_allocator<std::string>>{"default"}));

    bug->OnInit(nullptr);
    bug->StartDeath(false);
    EXPECT_EQ(extra->Last(), "crack");
    bug->DeathComplete();
    EXPECT_TRUE(extra->get_isHidden());
    for (int frame = 0; frame < 200 && bug->get_completelyDead(); ++frame)
        RunFrame();
    EXPECT_FALSE(bug->get_completelyDead()) << "back after its wait";
    EXPECT_FALSE(extra->get_isHidden());
}
}
