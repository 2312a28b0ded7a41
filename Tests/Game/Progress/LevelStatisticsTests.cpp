// The level statistics over the progress services: the level-start snapshot with earlier rescues,
// checkpoints and the roll-back at a death, the ids the lists refuse, quitting to the map, keys,
// and the level record of a finished level.
#include <functional>

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Progress/LevelRecordLogger.h"
#include "Tests/Game/Progress/ProgressFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace statistics_tests
{
using namespace progress_tests;

// Holds the counts of rescued villagers in the order they were reported. Tests clear it midway to
// look at the reports of a single step.
std::vector<int32_t> g_Counts;

void NoteCount(const CvCallback&, int32_t count)
{
    g_Counts.push_back(count);
}

class LevelStatisticsTest : public ProgressTest
{
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        g_Counts.clear();
        MakeServices();
    }

    // The level's statistics, started on the level `id`.
    LevelStatistics* StartLevel(const char* id)
    {
        // The level id comes before Init, since Init counts the earlier rescues from the record of
        // the level in play.
        m_Save->get_levelData()->set_currentLevelId(T(id));
        auto* statistics = Object("LevelStatistics")->AddComponent<LevelStatistics>();
        // Added before Init so that the reports made during Init are heard too; a test with two
        // earlier rescues expects 1 and then 2.
        statistics->add_RescuedVillagersChanged(CvCallback::Make(&NoteCount));
        statistics->Init();
        return statistics;
    }

    static void Raise(ScriptObject* record) { EventBus::get_instance()->Raise(record); }
    // A null `id` is passed on as null and not turned into text, because a checkpoint without an
    // id is a case of its own: it counts as reached but does not enter the list of activated ones.
    void Checkpoint(const char* id) { Raise(ScriptNew<CheckpointReachedEvent>(nullptr, m_Inventory, id ? T(id) : nullptr)); }
};

TEST_F(LevelStatisticsTest, ADeathRollsBackToTheLastCheckpointButKeepsLaterRescues)
{
    m_Inventory->AddItem(T("coin"), 20, false);
    LevelStatistics* statistics = StartLevel("Forest 1-1");
    EXPECT_EQ(LevelStatistics::get_instance(), statistics);
    Raise(ScriptNew<ChestOpenedEvent>(T("ChestA(1.0, 2.0)")));
    // 20 coins at the start and 30 more make the 50 that both checkpoints below record.
    m_Inventory->AddItem(T("coin"), 30, false);
    Checkpoint(nullptr);
    EXPECT_TRUE(statistics->get_isCheckpointReached());
    EXPECT_EQ(statistics->GetActivatedCheckpoints()->Count(), 0) << "the hero's own checkpoint has no id";
    Checkpoint("Flag1");
    EXPECT_EQ(statistics->get_lastCheckpointData()->coins, 50);

    // This makes 80 coins, 30 above the checkpoint, and those 30 are what the death takes away.
    // The chest, the villager and the lever that follow also come after the checkpoint, but of
    // these three the death undoes the chest alone.
    m_Inventory->AddItem(T("coin"), 30, false);
    Raise(ScriptNew<ChestOpenedEvent>(T("ChestB(5.0, 2.0)")));
    Raise(ScriptNew<VillagerFoundEvent>(T("Ola")));
    statistics->SetLevelKeyAction(T("Lever"), true);
    EXPECT_TRUE(statistics->IsTreasureChestOpened(T("ChestB(5.0, 2.0)")));
    // Drops the report of the rescue itself, so that what remains is the single report made by the
    // death: a count of 1, unchanged.
    g_Counts.clear();
    Raise(ScriptNew<TobbinDeathEvent>(nullptr));
    EXPECT_EQ(m_Inventory->GetQuantity(T("coin")), 50) << "30 removed";
    EXPECT_FALSE(statistics->IsTreasureChestOpened(T("ChestB(5.0, 2.0)"))) << "opened since: closed again";
    EXPECT_TRUE(statistics->IsTreasureChestOpened(T("ChestA(1.0, 2.0)")));
    EXPECT_TRUE(statistics->IsVillagerFound(T("Ola"))) << "found since: kept";
    EXPECT_TRUE(statistics->KeyActionKeyIsSet(T("Lever")));
    EXPECT_EQ(g_Counts, (std::vector<int32_t>{1}));
    EXPECT_TRUE(statistics->IsCheckpointActivated(T("Flag1")));

    // Fewer coins at the death than at the checkpoint: the difference comes back.
    m_Inventory->RemoveItem(T("coin"), 30);
    // 50 less 30 leaves 20, and the second death returns to the same checkpoint: a death does not
    // use the checkpoint up.
    Raise(ScriptNew<TobbinDeathEvent>(nullptr));
    EXPECT_EQ(m_Inventory->GetQuantity(T("coin")), 50);
}

