// Loot tables read from JSON text and drawn: quantities, nested tables drawn once per resolution,
// entries without tickets never drawn, a drawn quantity of 0 drawn again, leaves and "noLoot";
// text of the wrong shape and tables that can yield nothing; and the level's loot manager made by
// the gameplay manager, registered once, its tables read once per run; the bundle's own tables.
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Game/Framework/FrameworkText.h"
#include "Game/World/LootManager.h"
#include "Game/World/LootTableDatabase.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/TextAsset.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/GameBundleSources.h"

namespace loot_table_tests
{
using namespace Corvane::Speck;

// Checks loot drawing in two layers: LootTableDatabase alone, fed with JSON literals, and then the
// LootManager that a GameplayManager copies from a prefab and that keeps one database in a static.
// Ids turns a drawn script list into plain strings, so whole draws can be compared with expected
// vectors. Faults in the text are expected in the console while it is read, so many tests capture
// the log first and clear it between steps. The fixture empties the manager's two statics before
// each test, since Init depends on both being null to register and to read.
std::vector<std::string> Ids(ScriptArrayOf<ScriptString*>* list)
{
    std::vector<std::string> ids;
    for (ScriptString* id : *list)
        ids.push_back(Framework::Utf8(id));
    return ids;
}

// Reads the text anew on each call, so messages about faulty tables are logged again each time;
// tests that draw often from one text keep a database of their own.
std::vector<std::string> Draw(const char* json, const char* table)
{
    return Ids(ScriptNew<LootTableDatabase>(Framework::Text(json))->GetLootList(Framework::Text(table)));
}

class LootTableTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        m_SavedManager = LootManager::m_instance;
        m_SavedTables = LootManager::m_lootTables;
        // With either static left set, Init would refuse the test's manager as a second one or
        // keep tables read from another text.
        LootManager::m_instance = nullptr;
        LootManager::m_lootTables = nullptr;
    }
    void TearDown() override
    {
        // The level goes first, while the texts its managers refer to still exist; the statics are
        // restored last, so a manager destroyed on the way cannot disturb the saved values.
        LevelFramesTest::TearDown();
        if (!m_Assets.empty())
            DeleteObjectsByInstanceID(m_Assets.data(), static_cast<int>(m_Assets.size()));
        LootManager::m_instance = m_SavedManager;
        LootManager::m_lootTables = m_SavedTables;
    }

    // Makes a text asset for m_lootJson, unlike Framework::Text, which makes a script string. The
    // native asset is created here, its id is noted for TearDown, and the script wrapper is what
    // the caller gets.
    RevazErevav::TextAsset* Text(const std::string& text)
    {
        ::TextAsset* asset = CreateObjectOfType<::TextAsset>();
        asset->SetScript(text);
        m_Assets.push_back(asset->GetInstanceID());
        return static_cast<RevazErevav::TextAsset*>(GetScriptingWrapper(asset));
    }

private:
    std::vector<InstanceID> m_Assets;
    // Static data, which the collector scans (the fixture lives in memory it does not).
    static inline LootManager* m_SavedManager = nullptr;
    static inline LootTableDatabase* m_SavedTables = nullptr;
};

