// The level scripts' progress checks and changes, in machines from their readable data: items
// given and counted, upgrades all bought, buildings repaired and checked, villagers rescued in the
// level in play or in the records, the quiet save before the achievement testers, the hero's
// level cap raised but never lowered (a hero without statistics an error, not a crash), the hero
// levelled up and granted an ability, the level's rescues locked in, and the item requirement that
// lets its state go on its first update.
#include <string>

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Progress/CAchievement.h"
#include "Game/Progress/CAchievementMgr.h"
#include "Game/Progress/CAchievementStatus.h"
#include "Game/Progress/LevelRecord.h"
#include "Game/Progress/RepairableBuildingTracker.h"
#include "Tests/Game/FrontEnd/FrontEndMachines.h"
#include "Tests/Game/Progress/ProgressFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace progress_scripting_tests
{
using namespace progress_tests;
using FrontEndTests::ActiveState;
using FrontEndTests::AddMachine;

// Each action runs in a machine of its own for one frame, and the state it lands in tells a pass,
// a "fail", a "yes" or "no", or no outcome. Effects are then read from the inventory, the save
// data and the hero's statistics. Two callbacks write to the globals here: one counts inventory
// events, the other notes whether the save slot was on disk when an achievement completed. SetUp
// resets the globals and sets the shared achievement manager aside, and TearDown puts it back.
int g_InventoryEvents = 0;
int g_PurchasedEvents = 0;
bool g_SlotWrittenWhenTested = false;

// Purchases are counted apart from the total, so a test can tell an item that was given from one
// that was bought. The unchecked cast ties this to InventoryEvent.
void CountInventoryEvent(ScriptObject*, ScriptObject* record)
{
    ++g_InventoryEvents;
    g_PurchasedEvents += static_cast<InventoryEvent*>(record)->get_purchased() ? 1 : 0;
}

// This looks at the disk at the moment the achievement completes, so the flag captures the order
// of saving and testing, which could not be seen once the action is over. The last call decides
// its value.
void NoteSlotOnCompletion(const CvCallback&, CAchievementStatus*)
{
    g_SlotWrittenWhenTested = std::filesystem::exists(std::filesystem::path(g_Folder) / "save0.txt");
}

// Fixture for the progress actions, which also keeps the process-wide achievement manager out of
// the way of the tests.
class ProgressScriptingTest : public ProgressTest
{
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        m_SavedManager = CAchievementMgr::m_Inst;
        // With no manager in place, a test that needs one makes its own, and the others run
        // without achievements.
        CAchievementMgr::m_Inst = nullptr;
        g_InventoryEvents = 0;
        g_PurchasedEvents = 0;
        g_SlotWrittenWhenTested = false;
        EventBus::get_instance()->AddListener<InventoryEvent>(EventBusHandler::Make(&CountInventoryEvent, nullptr));
        MakeServices();
    }
    void TearDown() override
    {
        // The handler is built again from the same function and null target as in SetUp, and the
        // two must stay alike for the removal to find it.
        EventBus::get_instance()->RemoveListener<InventoryEvent>(EventBusHandler::Make(&CountInventoryEvent, nullptr));
        ProgressTest::TearDown();
        // The definition is an asset and not a component on a scene object, so it is destroyed
        // here by itself. It stays null in tests that make none.
        if (m_Definition != nullptr)
            RevazErevav::Object::DestroyImmediate(m_Definition);
        // Restored last, so nothing done to the instance while the scene is torn down carries over
        // to the next test.
        CAchievementMgr::m_Inst = m_SavedManager;
    }

    // The state the machine stands in after a frame of the action: "yes", "no", "fail", "Finished"
    // (it finished) or "Run" (neither).
    std::string Run(const std::string& action)
    {
        // "FINISHED" and the three answers lead to different states, so a pass without an answer
        // cannot be mistaken for a "yes", and an action with no outcome leaves the machine in
        // "Run".
        const std::string source = R"({"name": "Script", "states": [{"name": "Run", "actions": [)" + action +
                                   R"(], "transitions": [{"event": "FINISHED", "to": "Finished"},
            {"event": "yes", "to": "yes"}, {"event": "no", "to": "no"}, {"event": "fail", "to": "fail"}]},
            {"name": "Finished", "actions": []}, {"name": "yes", "actions": []}, {"name": "no", "actions": []},
            {"name": "fail", "actions": []}]})";
        m_LastMachine = AddMachine(Object("Script"), source.c_str());
        RunFrame();
        return m_LastMachine != nullptr ? ActiveState(m_LastMachine) : "no machine";
    }

    CAchievementMgr* m_SavedManager = nullptr;
    CAchievement* m_Definition = nullptr;
    StateWorks::StateKit::StateKitFSM* m_LastMachine = nullptr;
};