// A save in the level (a gift, a purchase) is where a death comes back to for the coins: the count
// after the death is the one the slot holds, never the count of before the save.
TEST_F(LevelStatisticsTest, ADeathLeavesTheCoinsTheSlotWasSavedWith)
{
    // Reads the slot's file and not the inventory, so it tells what was really written. The
    // searched text is 7 characters long, hence the 7: after it stoi reads the digits and stops at
    // the first other character. With no coin entry the result is -1, which no expected count
    // equals.
    const auto savedCoins = [this] {
        std::ifstream file(Slot(0));
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const size_t at = text.find("\"coin\":");
        return at == std::string::npos ? -1 : std::stoi(text.substr(at + 7));
    };
    LevelStatistics* statistics = StartLevel("Brambleton");
    // The checkpoint records 0 coins. A death that went by the checkpoint alone would take the 5
    // coins of the gift away again.
    Checkpoint(nullptr);
    m_Inventory->AddItem(T("coin"), 5, false);
    m_Save->Save();
    Raise(ScriptNew<TobbinDeathEvent>(nullptr));
    EXPECT_EQ(m_Inventory->GetQuantity(T("coin")), 5) << "the gift saved in the level stays";
    EXPECT_EQ(savedCoins(), 5);

    // 5 less 3 leaves 2, which is saved; the 10 added afterwards are not. The death therefore goes
    // from 12 to 2, and neither back to 5 nor to the checkpoint's 0.
    m_Inventory->RemoveItem(T("coin"), 3);
    m_Save->Save();
    m_Inventory->AddItem(T("coin"), 10, false);
    Raise(ScriptNew<TobbinDeathEvent>(nullptr));
    EXPECT_EQ(m_Inventory->GetQuantity(T("coin")), 2) << "spent and saved is not handed back; unsaved is lost";
    EXPECT_EQ(savedCoins(), 2);
    // The save moves the count a death returns to, but not the snapshot from the level's start,
    // which the pixels of the level are measured against.
    EXPECT_EQ(statistics->get_levelStartData()->coins, 0) << "the level's own pixels still count from its start";
}

TEST_F(LevelStatisticsTest, EarlierRescuesCountAsFoundAndTheLevelRecordKeepsTheLatestVisit)
{
    auto* record = ScriptNew<LevelRecord>();
    record->levelId = T("Forest 1-1");
    record->villagersFound->Add(T("Bram"));
    record->villagersFound->Add(T("Ola"));
    // Set here because the level's end writes this record anew: the check further down shows that
    // the flag survives it.
    record->isAccessibleByRoad = true;
    m_Save->get_savedLevelRecords()->SaveLevelRecord(T("Forest 1-1"), record);
    // The logger is what writes the record at the level's end; the statistics supply the
    // villagers.
    auto* logger = Object("Logger")->AddComponent<LevelRecordLogger>();
    LevelStatistics* statistics = StartLevel("Forest 1-1");
    // The two earlier rescues are reported one by one during Init, not as a single count of 2.
    EXPECT_EQ(g_Counts, (std::vector<int32_t>{1, 2}));
    ConsoleCapture console;
    statistics->AddVillagerFound(T("Ola"));
    EXPECT_NE(console.Text().find("You are trying to mark villager Ola as rescued but it is already marked as rescued."),
              std::string::npos);
    // A third name beside the two from the record. The refused second Ola does not count, so the
    // written record holds 3.
    statistics->AddVillagerFound(T("Kip"));
    Raise(ScriptNew<LevelEndReachedEvent>());
    EXPECT_TRUE(statistics->get_levelCleared());
    LevelRecord* written = m_Save->get_savedLevelRecords()->GetLevelRecord(T("Forest 1-1"));
    ASSERT_NE(written, nullptr);
    EXPECT_TRUE(written->isCompleted);
    EXPECT_TRUE(written->isAccessibleByRoad) << "the road stays as it was";
    EXPECT_EQ(written->villagersFound->Count(), 3);
    EXPECT_TRUE(m_Save->get_savedLevelRecords()->VillagerHasBeenRescued(T("Kip")));
    RevazErevav::Object::DestroyImmediate(logger);
}

