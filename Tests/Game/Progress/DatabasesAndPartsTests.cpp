// The game databases (world numbers and names, level order and lookups, villagers), the furthest
// level over records, and the in-memory parts: wallet, consumable bag, doodad history, script keys
// and the building tracker.
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Progress/DoodadHistoryData.h"
#include "Game/Progress/IConsumableBag.h"
#include "Game/Progress/IRepairableBuildingTracker.h"
#include "Game/Progress/SavedConsumableBag.h"
#include "Game/Progress/SavedDoodadHistoryData.h"
#include "Game/Progress/Wallet.h"
#include "Game/Progress/WorldTypeHelper.h"
#include "Tests/Game/Progress/ProgressFixture.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/ScriptExceptionText.h"

namespace parts_tests
{
using namespace progress_tests;

class PartsTest : public ProgressTest
{
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        MakeServices();
    }

    // Builds a completed record with no villagers and does not store it; each test decides where
    // it goes.
    LevelRecord* Completed(const char* id)
    {
        auto* record = ScriptNew<LevelRecord>();
        record->levelId = T(id);
        record->isCompleted = true;
        return record;
    }
};

TEST_F(PartsTest, WorldsHaveTheirNumbersAndNames)
{
    // Ice, debug and a value outside the enumeration all give -1, so the number alone cannot tell
    // them apart. Numbers are not enumeration positions either: lava follows the caves as 4. The
    // unnumbered worlds have a plain name in place of a "WorldName" key.
    const std::tuple<WorldType, int32_t, const char*> worlds[] = {
        {WorldType::debug, -1, "Debug"},         {WorldType::village, 0, "WorldNameTown"},
        {WorldType::forest, 1, "WorldNameForest"}, {WorldType::swamp, 2, "WorldNameSwamp"},
        {WorldType::cave, 3, "WorldNameCaves"},  {WorldType::ice, -1, "Ice"},
        {WorldType::lava, 4, "WorldNameLava"},   {WorldType::castle, 5, "WorldNameCastle"},
        {static_cast<WorldType>(9), -1, "Unknown"},
    };
    for (const auto& [world, number, name] : worlds)
    {
        EXPECT_EQ(WorldTypeHelper::GetWorldNumber(world), number) << name;
        EXPECT_EQ(Framework::Utf8(WorldTypeHelper::GetName(world)), name);
    }
}

TEST_F(PartsTest, LevelsAreFoundByTitleOrByWorldAndNumberAndSortDebugLast)
{
    LevelData* debug = AddLevel("Debug 1", WorldType::debug, 1);
    // Shares world and number with the "Forest 1-2" that the database already holds, and is added
    // after it, so the lookup by world and number has two candidates.
    LevelData* twin = AddLevel("Forest 1-2 copy", WorldType::forest, 2);
    EXPECT_EQ(Framework::Utf8(m_Levels->GetLevelData(WorldType::forest, 2)->get_title()), "Forest 1-2")
        << "the first of two";
    // An empty or unknown title gives null, so callers have to check the result.
    EXPECT_EQ(m_Levels->GetLevelData(T("")), nullptr);
    EXPECT_EQ(m_Levels->GetLevelData(T("Nowhere")), nullptr);
    EXPECT_EQ(Framework::Utf8(m_Levels->GetLevelData(T("Forest 1-1"))->get_name()), "Forest 1-1")
        << "no name key: the title";
    EXPECT_TRUE(m_Levels->GetLevelData(T("Brambleton"))->get_isTown());
    // Levels go by world and then by number. Debug comes last although its world number of -1 is
    // the lowest, and the copy stays behind the level it doubles.
    m_Levels->Sort();
    ScriptArrayOf<LevelData*>* sorted = m_Levels->GetAllLevelData();
    std::vector<std::string> titles;
    for (int32_t i = 0; i < sorted->GetLength(); ++i)
        titles.push_back(Framework::Utf8((*sorted)[i]->get_title()));
    EXPECT_EQ(titles, (std::vector<std::string>{"Brambleton", "Forest 1-1", "Forest 1-2", "Forest 1-2 copy",
                                                "Swamp 2-1", "Debug 1"}));
    // Checked from both sides, because a sort needs the comparison to change sign when its
    // operands are swapped. Null counts as coming before any level.
    EXPECT_EQ(debug->CompareTo(twin), 1);
    EXPECT_EQ(twin->CompareTo(debug), -1);
    EXPECT_EQ(twin->CompareTo(nullptr), 1);
}