TEST_F(LootTableTest, ADrawResolvesItsEntryQuantityTimesAndNestedTablesDrawEachTime)
{
    // A missing quantity counts as 1: Outer resolves Inner twice, and each time a or b comes out
    // once, so 2 ids in all. In Odd the number 5 is no id and "two" is no quantity, which leaves
    // an empty id drawn once.
    const char* tables = R"({
        "Coins": [{"id": "coin", "quantity": 3, "raffleTickets": 1}],
        "Outer": [{"id": "Inner", "quantity": 2, "raffleTickets": 1}, {"id": "never", "raffleTickets": 0}],
        "Inner": [{"id": "a", "raffleTickets": 1}, {"id": "b", "raffleTickets": 1}],
        "Redraw": [{"id": "x", "quantity": 0, "raffleTickets": 5}, {"id": "noLoot", "raffleTickets": 5}],
        "Odd": [{"id": 5, "quantity": "two", "raffleTickets": 1}]
    })";
    EXPECT_EQ(Draw(tables, "Coins"), (std::vector<std::string>{"coin", "coin", "coin"}));
    EXPECT_EQ(Draw(tables, "sword"), (std::vector<std::string>{"sword"})) << "no table: a leaf";
    EXPECT_EQ(Draw(tables, "Odd"), (std::vector<std::string>{""})) << "members of another kind keep their defaults";
    {
        // Numbers past 32 bits would wrap into other counts (4294967298 into 2, 4294967297 into 1).
        ConsoleCapture console;
        // The gem's tickets fall back to 0, so it is out of the draw and the coin is certain. The
        // coin's quantity falls back to 1, hence exactly one coin; a wrapped gem would hold 1
        // ticket of 2 and sometimes give two gems.
        EXPECT_EQ(Draw(R"({"Wrapped": [{"id": "gem", "quantity": 4294967298, "raffleTickets": 4294967297},
                                      {"id": "coin", "quantity": -4294967295, "raffleTickets": 1}]})",
                       "Wrapped"),
                  (std::vector<std::string>{"coin"}));
        for (const char* fault : {"raffleTickets 4294967297 is out of range; it keeps 0.",
                                  "quantity 4294967298 is out of range; it keeps 1.",
                                  "quantity -4294967295 is out of range; it keeps 1."})
            EXPECT_NE(console.Text().find(std::string("The loot table Wrapped has an entry whose ") + fault),
                      std::string::npos)
                << fault << "\n" << console.Text();
    }
    LootTableDatabase* database = ScriptNew<LootTableDatabase>(Framework::Text(tables));
    bool sawA = false, sawB = false;
    // Each round picks from Inner twice, 100 picks in all. With one ticket each for a and b,
    // missing one of them by chance has odds of 1 in 2^99, so the random draw does not make the
    // test flaky.
    for (int i = 0; i < 50; ++i)
    {
        const std::vector<std::string> outer = Ids(database->GetLootList(Framework::Text("Outer")));
        ASSERT_EQ(outer.size(), 2u);
        for (const std::string& id : outer)
        {
            EXPECT_TRUE(id == "a" || id == "b") << id << ": an entry without tickets is never drawn";
            sawA = sawA || id == "a";
            sawB = sawB || id == "b";
        }
        // x and noLoot hold 5 tickets each, so about half of the picks hit x with its quantity of
        // 0 and must go round again; the result is still one noLoot and not an empty list.
        EXPECT_EQ(Ids(database->GetLootList(Framework::Text("Redraw"))), (std::vector<std::string>{"noLoot"}))
            << "a drawn quantity of 0 is drawn again";
    }
    EXPECT_TRUE(sawA && sawB) << "each resolution draws afresh";
}

