// The hero's stats over the progress services: every heart piece owned adds one to the maximum
// health of every form; a lethal hit uses an automatic potion when there is one.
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