TEST_F(PartsTest, UnknownVillagersWarn)
{
    auto* villagers = RevazErevav::ScriptableObject::CreateInstance<VillagerDatabase>();
    villagers->m_villagerData = ScriptNew<VillagerDataList>();
    auto* bram = ScriptNew<VillagerData>();
    bram->m_id = T("Bram");
    villagers->m_villagerData->Add(bram);
    // On this database GetLevelData looks up a villager by id, despite its name, and returns the
    // same record as GetVillagerData.
    EXPECT_EQ(villagers->GetLevelData(T("Bram")), bram);
    EXPECT_EQ(villagers->GetVillagerData(T("Bram")), bram);
    // The capture starts after the successful lookups, so the warning it holds comes from the two
    // failing ones.
    ConsoleCapture console;
    EXPECT_EQ(villagers->GetLevelData(T("Nobody")), nullptr);
    EXPECT_EQ(villagers->GetVillagerData(T("")), nullptr);
    EXPECT_NE(console.Text().find("The villager data you are looking for does not exist. Make sure you configured "
                                  "VillagerDatabase asset correctly."),
              std::string::npos);
    RevazErevav::Object::DestroyImmediate(villagers);
}

TEST_F(PartsTest, ARepeatedOrMissingKeyIsLoggedAndTheFirstRecordOfAKeyIsFound)
{
    auto* levels = RevazErevav::ScriptableObject::CreateInstance<LevelDatabase>();
    levels->m_levelData = ScriptNew<LevelDataList>();
    auto* villagers = RevazErevav::ScriptableObject::CreateInstance<VillagerDatabase>();
    villagers->m_villagerData = ScriptNew<VillagerDataList>();
    std::vector<LevelData*> levelRecords;
    std::vector<VillagerData*> villagerRecords;
    // The cast is needed because the element type of the braced list is deduced: a bare nullptr
    // would have another type than the strings and would not compile.
    for (const char* key : {"Forest 1-1", "Forest 1-1", static_cast<const char*>(nullptr), "Swamp 2-1"})
    {
        levelRecords.push_back(ScriptNew<LevelData>());
        // A missing key becomes a null title, which is a different case from an empty one.
        levelRecords.back()->m_title = key != nullptr ? T(key) : nullptr;
        levels->m_levelData->Add(levelRecords.back());
        villagerRecords.push_back(ScriptNew<VillagerData>());
        villagerRecords.back()->m_id = key != nullptr ? T(key) : nullptr;
        villagers->m_villagerData->Add(villagerRecords.back());
    }
    // The mistakes are logged when the first lookup builds the cache, so the capture has to be in
    // place before it.
    ConsoleCapture console;
    EXPECT_EQ(levels->GetLevelData(T("Forest 1-1")), levelRecords[0]);
    // Index 3 lies behind both the duplicate and the record without a key, which shows that
    // neither of them stops the cache from being built.
    EXPECT_EQ(levels->GetLevelData(T("Swamp 2-1")), levelRecords[3]) << "the records after the mistakes too";
    EXPECT_EQ(villagers->GetLevelData(T("Forest 1-1")), villagerRecords[0]);
    EXPECT_EQ(villagers->GetLevelData(T("Swamp 2-1")), villagerRecords[3]);
    // Four records leave two entries: the second "Forest 1-1" and the one without a title are
    // skipped.
    EXPECT_EQ(levels->get_levelDataCache()->get_Count(), 2);
    for (const char* line :
         {"LevelDatabase holds the title \"Forest 1-1\" twice; the first level of that title is the one found.",
          "LevelDatabase holds a level without a title; it is found by no title.",
          "VillagerDatabase holds the id \"Forest 1-1\" twice; the first villager of that id is the one found.",
          "VillagerDatabase holds a villager without an id; it is found by no id."})
        EXPECT_NE(console.Text().find(line), std::string::npos) << line << "\n" << console.Text();
    RevazErevav::Object::DestroyImmediate(levels);
    RevazErevav::Object::DestroyImmediate(villagers);
}

