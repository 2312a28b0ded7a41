// The achievement manager over the progress services: awards add up to completion and tell the
// listeners once; the villager tester reads the saved records (the level in play counted live),
// the item tester what the slot holds (upgrades, consumables, heart containers bought) and the
// pixels; boss kills award by exact id; walking out of a town runs both testers over the slot just
// saved.
#include <limits>
#include <string>
#include <vector>

#include "Game/Events/EventBus.h"
#include "Game/Framework/App/AppController.h"
#include "Game/Framework/App/AppControllerSpi.h"
#include "Game/Framework/App/PlaceController.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Items/Consumable.h"
#include "Game/Places/SpeckPlaces.h"
#include "Game/Progress/CAchievement.h"
#include "Game/Progress/CAchievementAward.h"
#include "Game/Progress/CAchievementMgr.h"
#include "Game/Progress/CAchievementStatus.h"
#include "Game/Progress/LevelRecord.h"
#include "Game/World/Universe.h"
#include "Game/World/World.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/FrontEnd/FrontEndMachines.h"
#include "Tests/Game/Progress/ProgressFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace achievements_tests
{
using namespace progress_tests;
using RevazErevav::GameObject;
using RevazErevav::Vector3;

// Ids in the order the listener heard them, so the tests can compare order as well as content. It
// is a global because the listener is a plain function with no test object to write to; SetUp and
// TearDown both empty it so nothing leaks between tests.
std::vector<std::string> g_Completed;

void NoteCompleted(const CvCallback&, CAchievementStatus* status)
{
    g_Completed.push_back(Framework::Utf8(status->m_Ref->m_AchievementId));
}

// The application controller, counting the places asked for.
class CountingAppController : public ScriptObject, public virtual Corvane::App::AppControllerSpi
{
    SCRIPT_CLASS(CountingAppController, ScriptObject, kGameAssemblyName, "", "AchievementsTestsAppController")
public:
    void add_ApplicationPause(CvCallback*) override {}
    void remove_ApplicationPause(CvCallback*) override {}
    float get_loadProgress() override { return 0.0f; }
    Corvane::App::Place* get_currentPlace() override { return nullptr; }
    // Remembers the place and reports success without going anywhere. The asynchronous and the
    // no-transition variants forward here, so `last` holds the place whichever way the code under
    // test asks for it.
    bool GoToPlace(Corvane::App::Place* place) override
    {
        last = place;
        return true;
    }
    bool GoToPlaceAsync(Corvane::App::Place* place) override { return GoToPlace(place); }
    bool HasPlace(Corvane::App::Place*) override { return false; }
    void GoToPlaceWithoutTransitions(Corvane::App::Place* place) override { GoToPlace(place); }
    void StartApp() override {}
    void ChangeActiveController(Corvane::App::PlaceController*) override {}

    // Stays null until some place is asked for.
    Corvane::App::Place* last = nullptr;
};

class AchievementsTest : public ProgressTest
{
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        s_SavedManager = CAchievementMgr::m_Inst;
        // Both statics outlive a test, so they are put aside here and restored in TearDown. With
        // the cached manager cleared, get_instance has to find this test's own manager by its
        // object's name.
        CAchievementMgr::m_Inst = nullptr;
        s_SavedApp = Corvane::App::AppController::m_impl;
        g_Completed.clear();
        MakeServices();
    }
    void TearDown() override
    {
        // The base teardown goes first, while the achievement definitions still exist, so nothing
        // it takes down is left pointing at a destroyed definition.
        ProgressTest::TearDown();
        // The definitions are ScriptableObjects and sit on no game object, so they have to be
        // destroyed one by one.
        for (CAchievement* achievement : s_Definitions)
            RevazErevav::Object::DestroyImmediate(achievement);
        s_Definitions.clear();
        CAchievementMgr::m_Inst = s_SavedManager;
        Corvane::App::AppController::m_impl = s_SavedApp;
        g_Completed.clear();
    }

    // The manager on "_AchievementMgr" listing `keys`, started, with the test's listener.
    CAchievementMgr* MakeManager(std::initializer_list<const char*> keys)
    {
        // The object name matters: get_instance finds the manager by it.
        auto* manager = Object(CAchievementMgr::kObjectName)->AddComponent<CAchievementMgr>();
        manager->m_Achievements = ScriptNew<AchievementList>();
        for (const char* key : keys)
        {
            // A key given twice makes two definitions with the same id, which is how the first
            // test checks that the manager folds them into one status.
            auto* achievement = RevazErevav::ScriptableObject::CreateInstance<CAchievement>();
            achievement->m_AchievementId = T(key);
            s_Definitions.push_back(achievement);
            manager->m_Achievements->Add(achievement);
        }
        // The frame starts the manager, and the listener is added after it. A completion during
        // that first frame would therefore not reach g_Completed.
        RunFrame();
        manager->Subscribe(CvCallback::Make(&NoteCompleted));
        return manager;
    }

    // Level records of `levels` levels named "<prefix>-1" on, with `villagers` villagers each.
    void RescueVillagers(const char* prefix, int levels, int villagers = 3)
    {
        for (int level = 1; level <= levels; ++level)
        {
            // Levels count from 1 and villagers from 0: prefix "Forest 1" with 2 levels saves
            // "Forest 1-1" and "Forest 1-2", the first holding "Forest 1-1 v0" to "Forest 1-1 v2".
            // Putting the level id into the villager id keeps every villager distinct across
            // levels.
            const std::string id = std::string(prefix) + "-" + std::to_string(level);
            auto* record = ScriptNew<LevelRecord>();
            record->levelId = T(id.c_str());
            for (int v = 0; v < villagers; ++v)
                record->villagersFound->Add(T((id + " v" + std::to_string(v)).c_str()));
            m_Save->get_savedLevelRecords()->SaveLevelRecord(record->levelId, record);
        }
    }

    // The level statistics of the level in play.
    LevelStatistics* StartLevel(const char* id)
    {
        // The current level is named before Init, so the statistics start with their level already
        // known.
        m_Save->get_levelData()->set_currentLevelId(T(id));
        auto* statistics = Object("LevelStatistics")->AddComponent<LevelStatistics>();
        statistics->Init();
        return statistics;
    }

    static inline CAchievementMgr* s_SavedManager = nullptr;
    static inline Corvane::App::AppControllerSpi* s_SavedApp = nullptr;
    // The vector's buffer lies outside the collected heap; the traceable allocator makes the
    // collector scan it, so definitions held just here are not reclaimed.
    static inline std::vector<CAchievement*, traceable_allocator<CAchievement*>> s_Definitions;
};

