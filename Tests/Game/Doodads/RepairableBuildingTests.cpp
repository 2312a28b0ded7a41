// Village buildings: repaired when their villager was rescued before (the wrecked model never
// made), wrecked with a warning without a villager id, and repaired in place when told so, after
// the switch time; without a repaired model an error, and the wrecked one stays.
#include <string>

#include "Game/Doodads/RepairableBuilding.h"
#include "Game/Doodads/RepairableBuildingParameter.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Progress/LevelRecord.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Progress/ProgressFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace repairable_building_tests
{
using namespace progress_tests;
using RevazErevav::GameObject;

// Checks which of its two models a village building shows, from the saved villagers at OnInit and
// from its parameter's JustRepaired event later. SetUp prepares the services, the current level
// and the LevelStatistics before any building exists. A test that needs a rescued villager must
// save the level record before calling Building, because OnInit makes the choice. The later switch
// needs frames to run after the event is raised.
class RepairableBuildingTest : public ProgressTest
{
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        MakeServices();
        // The records saved by the tests are for another level, "Forest 1-1", so a rescue must be
        // found outside the current level too.
        m_Save->get_levelData()->set_currentLevelId(T("Brambleton"));
        // The building's warning covers both missing statistics and a missing villager id; with
        // these in place only the id can cause it.
        Object("LevelStatistics")->AddComponent<LevelStatistics>()->Init();
    }

    // A building whose models are the prefabs "Wrecked" and "Repaired", fixed by `villager`.
    RepairableBuilding* Building(const char* villager, bool withRepairedModel = true)
    {
        GameObject* placement = Object("Placement");
        auto* parameter = placement->AddComponent<RepairableBuildingParameter>();
        parameter->m_fixOnVillagerId = T(villager);
        parameter->m_wreckedBuildingPrefab = Object("Wrecked");
        // A null prefab stands for the building that has no repaired model; the wrecked prefab is
        // given in both cases.
        parameter->m_repairedBuildingPrefab = withRepairedModel ? Object("Repaired") : nullptr;
        // The object's name appears in the error text that the last test looks for.
        auto* building = Object("Mill")->AddComponent<RepairableBuilding>();
        building->OnInit(placement->GetComponents<DoodadParameters>());
        return building;
    }
};

TEST_F(RepairableBuildingTest, AVillagerRescuedBeforeShowsTheRepairedModelOnly)
{
    auto* record = ScriptNew<LevelRecord>();
    record->levelId = T("Forest 1-1");
    record->villagersFound->Add(T("miller"));
    // Saved before the building is made; the id in the record has to equal the one passed to
    // Building.
    m_Save->get_savedLevelRecords()->SaveLevelRecord(record->levelId, record);
    RepairableBuilding* building = Building("miller");
    ASSERT_NE(building->m_repairedBuildingObject, nullptr);
    EXPECT_EQ(building->m_repairedBuildingObject->get_transform()->get_parent(), building->get_transform());
    EXPECT_EQ(building->m_wreckedBuildingObject, nullptr);
}

TEST_F(RepairableBuildingTest, WithoutAVillagerItWarnsStaysWreckedAndIsRepairedWhenTold)
{
    // Opened before the building is made, since the warning is logged during OnInit.
    ConsoleCapture console;
    RepairableBuilding* building = Building("");
    EXPECT_NE(console.Text().find("RepairableBuilding was unable to find LevelStatistics, or was not provided a villager id."),
              std::string::npos);
    ASSERT_NE(building->m_wreckedBuildingObject, nullptr);
    EXPECT_EQ(building->m_repairedBuildingObject, nullptr);

    // The event belongs to the parameter, not the building, so raising it tests that OnInit bound
    // the building to it.
    RaiseEvent(building->m_parameters->JustRepaired);
    // 25 frames fall short of the one second wait and the 10 after them pass it.
    RunFrames(25);
    EXPECT_EQ(building->m_repairedBuildingObject, nullptr) << "the switch waits a second";
    RunFrames(10);
    ASSERT_NE(building->m_repairedBuildingObject, nullptr);
    // The old model is only switched off, not destroyed, so it can still be asked for its state.
    EXPECT_FALSE(building->m_wreckedBuildingObject->get_activeSelf());
}

TEST_F(RepairableBuildingTest, WithoutARepairedModelItLogsAnErrorAndKeepsWhatItShows)
{
    auto* record = ScriptNew<LevelRecord>();
    record->levelId = T("Forest 1-1");
    record->villagersFound->Add(T("miller"));
    m_Save->get_savedLevelRecords()->SaveLevelRecord(record->levelId, record);
    const std::string error = "RepairableBuilding Mill has no repaired building prefab to show.";
    ConsoleCapture console;
    RepairableBuilding* rescued = Building("miller", false);
    EXPECT_NE(console.Text().find(error), std::string::npos) << "shown repaired";
    EXPECT_EQ(rescued->m_repairedBuildingObject, nullptr);
    // Exactly one handler: the missing model must neither prevent the binding nor cause a second
    // one.
    EXPECT_EQ(rescued->m_parameters->JustRepaired.size(), 1u) << "the repair still bound";

    // "baker" is in no saved record, so this building starts wrecked, with no error yet for the
    // missing model.
    RepairableBuilding* wrecked = Building("baker", false);
    ASSERT_NE(wrecked->m_wreckedBuildingObject, nullptr);
    // Drops the first building's error, which has the same text and would satisfy the search
    // below.
    console.Clear();
    RaiseEvent(wrecked->m_parameters->JustRepaired);
    // 35 frames pass the switch time, so the failed switch has been tried by now.
    RunFrames(35);
    EXPECT_NE(console.Text().find(error), std::string::npos) << "repaired when told";
    EXPECT_TRUE(wrecked->m_wreckedBuildingObject->get_activeSelf()) << "the wrecked model stays";
}
}