TEST_F(PartsTest, TheFurthestLevelIsTheHighestCompletedWorldAndNumber)
{
    // Puts the records into a map by level id and flattens the answer into "zone level name", so
    // each case can be compared as one string.
    auto furthest = [&](std::vector<LevelRecord*> records) {
        auto* map = ScriptNew<LevelRecordMap>();
        for (LevelRecord* record : records)
            map->set_Item(record->levelId, record);
        FurthestLevelData data = SavedLevelRecords::GetFurthestLevel(map);
        return std::to_string(data.zone) + " " + std::to_string(data.level) + " " + Framework::Utf8(data.zoneName);
    };
    AddLevel("Forest 1-4", WorldType::forest, 4);
    AddLevel("Brambleton 3", WorldType::village, 3);
    // Its number 7 is the highest in the database, but the ice world has the world number -1, so
    // the level must not win.
    AddLevel("Ice 1", WorldType::ice, 7);
    // The starting value when nothing counts: zone 0, level 1, named "Town" and not the key
    // "WorldNameTown".
    EXPECT_EQ(furthest({}), "0 1 Town");
    LevelRecord* open = Completed("Swamp 2-1");
    open->isCompleted = false;
    // Neither record counts: one is not completed, and the other names a level that the database
    // does not hold.
    EXPECT_EQ(furthest({open, Completed("Unknown 9")}), "0 1 Town");
    // The world is weighed before the number, so Swamp 2-1 (2, 1) beats Forest 1-4 (1, 4) although
    // 4 is greater than 1.
    EXPECT_EQ(furthest({Completed("Forest 1-2"), Completed("Swamp 2-1"), Completed("Forest 1-4")}),
              "2 1 WorldNameSwamp");
    // Within one world the higher number wins, here 3, even though the plain town record is given
    // after it.
    EXPECT_EQ(furthest({Completed("Brambleton 3"), Completed("Brambleton")}), "0 3 Town");
    EXPECT_EQ(furthest({Completed("Ice 1")}), "0 1 Town") << "a world without a number";
}

