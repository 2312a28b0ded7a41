// The hero's stats over the progress services: every heart piece owned adds one to the maximum
// health of every form, and a slot's summary counts its hearts as the loaded hero has them; a
// lethal hit uses an automatic potion when there is one.
#include <limits>

#include "Game/Characters/TobbinStats.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkText.h"
#include "Tests/Game/Progress/ProgressFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace hero_progress_tests
{
using namespace Corvane::Speck;

class HeroProgressTest : public progress_tests::ProgressTest
{
};

TEST_F(HeroProgressTest, ThreeHeartPiecesOnARowOfThreeGiveSix)
{
    MakeServices();
    auto* stats = Object("Tobbin")->AddComponent<TobbinStats>();
    std::string error;
    stats->m_levelData = TobbinStats::ParseLevels(R"({"1": {"health": 3}, "2": {"health": 4}})", error);
    EXPECT_EQ(stats->get_maxHealth(), 3);
    m_Inventory->AddItem(Framework::Text("heartPiece"), 3, false);
    EXPECT_EQ(stats->get_maxHealth(), 6);
    stats->set_level(2);
    EXPECT_EQ(stats->get_maxHealth(), 7) << "in every form";
}

// The file slot and the world map count the hearts of a slot not yet loaded; they must be what
// the hero has once it is: his saved form's health and the pieces, not the first form's 3.
TEST_F(HeroProgressTest, ASlotsHeartsAreThoseTheLoadedHeroHas)
{
    MakeServices();
    const char* levels = R"({"1": {"health": 3}, "2": {"health": 3}, "3": {"health": 5}})";
    std::string error;
    TobbinStats::LevelTable* table = TobbinStats::ParseLevels(levels, error);
    struct Case
    {
        const char* save;
        int32_t hearts;
    };
    for (const Case& c : {Case{R"({"inventory":{"heartPiece":1},"tobbinData":{"level":3,"maxLevel":3}})", 6},
                          Case{R"({"inventory":{"heartPiece":2},"tobbinData":{"level":2,"maxLevel":3}})", 5},
                          Case{R"({"inventory":{}})", 3}})
    {
        progress_tests::WriteText(Slot(1), c.save);
        const SaveFileSummary summary = SaveService::GetSaveFileSummary(1);
        EXPECT_EQ(TobbinStats::MaxHealthOf(table, summary.form, summary.heartPieces), c.hearts) << c.save;
        m_Save->Load(1);
        auto* stats = Object("Tobbin")->AddComponent<TobbinStats>();
        stats->Awake();
        stats->m_levelData = TobbinStats::ParseLevels(levels, error);
        EXPECT_EQ(stats->get_maxHealth(), c.hearts) << "loaded: " << c.save;
    }

    // No table or no row counts the first form's 3; a count near the limit does not wrap.
    EXPECT_EQ(TobbinStats::MaxHealthOf(static_cast<TobbinStats::LevelTable*>(nullptr), 3, 1), 4);
    EXPECT_EQ(TobbinStats::MaxHealthOf(table, 9, 0), 3);
    EXPECT_EQ(TobbinStats::MaxHealthOf(table, 3, std::numeric_limits<int32_t>::max()),
              std::numeric_limits<int32_t>::max());
}
}

namespace hero_progress_tests
{
using progress_tests::T;

int g_Deaths = 0;

void CountDeath(ScriptObject*, ScriptObject*)
{
    ++g_Deaths;
}

TEST_F(HeroProgressTest, HeartPiecesSetTheMaximumAndALethalHitUsesOneAutomaticPotion)
{
    MakeServices();
    MakeManager();
    RunFrame();
    Tobbin* hero = MakeHero(3.0f, 3.0f);
    auto* stats = hero->get_gameObject()->AddComponent<TobbinStats>();
    std::string error;
    stats->m_levelData = TobbinStats::ParseLevels(R"({"1": {"health": 3}, "2": {"health": 3}})", error);
    stats->set_maxLevel(2);
    stats->set_level(2);
    hero->m_tobbinStats = stats;
    hero->Init();
    ConsoleCapture console;
    m_Inventory->AddItem(T("heartPiece"), 3, false);
    EXPECT_NE(console.Text().find("Tobbin is setting max health to 6"), std::string::npos) << console.Text();
    EXPECT_EQ(hero->get_healthController()->get_maxHealth(), 6.0f);

    g_Deaths = 0;
    EventBus::get_instance()->AddListener<TobbinDeathEvent>(EventBusHandler::Make(&CountDeath, nullptr));
    m_Items->m_consumableDatabase = Table(R"({"AutoPotion":{"coinCost":50}})");
    m_Inventory->AddItem(T("AutoPotion"), 1, false);
    RunFrames(48);
    hero->TakeDamage(6.0f);
    EXPECT_FALSE(hero->get_isDying()) << "the potion is used instead";
    EXPECT_EQ(m_Inventory->GetQuantity(T("AutoPotion")), 0);
    EXPECT_EQ(hero->get_healthController()->get_currentHealth(), 6.0f) << "its use heals to full";

    // A potion the inventory cannot use does not keep the hero alive at no health.
    m_Items->m_consumableDatabase = Table(R"({"healthPotion":{"coinCost":25}})");
    m_Inventory->AddItem(T("AutoPotion"), 1, false);
    RunFrames(48);
    hero->TakeDamage(6.0f);
    EXPECT_TRUE(hero->get_isDying());
    RunFrames(48);
    hero->TakeDamage(6.0f);
    EXPECT_EQ(g_Deaths, 1);
    EventBus::get_instance()->RemoveListener<TobbinDeathEvent>(EventBusHandler::Make(&CountDeath, nullptr));
    hero->Exit();
}
}
