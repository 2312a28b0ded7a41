// The loot tables: an id that is no table is its own result, a drawn entry resolved quantity
// times through nested tables, entries of no quantity drawn again, a table nothing can be won
// from gives nothing, and the level's one manager adding up a drop's coins.
#include <string>
#include <vector>

#include "Game/World/LootManager.h"
#include "Tests/Game/Characters/HeroFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace loot_table_tests
{
using namespace Corvane::Speck;

std::vector<std::string> Draw(LootTableDatabase* tables, const char* id)
{
    std::vector<std::string> ids;
    ScriptArrayOf<ScriptString*>* list = tables->GetLootList(Framework::Text(id));
    for (int32_t i = 0; i < list->GetLength(); ++i)
        ids.push_back(Framework::Utf8((*list)[i]));
    return ids;
}

class LootTableTest : public hero_fixture::HeroTest
{
protected:
    void SetUp() override
    {
        HeroTest::SetUp();
        m_SavedManager = LootManager::m_instance;
        m_SavedTables = LootManager::m_lootTables;
        LootManager::m_instance = nullptr;
        LootManager::m_lootTables = nullptr;
    }
    void TearDown() override
    {
        LootManager::m_instance = m_SavedManager;
        LootManager::m_lootTables = m_SavedTables;
        HeroTest::TearDown();
    }

private:
    LootManager* m_SavedManager = nullptr;
    LootTableDatabase* m_SavedTables = nullptr;
};

TEST_F(LootTableTest, DrawsResolveNestedTablesQuantityTimes)
{
    auto* tables = ScriptNew<LootTableDatabase>(std::string(R"({
      "chest": [{"id": "gems", "quantity": 2, "raffleTickets": 1}, {"id": "coin", "quantity": 0, "raffleTickets": 5}],
      "gems": [{"id": "ruby", "raffleTickets": 1}],
      "empty": [{"id": "coin", "raffleTickets": 0}],
      "nothing": [{"id": "coin", "quantity": 0, "raffleTickets": 3}]
    })"));
    EXPECT_EQ(Draw(tables, "bat"), std::vector<std::string>{"bat"}) << "an id that is no table";
    EXPECT_EQ(Draw(tables, "noLoot"), std::vector<std::string>{"noLoot"});
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Draw(tables, "chest"), (std::vector<std::string>{"ruby", "ruby"})) << "the empty entry is drawn again";
    EXPECT_TRUE(Draw(tables, "empty").empty()) << "no tickets";
    EXPECT_TRUE(Draw(tables, "nothing").empty()) << "no entry gives anything: no endless redraw";
    EXPECT_EQ(Draw(ScriptNew<LootTableDatabase>(std::string("not json")), "chest"), std::vector<std::string>{"chest"});
}

TEST_F(LootTableTest, TheLevelsManagerAddsUpTheCoinsOfADrop)
{
    auto* manager = Object("LootManager")->AddComponent<LootManager>();
    manager->m_lootJson = Text(R"({"purse": [{"id": "coin", "quantity": 3, "raffleTickets": 1}]})");
    manager->Init();
    EXPECT_EQ(LootManager::get_instance(), manager);
    auto* second = Object("LootManager2")->AddComponent<LootManager>();
    ConsoleCapture console;
    second->Init();
    EXPECT_NE(console.Text().find("] There was already a LootManager assigned to m_instance with hash "), std::string::npos);
    EXPECT_EQ(LootManager::get_instance(), manager);

    auto* sheet = ScriptNew<CharacterSheet>();
    sheet->lootTableId = Framework::Text("purse");
    manager->GenerateLoot(sheet, RevazErevav::Vector2(1.0f, 2.0f), true);
    EXPECT_EQ(manager->m_debugPrevQuantity, 3);
    EXPECT_EQ(manager->m_debugPrevWorldPosition, RevazErevav::Vector2(1.0f, 2.0f));
    manager->GenerateLoot(Framework::Text("heartPiece"), RevazErevav::Vector2(0.0f, 0.0f));
    EXPECT_EQ(manager->m_debugPrevQuantity, 0) << "a heart piece adds no coin";
    EXPECT_EQ(manager->m_lootIdsGenerated->Count(), 1);
}
}