// A villager may ask in its own start, before the statistics' first frame.
TEST_F(LevelStatisticsTest, AskingForAVillagerBeforeTheFirstFrameCountsEarlierRescues)
{
    auto* record = ScriptNew<LevelRecord>();
    record->levelId = T("Forest 1-1");
    record->villagersFound->Add(T("Bram"));
    m_Save->get_savedLevelRecords()->SaveLevelRecord(T("Forest 1-1"), record);
    m_Save->get_levelData()->set_currentLevelId(T("Forest 1-1"));
    // Neither Init nor a frame has run here, so the question itself has to bring in the earlier
    // rescues.
    auto* statistics = Object("LevelStatistics")->AddComponent<LevelStatistics>();
    EXPECT_TRUE(statistics->IsVillagerFound(T("Bram")));
    EXPECT_FALSE(statistics->IsVillagerFound(T("Ola")));
    // Two questions have been asked by now. Had each of them added the record's villagers again,
    // the count would have passed 1.
    EXPECT_EQ(statistics->get_foundVillagerQuantity(), 1) << "the records are counted once";
}

// Every id the lists refuse is said, and the lists and the reported count stay as they were.
TEST_F(LevelStatisticsTest, IdsTheListsRefuseAreReportedAndChangeNothing)
{
    LevelStatistics* statistics = StartLevel("Forest 1-1");
    statistics->AddVillagerFound(T("Ola"));
    Checkpoint("Flag1");
    // The rescue of Ola reported a count of 1. Cleared, the list stays empty unless one of the
    // refused calls reports something.
    g_Counts.clear();
    // Each case pairs a call with the warning it must give. The calls capture by reference and run
    // inside this test, while `statistics` is still there.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { statistics->AddVillagerFound(T("")); },
         "Cannot mark an empty or null villagerId as rescued. Taking no action."},
        {[&] { statistics->AddVillagerFound(nullptr); },
         "Cannot mark an empty or null villagerId as rescued. Taking no action."},
        {[&] { statistics->RemoveVillagerFound(T("Bram")); },
         "You are trying to remove a villager that is not in the list."},
        {[&] { statistics->AddCheckpointActivated(T("Flag1")); },
         "You are trying to add a checkpoint that is already in the list."},
        {[&] { statistics->RemoveCheckpointActivated(T("Flag2")); },
         "You are trying to remove a checkpoint that is not in the list."},
    };
    for (const auto& [call, text] : cases)
    {
        // A new capture for each case, so that a text can come from its own call and not from an
        // earlier one; two of the cases expect the same words.
        ConsoleCapture console;
        call();
        EXPECT_NE(console.Text().find(text), std::string::npos) << text;
    }
    EXPECT_EQ(statistics->get_foundVillagerQuantity(), 1);
    EXPECT_EQ(statistics->GetActivatedCheckpoints()->Count(), 1);
    EXPECT_TRUE(g_Counts.empty());

    // The counterpart of the refusals: removing ids that are in the lists works, and the
    // villager's removal reports the new count of 0.
    statistics->RemoveVillagerFound(T("Ola"));
    statistics->RemoveCheckpointActivated(T("Flag1"));
    EXPECT_EQ(g_Counts, (std::vector<int32_t>{0}));
    EXPECT_FALSE(statistics->IsCheckpointActivated(T("Flag1")));
}