TEST_F(LootTableTest, TextOfTheWrongShapeAndTablesThatCouldNeverEndAreReportedWhenReadAndDrawNoLoot)
{
    ConsoleCapture console;
    // An array holds no tables, so Coins is an unknown name here and comes back as a leaf.
    EXPECT_EQ(Draw("[1, 2]", "Coins"), (std::vector<std::string>{"Coins"}));
    EXPECT_NE(console.Text().find("The loot tables are not a JSON object of tables."), std::string::npos);

    // Pong also holds a coin but can lead back to itself through Ping, which is enough to fault
    // it. Wide reaches 1001 x 10 = 10010 ids, just over 10000, though Tens alone gives 10. Heavy
    // adds up to 4000000000 tickets, past the 2147483647 of a signed 32-bit count. Outer only
    // refers to a faulty table, and Fine gives its Hollow entry no tickets, so neither is at fault
    // itself.
    const char* tables = R"({
        "Empty": [],
        "Unticketed": [{"id": "coin", "raffleTickets": 0}, {"id": "gem", "raffleTickets": -3}],
        "Hollow": [{"id": "coin", "quantity": 0, "raffleTickets": 4}],
        "Self": [{"id": "Self", "raffleTickets": 1}],
        "Ping": [{"id": "Pong", "raffleTickets": 1}],
        "Pong": [{"id": "Ping", "raffleTickets": 1}, {"id": "coin", "raffleTickets": 1}],
        "Huge": [{"id": "coin", "quantity": 2000000000, "raffleTickets": 1}],
        "Wide": [{"id": "Tens", "quantity": 1001, "raffleTickets": 1}],
        "Tens": [{"id": "coin", "quantity": 10, "raffleTickets": 1}],
        "Heavy": [{"id": "coin", "raffleTickets": 2000000000}, {"id": "gem", "raffleTickets": 2000000000}],
        "Outer": [{"id": "Self", "quantity": 2, "raffleTickets": 1}],
        "Fine": [{"id": "Hollow", "raffleTickets": 0}, {"id": "coin", "raffleTickets": 1}]
    })";
    console.Clear();
    LootTableDatabase* database = ScriptNew<LootTableDatabase>(Framework::Text(tables));
    // Copied before the first draw, which shows that the faults are found while reading and not
    // when a table is used.
    const std::string log = console.Text();
    for (const char* fault : {"Empty has no entry with raffle tickets that yields loot",
                              "Unticketed has no entry with raffle tickets that yields loot",
                              "Hollow has no entry with raffle tickets that yields loot", "Self contains itself",
                              "Ping contains itself", "Pong contains itself",
                              "Huge can yield more than 10000 ids in one draw",
                              "Wide can yield more than 10000 ids in one draw",
                              "Heavy has more raffle tickets than a draw can count"})
        EXPECT_NE(log.find(std::string("The loot table ") + fault + "; it drops noLoot."), std::string::npos)
            << fault << "\n" << log;
    // The space after each name makes the search match the whole name.
    for (const char* fine : {"Tens ", "Outer ", "Fine "})
        EXPECT_EQ(log.find(std::string("The loot table ") + fine), std::string::npos) << fine << " is sound";

    console.Clear();
    // Self and Ping would recurse without end if their entries were followed; a faulted table has
    // to answer without looking at them.
    for (const char* bad : {"Empty", "Hollow", "Self", "Ping", "Huge", "Wide", "Heavy"})
        EXPECT_EQ(Ids(database->GetLootList(Framework::Text(bad))), (std::vector<std::string>{"noLoot"})) << bad;
    // Outer keeps its quantity of 2, so Self is resolved twice and each time stands for a single
    // noLoot.
    EXPECT_EQ(Ids(database->GetLootList(Framework::Text("Outer"))), (std::vector<std::string>{"noLoot", "noLoot"}))
        << "a faulty table inside a sound one is one noLoot per resolution";
    EXPECT_EQ(Ids(database->GetLootList(Framework::Text("Fine"))), (std::vector<std::string>{"coin"}));
    EXPECT_EQ(Ids(database->GetLootList(Framework::Text("Tens"))).size(), 10u);
    // The log was cleared after reading, so this covers all the draws since, those of the faulty
    // tables included.
    EXPECT_EQ(console.Text(), "") << "drawing says nothing more";
}