TEST_F(ProgressScriptingTest, GivenItemsRaiseOneEventAndTheQuantityCheckPassesOrFails)
{
    EXPECT_EQ(Run(R"({"type": "Corvane.Speck.ItemQuantityCheck", "m_quantity": 0, "m_itemIdToCheck": "Sponge"})"),
              "Finished")
        << "nothing needed: a pass without the item";
    EXPECT_EQ(Run(R"({"type": "Corvane.Speck.ItemQuantityCheck", "m_quantity": 3, "m_itemIdToCheck": "Sponge"})"),
              "fail");
    EXPECT_EQ(Run(R"({"type": "Corvane.Speck.GiveItemAction", "m_itemIdToGive": "Sponge", "m_quantity": 3})"),
              "Finished");
    // Three Sponges given in one action make one event, not three.
    EXPECT_EQ(g_InventoryEvents, 1);
    EXPECT_EQ(g_PurchasedEvents, 0) << "a gift is not bought";
    EXPECT_EQ(m_Inventory->GetQuantity(T("Sponge")), 3);
    // Holding exactly the required three is enough. The same check failed before the gift.
    EXPECT_EQ(Run(R"({"type": "Corvane.Speck.ItemQuantityCheck", "m_quantity": 3, "m_itemIdToCheck": "Sponge"})"),
              "Finished");
}

// The hero's level passes from its minimum up; a missing hero, or one without his stats, is a null
// reference (logged) that leaves the state where it is.
TEST_F(ProgressScriptingTest, TheLevelRequirementPassesFromItsMinimumAndAMissingHeroIsANullReference)
{
    const auto require = [&](int minimum) {
        return Run(R"({"type": "Corvane.Speck.LevelRequirementAction", "m_minLevel": )" + std::to_string(minimum) +
                   "}");
    };
    // The order of the two passes matters: the first runs without a hero, and the hero made in the
    // second stays for the checks after the loop.
    for (bool withHero : {false, true})
    {
        if (withHero)
            MakeHero(3.0f, 3.0f);
        // A capture for each pass keeps the error logged in the first from satisfying the second.
        ConsoleCapture console;
        EXPECT_EQ(require(1), "Run") << withHero;
        EXPECT_NE(console.Text().find("NullReferenceException"), std::string::npos) << withHero;
    }
    Tobbin* hero = Tobbin::get_instance();
    hero->m_tobbinStats = hero->get_gameObject()->AddComponent<TobbinStats>();
    // Level 2 is tried against its own value and the one above, so the pass at 2 and the fail at 3
    // pin the boundary.
    hero->get_stats()->set_level(2);
    EXPECT_EQ(require(2), "Finished");
    EXPECT_EQ(require(3), "fail");
}

TEST_F(ProgressScriptingTest, AllUpgradesBoughtAnswersYesOnlyAfterTheLast)
{
    const std::string check = R"({"type": "Corvane.Speck.HasAllUpgradesCheck"})";
    // Midas and Bat together are all the upgrades this fixture's inventory knows. Another upgrade
    // there would turn the last answer into "no" until it is added here too.
    m_Inventory->AddItem(T("Midas"), 1, true);
    EXPECT_EQ(Run(check), "no");
    m_Inventory->AddItem(T("Bat"), 1, true);
    EXPECT_EQ(Run(check), "yes");
}

