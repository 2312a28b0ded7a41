// The enemy's life: its id without "(Clone)", hits through the hit box with the bus events and
// "getHit", death in two steps with the hero's rewards, the respawn on the game clock, the room
// check, waiting for a level-scripting id, and the faults of a missing sheet.
#include "Game/Characters/NpcParameterTypes.h"
#include "Game/Characters/NpcWithParameters.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/StaticDoodad.h"
#include "Tests/Game/Enemies/EnemyFixture.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptReflection.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"

namespace npc_tests
{
using namespace Corvane::Speck;
using RevazErevav::Vector2;
using RevazErevav::Vector3;
using Strings = std::vector<std::string>;
using enemy_fixture::g_Events;

// Adds spawn parameters and a listener check to the enemy fixture. The tests mostly drive an enemy
// by direct calls and read the outcome from g_Events, one running log that a test clears by hand
// between its stages.
class NpcTest : public enemy_fixture::EnemyTest
{
protected:
    // A waiting-for-"open" spawn parameter on a placement object.
    ScriptArrayOf<DoodadParameters*>* WaitFor(const char* id)
    {
        auto* spawn = Object("Placement")->AddComponent<SpawnParameter>();
        spawn->waitToActivate = true;
        spawn->activateOnEventId = Framework::Text(id);
        auto* parameters = ScriptNewArray<DoodadParameters*>(1);
        (*parameters)[0] = spawn;
        return parameters;
    }