TEST_F(LootTableTest, TheGameplayManagerMakesTheLootManagerWhichRegistersOnceAndReadsTheTablesOnce)
{
    // A scene object stands in for the prefab; it goes once the copy is made.
    RevazErevav::GameObject* prefabObject = Object("LootManagerPrefab");
    auto* prefab = prefabObject->AddComponent<LootManager>();
    prefab->m_lootJson = Text(R"({"Coins": [{"id": "coin", "raffleTickets": 1}]})");
    GameplayManager* manager = MakeManager();
    manager->m_lootManagerPrefab = prefab;
    // The frame lets the gameplay manager start and copy the prefab, which is why the prefab's
    // object can be destroyed right after it.
    RunFrame();
    RevazErevav::Object::DestroyImmediate(prefabObject);
    LootManager* live = LootManager::get_instance();
    ASSERT_NE(live, nullptr);
    // The copy hangs under the gameplay manager, so it is removed together with it.
    EXPECT_EQ(live->get_transform()->get_parent(), manager->get_transform());
    ASSERT_NE(LootManager::m_lootTables, nullptr);
    EXPECT_EQ(Ids(LootManager::m_lootTables->GetLootList(Framework::Text("Coins"))), (std::vector<std::string>{"coin"}));

    LootTableDatabase* tables = LootManager::m_lootTables;
    auto* second = Object("Second")->AddComponent<LootManager>();
    // An empty object is readable but has no Coins, so reading it by mistake would replace the
    // tables; the pointer comparison below would notice.
    second->m_lootJson = Text("{}");
    ConsoleCapture console;
    second->Init();
    // The registered manager's hash comes first and the newcomer's second; when the live manager
    // asks again, both are the same.
    EXPECT_NE(console.Text().find("] There was already a LootManager assigned to m_instance with hash " +
                                  std::to_string(live->GetHashCode()) +
                                  ". Should not be trying to instantiate LootManager with hash " +
                                  std::to_string(second->GetHashCode())),
              std::string::npos)
        << console.Text();
    EXPECT_EQ(LootManager::get_instance(), live);
    EXPECT_EQ(LootManager::m_lootTables, tables);

    // The registered manager asking again is reported the same way and keeps the items it dropped.
    auto* dropped = live->get_activeCollectableLoots();
    console.Clear();
    live->Init();
    EXPECT_NE(console.Text().find("] There was already a LootManager assigned to m_instance with hash " +
                                  std::to_string(live->GetHashCode()) +
                                  ". Should not be trying to instantiate LootManager with hash " +
                                  std::to_string(live->GetHashCode())),
              std::string::npos)
        << console.Text();
    // The same list object, not merely an equal one: Init has to turn back before it sets up a new
    // list.
    EXPECT_EQ(live->get_activeCollectableLoots(), dropped);

    // A later level's manager keeps the tables read already.
    RevazErevav::Object::DestroyImmediate(live->get_gameObject());
    // Being refused earlier does not spoil the second manager; once the registered one is
    // destroyed, the same call registers it. Its text is still the empty object, so the unchanged
    // pointer shows that it was not read.
    second->Init();
    EXPECT_EQ(LootManager::get_instance(), second);
    EXPECT_EQ(LootManager::m_lootTables, tables);
}

// A loot manager without readable tables (no text, or text that is no object of tables) still lets
// the level start; its drops are reported and drop nothing, least of all items named after the
// tables, and the next level's manager reads again. Without its coin factory a manager reports the
// coins it cannot drop instead of failing the whole drop.
TEST_F(LootTableTest, AManagerWithoutReadableTablesOrItsCoinFactoryStartsAndReportsWhatItCannotDrop)
{
    RevazErevav::GameObject* prefabObject = Object("LootManagerPrefab");
    auto* prefab = prefabObject->AddComponent<LootManager>();
    GameplayManager* manager = MakeManager();
    // The prefab has no m_lootJson, so its copy starts without a text.
    manager->m_lootManagerPrefab = prefab;
    ConsoleCapture console;
    RunFrame();
    RevazErevav::Object::DestroyImmediate(prefabObject);
    EXPECT_NE(console.Text().find("] The LootManager has no loot tables text."), std::string::npos) << console.Text();
    EXPECT_FLOAT_EQ(RevazErevav::Time::get_maximumDeltaTime(), 0.05f) << "the gameplay manager went on";
    LootManager* live = LootManager::get_instance();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(LootManager::m_lootTables, nullptr);

    // The empty string stands for the manager already running, which has no text at all; the
    // second round swaps it for one whose text is an array.
    for (const char* text : {"", "[1, 2]"})
    {
        if (*text != '\0')
        {
            // The old manager has to go before the new one calls Init, or the new one would be
            // refused.
            RevazErevav::Object::DestroyImmediate(live->get_gameObject());
            live = Object("Damaged")->AddComponent<LootManager>();
            live->m_lootJson = Text(text);
            live->Init();
            ASSERT_EQ(LootManager::get_instance(), live);
            // Here an array leaves the static null, while a database built directly from such text
            // exists and answers with the table's name. A drop can therefore tell "not loaded"
            // from "no such table".
            EXPECT_EQ(LootManager::m_lootTables, nullptr) << text;
        }
        console.Clear();
        live->GenerateLoot(Framework::Text("Coins"), RevazErevav::Vector2(0.0f, 0.0f));
        EXPECT_NE(console.Text().find("] Not dropping the loot of Coins because no loot tables are loaded"),
                  std::string::npos)
            << text << "\n" << console.Text();
        // The expected message says "the loot of Coins", so this shorter search matches only a
        // report about an item called Coins.
        EXPECT_EQ(console.Text().find("Not dropping Coins"), std::string::npos) << "no item named after the table";
        EXPECT_EQ(live->get_activeCollectableLoots()->Count(), 0);
    }

    RevazErevav::Object::DestroyImmediate(live->get_gameObject());
    live = Object("Sound")->AddComponent<LootManager>();
    // Mixed leads to Both once, and Both gives coin twice, so the total of 2 coins is certain.
    live->m_lootJson = Text(R"({"Mixed": [{"id": "Both", "raffleTickets": 1}],
                                "Both": [{"id": "coin", "quantity": 2, "raffleTickets": 1}]})");
    live->Init();
    // The two managers before left the static null, and that is what lets this one read its text.
    ASSERT_NE(LootManager::m_lootTables, nullptr) << "read again";
    console.Clear();
    live->GenerateLoot(Framework::Text("Mixed"), RevazErevav::Vector2(0.0f, 0.0f));
    EXPECT_NE(console.Text().find("] Not dropping 2 coins because the LootManager has no VaderFactory"),
              std::string::npos)
        << console.Text();
    // The sum is recorded even though no coin could be made, so it tells what was drawn and not
    // what was dropped.
    EXPECT_EQ(live->m_debugPrevQuantity, 2);
    console.Clear();
    // No table has this name, so it is a leaf that stands for nothing: the missing factory matters
    // only when there are coins to drop.
    live->GenerateLoot(Framework::Text("noLoot"), RevazErevav::Vector2(0.0f, 0.0f));
    EXPECT_EQ(console.Text(), "") << "no coins, nothing to say";
}

