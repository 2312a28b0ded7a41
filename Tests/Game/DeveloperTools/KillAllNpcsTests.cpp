// The cheat that kills every active enemy: each one found starts its death; an inactive one is
// left alone.
#include "Game/DeveloperTools/CheatScript.h"
#include "Tests/Game/Enemies/EnemyFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace kill_all_npcs_tests
{
using namespace Corvane::Speck;

class KillAllNpcsTest : public enemy_fixture::EnemyTest
{
};

TEST_F(KillAllNpcsTest, EveryActiveEnemyStartsItsDeath)
{
    MakeLevel();
    Npc* first = MakeEnemy();
    Npc* second = MakeEnemy();
    Npc* away = MakeEnemy();
    for (Npc* npc : {first, second, away})
        npc->OnInit(nullptr);
    away->get_gameObject()->SetActive(false);
    auto* cheats = Object("Cheats")->AddComponent<CheatScript>();

    ConsoleCapture console;
    cheats->KillAllNpcs();
    EXPECT_NE(console.Text().find("Killing all Npcs."), std::string::npos);
    EXPECT_TRUE(first->get_isDying());
    EXPECT_TRUE(second->get_isDying());
    EXPECT_FALSE(away->get_isDying());
}
}
