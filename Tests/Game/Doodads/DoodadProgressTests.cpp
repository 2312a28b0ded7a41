// A placed object's way to the player's progress: the inventory, the history service and the save
// service's record of used objects, each null without the service locator.
#include "Game/Doodads/StaticDoodad.h"
#include "Game/Progress/DoodadHistoryData.h"
#include "Game/Progress/HistoryService.h"
#include "Game/Progress/HistoryServiceRegistration.h"
#include "Tests/Game/Progress/ProgressFixture.h"

namespace doodad_progress_tests
{
using namespace Corvane::Speck;

class DoodadProgressTest : public progress_tests::ProgressTest
{
};

TEST_F(DoodadProgressTest, TheProgressServicesAreTheLocatorsAndNoneWithoutIt)
{
    auto* chest = Object("Chest")->AddComponent<StaticDoodad>();
    EXPECT_EQ(chest->get_inventory(), nullptr);
    EXPECT_EQ(chest->get_history(), nullptr);
    EXPECT_EQ(chest->get_doodadHistory(), nullptr);

    MakeServices();
    RevazErevav::GameObject* historyObject = Object("HistoryService");
    auto* history = historyObject->AddComponent<HistoryService>();
    Register<HistoryServiceRegistration>(history);
    EXPECT_EQ(chest->get_inventory(), m_Inventory);
    EXPECT_EQ(chest->get_history(), history);
    DoodadHistoryData* used = chest->get_doodadHistory();
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(used, m_Save->get_doodadHistory());
    used->RecordUse(chest->get_id());
    EXPECT_TRUE(m_Save->get_doodadHistory()->HasBeenUsed(progress_tests::T("Chest(0.0, 0.0)"))) << "kept by the save service";
}
}