TEST_F(PartsTest, LevelRecordsAreKeptByIdAndSharedAndANullRecordChangesNothing)
{
    SavedLevelRecords* records = m_Save->get_savedLevelRecords();
    LevelRecord* first = Completed("Forest 1-1");
    first->villagersFound->Add(T("Bram"));
    records->SaveLevelRecord(T("Forest 1-1"), first);
    {
        ConsoleCapture console;
        // A null record is logged and dropped; it does not erase the one saved before, as the next
        // lookup shows.
        records->SaveLevelRecord(T("Forest 1-1"), nullptr);
        EXPECT_NE(console.Text().find("SavedLevelRecords was just asked to save a null LevelRecord for levelId "
                                      "Forest 1-1."),
                  std::string::npos);
    }
    // The store hands out the object it was given, so a change made to a record through any holder
    // is seen by the others.
    EXPECT_EQ(records->GetLevelRecord(T("Forest 1-1")), first) << "the record itself, not a copy";
    // Null, empty, not yet saved and wrong case all give null. Level ids are matched with their
    // case, so "forest 1-1" is another id.
    for (ScriptString* id : {static_cast<ScriptString*>(nullptr), T(""), T("Swamp 2-1"), T("forest 1-1")})
        EXPECT_EQ(records->GetLevelRecord(id), nullptr) << Framework::Utf8(id);

    auto* swamp = ScriptNew<LevelRecord>();
    swamp->villagersFound->Add(T("Ola"));
    // The record's own levelId was not set; the id passed in is the key it is stored under.
    records->SaveLevelRecord(T("Swamp 2-1"), swamp);
    LevelRecord* second = Completed("Forest 1-1");
    // The new record replaces the old one whole and nothing is merged: it lists no villagers, so
    // Bram no longer counts as rescued below.
    records->SaveLevelRecord(T("Forest 1-1"), second);
    EXPECT_EQ(records->GetLevelRecord(T("Forest 1-1")), second) << "replaced";
    EXPECT_EQ(records->GetSaveData()->get_Count(), 2);
    // Ola counts although the Swamp record was not marked completed. Case matters here too, and an
    // empty or null id is simply not rescued.
    const std::pair<ScriptString*, bool> rescued[] = {
        {T("Ola"), true}, {T("Bram"), false}, {T("ola"), false}, {T(""), false}, {nullptr, false}};
    for (const auto& [id, expected] : rescued)
        EXPECT_EQ(records->VillagerHasBeenRescued(id), expected) << Framework::Utf8(id);

    LevelRecordMap* map = records->GetSaveData();
    records->LoadData(nullptr);
    EXPECT_EQ(records->GetSaveData(), map) << "null keeps the map";
    auto* loaded = ScriptNew<LevelRecordMap>();
    // A loaded map is taken over as the very object, not copied, so the caller and the records
    // share it afterwards.
    records->LoadData(loaded);
    EXPECT_EQ(records->GetSaveData(), loaded);
}

TEST_F(PartsTest, TheWalletTakesFromTheTemporaryAmountFirstAndRefusesOtherIds)
{
    Wallet* wallet = m_Save->get_wallet();
    wallet->AddTemp(T("coin"), 5);
    wallet->AddPermanent(T("coin"), 10);
    // 16 is more than 5 + 10 = 15, so the removal is refused as a whole and neither amount
    // changes.
    EXPECT_FALSE(wallet->Remove(T("coin"), 16));
    EXPECT_EQ(wallet->GetTotalQuantity(T("coin")), 15);
    // The 5 temporary coins go first and the remaining 3 come from the permanent 10, which leaves
    // 7.
    EXPECT_TRUE(wallet->Remove(T("coin"), 8));
    EXPECT_EQ(wallet->GetTempQuantity(T("coin")), 0);
    EXPECT_EQ(wallet->GetPermanentQuantity(T("coin")), 7);
    {
        ConsoleCapture console;
        // An id that no currency has leaves the wallet as it was: additions are dropped, removal
        // fails and the total reads 0.
        wallet->AddPermanent(T("gem"), 1);
        wallet->AddTemp(T("gem"), 1);
        EXPECT_FALSE(wallet->Remove(T("gem"), 1));
        EXPECT_EQ(wallet->GetTotalQuantity(T("gem")), 0);
        EXPECT_NE(console.Text().find("] gem does not match any Currency's id. Taking no action."), std::string::npos);
    }
    wallet->AddTemp(T("coin"), 3);
    // The 3 temporary coins join the 7 permanent ones to give 10. The returned list names coin
    // alone, although the wallet holds two currencies; heartPiece had nothing to lock in.
    CurrencyList* locked = wallet->LockInTempCurrency();
    ASSERT_EQ(locked->Count(), 1);
    EXPECT_EQ(Framework::Utf8((*locked)[0]->get_id()), "coin");
    EXPECT_EQ((*locked)[0]->lockedInQuantity, 10);
    EXPECT_EQ(wallet->get_allCurrencies()->Count(), 2);

    // A removal weighs the whole sum, even past the int range; additions wrap there as the script
    // side's ints do.
    wallet->AddTemp(T("heartPiece"), INT32_MAX - 1);
    // The sum is INT32_MAX + 4, which would turn negative in 32 bits and make the removal look too
    // large. Weighed in full it succeeds: the temporary part gives INT32_MAX - 1 and the permanent
    // part 1, so 4 of the 5 remain.
    wallet->AddPermanent(T("heartPiece"), 5);
    EXPECT_TRUE(wallet->Remove(T("heartPiece"), INT32_MAX));
    EXPECT_EQ(wallet->GetPermanentQuantity(T("heartPiece")), 4);
    wallet->AddTemp(T("heartPiece"), INT32_MAX);
    wallet->AddTemp(T("heartPiece"), 1);
    // The removal above emptied the temporary amount, so it goes from 0 to INT32_MAX, and one more
    // wraps to the lowest int.
    EXPECT_EQ(wallet->GetTempQuantity(T("heartPiece")), INT32_MIN);
}