TEST_F(AchievementsTest, ProgressAddsUpToCompletionAndTheListenersHearOnce)
{
    // Four keys but three distinct ids, so the repeated ACH_A must share one status.
    CAchievementMgr* manager = MakeManager({"ACH_A", "ACH_B", "ACH_A", "ACH_C"});
    EXPECT_EQ(CAchievementMgr::get_instance(), manager) << "found by its object's name";
    EXPECT_EQ(manager->m_AchievementStatus->get_Count(), 3) << "one status per id";
    // 0.5 + 0.5 reaches 1.0 and completes. The third award finds the status complete, so the value
    // stays at 1.0 instead of rising to 1.5 and the listener hears nothing more.
    manager->Award(T("ACH_A"), 0.5f);
    EXPECT_TRUE(g_Completed.empty());
    EXPECT_FLOAT_EQ(manager->Query(T("ACH_A"))->get_value(), 0.5f);
    manager->Award(T("ACH_A"), 0.5f);
    manager->Award(T("ACH_A"), 0.5f);
    EXPECT_EQ(g_Completed, std::vector<std::string>{"ACH_A"});
    EXPECT_FLOAT_EQ(manager->Query(T("ACH_A"))->get_value(), 1.0f) << "nothing changes once complete";
    // An id that is not in the manager's list is ignored: no status is made for it and no listener
    // is told, even for a full award.
    manager->Award(T("ACH_UNLISTED"), 1.0f);
    EXPECT_EQ(manager->Query(T("ACH_UNLISTED")), nullptr);
    EXPECT_EQ(g_Completed.size(), 1u);

    // Progress that leaves no number to complete is refused, so a later award still completes;
    // infinite progress completes at once.
    for (float progress : {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()})
    {
        ConsoleCapture console;
        // Either value would spoil the sum for good: NaN plus 1 is still NaN and compares false
        // with everything, and minus infinity plus 1 is still minus infinity. Both must be turned
        // away before they are added.
        manager->Award(T("ACH_B"), progress);
        EXPECT_NE(console.Text().find("Achievement ACH_B refuses the progress "), std::string::npos) << console.Text();
    }
    EXPECT_EQ(manager->Query(T("ACH_B"))->get_value(), 0.0f);
    EXPECT_EQ(g_Completed.size(), 1u);
    manager->Award(T("ACH_B"), 1.0f);
    EXPECT_EQ(g_Completed, (std::vector<std::string>{"ACH_A", "ACH_B"}));
    manager->Award(T("ACH_C"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(g_Completed, (std::vector<std::string>{"ACH_A", "ACH_B", "ACH_C"}));
}

TEST_F(AchievementsTest, TheVillagerTesterCountsTheRecordsAndTheLevelInPlay)
{
    CAchievementMgr* manager = MakeManager({"ACH_FOREST_VILLAGERS_SAVED", "ACH_SWAMP_VILLAGERS_SAVED",
                                            "ACH_CAVES_VILLAGERS_SAVED", "ACH_LEVEL_ALLVILLAGERS",
                                            "ACH_HALFVILLAGERS_SAVED", "ACH_ALLVILLAGERS_SAVED"});
    RescueVillagers("Forest 1", 8);
    RescueVillagers("Swamp 2", 8);
    RescueVillagers("Caves 3", 2);
    // Forest and Swamp are already full in the records here, yet with no level in play the tester
    // awards nothing.
    manager->Process();
    EXPECT_TRUE(g_Completed.empty()) << "outside a level nothing counts";

    StartLevel("Forest 1-1");
    manager->Process();
    // The list follows the order in which the tester awards, not the order the manager was given.
    // Forest and Swamp give 8 x 3 = 24 each and Caves 2 x 3 = 6, so the total is 54, exactly half
    // of 108; Caves itself stays open.
    EXPECT_EQ(g_Completed, (std::vector<std::string>{"ACH_LEVEL_ALLVILLAGERS", "ACH_FOREST_VILLAGERS_SAVED",
                                                     "ACH_SWAMP_VILLAGERS_SAVED", "ACH_HALFVILLAGERS_SAVED"}))
        << "54 of 108: half, not all";
    g_Completed.clear();
    // ACH_CAVES_VILLAGERS_SAVED is still open at this point, so if zero villagers out of no levels
    // were taken for all of them, it would show up in the emptied list.
    EXPECT_EQ(manager->GetVillagerFoundCount(nullptr, T("ACH_CAVES_VILLAGERS_SAVED")), 0);
    EXPECT_TRUE(g_Completed.empty()) << "no list of levels completes nothing";
}

TEST_F(AchievementsTest, TheItemTesterReadsTheInventoryTheHeartContainersAndThePixels)
{
    MakeManager({"ACH_ITEM_PURCHASE", "ACH_HEARTCON_PURCHASE", "ACH_HEARTCON_PURCHASE_ALL", "ACH_COLLECTED_PIXELS",
                 "ACH_UPGRADE_PURCHASE", "ACH_UPGRADE_PURCHASE_ALL"});
    CAchievementMgr* manager = CAchievementMgr::get_instance();
    // One pixel below the threshold and then exactly on it: 11240 itself is enough.
    m_Save->get_gameStats()->pixelsCollected = 11239;
    manager->Process();
    EXPECT_TRUE(g_Completed.empty());
    m_Save->get_gameStats()->pixelsCollected = 11240;
    manager->Process();
    EXPECT_EQ(g_Completed, std::vector<std::string>{"ACH_COLLECTED_PIXELS"});

    g_Completed.clear();
    // The first container counts both as a heart container and as an item bought, so one mark
    // completes two achievements; the one for all of them waits until the third is marked.
    Consumable::MarkAsPurchased(T(Consumable::FirstHeartContainer));
    manager->Process();
    EXPECT_EQ(g_Completed, (std::vector<std::string>{"ACH_HEARTCON_PURCHASE", "ACH_ITEM_PURCHASE"}));
    Consumable::MarkAsPurchased(T(Consumable::SecondHeartContainer));
    Consumable::MarkAsPurchased(T(Consumable::ThirdHeartContainer));
    manager->Process();
    EXPECT_EQ(g_Completed.back(), "ACH_HEARTCON_PURCHASE_ALL");

    // Any inventory change runs the item tester at once, with no Process: an upgrade held, then
    // none left to buy.
    g_Completed.clear();
    // Holding Bat completes the first upgrade achievement alone. ACH_ITEM_PURCHASE was completed
    // above and is not told again. Midas is the last upgrade left to buy, so adding it completes
    // the other.
    m_Inventory->AddItem(T("Bat"), 1, false);
    EXPECT_EQ(g_Completed, std::vector<std::string>{"ACH_UPGRADE_PURCHASE"});
    m_Inventory->AddItem(T("Midas"), 1, false);
    EXPECT_EQ(g_Completed, (std::vector<std::string>{"ACH_UPGRADE_PURCHASE", "ACH_UPGRADE_PURCHASE_ALL"}));
}

// The purchase achievements are defined by what the slot holds: a run over a slot saved with a
// potion and an upgrade completes them at its first test, with no purchase in it, and each
// completion is told once however often the testers run again.
TEST_F(AchievementsTest, ThePurchaseAchievementsAreRebuiltFromTheSlotAndToldOnce)
{
    // The quantities are written straight into the map before a manager exists, the way a loaded
    // slot would hold them, so no inventory change can be what triggers the awards.
    QuantityMap* held = m_Inventory->get_itemQuantities();
    held->set_Item(T("healthPotion"), 1);
    held->set_Item(T("Bat"), 1);
    CAchievementMgr* manager = MakeManager({"ACH_ITEM_PURCHASE", "ACH_UPGRADE_PURCHASE", "ACH_UPGRADE_PURCHASE_ALL"});
    EXPECT_TRUE(g_Completed.empty()) << "nothing is tested before the first test";
    manager->Process();
    // The potion earns ACH_ITEM_PURCHASE and Bat earns ACH_UPGRADE_PURCHASE; Midas is not held, so
    // ACH_UPGRADE_PURCHASE_ALL stays open.
    EXPECT_EQ(g_Completed, (std::vector<std::string>{"ACH_UPGRADE_PURCHASE", "ACH_ITEM_PURCHASE"}));
    manager->Process();
    m_Inventory->AddItem(T("coin"), 5, false);
    // This takes away the potion that earned ACH_ITEM_PURCHASE. The completion stands, and the
    // testers running again over the changed slot tell nothing.
    m_Inventory->RemoveItem(T("healthPotion"), 1);
    EXPECT_EQ(g_Completed.size(), 2u) << "told once per run";
}

TEST_F(AchievementsTest, ABossKillAwardsOnceByItsExactId)
{
    MakeManager({"ACH_CAVES_BOSS_DEFEATED", "ACH_LAVA_BOSS_DEFEATED"});
    EventBus* bus = EventBus::get_instance();
    // Ids are compared with their case, so this all-lower-case one awards nothing.
    bus->Raise(ScriptNew<TobbinKilledEnemyEvent>(T("lavaboss")));
    EXPECT_TRUE(g_Completed.empty());
    // The same enemy is reported through two kinds of event, and the award is still told once.
    bus->Raise(ScriptNew<TobbinKilledEnemyEvent>(T("CaveBoss")));
    bus->Raise(ScriptNew<EnemyDiedEvent>(T("CaveBoss")));
    EXPECT_EQ(g_Completed, std::vector<std::string>{"ACH_CAVES_BOSS_DEFEATED"});
}

TEST_F(AchievementsTest, WalkingOutOfATownRunsTheTestersOverTheSlotJustSaved)
{
    auto* app = ScriptNew<CountingAppController>();
    // Leaving the level asks for another place; with this controller installed the request is
    // recorded and no place is loaded.
    Corvane::App::AppController::m_impl = app;
    MakeManager({"ACH_COLLECTED_PIXELS"});
    // Coins gained during the level are added to the pixels on leaving it: 11200 + 40 = 11240,
    // just enough. The 100 coins held before StartLevel must not count, or the sum would be 11340.
    m_Save->get_gameStats()->pixelsCollected = 11200;
    m_Inventory->AddItem(T("coin"), 100, false);
    StartLevel("Brambleton");
    m_Inventory->AddItem(T("coin"), 40, false);

    // One room of 10 x 5 tiles at the origin; the hero walks out of its right edge.
    GameObject* level = Object("Level");
    auto* universe = level->AddComponent<Universe>();
    GameObject* worldObject = Object("World");
    worldObject->get_transform()->set_parent(level->get_transform());
    universe->m_frontWorld = worldObject->AddComponent<World>();
    universe->m_frontWorld->m_preloadEntireLevel = true;
    GameObject* zone = Object("Town");
    zone->get_transform()->set_parent(worldObject->get_transform());
    zone->AddComponent<Zone>();
    GameObject* section = Object("S1");
    section->get_transform()->set_parent(zone->get_transform());
    GameObject* room = Object("R1");
    // The room stays inactive while its map is attached and sized, so the 10 x 5 tiles are in
    // place before the SpeckRoom component is added and the world is initialised.
    room->SetActive(false);
    room->get_transform()->set_parent(section->get_transform());
    GameObject* map = Object("Tilemap");
    map->get_transform()->set_parent(room->get_transform());
    auto* tiles = map->AddComponent<sk2dTileMap>();
    tiles->width = 10;
    tiles->height = 5;
    room->AddComponent<SpeckRoom>();
    Tobbin* hero = MakeHero(3.0f, 3.0f);
    hero->get_transform()->set_position(Vector3(5.0f, 1.0f, 0.0f));
    universe->Init();
    // A first frame with the hero inside the room at x = 5 shows that merely being in the town
    // runs no tester to completion.
    RunFrame();
    EXPECT_TRUE(g_Completed.empty());

    // x = 12 lies beyond the right edge at 10, and there is no second room to enter, so this step
    // leaves the level.
    hero->get_transform()->set_position(Vector3(12.0f, 1.0f, 0.0f));
    RunFrame();
    EXPECT_EQ(m_Save->get_gameStats()->pixelsCollected, 11240);
    // The text read back from the slot already holds the new sum, so the coins are added before
    // the save is written.
    EXPECT_NE(Read(Slot(0)).find("\"pixelsCollected\":11240"), std::string::npos) << "saved first";
    EXPECT_EQ(g_Completed, std::vector<std::string>{"ACH_COLLECTED_PIXELS"});
    EXPECT_EQ(app->last, SpeckPlaces::get_MAP());
}

TEST_F(AchievementsTest, TheAwardComponentAndTheScriptActionGrantProgress)
{
    MakeManager({"ACH_ITEM_PURCHASE", "ACH_LEVEL_ALLVILLAGERS"});
    // The component grants its award during the next frame, so the id has to be set between
    // AddComponent and RunFrame.
    Object("Award")->AddComponent<CAchievementAward>()->m_AchievementId = T("ACH_ITEM_PURCHASE");
    RunFrame();
    EXPECT_EQ(g_Completed, std::vector<std::string>{"ACH_ITEM_PURCHASE"});
    // One state whose single action grants 0.5, so one machine running the script takes the
    // achievement half way.
    const char* script = R"({"name": "Progress", "states": [{"name": "Half", "actions": [
        {"type": "Corvane.Speck.AchievementAction", "m_achievementId": "ACH_LEVEL_ALLVILLAGERS", "m_progress": 0.5}]}]})";
    FrontEndTests::AddMachine(Object("First"), script);
    RunFrame();
    EXPECT_EQ(g_Completed.size(), 1u) << "half way";
    // A second machine on another object adds the other half. Progress belongs to the manager's
    // status, not to the object that grants it.
    FrontEndTests::AddMachine(Object("Second"), script);
    RunFrame();
    EXPECT_EQ(g_Completed, (std::vector<std::string>{"ACH_ITEM_PURCHASE", "ACH_LEVEL_ALLVILLAGERS"}));
}
}

// Tells the script type about the interface that the C++ class already inherits, so that the two
// descriptions agree.
SCRIPT_MEMBERS(achievements_tests::CountingAppController)
{
    builder.Interface<Corvane::App::AppControllerSpi>();
}
