// The enemy stat table: sheets by exact id with defaults for what a row lacks or gives in the
// wrong kind, one shared sheet per id, an unknown id or an unreadable table reported, and the
// service found through its registration.
#include "Game/Characters/NpcStatService.h"
#include "Game/Characters/NpcStatServiceRegistration.h"
#include "Game/Framework/FrameworkText.h"
#include "Tests/Game/Characters/HeroFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace npc_stat_service_tests
{
using namespace Corvane::Speck;

// Each row tries one reading rule. Beetle gives its fields values of the right kind, Rock gives a
// string for a number, a number for a bool and a bool for a number besides a key no sheet has,
// Empty holds an array where an object belongs, and the second beetle differs from the first only
// by case.
constexpr const char* kTable = R"({
  "Beetle": {"characterName": "Beetle", "maxHealth": 2, "speed": 1.5, "lootTableId": "X", "deathDelay": 0.25,
             "spikey": true, "isGoodGuy": false, "baseDamage": 1, "Xp": 4, "nextLevelXP": 9, "isInvincible": false},
  "Rock": {"maxHealth": "many", "isInvincible": 1, "speed": true, "unknown": 3},
  "Empty": [],
  "beetle": {"maxHealth": 7}
})";

class NpcStatServiceTest : public hero_fixture::HeroTest
{
protected:
    // Hands back a service whose table is assigned but not yet read, so each test picks what
    // triggers the reading: a frame, a lookup or LoadStats.
    NpcStatService* MakeService(const std::string& table)
    {
        auto* service = Object("NpcStats")->AddComponent<NpcStatService>();
        service->m_defaultNpcStats = Text(table);
        return service;
    }
};

TEST_F(NpcStatServiceTest, SheetsCarryTheirFieldsByNameAndDefaultsForTheRest)
{
    NpcStatService* service = MakeService(kTable);
    RunFrame();
    EXPECT_EQ(service->m_defaultNpcStats, nullptr) << "the asset is let go at Start";
    CharacterSheet* beetle = service->GetCharacterSheet("Beetle");
    ASSERT_NE(beetle, nullptr);
    EXPECT_EQ(Framework::Utf8(beetle->characterName), "Beetle");
    EXPECT_EQ(beetle->maxHealth, 2);
    EXPECT_FLOAT_EQ(beetle->speed, 1.5f);
    EXPECT_EQ(Framework::Utf8(beetle->lootTableId), "X");
    EXPECT_FLOAT_EQ(beetle->deathDelay, 0.25f);
    EXPECT_TRUE(beetle->spikey);
    EXPECT_EQ(beetle->Xp, 4);
    EXPECT_EQ(beetle->nextLevelXP, 9);
    // Compares pointers, not contents: whoever changes a sheet changes it for all holders of that
    // id.
    EXPECT_EQ(service->GetCharacterSheet("Beetle"), beetle) << "one sheet shared per id";
    EXPECT_EQ(service->GetCharacterSheet("beetle")->maxHealth, 7) << "ids match exactly";

    CharacterSheet* rock = service->GetCharacterSheet("Rock");
    ASSERT_NE(rock, nullptr);
    // Nothing is converted: "many" leaves 0, the number 1 does not become true, and true does not
    // become 1.0. The missing name stays null and does not fall back to the id.
    EXPECT_EQ(rock->maxHealth, 0);
    EXPECT_FALSE(rock->isInvincible);
    EXPECT_FLOAT_EQ(rock->speed, 0.0f);
    EXPECT_EQ(rock->characterName, nullptr);
    ASSERT_NE(service->GetCharacterSheet("Empty"), nullptr);
    EXPECT_EQ(service->GetCharacterSheet("Empty")->maxHealth, 0);
}

TEST_F(NpcStatServiceTest, UnknownIdsAndUnreadableTablesAreReported)
{
    NpcStatService* service = MakeService(kTable);
    ConsoleCapture console;
    EXPECT_EQ(service->GetCharacterSheet("X"), nullptr) << "a lookup before Start reads the table first";
    EXPECT_NE(console.Text().find("} Unable to find a CharacterSheet for id X"), std::string::npos);
    EXPECT_NE(service->GetCharacterSheet("Beetle"), nullptr);

    // The first text is no JSON at all, the second is valid JSON with an array at the top. Both
    // must leave an empty dictionary, not a null one, since the count is read through it.
    for (const char* text : {"not json", "[1, 2]"})
    {
        NpcStatService* broken = MakeService(text);
        // Drops the text of the pass before, which would otherwise satisfy the search below.
        console.Clear();
        broken->LoadStats();
        EXPECT_NE(console.Text().find("The enemy stat table of NpcStats could not be read"), std::string::npos) << text;
        EXPECT_EQ(broken->m_npcDictionary->get_Count(), 0) << text;
    }
}

TEST_F(NpcStatServiceTest, TheRegistrationServesTheServiceOfItsObject)
{
    NpcStatService* service = MakeService(kTable);
    auto* registration = service->get_gameObject()->AddComponent<NpcStatServiceRegistration>();
    auto* locator = Object("Services")->AddComponent<ServiceLocator>();
    registration->RegisterService(locator);
    EXPECT_EQ(locator->GetService<NpcStatService>(), service);
    EXPECT_TRUE(registration->UnregisterService(locator));
}
}