TEST_F(PartsTest, TheBagSpendsTemporaryThenLockedInAndLocksInEveryEntry)
{
    // The service is asked for by its interface; the test goes on to the concrete bag because it
    // reads the dirty flag and the maps behind it.
    auto* bag = FrameworkViewAs<SavedConsumableBag>(FrameworkObjectOf(m_Save->GetSavedData<IConsumableBag>()));
    ASSERT_NE(bag, nullptr);
    bag->AddTemp(T("Sponge"), 2);
    bag->AddPermanent(T("Sponge"), 4);
    EXPECT_TRUE(bag->get_isDirty());
    {
        ConsoleCapture console;
        // 5 is taken as the 2 temporary ones and 3 of the 4 locked in, which leaves 1.
        EXPECT_TRUE(bag->Remove(T("Sponge"), 5));
        EXPECT_NE(console.Text().find("] attmtping to remove 5 Sponge."), std::string::npos);
        EXPECT_NE(console.Text().find("] cachedTempConsumables.ContainsKey(Sponge): True"), std::string::npos);
    }
    EXPECT_EQ(bag->get_temp()->Count(), 0) << "an entry at 0 is not listed";
    EXPECT_EQ((*bag->get_identified())[0]->quantity, 1);
    // With 1 left in all, asking for 2 is refused and that 1 stays.
    EXPECT_FALSE(bag->Remove(T("Sponge"), 2));
    // The emptied temporary entry stays in its map with quantity 0. get_temp leaves such an entry
    // out, while locking in returns it, so callers of the latter must expect zero quantities.
    ConsumableList* copies = bag->LockInTempConsumables();
    ASSERT_EQ(copies->Count(), 1) << "entries at 0 included";
    EXPECT_EQ((*copies)[0]->quantity, 0);
    // Saving clears the dirty flag that the additions raised.
    bag->Save();
    EXPECT_FALSE(bag->get_isDirty());

    // Loading empties the very maps, so a holder of one sees the bag's content.
    ConsumableMap* held = bag->get_cachedLockedInConsumables();
    bag->AddTemp(T("Sponge"), 1);
    // Load drops the unsaved addition and clears the flag. It has to empty the maps in place:
    // replacing them would leave `held` pointing at a map the bag no longer uses.
    bag->Load();
    EXPECT_FALSE(bag->get_isDirty());
    EXPECT_EQ(held, bag->get_cachedLockedInConsumables());
    EXPECT_EQ(held->get_Count(), 0);
    EXPECT_EQ(bag->get_cachedTempConsumables()->get_Count(), 0);

    bag->AddTemp(T("Sponge"), INT32_MAX - 1);
    bag->AddPermanent(T("Sponge"), 5);
    // INT32_MAX - 1 temporary ones and 1 of the 5 locked in cover the request, which leaves 4.
    EXPECT_TRUE(bag->Remove(T("Sponge"), INT32_MAX)) << "the whole sum, past the int range";
    EXPECT_EQ((*bag->get_identified())[0]->quantity, 4);
    bag->AddTemp(T("Sponge"), INT32_MAX);
    bag->AddTemp(T("Sponge"), 1);
    // INT32_MAX + 1 wraps to a negative quantity, and the list shows entries from 1 upwards.
    EXPECT_EQ(bag->get_temp()->Count(), 0) << "wrapped below 1";
}