TEST_F(ProgressScriptingTest, ARepairedBuildingIsFoundAndAnEmptyIdIsNeverAsked)
{
    EXPECT_EQ(Run(R"({"type": "Corvane.Speck.RepairedCheck", "m_buildingIdToCheck": "mill"})"), "no");
    EXPECT_EQ(Run(R"({"type": "Corvane.Speck.RepairBuildingAction", "m_buildingIdToRepair": "mill"})"), "Finished");
    EXPECT_EQ(Run(R"({"type": "Corvane.Speck.RepairedCheck", "m_buildingIdToCheck": "mill"})"), "yes");
    // RequireAllOnAction takes a building id as well and gives the same answer as RepairedCheck
    // for a repaired building.
    EXPECT_EQ(Run(R"({"type": "Corvane.Speck.RequireAllOnAction", "m_buildingIdToCheck": "mill"})"), "yes");
    EXPECT_EQ(Run(R"({"type": "Corvane.Speck.RepairedCheck", "m_buildingIdToCheck": ""})"), "no");
}

TEST_F(ProgressScriptingTest, AVillagerCountsAsRescuedInTheLevelInPlayOrInTheRecords)
{
    const auto check = [&](const char* id) {
        return Run(std::string(R"({"type": "Corvane.Speck.VillagerRescuedCheck", "m_villagerIdToCheck": ")") + id +
                   R"("})");
    };
    // The record is filed under Forest 1-2 while Forest 1-1 is in play, so "old" can be found in
    // the records alone and "new" in the running statistics alone.
    auto* record = ScriptNew<LevelRecord>();
    record->levelId = T("Forest 1-2");
    record->villagersFound->Add(T("old"));
    m_Save->get_savedLevelRecords()->SaveLevelRecord(record->levelId, record);
    m_Save->get_levelData()->set_currentLevelId(T("Forest 1-1"));
    auto* statistics = Object("LevelStatistics")->AddComponent<LevelStatistics>();
    statistics->Init();
    statistics->AddVillagerFound(T("new"));
    EXPECT_EQ(check("new"), "yes") << "found this visit, not yet in the records";
    EXPECT_EQ(check("old"), "yes");
    EXPECT_EQ(check("nobody"), "no");
    // An empty id matches neither source and is answered like an unknown villager.
    EXPECT_EQ(check(""), "no");
}

TEST_F(ProgressScriptingTest, TheQuietSaveWritesTheSlotBeforeTheTestersRun)
{
    auto* manager = Object(CAchievementMgr::kObjectName)->AddComponent<CAchievementMgr>();
    manager->m_Achievements = ScriptNew<AchievementList>();
    m_Definition = RevazErevav::ScriptableObject::CreateInstance<CAchievement>();
    m_Definition->m_AchievementId = T("ACH_COLLECTED_PIXELS");
    manager->m_Achievements->Add(m_Definition);
    // A frame passes between filling the manager's list and subscribing to it, so the manager is
    // up before the count changes.
    RunFrame();
    manager->Subscribe(CvCallback::Make(&NoteSlotOnCompletion));
    // The count is written straight into the statistics, which leaves the testing to the save
    // action below.
    m_Save->get_gameStats()->pixelsCollected = 11240;
    // With the slot removed, a file found later must have been written by the action. Removing a
    // file that is not there is no error.
    std::filesystem::remove(Slot(0));
    EXPECT_EQ(Run(R"({"type": "Corvane.Speck.InvisibleSaveAction"})"), "Finished");
    // This holds only if the completion callback ran and the file existed by then. Testing before
    // saving would leave the flag false, and so would an achievement that did not complete.
    EXPECT_TRUE(g_SlotWrittenWhenTested);
}

TEST_F(ProgressScriptingTest, TheItemRequirementLetsItsStateGoOnItsFirstUpdateWithoutTheItem)
{
    // No Sponge is given first, so reaching "Finished" within one frame shows that the missing
    // item does not hold the state back.
    EXPECT_EQ(Run(R"({"type": "Corvane.Speck.RequireItemAction", "m_itemId": "Sponge"})"), "Finished");
}