TEST_F(LootTableTest, WithoutItsPrefabTheLevelHasNoLootManagerAndSaysSo)
{
    ConsoleCapture console;
    // The prefab field is left unset; the report comes when the frame starts the manager.
    MakeManager();
    RunFrame();
    EXPECT_NE(console.Text().find(" Missing LootManagerPrefab."), std::string::npos) << console.Text();
    EXPECT_EQ(LootManager::get_instance(), nullptr);
}
}

namespace loot_table_tests
{
// The bundle's own tables: every foe that drops loot names a table the loot text holds, whose draws
// give pixels only (a dropped item would need an icon), and the chests of the built zones draw too.
// The draws go through the script side's random numbers, so the engine's calls must be there.
TEST_F(LootTableTest, TheBundlesFoesAndChestsDrawPixelsFromItsTables)
{
    // A file that cannot be opened reads as empty text; for the stats json::parse then throws,
    // which fails the test.
    auto read = [](const char* name) {
        std::ifstream in(GameBundleSourceFolder() / name);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    ConsoleCapture console;
    auto* tables = ScriptNew<LootTableDatabase>(Framework::Text(read("LootTables.txt")));
    EXPECT_EQ(console.Text(), "") << "every table can end";

    // The chest tables are named by hand, and the loop below adds those the foes name. A table
    // shared by several foes is listed more than once, which only repeats its draws.
    std::vector<std::string> drawn = {"SmallMeadowChestLoot", "SmallWoodsChestLoot"};
    const nlohmann::json sheets = nlohmann::json::parse(read("NpcStats.txt"));
    // value() gives "noLoot" for a sheet without the member, so a foe that leaves it out and one
    // that says noLoot are both skipped.
    for (const auto& [enemy, sheet] : sheets.items())
        if (const std::string table = sheet.value("lootTableId", "noLoot"); table != "noLoot")
            drawn.push_back(table);
    for (const char* foe : {"WoodBeetle", "BitBeetle", "TrufflePig"})
        EXPECT_NE(sheets[foe].value("lootTableId", "noLoot"), "noLoot") << foe << ", a foe of Bramble Wood";

    for (const std::string& table : drawn)
    {
        // Looked up before drawing, because an unknown name would come back as its own leaf and
        // the failure would look like a wrong item instead of a missing table.
        ASSERT_NE(tables->Find(table), nullptr) << table;
        // The draws are random, so 20 per table sample its entries; a rare one may not turn up in
        // a given run.
        for (int draw = 0; draw < 20; ++draw)
            for (const std::string& id : Ids(tables->GetLootList(Framework::Text(table))))
                EXPECT_TRUE(id == "coin" || id == "noLoot") << table << " drew " << id;
    }
}
}