TEST_F(LevelStatisticsTest, RecordingWithoutALevelInPlayWarnsAndWritesNothing)
{
    LevelStatistics* statistics = StartLevel("Forest 1-1");
    // The id is taken away after the statistics have started, so it shows that recording goes by
    // the level id held at that moment and not by one remembered from the start.
    m_Save->get_levelData()->set_currentLevelId(nullptr);
    ConsoleCapture console;
    statistics->LockInVillagers();
    EXPECT_NE(console.Text().find("No level in play to record: the current level id is null."), std::string::npos);
    EXPECT_EQ(m_Save->get_savedLevelRecords()->GetSaveData()->get_Count(), 0);
}

int g_EndsHeard = 0;

void NoteEnd(ScriptObject*, ScriptObject*)
{
    ++g_EndsHeard;
}

// The logger of a scene without level statistics: the end is not recorded, and the listeners
// after the logger still hear it.
TEST_F(LevelStatisticsTest, ALevelEndWithoutStatisticsWarnsAndTheLaterListenersStillHearIt)
{
    m_Save->get_levelData()->set_currentLevelId(T("Forest 1-1"));
    auto* logger = Object("Logger")->AddComponent<LevelRecordLogger>();
    g_EndsHeard = 0;
    // Added after the logger was made, which puts it behind the logger on the bus. The count of 1
    // then shows that the logger's warning did not break off the round of listeners.
    EventBus::get_instance()->AddListener<LevelEndReachedEvent>(EventBusHandler::Make(&NoteEnd, nullptr));
    ConsoleCapture console;
    EXPECT_NO_THROW(Raise(ScriptNew<LevelEndReachedEvent>()));
    EventBus::get_instance()->RemoveListener<LevelEndReachedEvent>(EventBusHandler::Make(&NoteEnd, nullptr));
    EXPECT_EQ(g_EndsHeard, 1);
    EXPECT_NE(console.Text().find("No LevelStatistics to record the level in play: nothing is recorded."),
              std::string::npos);
    EXPECT_EQ(m_Save->get_savedLevelRecords()->GetSaveData()->get_Count(), 0);
    RevazErevav::Object::DestroyImmediate(logger);
}

TEST_F(LevelStatisticsTest, QuittingALevelRestoresTheStartAndReloadsTheSlotButATownChangesNothing)
{
    // The slot holds the state to return to: 10 coins, level 1 of 2 and the key Gate. It is loaded
    // before StartLevel, so the level-start snapshot holds the same values.
    WriteText(Slot(0), R"({"currentLevelId":"Forest 1-2","inventory":{"coin":10},"tobbinData":{"level":1,"maxLevel":2},)"
                       R"("keyActionSavedKeys":["Gate"]})");
    m_Save->Load(0);
    LevelStatistics* statistics = StartLevel("Forest 1-2");
    // From here the changes are made in memory and not saved: level 2 of 3, 25 coins and the key
    // Bridge. Quitting has to undo all of them.
    m_Save->get_tobbinData()->level = 2;
    m_Save->get_tobbinData()->maxLevel = 3;
    m_Inventory->AddItem(T("coin"), 15, false);
    m_Save->GetSavedData<KeyActionData>()->SetKey(T("Bridge"), true);
    ConsoleCapture console;
    Raise(ScriptNew<QuitToMapEvent>());
    EXPECT_NE(console.Text().find(" LevelStatistics received notice that we are QuittingToMap."), std::string::npos);
    EXPECT_NE(console.Text().find(" Setting max level to 2 and level to 1"), std::string::npos);
    EXPECT_EQ(m_Save->get_tobbinData()->level, 1);
    EXPECT_EQ(m_Save->get_tobbinData()->maxLevel, 2);
    EXPECT_EQ(m_Inventory->GetQuantity(T("coin")), 10);
    // Bridge was not in the slot, so reading the slot again drops it, while Gate comes back from
    // the file.
    EXPECT_FALSE(m_Save->GetSavedData<KeyActionData>()->KeyIsSet(T("Bridge")));
    EXPECT_TRUE(m_Save->GetSavedData<KeyActionData>()->KeyIsSet(T("Gate")));
    EXPECT_NE(console.Text().find("Load existing json save file from: " + Slot(0).string()), std::string::npos)
        << "the slot is read again";
    // Gone before the next start; otherwise the new statistics would find an older instance, and
    // both could hear the second quit.
    RevazErevav::Object::DestroyImmediate(statistics->get_gameObject());

    statistics = StartLevel("Brambleton");
    // The inventory still has the 10 coins from the restored slot, so the town's 15 make 25.
    m_Inventory->AddItem(T("coin"), 15, false);
    // The same capture already holds the message of the first reload, so it has to be emptied
    // before the check that no second reload happens.
    console.Clear();
    Raise(ScriptNew<QuitToMapEvent>());
    EXPECT_EQ(m_Inventory->GetQuantity(T("coin")), 25) << "a town keeps what happened";
    EXPECT_EQ(console.Text().find("Load existing json save file"), std::string::npos);
}