TEST_F(ProgressScriptingTest, TheLevelCapIsRaisedButNeverLoweredAndAHeroWithoutStatsIsAnError)
{
    Tobbin* hero = MakeHero(6.0f, 6.0f);
    // The hero has no statistics yet, and all three actions need them. Each must log the null
    // reference and let the test run on.
    for (const char* action : {R"({"type": "Corvane.Speck.LevelTobbin"})",
                               R"({"type": "Corvane.Speck.RaiseTobbinMaxLevel", "m_desiredLevel": 3})",
                               R"({"type": "Corvane.Speck.UnlockAbilityAction", "m_abilityId": "wallJump"})"})
    {
        ConsoleCapture console;
        Run(action);
        EXPECT_NE(console.Text().find("NullReferenceException"), std::string::npos) << action;
    }

    hero->m_tobbinStats = hero->get_gameObject()->AddComponent<TobbinStats>();
    // The cap starts at 2, so the first two rows below ask for less and for the same.
    m_Save->get_tobbinData()->maxLevel = 2;
    // The rows build on each other: asking for 1 or 2 leaves the cap at 2, 3 raises it to 3, and
    // asking for 2 again leaves it at 3. In another order the expected caps would differ.
    const std::pair<int, int> caps[] = {{1, 2}, {2, 2}, {3, 3}, {2, 3}};
    for (const auto& [desired, cap] : caps)
    {
        EXPECT_EQ(Run(R"({"type": "Corvane.Speck.RaiseTobbinMaxLevel", "m_desiredLevel": )" + std::to_string(desired) +
                      "}"),
                  "Finished");
        EXPECT_EQ(m_Save->get_tobbinData()->maxLevel, cap) << desired;
    }
}

TEST_F(ProgressScriptingTest, AnAbilityWithoutAnIdIsWarnedAboutAndNotGranted)
{
    ConsoleCapture console;
    // No hero is made in this test, so the empty id is turned away with a warning and the action
    // still finishes.
    EXPECT_EQ(Run(R"({"type": "Corvane.Speck.UnlockAbilityAction", "m_abilityId": ""})"), "Finished");
    // The search starts at the closing brace, so whatever the log puts in front of it is not
    // compared.
    EXPECT_NE(console.Text().find("} Cannot grant Tobbin a null or empty ability."), std::string::npos);
}

TEST_F(ProgressScriptingTest, TheHeroLevelsUpAndIsGrantedAnAbilityAndRescuesAreLockedInWhenTheLevelKeepsThem)
{
    Tobbin* hero = MakeHero(6.0f, 6.0f);
    hero->m_tobbinStats = hero->get_gameObject()->AddComponent<TobbinStats>();
    // The cap is set to 2 before the hero levels up, and his level ends on it.
    m_Save->get_tobbinData()->maxLevel = 2;
    EXPECT_EQ(Run(R"({"type": "Corvane.Speck.LevelTobbin"})"), "Finished");
    EXPECT_EQ(m_Save->get_tobbinData()->level, 2);
    EXPECT_EQ(Run(R"({"type": "Corvane.Speck.UnlockAbilityAction", "m_abilityId": "wallJump"})"), "Finished");
    EXPECT_TRUE(hero->m_tobbinStats->HasAbility("wallJump"));

    const std::string lockIn = R"({"type": "Corvane.Speck.LockInRescuedVillagersAction"})";
    EXPECT_EQ(Run(lockIn), "Finished") << "without the level's statistics there is nothing to commit";
    m_Save->get_levelData()->set_currentLevelId(T("Forest 1-1"));
    auto* statistics = Object("LevelStatistics")->AddComponent<LevelStatistics>();
    statistics->Init();
    statistics->AddVillagerFound(T("Ola"));
    // Finding a villager changes the running statistics and leaves the records alone, so there is
    // no record for this level before the lock-in.
    EXPECT_EQ(m_Save->get_savedLevelRecords()->GetLevelRecord(T("Forest 1-1")), nullptr);
    EXPECT_EQ(Run(lockIn), "Finished");
    LevelRecord* record = m_Save->get_savedLevelRecords()->GetLevelRecord(T("Forest 1-1"));
    // The record is dereferenced below, so a missing one has to stop the test here.
    ASSERT_NE(record, nullptr);
    // Locking in the rescues also marks the level's record as completed, though nothing in this
    // test finished the level.
    EXPECT_TRUE(record->isCompleted);
    EXPECT_TRUE(m_Save->get_savedLevelRecords()->VillagerHasBeenRescued(T("Ola")));
}
}