    // Asks whether the bus has an entry for the event type, whoever subscribed. An enemy left
    // waiting earlier in the same test would therefore turn the answer true.
    static bool ListensForIds() { return EventBus::get_instance()->HasEntry(ScriptClassOf<IdEvent>()); }
};

TEST_F(NpcTest, HeroHitsRaiseTheEventsAndTheSecondKillsWithLootFirst)
{
    MakeLevel();
    Npc* npc = MakeEnemy();
    npc->OnInit(nullptr);
    EXPECT_EQ(Framework::Utf8(npc->get_npcId()), "Beetle");
    EXPECT_EQ(npc->get_characterSheet()->maxHealth, 2) << "the sheet of the prefab's name";
    EXPECT_TRUE(npc->get_initialized());
    EXPECT_EQ(State(npc), "idle");
    EXPECT_FLOAT_EQ(npc->get_healthController()->get_currentHealth(), 2.0f);

    auto* hero = Object("Hero")->AddComponent<StaticDoodad>();
    // The hero stands at x = -4 and the enemy at x = 2, so the loot position checked below can
    // only match the body, not the source of the hit.
    hero->get_transform()->set_position(Vector3(-4.0f, -0.5f, 0.0f));
    // The sheet gives 2 health: this hit leaves 1, and the next one reaches 0 and kills.
    npc->get_hitBox()->DispatchGotHit(hero, 1.0f);
    EXPECT_EQ(g_Events, Strings{"EnemyHitEvent Beetle"});
    EXPECT_EQ(State(npc), "getHit");

    npc->get_hitBox()->DispatchGotHit(hero, 1.0f);
    // The log still holds the first hit. The coin count inside the killed event shows that loot is
    // drawn before that event is raised, and EnemyDiedEvent closes the sequence.
    EXPECT_EQ(g_Events, (Strings{"EnemyHitEvent Beetle", "EnemyHitEvent Beetle",
                                 "TobbinKilledEnemyEvent Beetle after 2 coins", "EnemyDiedEvent Beetle"}));
    EXPECT_TRUE(npc->get_isDying());
    EXPECT_EQ(State(npc), "dead");
    EXPECT_FALSE(npc->get_hitBox()->get_isEnabled());
    EXPECT_FALSE(npc->combatController->get_isEnabled());
    EXPECT_EQ(enemy_fixture::g_Loot->m_debugPrevWorldPosition, Vector2(2.0f, -0.5f)) << "at the body";

    g_Events.clear();
    // Calls the enemy directly, past the hit box that death has switched off, so it is the enemy's
    // own check for dying that must hold here.
    npc->TakeDamage(Vector2(0.0f, 0.0f), 1.0f);
    npc->StartDeath();
    EXPECT_TRUE(g_Events.empty()) << "a dead enemy ignores hits and a second death";
}

TEST_F(NpcTest, DeathsWithoutIncentivesAndHitsOnTheInvincible)
{
    MakeLevel();
    Npc* beetle = MakeEnemy();
    beetle->OnInit(nullptr);
    // With false the hero's killed event is left out, but the death is still announced and the
    // health still drops to 0.
    beetle->StartDeath(false);
    EXPECT_EQ(g_Events, Strings{"EnemyDiedEvent Beetle"});
    EXPECT_FLOAT_EQ(beetle->get_healthController()->get_currentHealth(), 0.0f);

    g_Events.clear();
    // An instance copied from an instance carries the suffix twice, and both have to go before the
    // id matches a row of the table.
    Npc* armadillo = MakeEnemy("Armadillo(Clone)(Clone)");
    armadillo->OnInit(nullptr);
    EXPECT_EQ(Framework::Utf8(armadillo->get_npcId()), "Armadillo");
    // 3 damage against 2 health would kill an ordinary enemy. Invincibility keeps the health only:
    // the hit event and the "getHit" state come all the same.
    armadillo->TakeDamage(Vector2(0.0f, 0.0f), 3.0f);
    EXPECT_FLOAT_EQ(armadillo->get_healthController()->get_currentHealth(), 2.0f);
    EXPECT_EQ(g_Events, Strings{"EnemyHitEvent Armadillo"});
    EXPECT_EQ(State(armadillo), "getHit");

    g_Events.clear();
    Npc* unlooted = MakeEnemy();
    unlooted->m_dropsLoot = false;
    unlooted->OnInit(nullptr);
    // A marker value: drawing loot would overwrite it, so "after -1 coins" in the log proves that
    // m_dropsLoot = false kept the loot manager from being used.
    enemy_fixture::g_Loot->m_debugPrevQuantity = -1;
    unlooted->TakeDamage(Vector2(0.0f, 0.0f), 2.0f);
    EXPECT_EQ(g_Events, (Strings{"EnemyHitEvent Beetle", "TobbinKilledEnemyEvent Beetle after -1 coins",
                                 "EnemyDiedEvent Beetle"}));
}

// A bit beast the hero kills evolves him once its death has played, not on the killing hit;
// a kill without the hero's rewards and a second completion evolve no one.
TEST_F(NpcTest, ABitBeastEvolvesTheHeroOnceItsDeathHasPlayed)
{
    MakeLevel();
    // The hero's stats alone: the fixture's hero would bring a service locator of its own.
    RevazErevav::GameObject* heroObject = Object("Tobbin");
    auto* stats = heroObject->AddComponent<TobbinStats>();
    stats->m_tobbinLevelsJson = Text(hero_fixture::kLevels);
    auto* hero = heroObject->AddComponent<Tobbin>();
    hero->m_tobbinStats = stats;
    // The bit beast is given no pointer to the hero, so the static instance is set by hand for the
    // reward to find him.
    Tobbin::m_instance = hero;
    // Raised before the start level is read, to leave room for the step to start + 1.
    stats->set_maxLevel(3);
    const int32_t start = stats->get_level();

    Npc* bitBeetle = MakeEnemy();
    bitBeetle->m_evolvesTobbin = true;
    // Keeps the enemy in the scene after its completion, so that the second DeathComplete below
    // still meets a living instance.
    bitBeetle->m_alwaysRespawn = true;
    bitBeetle->OnInit(nullptr);
    bitBeetle->TakeDamage(Vector2(0.0f, 0.0f), 2.0f);
    EXPECT_TRUE(bitBeetle->get_isDying());
    EXPECT_EQ(stats->get_level(), start) << "the killing hit leaves the form while the death plays";
    EXPECT_EQ(g_Events, (Strings{"EnemyHitEvent Beetle", "TobbinKilledEnemyEvent Beetle after 0 coins",
                                 "EnemyDiedEvent Beetle"}))
        << "no loot from a bit beast";
    // Called by hand in place of the end of the death animation. The level rises in this step, not
    // in StartDeath, and the reward is used up by it.
    bitBeetle->DeathComplete();
    EXPECT_EQ(stats->get_level(), start + 1);
    bitBeetle->DeathComplete();
    EXPECT_EQ(stats->get_level(), start + 1) << "one death, one form";

    Npc* despawned = MakeEnemy();
    // Set here as well, so that the false passed to StartDeath is the one reason for the missing
    // reward.
    despawned->m_evolvesTobbin = true;
    despawned->OnInit(nullptr);
    despawned->StartDeath(false);
    despawned->DeathComplete();
    EXPECT_EQ(stats->get_level(), start + 1) << "no reward without the hero's kill";
}

// The level's loot manager here has no item prefab: a sheet without a loot table drops nothing,
// and an item drawn anyway is reported, not dropped.
TEST_F(NpcTest, AKillWithoutALootTableOrAnItemPrefabDropsNothingAndRaisesNoError)
{
    MakeLevel();
    Npc* armadillo = MakeEnemy("Armadillo(Clone)");
    armadillo->OnInit(nullptr);
    // The precondition of the whole test: with a loot table the kill would take another path, so
    // the test stops here if the sheet has one.
    ASSERT_EQ(armadillo->get_characterSheet()->lootTableId, nullptr);
    ConsoleCapture console;
    armadillo->StartDeath(true);
    EXPECT_EQ(g_Events, (Strings{"TobbinKilledEnemyEvent Armadillo after 0 coins", "EnemyDiedEvent Armadillo"}));
    // A null table has to end the draw before any item is looked up, otherwise each such kill
    // would log an error.
    EXPECT_EQ(console.Text().find("Could not find item"), std::string::npos) << console.Text();

    enemy_fixture::g_Loot->GenerateLoot(Framework::Text("Sword"), Vector2(1.0f, 2.0f));
    EXPECT_NE(console.Text().find("Not dropping Sword because the LootManager has no collectable loot prefab"),
              std::string::npos)
        << console.Text();
    EXPECT_EQ(enemy_fixture::g_Loot->get_activeCollectableLoots()->Count(), 0);
}

TEST_F(NpcTest, AnEnemyThatAlwaysRespawnsComesBackAfterThreeAndAHalfGameSeconds)
{
    MakeLevel();
    MakeCamera();
    Npc* npc = MakeEnemy();
    npc->m_alwaysRespawn = true;
    npc->OnInit(nullptr);
    // Moved off its starting point, so that the position check after the respawn shows a real
    // return and not an enemy that never left.
    npc->get_transform()->set_position(Vector3(5.0f, 1.0f, 0.0f));
    npc->StartDeath(false);
    // The wait is counted from here and not from StartDeath: completion stamps the game time that
    // is read below.
    npc->DeathComplete();
    EXPECT_TRUE(npc->get_completelyDead());
    EXPECT_TRUE(npc->get_characterAnimation()->get_isHidden());
    EXPECT_FALSE(npc->get_movementController()->get_movementFsm()->get_enabled());
    const float dead = npc->get_completelyDeadGameTime();

    RunFrames(30);
    Pause(true);
    RunFrames(60);
    EXPECT_TRUE(npc->get_completelyDead()) << "the pause stops the wait";
    Pause(false);
    // The bound of 200 frames ends the loop if the enemy never comes back, and the check after the
    // loop then fails.
    for (int frame = 0; frame < 200 && npc->get_completelyDead(); ++frame)
    {
        RunFrame();
        // Checks both directions in each frame: still dead while the game time is below dead +
        // 3.5, and alive from the first frame that reaches it. A respawn one frame early or late
        // fails.
        EXPECT_EQ(npc->get_completelyDead(), GameTime::get_gameTime() < dead + Npc::kRespawnDelay) << frame;
    }
    EXPECT_FALSE(npc->get_completelyDead());
    EXPECT_GE(GameTime::get_gameTime(), dead + Npc::kRespawnDelay);
    EXPECT_EQ(npc->get_transform()->get_position(), Vector3(2.0f, -0.5f, 0.0f)) << "back at the start";
    EXPECT_FALSE(npc->get_characterAnimation()->get_isHidden());
    EXPECT_FLOAT_EQ(npc->get_healthController()->get_currentHealth(), 2.0f);
    EXPECT_EQ(State(npc), "idle");
    EXPECT_FALSE(npc->get_isDying());
}

TEST_F(NpcTest, OutsideItsRoomAnEnemyCompletesItsDeathOnceAndWaitsToComeBack)
{
    MakeLevel();
    MakeCamera();
    // Centred on the origin and 16 wide, the room ends at x = 8. The enemy may stray 5 units past
    // that edge: at 12.99 it lives, at 13.01 its death completes.
    MakeRoom(Vector3(0.0f, 0.0f, 0.0f), Vector3(16.0f, 9.0f, 0.0f));
    Npc* npc = MakeEnemy();
    npc->m_alwaysRespawn = true;
    npc->OnInit(nullptr);
    npc->get_transform()->set_position(Vector3(8.0f + 4.99f, 0.0f, 0.0f));
    // Moving the transform alone decides nothing; the room check runs with the frame.
    RunFrame();
    EXPECT_FALSE(npc->get_completelyDead()) << "4.99 beyond the bounds";
    npc->get_transform()->set_position(Vector3(8.0f + 5.01f, 0.0f, 0.0f));
    RunFrame();
    EXPECT_TRUE(npc->get_completelyDead()) << "5.01 beyond the bounds";

    // Dead and outside: only the dead time moves on, so it stays away however long it is out.
    RunFrames(150);
    // 150 frames are more than the wait needs, as the at most 110 frames further down show, so a
    // timer counted from the first completion would have brought the enemy back by now.
    EXPECT_TRUE(npc->get_completelyDead());
    // Each frame outside moves the dead time up to the present, which starts the wait afresh.
    EXPECT_FLOAT_EQ(npc->get_completelyDeadGameTime(), GameTime::get_gameTime());
    // From here the dead time stands still. The wait of 3.5 s falls between the 100th and the
    // 110th frame, which the two checks below bracket.
    npc->get_transform()->set_position(Vector3(0.0f, 0.0f, 0.0f));
    RunFrames(100);
    EXPECT_TRUE(npc->get_completelyDead());
    RunFrames(10);
    EXPECT_FALSE(npc->get_completelyDead()) << "back 3.5 s after it was last outside";
}

// Waiting can end by removal, by waking or by Deactivate, and each must leave the bus without an
// IdEvent entry. The three enemies are taken one after another because the listener check cannot
// tell them apart.
TEST_F(NpcTest, AWaitingEnemyComesToLifeAtItsIdOnly)
{
    MakeLevel();
    Npc* gone = MakeEnemy();
    // Without m_alwaysRespawn the enemy is removed instead of being kept for later, even though it
    // was given an id to wait for.
    gone->OnInit(WaitFor("open"));
    EXPECT_FALSE(ListensForIds()) << "removed at once, and no longer listening";
    // The removal asked for in OnInit is checked only after a frame has carried it out.
    RunFrame();
    EXPECT_FALSE(Framework::IsAlive(gone));

    Npc* npc = MakeEnemy();
    npc->m_alwaysRespawn = true;
    npc->OnInit(WaitFor("open"));
    EXPECT_TRUE(npc->get_completelyDead());
    EXPECT_FALSE(npc->get_enabled());
    EXPECT_TRUE(ListensForIds());
    // Raised first, while the enemy listens, to show that it compares the id and does not wake at
    // just any IdEvent.
    EventBus::get_instance()->Raise(ScriptNew<IdEvent>(Framework::Text("close")));
    EXPECT_TRUE(npc->get_completelyDead()) << "another id";
    EventBus::get_instance()->Raise(ScriptNew<IdEvent>(Framework::Text("open")));
    EXPECT_FALSE(npc->get_completelyDead());
    EXPECT_TRUE(npc->get_enabled());
    // Waking also ends the subscription, so a later "open" cannot start the enemy a second time.
    EXPECT_FALSE(ListensForIds());
    EXPECT_EQ(State(npc), "idle");

    Npc* parked = MakeEnemy();
    parked->m_alwaysRespawn = true;
    parked->OnInit(WaitFor("open"));
    parked->Deactivate();
    EXPECT_FALSE(ListensForIds()) << "a parked instance is not woken by a later id";
}

TEST_F(NpcTest, WithoutASheetTheEnemyStaysUninitialised)
{
    MakeLevel();
    Npc* npc = MakeEnemy("Slug");
    ConsoleCapture console;
    // Initialisation stops at the missing sheet, so the id has to match a row of the table before
    // anything else of the enemy works.
    npc->OnInit(nullptr);
    EXPECT_NE(console.Text().find("} Unable to find a CharacterSheet for id Slug"), std::string::npos);
    EXPECT_FALSE(npc->get_initialized());
    EXPECT_EQ(State(npc), "") << "its machine is not started";
}

TEST_F(NpcTest, TheMovementControllerKeepsItsLayerAndANullHitBoxChangesNothing)
{
    MakeLevel();
    Npc* npc = MakeEnemy();
    // An unchecked cast: it holds only while MakeEnemy without template arguments builds this
    // controller type.
    auto* controller = static_cast<NPCRigidbodyMovementController*>(npc->get_movementController());
    // Put on a wrong layer before OnInit, which has to notice it, log the change and move the
    // controller to the enemy layer.
    controller->get_gameObject()->set_layer(0);
    ConsoleCapture console;
    npc->OnInit(nullptr);
    EXPECT_NE(console.Text().find("} Movement has it's MovementController on layer "), std::string::npos);
    EXPECT_NE(console.Text().find(". Changing layers."), std::string::npos);
    EXPECT_EQ(controller->get_gameObject()->get_layer(), TobbinLayers::_enemyCharacterControllers);
    EXPECT_EQ(controller->get_character(), npc);

    controller->DrawGizmos(Vector2(2.0f, 0.0f), Vector2(0.0f, 3.0f));
    // The direction (2, 0) comes back as (1, 0): its length is brought to 1.
    EXPECT_EQ(controller->get_rightGizmos(), Vector2(1.0f, 0.0f));
    EXPECT_TRUE(controller->get_showGizmos());

    HitBox* old = npc->get_hitBox();
    // A null replacement is ignored and does not clear the reference, so code that reads the hit
    // box afterwards still finds one.
    npc->ReplaceHitbox(nullptr);
    EXPECT_EQ(npc->get_hitBox(), old);
}

TEST_F(NpcTest, AHitWithoutAGetHitStateKeepsTheStateAndWithoutAMachineOnlyWarns)
{
    MakeLevel();
    Npc* npc = MakeEnemy("Beetle(Clone)", true, [](StateWorks::StateKit::Fsm* machine) {
        // Renames the state before OnInit starts the machine, so a lookup of "getHit" finds
        // nothing.
        machine->GetState(Framework::Text("getHit"))->name = Framework::Text("hurt");
    });
    npc->OnInit(nullptr);
    MovementController* controller = npc->get_movementController();
    // Goes straight to the controller, without damage or bus events, so only the choice of state
    // is tested.
    controller->HitTaken(Vector2(1.0f, 0.0f));
    EXPECT_EQ(State(npc), "idle") << "no state of that name: the bones flash instead";

    ConsoleCapture console;
    // Now there is no machine to ask for a state: the same call must warn and return instead of
    // using the null pointer.
    controller->set_movementFsm(nullptr);
    controller->HitTaken(Vector2(1.0f, 0.0f));
    EXPECT_NE(console.Text().find("] Missing StateKit FSM on Beetle"), std::string::npos) << console.Text();
}

TEST_F(NpcTest, AnOldEngineCharacterControllerOnTheEnemyIsReportedAndGivesNoController)
{
    MakeLevel();
    Npc* npc = MakeEnemy<Npc, NpcCharacterControllerMovementController>();
    // Added before OnInit, where the old component is looked for and reported.
    npc->get_gameObject()->AddComponent<RevazErevav::CharacterController>();
    ConsoleCapture console;
    npc->OnInit(nullptr);
    auto* controller = static_cast<NpcCharacterControllerMovementController*>(npc->get_movementController());
    // The controller stays null after the report, so code using this class has to expect that.
    EXPECT_EQ(controller->get_controller(), nullptr);
    EXPECT_NE(console.Text().find("CharacterControllerCapsule has been deleted. Please replace the CharacterController "
                                  "on this enemy with a RigidbodySkinnedBoxController."),
              std::string::npos);
}

// Older scene data names the parameters enemy; the editor marks it as replaced by the plain one.
TEST(NpcClasses, TheParametersEnemyIsMarkedObsoleteInFavourOfThePlainOne)
{
    auto* marks = ScriptArrayOf<System::ObsoleteAttribute*>::View(ScriptRuntime::ClassGetCustomAttributes(
        ScriptClassOf<NpcWithParameters>(), ScriptClassOf<System::ObsoleteAttribute>()));
    ASSERT_NE(marks, nullptr);
    ASSERT_EQ(marks->GetLength(), 1);
    EXPECT_EQ(Framework::Utf8((*marks)[0]->get_Message()), "Can just use normal Npc base class.");
    // A class without marks yields an empty array and not null, which is why the length can be
    // read directly.
    EXPECT_EQ(ScriptRuntime::ClassGetCustomAttributes(ScriptClassOf<Npc>(), ScriptClassOf<System::ObsoleteAttribute>())->GetLength(), 0)
        << "the plain enemy is not";
}
}