TEST_F(LevelStatisticsTest, PixelsOfTheLevelAreTheCoinsNowMinusTheCoinsAtTheStart)
{
    m_Inventory->AddItem(T("coin"), 20, false);
    LevelStatistics* statistics = StartLevel("Forest 1-1");
    // 10 coins are left of the 20 at the start, and 10 minus 20 gives -10: a loss is reported as a
    // negative number and not held at zero.
    m_Inventory->RemoveItem(T("coin"), 10);
    ConsoleCapture console;
    EXPECT_EQ(statistics->get_pixelsCollectedThisLevel(), -10);
    EXPECT_NE(console.Text().find(
                  "LevelStatistics is reporting that we earned -10 pixels. That's 10 now minus 20 that we started with."),
              std::string::npos);
}

TEST_F(LevelStatisticsTest, ASecondStatisticsTakesOverAndTheOlderOnesEndLeavesItInPlace)
{
    LevelStatistics* first = StartLevel("Forest 1-1");
    ConsoleCapture console;
    // Adding the component is enough for the take-over; Init has not been called on the second one
    // when it is already the instance.
    LevelStatistics* second = Object("Second")->AddComponent<LevelStatistics>();
    EXPECT_NE(console.Text().find("LevelStatistics instance already exists!"), std::string::npos);
    EXPECT_EQ(LevelStatistics::get_instance(), second);
    // The older statistics are gone once this frame has passed. Their end comes after the newer
    // ones have taken the place, so it must leave an instance alone that is not their own.
    RunFrame();
    EXPECT_FALSE(Framework::IsAlive(first));
    EXPECT_EQ(LevelStatistics::get_instance(), second) << "the older one's end does not clear the newer one";
    // The end of the current instance does clear the place, so nothing points to a destroyed
    // object.
    RevazErevav::Object::DestroyImmediate(second->get_gameObject());
    EXPECT_EQ(LevelStatistics::get_instance(), nullptr);
}
}

namespace statistics_tests
{
TEST_F(LevelStatisticsTest, TheHerosStatsKeepTheSlotsLevels)
{
    auto* stats = Object("Tobbin")->AddComponent<TobbinStats>();
    // The hero's stats point to the save service's own object and keep no copy, which is why the
    // load below reaches them without any further call.
    EXPECT_EQ(stats->m_tobbinData, m_Save->get_tobbinData());
    WriteText(Slot(0), R"({"tobbinData":{"level":2,"maxLevel":3}})");
    m_Save->Load(0);
    EXPECT_EQ(stats->get_level(), 2) << "a load keeps the part object";
    EXPECT_EQ(stats->get_maxLevel(), 3);
    // The largest level is set below the current one. The level is not lowered with it, and the
    // save writes the pair as it stands: 2 and 1.
    stats->set_maxLevel(1);
    m_Save->Save();
    EXPECT_NE(Read(Slot(0)).find(R"("tobbinData":{"level":2,"maxLevel":1})"), std::string::npos);
}
}
