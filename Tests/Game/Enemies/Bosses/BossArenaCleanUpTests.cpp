// The end of a boss fight: the bit beasts killed without rewards and kept from coming back, the
// forest boss's minions sent away, each skipping what is dying, switched off or asleep, and the
// step to the ending cut scene.
#include <algorithm>

#include "Game/Enemies/Bosses/BossArenaCleanUpActions.h"
#include "Game/Enemies/Bosses/ForestBossMinionNpc.h"
#include "Game/Framework/App/AppController.h"
#include "Game/Framework/App/AppControllerSpi.h"
#include "Game/Framework/App/PlaceController.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkText.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"

namespace boss_arena_clean_up_tests
{
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;

// Each key is the name an enemy below is made under, less its "(Clone)". As no two share a name, a
// log line such as "EnemyDiedEvent Bit" identifies one enemy.
constexpr const char* kStats = R"({
  "Boss": {"characterName": "Boss", "maxHealth": 5},
  "Bit": {"characterName": "Bit", "maxHealth": 2},
  "Dying": {"characterName": "Dying", "maxHealth": 2},
  "Off": {"characterName": "Off", "maxHealth": 2},
  "Asleep": {"characterName": "Asleep", "maxHealth": 2},
  "Plain": {"characterName": "Plain", "maxHealth": 2}
})";

// The application controller, recording the places asked for.
class PlaceRecorder : public ScriptObject, public virtual Corvane::App::AppControllerSpi
{
    SCRIPT_CLASS(PlaceRecorder, ScriptObject, kGameAssemblyName, "", "BossArenaCleanUpTestsAppController")
public:
    void add_ApplicationPause(CvCallback*) override {}
    void remove_ApplicationPause(CvCallback*) override {}
    float get_loadProgress() override { return 0.0f; }
    Corvane::App::Place* get_currentPlace() override { return nullptr; }
    bool GoToPlace(Corvane::App::Place* place) override
    {
        last = place;
        return true;
    }
    bool GoToPlaceAsync(Corvane::App::Place* place) override
    {
        // Counted before handing over to GoToPlace, so askedAsync tells an asynchronous request
        // from a plain one, while last is filled by both.
        ++askedAsync;
        return GoToPlace(place);
    }
    bool HasPlace(Corvane::App::Place*) override { return false; }
    void GoToPlaceWithoutTransitions(Corvane::App::Place* place) override { GoToPlace(place); }
    void StartApp() override {}
    void ChangeActiveController(Corvane::App::PlaceController*) override {}

    // Plain fields: the collector frees the object without running a destructor.
    int32_t askedAsync = 0;
    Corvane::App::Place* last = nullptr;
};

class BossArenaCleanUpTest : public enemy_action_fixture::EnemyActionTest
{
protected:
    // Kind picks the component class, so the same helper makes plain enemies and forest boss
    // minions. setUp can add the states a test needs to the machine.
    template <class Kind = Npc>
    Kind* Living(const char* name, bool evolvesTobbin, const std::function<void(Fsm*)>& setUp = {})
    {
        Kind* npc = MakeEnemy<Kind>(name, true, setUp);
        // Starts as true so that a false read later proves the action cleared it, and was not just
        // the default.
        npc->m_alwaysRespawn = true;
        npc->m_evolvesTobbin = evolvesTobbin;
        npc->OnInit(nullptr);
        return npc;
    }

    // The boss whose "getHit" state runs the action, entered after the rest of the arena is set.
    Npc* Boss(FsmStateAction* action)
    {
        // The lambda captures the action by reference, so it has to run before Boss returns.
        Npc* boss = MakeEnemy("Boss(Clone)", true, [&](Fsm* machine) { StoreActions(machine, "getHit", {action}); });
        boss->OnInit(nullptr);
        return boss;
    }

    static bool Logged(const std::string& line)
    {
        // Compares whole lines, so the expected text must include everything the fixture writes
        // for that event.
        return std::find(enemy_fixture::g_Events.begin(), enemy_fixture::g_Events.end(), line) !=
               enemy_fixture::g_Events.end();
    }
};

