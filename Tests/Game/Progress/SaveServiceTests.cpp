// The save service over a temporary persistent folder: the document of a fresh slot, golden files
// read and written back byte for byte, summaries, slot indices, copies, and slot files that
// cannot be read (reported, left as they are, kept aside at the first save).
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkText.h"
#include "Tests/Game/Progress/ProgressFixture.h"

#include <cmath>
#include <limits>

#include "Game/Progress/IRepairableBuildingTracker.h"
#include "Game/Progress/LevelRecord.h"
#include "Game/Progress/SaveFile.h"
#include "Game/Progress/SavedWallet.h"
#include "Game/Progress/Wallet.h"
#include "Tests/Support/ConsoleCapture.h"

namespace progress_tests
{
namespace
{
// Compared as exact bytes, so member order, the lack of spaces and "0.0" for a float all count. A
// fresh key list is written as [], while the same member is null after loading a file that lacks
// it. A new saved member or a changed default has to be entered here too, or each test that
// expects a fresh slot fails.
constexpr const char* kFresh =
    R"({"savedLevelRecords":{},"currentLevelId":null,"repairedBuildings":[],"inventory":{},)"
    R"("tobbinData":{"level":1,"maxLevel":1},"keyActionSavedKeys":[],)"
    R"("gameStats":{"timeSpent":0.0,"deathCount":0,"enemiesKilled":0,"pixelsCollected":0}})";

bool Exists(const std::filesystem::path& path)
{
    return std::filesystem::exists(path);
}
}

class SaveServiceTest : public ProgressTest
{
};

TEST_F(SaveServiceTest, AFreshSlotSavesEveryMemberWithItsDefaultsThroughATemporaryFile)
{
    MakeServices();
    // No Load comes first: a service just made plays slot 0, which is why the file is looked for
    // there.
    m_Save->Save();
    EXPECT_EQ(Read(Slot(0)), kFresh);
    // The temporary file is the slot's own path plus ".tmp". The failed write test below relies on
    // the same name to block it.
    EXPECT_FALSE(Exists(Slot(0).string() + ".tmp"));
    EXPECT_EQ(Framework::Utf8(m_Save->get_jsonPath()), Slot(0).string());
}

TEST_F(SaveServiceTest, AGoldenFileLoadedAndSavedGivesItsBytesBack)
{
    MakeServices();
    for (const char* name : {"forest.txt", "fresh-coins.txt", "town.txt"})
    {
        const std::string golden = Read(FixturePath(name));
        // An empty golden text would prove nothing when compared, so the test stops here instead
        // of carrying on with the next name.
        ASSERT_FALSE(golden.empty()) << name;
        WriteText(Slot(1), golden);
        m_Save->Load(1);
        // With the file gone, the bytes read below can only come from the parts in memory. If it
        // stayed, a Save that wrote nothing would pass as well.
        std::filesystem::remove(Slot(1));
        m_Save->Save();
        EXPECT_EQ(Read(Slot(1)), golden) << name;
    }
}

TEST_F(SaveServiceTest, FloatsAreWrittenInTheirShortestText)
{
    EXPECT_EQ(SaveFile::FloatText(0.0f), "0.0");
    EXPECT_EQ(SaveFile::FloatText(12.5f), "12.5");
    EXPECT_EQ(SaveFile::FloatText(0.1f), "0.1");
    // Eight digits are needed here: 0.3333333 would read back as the neighbouring float. A whole
    // number still gets its ".0", as 86400.0 shows below.
    EXPECT_EQ(SaveFile::FloatText(1.0f / 3.0f), "0.33333334");
    EXPECT_EQ(SaveFile::FloatText(86400.0f), "86400.0");
}

TEST_F(SaveServiceTest, ALoadKeepsThePartObjectsAndWhatTheFileLacks)
{
    MakeServices();
    TobbinData* tobbin = m_Save->get_tobbinData();
    // Both levels start at 1 in a fresh slot, so 3 tells a kept value from one that was reset.
    tobbin->level = 3;
    tobbin->maxLevel = 3;
    Wallet* wallet = m_Save->get_wallet();
    wallet->AddTemp(T("coin"), 4);
    // This file lacks tobbinData and the key list, and brings a member no part knows. The first
    // must keep what is in memory, the last must be passed over without an error.
    WriteText(Slot(0), R"({"currentLevelId":"Forest 1-1","inventory":{"coin":9},"extra":{"ignored":[1,2]}})");
    m_Save->Load(0);
    EXPECT_EQ(m_Save->get_tobbinData(), tobbin) << "the part object stays";
    EXPECT_EQ(tobbin->level, 3) << "no tobbinData keeps the levels";
    EXPECT_EQ(tobbin->maxLevel, 3);
    EXPECT_EQ(m_Save->get_wallet(), wallet) << "the wallet is not in the file";
    EXPECT_EQ(wallet->GetTempQuantity(T("coin")), 4);
    EXPECT_EQ(Framework::Utf8(m_Save->get_levelData()->get_currentLevelId()), "Forest 1-1");
    EXPECT_EQ(m_Inventory->GetQuantity(T("coin")), 9);
    EXPECT_FALSE(m_Save->GetSavedData<KeyActionData>()->KeyIsSet(T("Gate"))) << "no key list reads as no key";

    // A slot without a file makes every part anew.
    m_Save->Load(2);
    // Unlike the load above, this one replaces the objects. A pointer taken from a getter before
    // loading a slot without a file is no longer the service's part and has to be fetched again.
    EXPECT_NE(m_Save->get_wallet(), wallet);
    EXPECT_EQ(m_Save->get_tobbinData()->level, 1);
    EXPECT_EQ(m_Inventory->GetQuantity(T("coin")), 0);
}

TEST_F(SaveServiceTest, PartsAreFoundByTheirStoredTypeOrByWhatTheyAre)
{
    MakeServices();
    EXPECT_NE(FrameworkObjectOf(m_Save->get_wallet()), nullptr);
    // The getter hands out a Wallet, but the object behind it is a SavedWallet. The lookup below
    // by that class must lead to the very same object.
    EXPECT_NE(ScriptViewAs<SavedWallet>(FrameworkObjectOf(m_Save->get_wallet())), nullptr);
    EXPECT_EQ(m_Save->GetSavedData(ScriptClassOf<SavedWallet>()), FrameworkObjectOf(m_Save->get_wallet()))
        << "the class a part is";
    EXPECT_NE(m_Save->GetSavedData<IRepairableBuildingTracker>(), nullptr);
    // A LevelRecord is held inside the saved level records and is no part itself. Asking for it
    // gives null, not an error.
    EXPECT_EQ(m_Save->GetSavedData(ScriptClassOf<LevelRecord>()), nullptr);
}

TEST_F(SaveServiceTest, SummariesCountPixelsHeartsVillagersAndTheFurthestLevel)
{
    MakeServices();
    WriteText(Slot(1), R"({"savedLevelRecords":{"Forest 1-1":{"levelId":"Forest 1-1","villagersFound":["a","b"],)"
                       R"("isCompleted":true,"isAccessibleByRoad":true}},"inventory":{"coin":120,"heartPiece":2}})");
    WriteText(Slot(2), R"({"savedLevelRecords":{"Forest 1-2":{"levelId":"Forest 1-2","villagersFound":["c"],)"
                       R"("isCompleted":false}},"inventory":{}})");
    // Hearts start at 3 and each heart piece adds one, so two pieces give 5 here and none gives 3
    // for slot 2. The furthest completed level, Forest 1-1, sets zone 1 and level 1.
    SaveFileSummary one = SaveService::GetSaveFileSummary(1);
    EXPECT_FALSE(one.empty);
    EXPECT_EQ(one.index, 1);
    // The file has no currentLevelId, so this text is not read from it.
    EXPECT_EQ(Framework::Utf8(one.currentLevel), "Last Level");
    EXPECT_EQ(one.pixels, 120);
    EXPECT_EQ(one.maxHearts, 5);
    EXPECT_EQ(one.villagersSaved, 2);
    EXPECT_EQ(one.zone, 1);
    EXPECT_EQ(one.level, 1);
    EXPECT_EQ(Framework::Utf8(one.zoneName), "WorldNameForest") << "the localized world name";

    SaveFileSummary two = SaveService::GetSaveFileSummary(2);
    EXPECT_EQ(two.pixels, 0);
    EXPECT_EQ(two.maxHearts, 3);
    EXPECT_EQ(two.villagersSaved, 1);
    // The only record of this slot is not completed, so it does not count as progress: the summary
    // stays at zone 0, level 1 and Town. Its villager is counted all the same.
    EXPECT_EQ(two.zone, 0);
    EXPECT_EQ(two.level, 1);
    EXPECT_EQ(Framework::Utf8(two.zoneName), "Town");

    WriteText(Slot(2), R"({"inventory":{"heartPiece":2147483647}})");
    // 3 + 2147483647 does not fit a 32-bit integer; the sum has to stop at the largest value
    // instead of wrapping to a negative one.
    EXPECT_EQ(SaveService::GetSaveFileSummary(2).maxHearts, 2147483647) << "a huge count stays the largest, not below 3";

    WriteText(Slot(2), R"({"savedLevelRecords":null,"inventory":null})");
    two = SaveService::GetSaveFileSummary(2);
    EXPECT_FALSE(two.empty) << "null reads as empty";
    EXPECT_EQ(two.pixels, 0);
    EXPECT_EQ(two.maxHearts, 3);
    EXPECT_EQ(two.villagersSaved, 0);

    SaveFileSummary none = SaveService::GetSaveFileSummary(0);
    EXPECT_TRUE(none.empty);
    EXPECT_FALSE(none.damaged);
    // A slot without a file does not get the 3 starting hearts. Only a file that was read does,
    // even one whose members are null.
    EXPECT_EQ(none.maxHearts, 0);
    EXPECT_EQ(none.currentLevel, nullptr);
}

TEST_F(SaveServiceTest, LoadClampsTheSlotAndCopyAndDeleteUseTheirIndices)
{
    MakeServices();
    WriteText(Slot(2), R"({"currentLevelId":"Swamp 2-1"})");
    // The slots run from 0 to 2: 7 becomes 2 and -1 becomes 0. The level id read below shows that
    // the file of the clamped slot is the one loaded.
    m_Save->Load(7);
    EXPECT_EQ(m_Save->get_profileIndex(), 2);
    EXPECT_EQ(Framework::Utf8(m_Save->get_levelData()->get_currentLevelId()), "Swamp 2-1");
    m_Save->Load(-1);
    EXPECT_EQ(m_Save->get_profileIndex(), 0);

    WriteText(Slot(1), "old");
    {
        ConsoleCapture console;
        m_Save->Copy(1, 1);
        EXPECT_EQ(console.Text(), "") << "a copy onto itself does nothing";
    }
    {
        // Each copy gets a capture of its own, so that the text looked for cannot come from the
        // call before.
        ConsoleCapture console;
        m_Save->Copy(2, 1);
        EXPECT_NE(console.Text().find("Delete Dest file from:" + Slot(1).string()), std::string::npos)
            << console.Text();
        EXPECT_NE(console.Text().find("Copy Src (" + Slot(2).string() + ") to ->" + Slot(1).string()),
                  std::string::npos);
    }
    EXPECT_EQ(Read(Slot(1)), Read(Slot(2)));
    EXPECT_FALSE(Exists(Slot(1).string() + ".tmp"));
    // Slot 0 was loaded above but never saved, so it has no file. The check for a source has to
    // come before the destination is deleted, or slot 1 would be lost.
    m_Save->Copy(0, 1);
    EXPECT_EQ(Read(Slot(1)), Read(Slot(2))) << "a missing source leaves the destination";

    m_Save->Delete(1);
    EXPECT_FALSE(Exists(Slot(1)));
    m_Save->Load(2);
    // Delete removes only the file. The parts of the slot in play stay in memory, which is why the
    // level id is still there in the next save.
    m_Save->Delete(2);
    m_Save->Save();
    EXPECT_EQ(Read(Slot(2)), R"({"savedLevelRecords":{},"currentLevelId":"Swamp 2-1","repairedBuildings":[],)"
                             R"("inventory":{},"tobbinData":{"level":1,"maxLevel":1},"keyActionSavedKeys":null,)"
                             R"("gameStats":{"timeSpent":0.0,"deathCount":0,"enemiesKilled":0,"pixelsCollected":0}})")
        << "the slot in play is written again from memory; a file without keys left none, saved as null";
}

TEST_F(SaveServiceTest, AnUnreadableSlotIsReportedPlayedFreshAndKeptAsideOnceThePlayerGivesItUp)
{
    MakeServices();
    const std::string forest = Read(FixturePath("forest.txt"));
    // Each case pairs a file text with a piece of the reason that must be logged, which names the
    // member by its path. 4294967296 is 2^32, whose low 32 bits are 0, so cutting it down would
    // turn it into no coins without a word. 1e39 is a valid JSON number but lies above the largest
    // float, about 3.4e38.
    const std::pair<std::string, std::string> cases[] = {
        {forest.substr(0, 40), "parse error"},
        {"[1,2]", "the document is not an object"},
        {R"({"inventory":{"coin":"many"}})", "inventory.coin is not a 32-bit integer"},
        {R"({"inventory":{"coin":4294967296}})", "inventory.coin is not a 32-bit integer"},
        {R"({"inventory":{"coin":-40}})", "inventory.coin is negative"},
        {R"({"savedLevelRecords":{"F":{"isCompleted":null}}})", "savedLevelRecords.F.isCompleted is not true or false"},
        {R"({"keyActionSavedKeys":["a",3]})", "keyActionSavedKeys[1] is not a string"},
        {R"({"gameStats":{"timeSpent":"long"}})", "gameStats.timeSpent is not a 32-bit float"},
        {R"({"gameStats":{"timeSpent":1e39}})", "gameStats.timeSpent is not a 32-bit float"},
    };
    for (const auto& [text, reason] : cases)
    {
        // Clears what the round before kept aside; otherwise the check below that no such file
        // exists yet would fail from the second case on.
        std::filesystem::remove(Slot(0).string() + ".damaged");
        // Slot 1 has no file, so this gives fresh parts, and the five coins added next make them
        // differ. Finding 0 coins after the failing load then proves that the parts were made anew
        // and not just left.
        m_Save->Load(1);
        m_Inventory->AddItem(T("coin"), 5, false);
        WriteText(Slot(0), text);
        ConsoleCapture console;
        m_Save->Load(0);
        const std::string error = "Save file " + Slot(0).string() + " could not be read: ";
        const size_t at = console.Text().find(error);
        // The search for the reason starts at this position, so the test cannot go on without it.
        ASSERT_NE(at, std::string::npos) << console.Text();
        EXPECT_NE(console.Text().find(reason, at), std::string::npos) << console.Text();
        EXPECT_EQ(m_Inventory->GetQuantity(T("coin")), 0) << "fresh parts: " << text;
        EXPECT_EQ(Read(Slot(0)), text) << "loading never touches the file";

        SaveFileSummary summary = SaveService::GetSaveFileSummary(0);
        EXPECT_TRUE(summary.empty);
        // Empty and damaged together mean a file that is there but cannot be read. A slot without
        // a file is empty only.
        EXPECT_TRUE(summary.damaged);
        EXPECT_EQ(Read(Slot(0)), text);

        // Nothing is saved over it until the player gives it up.
        m_Save->Save();
        EXPECT_EQ(Read(Slot(0)), text);
        EXPECT_FALSE(Exists(Slot(0).string() + ".damaged"));
        EXPECT_NE(console.Text().find("Save file " + Slot(0).string() +
                                      " could not be read; nothing is saved over it until a new game starts in its "
                                      "slot"),
                  std::string::npos);

        // The order matters: this call gives leave, and the Save after it moves the old file aside
        // and writes the new one. The Save above, without that leave, only logged its refusal.
        m_Save->AcceptUnreadableSlot();
        m_Save->Save();
        EXPECT_EQ(Read(Slot(0).string() + ".damaged"), text);
        EXPECT_EQ(Read(Slot(0)), kFresh);
        EXPECT_NE(console.Text().find("Save file " + Slot(0).string() + " could not be read; kept as " +
                                      Slot(0).string() + ".damaged"),
                  std::string::npos);
    }
    // Once saved, the slot is an ordinary one again.
    std::filesystem::remove(Slot(0).string() + ".damaged");
    // The kept file was just removed, so it would show up again if the service still took slot 0
    // for unreadable. The first successful save has to end that state.
    m_Save->Save();
    EXPECT_FALSE(Exists(Slot(0).string() + ".damaged"));

    // A copy kept before is replaced by the newer one, and the log says so.
    WriteText(Slot(0).string() + ".damaged", "older");
    WriteText(Slot(0), "newer");
    m_Save->Load(0);
    m_Save->AcceptUnreadableSlot();
    // The capture starts after the load and the acceptance, so the message about the replaced copy
    // must come from Save itself.
    ConsoleCapture console;
    m_Save->Save();
    EXPECT_EQ(Read(Slot(0).string() + ".damaged"), "newer");
    EXPECT_NE(console.Text().find("Save file " + Slot(0).string() +
                                  ".damaged is replaced by the newer file that could not be read"),
              std::string::npos);

    // A copy onto an unreadable slot keeps that file aside too.
    WriteText(Slot(1), Read(FixturePath("forest.txt")));
    WriteText(Slot(2), "cut sho");
    // Copying needs no AcceptUnreadableSlot: the destination is kept aside by Copy itself.
    m_Save->Copy(1, 2);
    EXPECT_EQ(Read(Slot(2).string() + ".damaged"), "cut sho");
    EXPECT_EQ(Read(Slot(2)), Read(Slot(1)));
    std::filesystem::remove(Slot(2).string() + ".damaged");

    // The same while that slot is the one in play: the copy is an ordinary file, saved over as
    // any other and never taken for the unreadable one.
    WriteText(Slot(2), "cut sho");
    m_Save->Load(2);
    m_Save->Copy(1, 2);
    std::filesystem::remove(Slot(2).string() + ".damaged");
    // No acceptance is given here. If Copy left slot 2 marked as unreadable, this Save would
    // refuse to write.
    m_Save->Save();
    EXPECT_FALSE(Exists(Slot(2).string() + ".damaged"));
    // Copy changed the file but not the parts in memory. Those are still the fresh ones from the
    // failed load, and they now replace the copied forest file.
    EXPECT_EQ(Read(Slot(2)), kFresh);
}

// The file select asks for every slot's summary each time it refreshes its list, and the slot chosen there is loaded.
TEST_F(SaveServiceTest, ADamagedFileIsReportedOnceUntilItChanges)
{
    MakeServices();
    // The summaries are asked for through a static function, so the test first makes sure that the
    // static lookup finds the service it made.
    ASSERT_EQ(SaveService::Find(), m_Save);
    const std::string error = "Save file " + Slot(2).string() + " could not be read: ";
    // Counts how often the error is logged while the summary is asked for three times. The capture
    // is made anew for each call, so earlier reports are not counted again. The summary must say
    // damaged each time, logged or not.
    const auto reportsOverThreeRefreshes = [&] {
        ConsoleCapture console;
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(SaveService::GetSaveFileSummary(2).damaged);
        size_t count = 0;
        for (size_t at = console.Text().find(error); at != std::string::npos; at = console.Text().find(error, at + 1))
            ++count;
        return count;
    };
    WriteText(Slot(2), "cut sho");
    EXPECT_EQ(reportsOverThreeRefreshes(), 1u);
    EXPECT_EQ(reportsOverThreeRefreshes(), 0u) << "the same file, already reported";
    WriteText(Slot(2), "[1,2]");
    EXPECT_EQ(reportsOverThreeRefreshes(), 1u) << "another damage is reported again";

    // Choosing the slot the list showed damaged does not report it a second time; a file that
    // changed since is reported when it is loaded.
    {
        ConsoleCapture console;
        // Summaries and Load share one memory of what was reported. It works in both directions:
        // here the list came first, at the end of the test the load does.
        m_Save->Load(2);
        EXPECT_EQ(console.Text().find(error), std::string::npos) << console.Text();
    }
    WriteText(Slot(2), "cut short");
    ConsoleCapture console;
    m_Save->Load(2);
    EXPECT_NE(console.Text().find(error), std::string::npos) << console.Text();
    EXPECT_EQ(reportsOverThreeRefreshes(), 0u) << "loaded first, listed after";
}

TEST_F(SaveServiceTest, AFailedWriteLogsAnErrorAndKeepsTheOldFile)
{
    MakeServices();
    WriteText(Slot(0), Read(FixturePath("town.txt")));
    m_Save->Load(0);
    // The town file saves back to its own bytes, so without these coins a write that succeeded
    // would look just like one that failed.
    m_Inventory->AddItem(T("coin"), 3, false);
    // A folder where the temporary file would go makes the write fail.
    std::filesystem::create_directory(Slot(0).string() + ".tmp");
    ConsoleCapture console;
    m_Save->Save();
    EXPECT_NE(console.Text().find("SaveService could not write '" + Slot(0).string() + "'"), std::string::npos)
        << console.Text();
    EXPECT_EQ(Read(Slot(0)), Read(FixturePath("town.txt")));
}

// Null ids in the lists, a time that is no finite number and the largest times are what the parts
// can hold; the slot written from them must load again, not play as a damaged one.
TEST_F(SaveServiceTest, WhatASaveWritesALoadReadsBack)
{
    MakeServices();
    auto* record = ScriptNew<LevelRecord>();
    record->levelId = T("Forest 1-1");
    record->villagersFound->Add(nullptr);
    m_Save->get_savedLevelRecords()->SaveLevelRecord(record->levelId, record);
    m_Save->GetSavedData<IRepairableBuildingTracker>()->GetSavedData()->Add(nullptr);
    // A null key is set, not refused, and must come back as one entry like the null villager and
    // the null building above.
    m_Save->GetSavedData<KeyActionData>()->SetKey(nullptr, true);
    const float times[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(), 12.5f, std::numeric_limits<float>::max(),
                           -std::numeric_limits<float>::max()};
    for (float time : times)
    {
        m_Save->get_gameStats()->timeSpent = time;
        m_Save->Save();
        // Starts after Save, so only what Load logs is searched.
        ConsoleCapture console;
        m_Save->Load(0);
        EXPECT_EQ(console.Text().find("could not be read"), std::string::npos) << Read(Slot(0));
        const float read = m_Save->get_gameStats()->timeSpent;
        // NaN is not equal to itself and needs its own check. The infinities and the largest
        // values must come back exactly.
        EXPECT_TRUE(std::isnan(time) ? std::isnan(read) : read == time) << time << " read as " << read;
        LevelRecord* loaded = m_Save->get_savedLevelRecords()->GetLevelRecord(T("Forest 1-1"));
        ASSERT_NE(loaded, nullptr);
        // Each round saves what the round before loaded, so a count of 1 also shows that loading
        // does not add to the list already there.
        ASSERT_EQ(loaded->villagersFound->Count(), 1);
        EXPECT_EQ((*loaded->villagersFound)[0], nullptr);
        EXPECT_EQ(m_Save->GetSavedData<IRepairableBuildingTracker>()->GetSavedData()->Count(), 1);
        EXPECT_EQ(m_Save->GetSavedData<KeyActionData>()->GetSavedData()->Count(), 1);
    }
}
}
