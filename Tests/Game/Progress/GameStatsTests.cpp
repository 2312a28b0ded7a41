// The play statistics: the tracker's totals from the bus while it is active, and the statistics
// objects' tallies, texts and warnings between Start and Stop, and the town's bulletin board.
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Game/Events/EventBus.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Progress/BulletinBoard.h"
#include "Game/Progress/EnemyKillsGameStat.h"
#include "Game/Progress/GameStatTracker.h"
#include "Game/Progress/HistoryService.h"
#include "Game/Progress/TobbinDeathsGameStat.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "ScriptEngine/PlayerPrefs.h"
#include "Tests/Game/Progress/ProgressFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace game_stats_tests
{
using namespace progress_tests;

// The callback is a plain function with no state of its own, so what it hears lands in this
// global. SetUp and TearDown both clear it, so no test sees the texts of the one before.
std::vector<std::string> g_Texts;

void NoteText(const CvCallback&, ScriptString* text)
{
    g_Texts.push_back(Framework::Utf8(text));
}

class GameStatsTest : public ProgressTest
{
protected:
    void SetUp() override
    {
        // The base comes first: it puts the temporary folder in place, and MakeServices then loads
        // its slot from there.
        ProgressTest::SetUp();
        g_Texts.clear();
        MakeServices();
    }
    void TearDown() override
    {
        ProgressTest::TearDown();
        g_Texts.clear();
    }
};

TEST_F(GameStatsTest, KillsAndHitsAreTalliedPerIdAndToldAsText)
{
    auto* stat = ScriptNew<EnemyKillsGameStat>();
    stat->add_StatChanged(CvCallback::Make(&NoteText));
    stat->Start();
    ConsoleCapture console;
    // The second Start warns and leaves the statistic running. The tallies below, two kills from
    // two deaths of "a", show that each event is still counted once after it.
    stat->Start();
    EXPECT_NE(console.Text().find("} EnemyKillsGameStat is already running."), std::string::npos);
    EventBus* bus = EventBus::get_instance();
    bus->Raise(ScriptNew<EnemyDiedEvent>(T("a")));
    bus->Raise(ScriptNew<EnemyHitEvent>(T("b")));
    bus->Raise(ScriptNew<EnemyDiedEvent>(T("a")));
    // An empty id is warned about and dropped: the total stays at 2 kills, and no fourth text is
    // told.
    bus->Raise(ScriptNew<EnemyDiedEvent>(T("")));
    EXPECT_NE(console.Text().find("} Heard that a null or empty enemy id died. Weird."), std::string::npos);
    // Hits stand before kills whatever order the events came in, and each group ends with its own
    // total. The one hit on b was raised between the two deaths of a, yet it leads the text.
    EXPECT_EQ(Framework::Utf8(stat->get_statString()), "b hits: 1\nTotal hits: 1\na kills: 2\nTotal kills: 2");
    EXPECT_EQ(g_Texts.size(), 3u) << "told after each counted change";
    // Stop ends the listening, so the death raised next leaves the number of texts at 3.
    stat->Stop();
    bus->Raise(ScriptNew<EnemyDiedEvent>(T("a")));
    EXPECT_EQ(g_Texts.size(), 3u);
}

TEST_F(GameStatsTest, AHeroDeathWithoutARoomCountsWarnsAndStillTells)
{
    auto* stat = ScriptNew<TobbinDeathsGameStat>();
    stat->add_StatChanged(CvCallback::Make(&NoteText));
    stat->Start();
    ConsoleCapture console;
    // The event carries no data about the death. It is counted all the same: the warning concerns
    // the missing data, and the text with the total of 1 is told as for any other death.
    EventBus::get_instance()->Raise(ScriptNew<TobbinDeathEvent>(nullptr));
    EXPECT_NE(console.Text().find("} We're getting some null dead event data."), std::string::npos);
    EXPECT_EQ(g_Texts, std::vector<std::string>{"Total Tobbin deaths: 1"});
    // The first Stop ends the run and the second finds nothing running, which gives a warning and
    // no failure.
    stat->Stop();
    stat->Stop();
    EXPECT_NE(console.Text().find("} Stopping TobbinDeathsGameStat even though it was not running."), std::string::npos);
}

TEST_F(GameStatsTest, TheTrackerCountsDeathsAndKillsWhileActive)
{
    auto* tracker = Object("Stats")->AddComponent<GameStatTracker>();
    // One frame passes before the first event, so the new component has been through its start.
    RunFrame();
    EventBus* bus = EventBus::get_instance();
    bus->Raise(ScriptNew<TobbinDeathEvent>(nullptr));
    bus->Raise(ScriptNew<TobbinKilledEnemyEvent>(T("a")));
    bus->Raise(ScriptNew<TobbinKilledEnemyEvent>(T("b")));
    GameStatsService* totals = m_Save->get_gameStats();
    EXPECT_EQ(totals->deathCount, 1);
    EXPECT_EQ(totals->enemiesKilled, 2);
    // Totals from a save at the end of their range hold there.
    totals->deathCount = std::numeric_limits<int32_t>::max();
    // One below the limit, so both cases show: the kill of "c" reaches the largest value, and the
    // kill of "d" would overflow and must leave it there. The death count starts at the limit
    // itself.
    totals->enemiesKilled = std::numeric_limits<int32_t>::max() - 1;
    bus->Raise(ScriptNew<TobbinDeathEvent>(nullptr));
    for (const char* name : {"c", "d"})
        bus->Raise(ScriptNew<TobbinKilledEnemyEvent>(T(name)));
    EXPECT_EQ(totals->deathCount, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(totals->enemiesKilled, std::numeric_limits<int32_t>::max());
    // Taken off the limit first. At the largest value a death that was still heard would change
    // nothing, and the check below could not tell the difference; from 1 it would show as 2.
    totals->deathCount = 1;
    tracker->set_enabled(false);
    bus->Raise(ScriptNew<TobbinDeathEvent>(nullptr));
    EXPECT_EQ(totals->deathCount, 1) << "an inactive tracker hears nothing";
}
int g_EndsHeard = 0;

void NoteEnd(ScriptObject*, ScriptObject*)
{
    ++g_EndsHeard;
}

TEST_F(GameStatsTest, TheTrackerAddsTheGameClocksTimeAndEachFinishedLevelsPixels)
{
    MakeManager();
    Object("Stats")->AddComponent<GameStatTracker>();
    // The counter is a global that outlives a test, so it is set to zero before the listener is
    // added.
    g_EndsHeard = 0;
    EventBus* bus = EventBus::get_instance();
    // Added once the tracker exists, so that this listener stands behind the tracker's and shows
    // whether the event got past it.
    bus->AddListener<LevelEndReachedEvent>(EventBusHandler::Make(&NoteEnd, nullptr));
    RunFrames(2);
    GameStatsService* totals = m_Save->get_gameStats();
    // The total is read after two frames have settled the start, so the difference covers exactly
    // the next three frames: 0.1 seconds, a thirtieth each.
    const float before = totals->timeSpent;
    RunFrames(3);
    EXPECT_NEAR(totals->timeSpent - before, 0.1f, 1e-4f);
    bus->Raise(ScriptNew<PauseEvent>(true, false));
    RunFrames(3);
    // Play resumes before the check and no frame follows, so the check also covers that ending a
    // pause does not add the paused time afterwards.
    bus->Raise(ScriptNew<PauseEvent>(false, false));
    EXPECT_NEAR(totals->timeSpent - before, 0.1f, 1e-4f) << "no time while paused";

    // No statistics in the scene: the end warns, counts nothing and still reaches the listeners
    // after the tracker.
    {
        ConsoleCapture console;
        EXPECT_NO_THROW(bus->Raise(ScriptNew<LevelEndReachedEvent>()));
        EXPECT_NE(console.Text().find("No LevelStatistics at the level's end: its pixels are not counted."),
                  std::string::npos);
    }
    EXPECT_EQ(g_EndsHeard, 1);
    EXPECT_EQ(totals->pixelsCollected, 0);

    m_Inventory->AddItem(T("coin"), 50, false);
    m_Save->get_levelData()->set_currentLevelId(T("Forest 1-1"));
    // Init takes the snapshot at 50 coins. Removing 30 leaves 20, and 20 minus 50 gives the -30
    // that the level's end adds to a total of 0.
    Object("LevelStatistics")->AddComponent<LevelStatistics>()->Init();
    m_Inventory->RemoveItem(T("coin"), 30);
    bus->Raise(ScriptNew<LevelEndReachedEvent>());
    EXPECT_EQ(totals->pixelsCollected, -30) << "a level left with fewer pixels lowers the total";
    // The statistics are still in the scene, so the second end adds -30 again. From 10 above the
    // smallest value that would pass it by 20, and the total must stop at the limit and not wrap
    // round to a large positive number.
    totals->pixelsCollected = std::numeric_limits<int32_t>::min() + 10;
    bus->Raise(ScriptNew<LevelEndReachedEvent>());
    EXPECT_EQ(totals->pixelsCollected, std::numeric_limits<int32_t>::min()) << "and holds at the smallest total";
    // A new handler made from the same function and the same null target stands for the one added
    // above, so the handler need not be kept. Without the removal the listener would stay on the
    // bus.
    bus->RemoveListener<LevelEndReachedEvent>(EventBusHandler::Make(&NoteEnd, nullptr));
}

// Nothing fills the chest times: an empty map deletes the old preference quietly, a filled one
// only warns, and a hero death empties it.
TEST_F(GameStatsTest, TheHistoryServiceStoresNoChestTimesAndForgetsThemAtADeath)
{
    auto* history = Object("History")->AddComponent<HistoryService>();
    history->InitService(nullptr);
    ScriptString* key = T("ChestChestChestTimes");
    // The old preference is put there first, so that its deletion by the Save below can be seen.
    RevazErevav::PlayerPrefs::SetString(key, T("old"));
    {
        ConsoleCapture console;
        history->Save();
        EXPECT_EQ(console.Text(), "");
    }
    EXPECT_FALSE(RevazErevav::PlayerPrefs::HasKey(key));

    // The moment itself does not matter; one entry is enough to make the map no longer empty.
    const System::DateTime openedAt = System::DateTime::FromTicks(637000000000000000LL, System::DateTimeKind::Local);
    history->get_cachedTreasureChestTimes().Set(T("Chest(1.0, 2.0)"), openedAt);
    {
        ConsoleCapture console;
        history->Save();
        EXPECT_NE(console.Text().find(" HistoryService saving is probably broken."), std::string::npos);
    }
    EventBus::get_instance()->Raise(ScriptNew<TobbinDeathEvent>(nullptr));
    EXPECT_EQ(history->get_cachedTreasureChestTimes().Count(), 0);
    RevazErevav::Object::DestroyImmediate(history);
}

TEST_F(GameStatsTest, TheBoardShowsTheSlotAndTakesTheCoinsForAnEmptyTotal)
{
    // Whole minutes are taken first: 3725.9 seconds are 62 minutes, so 1 hour and 2 minutes, and
    // the rest is dropped. Hours may pass two digits. For 1e20 the minutes are held at 2147483647,
    // whose remainder by 60 is 7, and the hours are held on their own; taken from the held minutes
    // they would be 35791394. The negative limit leaves a remainder of -8 in the same way.
    for (const auto& [seconds, text] : std::vector<std::pair<float, const char*>>{
             {3725.9f, "01:02"}, {0.0f, "00:00"}, {360000.0f, "100:00"},
             // A damaged total: signs before the digits, counts held at their 32-bit limits.
             {-61.0f, "00:-01"}, {1e20f, "2147483647:07"}, {-1e20f, "-2147483648:-08"}})
        EXPECT_EQ(BulletinBoard::TimeText(seconds), text) << seconds;

    // The total of pixels is still 0 here, so the board takes the 250 coins, shows them and writes
    // them into the totals.
    m_Inventory->AddItem(T("coin"), 250, false);
    m_Save->get_gameStats()->timeSpent = 3725.9f;
    auto makeBoard = [&] {
        RevazErevav::GameObject* boardObject = Object("Board");
        // The object sleeps while it is put together, so the board does not wake with label
        // pointers that are not set yet.
        boardObject->SetActive(false);
        auto* board = boardObject->AddComponent<BulletinBoard>();
        UILabel** labels[] = {&board->timeSpentText, &board->villagersText, &board->pixelsCollectedText,
                              &board->enemiesKilledText, &board->deathsText};
        // The labels stay asleep: only their texts are read.
        for (UILabel** label : labels)
        {
            RevazErevav::GameObject* labelObject = Object("Label");
            labelObject->SetActive(false);
            *label = labelObject->AddComponent<UILabel>();
        }
        // Woken once all five labels are in place. The texts are filled by the RunFrame that
        // follows each makeBoard call.
        boardObject->SetActive(true);
        return board;
    };
    BulletinBoard* board = makeBoard();
    RunFrame();
    EXPECT_EQ(Framework::Utf8(board->timeSpentText->get_text()), "01:02");
    EXPECT_EQ(Framework::Utf8(board->villagersText->get_text()), "0/108");
    EXPECT_EQ(Framework::Utf8(board->pixelsCollectedText->get_text()), "250");
    EXPECT_EQ(m_Save->get_gameStats()->pixelsCollected, 250);

    // The villagers of every record, and a total already there kept by a board that starts later.
    for (const auto& [level, found] : std::vector<std::pair<const char*, int>>{{"Forest 1-1", 2}, {"Swamp 2-1", 1}})
    {
        auto* record = ScriptNew<LevelRecord>();
        record->levelId = T(level);
        // The ids start at v0 in each record, so both levels hold a v0. The board still shows 3,
        // that is 2 plus 1: rescues are summed per record and equal names in different levels are
        // not merged.
        for (int v = 0; v < found; ++v)
            record->villagersFound->Add(T(("v" + std::to_string(v)).c_str()));
        m_Save->get_savedLevelRecords()->SaveLevelRecord(record->levelId, record);
    }
    // The inventory still holds 250 coins. The later board shows 10, which proves that a total
    // other than zero is not replaced by the coins.
    m_Save->get_gameStats()->pixelsCollected = 10;
    m_Save->get_gameStats()->enemiesKilled = 7;
    m_Save->get_gameStats()->deathCount = 4;
    BulletinBoard* later = makeBoard();
    RunFrame();
    EXPECT_EQ(Framework::Utf8(later->villagersText->get_text()), "3/108");
    EXPECT_EQ(Framework::Utf8(later->pixelsCollectedText->get_text()), "10");
    EXPECT_EQ(Framework::Utf8(later->enemiesKilledText->get_text()), "7");
    EXPECT_EQ(Framework::Utf8(later->deathsText->get_text()), "4");
}
}