// Bit is the enemy the action should kill. The other four differ from it in one respect each:
// already dying, component disabled, object inactive, or m_evolvesTobbin false.
TEST_F(BossArenaCleanUpTest, BitBeastsDieWithoutRewardsAndForGood)
{
    MakeLevel(kStats);
    Npc* bit = Living("Bit(Clone)", true);
    Npc* dying = Living("Dying(Clone)", true);
    Npc* off = Living("Off(Clone)", true);
    Npc* asleep = Living("Asleep(Clone)", true);
    Npc* plain = Living("Plain(Clone)", false);
    dying->StartDeath(false);
    // Two different ways of being out of play: this one disables only the component on an active
    // object, the next deactivates the whole object.
    off->set_enabled(false);
    asleep->get_gameObject()->SetActive(false);
    // Drops whatever the set-up logged, the early StartDeath included, so that the checks below
    // see only what the action causes.
    enemy_fixture::g_Events.clear();

    Npc* boss = Boss(ScriptNew<DespawnAllBitBeastsAction>());
    Enter(boss, "getHit");
    EXPECT_TRUE(Loaded<FsmStateAction>(boss, "getHit")->get_Finished());

    EXPECT_TRUE(bit->get_isDying());
    EXPECT_FALSE(bit->m_alwaysRespawn);
    EXPECT_TRUE(Logged("EnemyDiedEvent Bit"));
    EXPECT_FALSE(Logged("TobbinKilledEnemyEvent Bit after 0 coins")) << "no rewards";
    EXPECT_FALSE(Logged("EnemyDiedEvent Dying")) << "already dying: not killed again";
    EXPECT_FALSE(dying->m_alwaysRespawn) << "but kept from coming back";
    for (Npc* skipped : {off, asleep})
    {
        SCOPED_TRACE(Framework::Utf8(skipped->get_npcId()));
        EXPECT_FALSE(skipped->get_isDying());
        EXPECT_TRUE(skipped->m_alwaysRespawn);
    }
    EXPECT_FALSE(plain->get_isDying()) << "not a bit beast";
    // One event in total means that Bit's death is the only thing logged, which also rules out
    // deaths and rewards under names not searched for above.
    EXPECT_EQ(enemy_fixture::g_Events.size(), 1u);
}

TEST_F(BossArenaCleanUpTest, TheForestBossSendsAwayTheMinionsThatAreNotDying)
{
    MakeLevel(kStats);
    // Gives each minion a "despawn" state to move to; the test recognises a dismissed minion by
    // finding its machine there.
    const auto despawnState = [](Fsm* machine) { AddEventState(machine, "despawn"); };
    auto* leaving = Living<ForestBossMinionNpc>("Bit(Clone)", false, despawnState);
    auto* dying = Living<ForestBossMinionNpc>("Dying(Clone)", false, despawnState);
    auto* asleep = Living<ForestBossMinionNpc>("Asleep(Clone)", false, despawnState);
    dying->StartDeath(false);
    asleep->get_gameObject()->SetActive(false);

    Npc* boss = Boss(ScriptNew<ForestBossDespawnAllEnemiesAction>());
    Enter(boss, "getHit");
    EXPECT_TRUE(Loaded<FsmStateAction>(boss, "getHit")->get_Finished());
    EXPECT_EQ(State(leaving), "despawn");
    EXPECT_FALSE(leaving->m_alwaysRespawn);
    // Unlike the bit beast action, this one leaves a dying minion wholly alone: it stays in "dead"
    // and keeps its respawn flag.
    EXPECT_EQ(State(dying), "dead");
    EXPECT_TRUE(dying->m_alwaysRespawn);
    EXPECT_TRUE(asleep->m_alwaysRespawn);
}

TEST_F(BossArenaCleanUpTest, TheEndingActionAsksForTheEndingCinema)
{
    // m_impl is static and outlives the test, so the previous controller is remembered here and
    // put back once the action has run.
    Corvane::App::AppControllerSpi* saved = Corvane::App::AppController::m_impl;
    auto* recorder = ScriptNew<PlaceRecorder>();
    Corvane::App::AppController::m_impl = recorder;
    MakeLevel(kStats);
    Npc* boss = Boss(ScriptNew<GoToEndingCinematicAction>());
    Enter(boss, "getHit");
    // Restored ahead of the checks; the recorder is still read through the local pointer.
    Corvane::App::AppController::m_impl = saved;

    EXPECT_TRUE(Loaded<FsmStateAction>(boss, "getHit")->get_Finished());
    // A request made through plain GoToPlace would set last but leave this count at 0.
    EXPECT_EQ(recorder->askedAsync, 1);
    EXPECT_EQ(Corvane::App::PlaceText(recorder->last), "Place(cinema_end, 6)");
}
}

SCRIPT_MEMBERS(boss_arena_clean_up_tests::PlaceRecorder)
{
    // SCRIPT_CLASS above names only ScriptObject as the base, so the controller interface is
    // registered separately here.
    builder.Interface<Corvane::App::AppControllerSpi>();
}