TEST_F(PartsTest, TheHistoryKeepsOneEntryPerDoodadAndRefusesATimeNeverRecorded)
{
    DoodadHistoryData* history = m_Save->get_doodadHistory();
    history->RecordUse(T("Vent(1.0, 2.0)"));
    const int64_t first = history->GetLastUseTime(T("Vent(1.0, 2.0)"));
    history->RecordUse(T("Vent(1.0, 2.0)"));
    // Not strictly greater, because both uses may fall within the same clock reading.
    EXPECT_GE(history->GetLastUseTime(T("Vent(1.0, 2.0)")), first);
    // At 100 nanoseconds a tick this bound lies in 1997, so a current time counted from 1970 would
    // fall far below it.
    EXPECT_GT(first, 630000000000000000LL) << "ticks since year 1";
    EXPECT_EQ(static_cast<SavedDoodadHistoryData*>(FrameworkObjectOf(history))->get_doodadHistory()->get_Count(), 1);
    EXPECT_FALSE(history->HasBeenUsed(T("Other")));
    // There is no default time for a doodad without a record: callers must ask HasBeenUsed first
    // or get this exception.
    EXPECT_EQ(RaisedBy([&] { history->GetLastUseTime(T("Other")); }),
              "System.ArgumentException: Use HasBeenUsed(string) to check if this doodadId has a timestamp.");

    // An entry set to null through the handed-out map reads as never used, and a use fills it.
    DoodadHistoryMap* map = static_cast<SavedDoodadHistoryData*>(FrameworkObjectOf(history))->get_doodadHistory();
    // The map is handed out as it is, so a holder can put a null value under a key. The key then
    // exists without any data, and both readers have to treat it like an absent one.
    map->Add(T("Gate"), nullptr);
    EXPECT_FALSE(history->HasBeenUsed(T("Gate")));
    EXPECT_EQ(RaisedBy([&] { history->GetLastUseTime(T("Gate")); }),
              "System.ArgumentException: Use HasBeenUsed(string) to check if this doodadId has a timestamp.");
    history->RecordUse(T("Gate"));
    EXPECT_TRUE(history->HasBeenUsed(T("Gate")));
    // Vent and Gate: the questions about "Other" added no entry, and the use of Gate filled the
    // existing one.
    EXPECT_EQ(map->get_Count(), 2);
    map->set_Item(T("Gate"), nullptr);
    // Writing copes with a null entry as well and puts it out as a JSON null.
    EXPECT_NE(Framework::Utf8(static_cast<SavedDoodadHistoryData*>(FrameworkObjectOf(history))->ToJson()).find(
                  R"("Gate":null)"),
              std::string::npos);
}

