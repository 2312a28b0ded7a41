// A drop of the level's loot manager: the coins of one draw added up, with the spot, also for a
// character's table; a heart piece counts as currency but adds no coin.
#include "Game/World/LootManager.h"
#include "Tests/Game/Characters/HeroFixture.h"

namespace loot_drop_tests
{
using namespace Corvane::Speck;

// Drops loot through a LootManager and reads its debug fields and its list of generated ids. Both
// statics of LootManager are emptied before each test and put back afterwards, because Init keeps
// tables that are already loaded and would then never read the text given here.
class LootDropTest : public hero_fixture::HeroTest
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

TEST_F(LootDropTest, ADropAddsUpItsCoinsAtItsSpot)
{
    auto* manager = Object("LootManager")->AddComponent<LootManager>();
    // One entry holds the only ticket, so the draw is certain: quantity 3 gives coin three times,
    // which add up to 3.
    manager->m_lootJson = Text(R"({"purse": [{"id": "coin", "quantity": 3, "raffleTickets": 1}]})");
    manager->Init();
    auto* sheet = ScriptNew<CharacterSheet>();
    sheet->lootTableId = Framework::Text("purse");
    manager->GenerateLoot(sheet, RevazErevav::Vector2(1.0f, 2.0f), true);
    EXPECT_EQ(manager->m_debugPrevQuantity, 3);
    EXPECT_EQ(manager->m_debugPrevWorldPosition, RevazErevav::Vector2(1.0f, 2.0f));
    manager->GenerateLoot(Framework::Text("heartPiece"), RevazErevav::Vector2(0.0f, 0.0f));
    EXPECT_EQ(manager->m_debugPrevQuantity, 0);
    // The list covers the latest drop alone: 1 for the heart piece, then 0 for the bat, so each
    // drop must start it afresh.
    EXPECT_EQ(manager->m_lootIdsGenerated->Count(), 1);
    manager->GenerateLoot(Framework::Text("bat"), RevazErevav::Vector2(0.0f, 0.0f));
    EXPECT_EQ(manager->m_lootIdsGenerated->Count(), 0) << "an item is no currency";
}
}
