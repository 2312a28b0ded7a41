// The hero's stats over the progress services: every heart piece owned adds one to the maximum
// health of every form.
#include "Game/Characters/TobbinStats.h"
#include "Tests/Game/Progress/ProgressFixture.h"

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