TEST_F(PartsTest, TheHistoryWritesItsMapAsJsonAndReadsOnlyAWholeMapBack)
{
    auto* history = static_cast<SavedDoodadHistoryData*>(FrameworkObjectOf(m_Save->get_doodadHistory()));
    // Added without being used, so it is written with the default members, false and 0.
    history->get_doodadHistory()->Add(T("Vent(1.0, 2.0)"), ScriptNew<DoodadData>());
    history->RecordUse(T("Chest(3.0, 4.0)"));
    // RecordUse stamps the current time; a set value is put in its place so that the written text
    // can be compared exactly.
    history->get_doodadHistory()->get_Item(T("Chest(3.0, 4.0)"))->timeLastUsed = 637000000000000000LL;
    const std::string written = Framework::Utf8(history->ToJson());
    // The raw strings need the delimiter x because the keys hold a closing parenthesis followed by
    // a quote, which would end a plain raw string. The entries come out in the order they were
    // added.
    EXPECT_EQ(written, R"x({"Vent(1.0, 2.0)":{"hasBeenUsedAtLeastOnce":false,"timeLastUsed":0},)x"
                       R"x("Chest(3.0, 4.0)":{"hasBeenUsedAtLeastOnce":true,"timeLastUsed":637000000000000000}})x");

    auto* read = ScriptNew<SavedDoodadHistoryData>();
    read->LoadJson(T(written.c_str()));
    EXPECT_EQ(Framework::Utf8(read->ToJson()), written);
    // Loading replaces the whole map, so Vent and Chest are gone. The unknown member "other" is
    // ignored, and Gate does not count as used although it has a time, because the flag decides.
    read->LoadJson(T(R"({"Gate":{"timeLastUsed":5,"other":1},"Lever":null})"));
    EXPECT_EQ(read->get_doodadHistory()->get_Count(), 1) << "a null doodad has no entry";
    EXPECT_FALSE(read->HasBeenUsed(T("Gate"))) << "a missing member stays false";
    EXPECT_FALSE(read->HasBeenUsed(T("Lever")));

    // The map itself is kept for comparison: a text that is refused must leave this very object in
    // place, not an equal or half-filled one.
    DoodadHistoryMap* kept = read->get_doodadHistory();
    // Each text comes with the reason expected in the log. Values are not converted: 1 is no bool
    // and 1.5 no integer, and 9223372036854775808 is one more than the largest signed 64-bit
    // value.
    const std::pair<ScriptString*, const char*> damaged[] = {
        {nullptr, "there is no text"},
        {T("{\"Gate\":"), "parse error"},
        {T("null"), "the document is not an object"},
        {T(R"({"Gate":3})"), "Gate is not an object"},
        {T(R"({"Gate":{"hasBeenUsedAtLeastOnce":1}})"), "Gate.hasBeenUsedAtLeastOnce is not a bool"},
        {T(R"({"Gate":{"timeLastUsed":1.5}})"), "Gate.timeLastUsed is not a 64-bit integer"},
        {T(R"({"Gate":{"timeLastUsed":9223372036854775808}})"), "Gate.timeLastUsed is not a 64-bit integer"},
    };
    for (const auto& [text, reason] : damaged)
    {
        ConsoleCapture console;
        read->LoadJson(text);
        EXPECT_NE(console.Text().find("Doodad history could not be read: "), std::string::npos);
        EXPECT_NE(console.Text().find(reason), std::string::npos) << console.Text();
        EXPECT_EQ(read->get_doodadHistory(), kept) << reason;
    }
}

TEST_F(PartsTest, KeysAndRepairsAreKeptOnceAndExactly)
{
    KeyActionData* keys = m_Save->GetSavedData<KeyActionData>();
    keys->SetKey(T("Gate"), true);
    keys->SetKey(T("Gate"), true);
    // Clearing a key that was not set adds nothing and, as case matters, leaves "Gate" set, so the
    // count stays at 1.
    keys->SetKey(T("gate"), false);
    EXPECT_EQ(keys->GetSavedData()->Count(), 1);
    EXPECT_FALSE(keys->KeyIsSet(T("gate")));
    // Here a null load drops the keys held before, unlike the level records above and the tracker
    // below, which ignore null. SetKey then has to make a list of its own.
    keys->LoadData(nullptr);
    EXPECT_FALSE(keys->KeyIsSet(T("Gate")));
    keys->SetKey(T("Gate"), true);
    EXPECT_TRUE(keys->KeyIsSet(T("Gate"))) << "a part without a list starts one";

    IRepairableBuildingTracker* tracker = m_Save->GetSavedData<IRepairableBuildingTracker>();
    // The tracker goes on using the loaded list itself, so a repair shows up in the caller's list
    // too.
    IdList* loaded = Ids::NewList();
    tracker->LoadData(loaded);
    tracker->LoadData(nullptr);
    tracker->Repair(T("Mill"));
    ConsoleCapture console;
    // The second repair of the same building is logged and not added, so the list still has one
    // entry.
    tracker->Repair(T("Mill"));
    EXPECT_NE(console.Text().find(" building id Mill is null or is already repaired."), std::string::npos);
    EXPECT_EQ(tracker->GetSavedData(), loaded) << "the very list loaded";
    EXPECT_EQ(loaded->Count(), 1);
    EXPECT_FALSE(tracker->IsRepaired(T("")));
}
}
